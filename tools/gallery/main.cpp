// gallery                     shows every XP-style control in one window
// gallery --grab FILE         renders that window into FILE (PNG) and exits
// gallery --frame PREFIX      shows the window-frame demonstration, saves the screen with it
//                             active (PREFIX-active.png) and inactive (PREFIX-inactive.png), exits
//
// The window is a column of sections, one function each; a section places its
// controls below a heading from the given top and returns the next free top.
// To show a further control, write one more section and add it to Sections.
#include "controls/xp_canvas.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xphelp.h"
#include "controls/xpradiobutton.h"
#include "controls/xptopbuttons.h"
#include "platform/forms/Application.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureClip.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {
// Inset on the left and right of every section, the top at which the first section starts, and the
// gap added below the last one.
constexpr int Margin = 12;
// Client width of the window: headings span Width - 2 * Margin = 616 px, and sprite cells wrap
// once they would pass Width - Margin = 628.
constexpr int Width = 640;

// A gallery window that lets sections place controls.
class GalleryWindow : public Form
{
public:
    GalleryWindow() { setWindowTitle(QStringLiteral("XP-style controls")); }

    // A 16 px high label across the margins; sections put their controls at top + 22, leaving 6 px
    // under the heading.
    QLabel *heading(int top, const QString &text)
    {
        return placeLabel("heading", QRect(Margin, top, Width - 2 * Margin, 16), text);
    }
};

// The parent owns the new control; the bag is read as its stored properties only after the name
// and geometry are set.
template<typename Control>
Control *place(QWidget *parent, const QString &name, const QRect &geometry, const PropertyBag &bag)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    control->UserControl_ReadProperties(bag);
    return control;
}

int commandButtons(GalleryWindow *window, int top)
{
    // Three 75 x 25 buttons, 90 px apart and named xpcmdbutton1 to xpcmdbutton3; bags[i] goes to
    // button i.
    window->heading(top, QStringLiteral("命令按钮 xpcmdbutton: 普通, 默认 (State 1), 禁用"));
    const PropertyBag bags[] = {
        {{"caption", QStringLiteral("确定")}, {"font", songTi9()}},
        {{"caption", QStringLiteral("默认")}, {"font", songTi9()}, {"state", 1}},
        {{"caption", QStringLiteral("禁用")}, {"font", songTi9()}, {"enabled", false}},
    };
    for (int i = 0; i < 3; ++i)
        place<xpcmdbutton>(window, QStringLiteral("xpcmdbutton%1").arg(i + 1),
                           QRect(Margin + 90 * i, top + 22, 75, 25), bags[i]);
    // 60 = 22 below the heading + 25 button height + 13 gap.
    return top + 60;
}

int checkBoxes(GalleryWindow *window, int top)
{
    window->heading(top, QStringLiteral("复选框 xpcheckbox: Value 0, 1, 2; 上行可用, 下行禁用"));
    const QString captions[] = {QStringLiteral("未选"), QStringLiteral("选中"), QStringLiteral("灰色")};
    // enabled runs 1 then 0, so row = 1 - enabled puts the usable row first; the name number is 3
    // * row + value + 1, e.g. disabled Value 2 gives row 1 and xpcheckbox6.
    for (int enabled = 1; enabled >= 0; --enabled) {
        for (int value = 0; value < 3; ++value) {
            const int row = 1 - enabled;
            place<xpcheckbox>(window, QStringLiteral("xpcheckbox%1").arg(3 * row + value + 1),
                              QRect(Margin + 120 * value, top + 22 + 24 * row, 110, 20),
                              PropertyBag{{"caption", captions[value]}, {"value", value}, {"enabled", bool(enabled)},
                                          {"font", songTi9()}, {"backcolor", 0x00D8E9ECu}});
        }
    }
    // 76 = 22 + 24 for the second row + 20 box height + 10 gap.
    return top + 76;
}

