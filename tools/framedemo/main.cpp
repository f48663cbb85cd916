// framedemo                      shows a borderless window dressed in the XP window frame
// framedemo --screenshot PREFIX  shows it, saves the screen with the window active
//                                (PREFIX-active.png) and inactive (PREFIX-inactive.png), and ends
#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
// A borderless window whose client area the frame covers; the window keeps the
// frame sized and its shape up to date.
class FrameDemo : public QWidget
{
public:
    FrameDemo()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , xp_canvas1(new xp_canvas(this))
    {
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor(236, 233, 216));
        setPalette(background);
        setAutoFillBackground(true);
        resize(410, 332);

        xp_canvas1->setObjectName(QStringLiteral("xp_canvas1"));
        xp_canvas1->UserControl_InitProperties();
        xp_canvas1->setCaption(QStringLiteral("XP 窗口框架"));

        // The window's own controls lie on the form, above the frame.
        auto *text = new QLabel(QStringLiteral("拖动标题栏移动窗口，双击最大化，\n拖动边框改变大小。"), this);
        text->setFont(songTi9());
        text->setGeometry(24, 60, 300, 40);

        auto *close = new xpcmdbutton(this);
        close->setObjectName(QStringLiteral("xpcmdbutton1"));
        close->UserControl_ReadProperties(PropertyBag{{QStringLiteral("caption"), QStringLiteral("关闭")},
                                                      {QStringLiteral("font"), songTi9()}});
        close->setGeometry(300, 280, 73, 25);
        connect(close, &xpcmdbutton::Click, this, &QWidget::close);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        xp_canvas1->setGeometry(rect());
        xp_canvas1->make_trans(this);
    }

private:
    xp_canvas *xp_canvas1;
};

void saveScreen(const QString &file)
{
    QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 520, 420).save(file);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFormsStyle();

    FrameDemo demo;
    demo.move(40, 40);
    demo.show();
    demo.activateWindow();

    const QStringList args = app.arguments();
    if (args.size() != 3 || args.at(1) != QLatin1String("--screenshot"))
        return app.exec();

    // A second window takes the activation away for the inactive picture.
    const QString prefix = args.at(2);
    QWidget other;
    other.setGeometry(40, 390, 120, 20);
    QTimer::singleShot(600, [&] {
        saveScreen(prefix + QStringLiteral("-active.png"));
        other.show();
        other.activateWindow();
    });
    QTimer::singleShot(1200, [&] {
        saveScreen(prefix + QStringLiteral("-inactive.png"));
        app.quit();
    });
    return app.exec();
}