// Option buttons inside two group boxes: a click in one frame clears the other too.
int optionButtons(GalleryWindow *window, int top)
{
    window->heading(top, QStringLiteral("单选按钮 xpradiobutton 与分组框 xpgroupbox (上排可用, 下排禁用)"));
    const PropertyBag frames[] = {
        {{"caption", QStringLiteral("收入")}, {"font", songTi9()}, {"backcolor", 0x00D8E9ECu}},
        {{"caption", QStringLiteral("支出")}, {"font", songTi9()}, {"backcolor", 0x00D8E9ECu}},
    };
    // Two 180 px frames 190 px apart; the buttons take coordinates relative to their frame, and
    // only the upper row is enabled.
    for (int f = 0; f < 2; ++f) {
        auto *frame = place<xpgroupbox>(window, QStringLiteral("xpgroupbox%1").arg(f + 1),
                                        QRect(Margin + 190 * f, top + 22, 180, 76), frames[f]);
        for (int row = 0; row < 2; ++row) {
            // Names run 4 * f + 2 * row + 1 and + 2, so frame f = 1, row 1 holds xpradiobutton7
            // and xpradiobutton8.
            place<xpradiobutton>(frame, QStringLiteral("xpradiobutton%1").arg(4 * f + 2 * row + 1),
                                 QRect(10, 20 + 26 * row, 80, 20),
                                 PropertyBag{{"caption", QStringLiteral("假")}, {"value", false},
                                             {"enabled", row == 0}, {"font", songTi9()}, {"backcolor", 0x00D8E9ECu}});
            place<xpradiobutton>(frame, QStringLiteral("xpradiobutton%1").arg(4 * f + 2 * row + 2),
                                 QRect(90, 20 + 26 * row, 80, 20),
                                 PropertyBag{{"caption", QStringLiteral("真")}, {"value", true},
                                             {"enabled", row == 0}, {"font", songTi9()}, {"backcolor", 0x00D8E9ECu}});
        }
    }
    // A group box as it is newly placed (yellow), and a disabled one.
    auto *fresh = new xpgroupbox(window);
    fresh->setObjectName(QStringLiteral("xpgroupbox3"));
    fresh->setGeometry(Margin + 380, top + 22, 110, 76);
    // No bag is read: InitProperties gives the box its defaults as a newly placed one.
    fresh->UserControl_InitProperties();
    place<xpgroupbox>(window, QStringLiteral("xpgroupbox4"), QRect(Margin + 500, top + 22, 110, 76),
                      PropertyBag{{"caption", QStringLiteral("禁用")}, {"enabled", false}, {"font", songTi9()},
                                  {"backcolor", 0x00D8E9ECu}});
    // 108 = 22 + 76 frame height + 10 gap.
    return top + 108;
}

int titleButtons(GalleryWindow *window, int top)
{
    window->heading(top, QStringLiteral("帮助与标题栏按钮 xphelp, xptopbuttons (Value 0-3); 上行可用, 下行禁用"));
    for (int row = 0; row < 2; ++row) {
        const bool enabled = row == 0;
        const int y = top + 22 + 28 * row;
        // Per row, the help button sits at the margin and four 21 x 21 title buttons follow from
        // Margin + 40, 28 px apart; Value is the column, names xptopbuttons1 to xptopbuttons8.
        place<xphelp>(window, QStringLiteral("xphelp%1").arg(row + 1), QRect(Margin, y, 21, 21),
                      PropertyBag{{"enabled", enabled}});
        for (int value = 0; value < 4; ++value) {
            place<xptopbuttons>(window, QStringLiteral("xptopbuttons%1").arg(4 * row + value + 1),
                                QRect(Margin + 40 + 28 * value, y, 21, 21),
                                PropertyBag{{"value", value}, {"enabled", enabled}});
        }
    }
    // 80 = 22 + 28 for the second row + 21 + 9 gap.
    return top + 80;
}

// Every cell of every sprite, enlarged twice, so the hover and pressed looks can be seen at rest.
int spriteCells(GalleryWindow *window, int top)
{
    window->heading(top, QStringLiteral("全部外观 (原图放大两倍): 普通, 悬停, 按下, 禁用"));
    // A sprite file under :/controls/ and the rows and columns PictureClip cuts it into.
    struct Sheet {
        QString file;
        int rows;
        int cols;
    };
    QList<Sheet> sheets = {{QStringLiteral("xpcmdbutton.png"), 1, 5}, {QStringLiteral("xpcheckbox.png"), 12, 1},
                           {QStringLiteral("xphelp.png"), 1, 3}};
    // The four title-bar sheets xptopbuttons0.png to xptopbuttons3.png, one row of four cells
    // each.
    for (int i = 0; i < 4; ++i)
        sheets.append({QStringLiteral("xptopbuttons%1.png").arg(i), 1, 4});
    int x = Margin;
    int y = top + 22;
    for (const Sheet &sheet : sheets) {
        const PictureClip clip(QPixmap(QStringLiteral(":/controls/") + sheet.file), sheet.rows, sheet.cols);
        // Cells are numbered 0 to rows * cols - 1 as GraphicCell takes them.
        for (int cell = 0; cell < sheet.rows * sheet.cols; ++cell) {
            const QPixmap picture = clip.GraphicCell(cell);
            // The wrap test uses the doubled width; a new row starts a fixed 46 px lower, whatever
            // the cells' heights.
            if (x + 2 * picture.width() > Width - Margin) {
                x = Margin;
                y += 46;
            }
            auto *label = new QLabel(window);
            label->setPixmap(picture.scaled(picture.size() * 2));
            label->setGeometry(x, y, 2 * picture.width(), 2 * picture.height());
            // 6 px between cells, and 10 more between sheets.
            x += 2 * picture.width() + 6;
        }
        x += 10;
    }
    // The option button's eight glyphs are separate files, not one sheet, each shown in a fixed 26
    // x 26 label on a 32 px step.
    for (int i = 0; i < 8; ++i) {
        const QPixmap glyph(QStringLiteral(":/controls/xpradiobutton%1.png").arg(i));
        if (x + 26 > Width - Margin) {
            x = Margin;
            y += 46;
        }
        auto *label = new QLabel(window);
        label->setPixmap(glyph.scaled(glyph.size() * 2));
        label->setGeometry(x, y, 26, 26);
        x += 32;
    }
    // The next section starts 50 px below the top of the last row of cells.
    return y + 50;
}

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
        // Set while hidden, this size reaches resizeEvent when the window is first shown, which is
        // what first sizes the frame.
        resize(410, 332);

        xp_canvas1->setObjectName(QStringLiteral("xp_canvas1"));
        xp_canvas1->UserControl_InitProperties();
        xp_canvas1->setCaption(QStringLiteral("XP 窗口框架"));

        // The window's own controls lie on the form, above the frame.
        auto *text = new QLabel(QStringLiteral("拖动标题栏移动窗口，双击最大化，\n拖动边框改变大小。"), this);
        text->setFont(songTi9());
        text->setGeometry(24, 60, 300, 40);

        // Made after the frame, so as a later sibling it is drawn over it; its Click closes the
        // window.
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
        // The frame always covers the whole client area, and make_trans runs after it has taken
        // the new size.
        xp_canvas1->setGeometry(rect());
        xp_canvas1->make_trans(this);
    }

private:
    xp_canvas *xp_canvas1;
};

// The window frame dresses a borderless window of its own; a button opens it.
int windowFrame(GalleryWindow *window, int top)
{
    window->heading(top, QStringLiteral("xp_canvas, make_trans"));
    auto *open = place<xpcmdbutton>(window, QStringLiteral("xpcmdbutton_frame"), QRect(Margin, top + 22, 120, 25),
                                    PropertyBag{{QStringLiteral("caption"), QStringLiteral("显示窗口框架")},
                                                {QStringLiteral("font"), songTi9()}});
    // Each click opens another unparented demonstration window; WA_DeleteOnClose frees it when it
    // closes, so several can be open at once.
    QObject::connect(open, &xpcmdbutton::Click, window, [] {
        auto *demo = new FrameDemo;
        demo->setAttribute(Qt::WA_DeleteOnClose);
        demo->move(60, 60);
        demo->show();
    });
    return top + 60;
}

// Shows the frame demonstration active, then behind another window, saving the screen each time.
int frameScreenshots(QApplication &app, const QString &prefix)
{
    // The window and other live on this stack frame until app.exec returns, which the 1200 ms
    // timer ends, so the timers' references stay valid.
    FrameDemo demo;
    demo.move(40, 40);
    demo.show();
    demo.activateWindow();
    const auto saveScreen = [](const QString &file) {
        // Takes the whole screen's top-left 520 x 420: the demo at (40, 40) sized 410 x 332 ends
        // at 450, 372, and other ends at y 410.
        QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 520, 420).save(file);
    };
    QWidget other;
    other.setGeometry(40, 390, 120, 20);
    // At 600 ms the active picture is saved, then other takes the activation; at 1200 ms the
    // inactive picture is saved and the loop ends.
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

using Section = int (*)(GalleryWindow *, int);
// The order here is the top-to-bottom order; each section starts at the top the previous one
// returned.
const Section Sections[] = {commandButtons, checkBoxes, optionButtons, titleButtons, spriteCells, windowFrame};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFormsStyle();
    const QStringList args = app.arguments();
    // Checked before the gallery is built, so this mode makes no gallery window.
    if (args.size() == 3 && args.at(1) == QLatin1String("--frame"))
        return frameScreenshots(app, args.at(2));

    GalleryWindow window;
    // The first section starts at Margin, e.g. commandButtons returns 12 + 60 = 72 for checkBoxes.
    int top = Margin;
    for (Section section : Sections)
        top = section(&window, top);
    // The client height is the last returned top plus the bottom margin.
    window.setClientSize(Width, top + Margin);

    if (args.size() == 3 && args.at(1) == QLatin1String("--grab")) {
        window.show();
        // One pass of the event queue handles the pending show before the window is rendered; a
        // failed save ends with 1.
        QApplication::processEvents();
        if (!window.grab().save(args.at(2), "PNG")) {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(args.at(2)));
            return 1;
        }
        return 0;
    }
    // Any other arguments leave the gallery open interactively.
    window.show();
    return app.exec();
}
