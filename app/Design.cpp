#include "app/Design.h"

#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/PropertyBag.h"

#include <QIcon>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

xpcmdbutton *placeButton(QWidget *host, const char *name, const QRect &geometry, const QString &caption,
                         const QString &toolTip)
{
    auto *button = new xpcmdbutton(host);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->UserControl_ReadProperties(
        PropertyBag{{QStringLiteral("caption"), caption}, {QStringLiteral("font"), songTi9()}});
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QIcon programIcon()
{
    static const QIcon icon(QStringLiteral(":/app/lanqi.ico"));
    return icon;
}

namespace {
// Paints a label, word-wrapped, with the line spacing and baseline of the
// design's 宋体 (about 1.1 em a line): the CJK faces that stand in for it have
// far taller lines, so long texts and low labels would not fit their boxes.
class TightLines : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = qobject_cast<QLabel *>(watched);
        if (!label || event->type() != QEvent::Paint)
            return false;
        const QFont font = label->font();
        const qreal em = QFontInfo(font).pixelSize();
        const qreal step = qRound(em * 1.1);
        QTextLayout layout(label->text(), font, label);
        layout.beginLayout();
        qreal top = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->width());
            // Baseline at 0.86 em below the line's top, where 宋体 has it.
            line.setPosition(QPointF(0, top + 0.86 * em - line.ascent()));
            top += step;
        }
        layout.endLayout();
        QPainter painter(label);
        painter.setPen(label->palette().color(QPalette::WindowText));
        layout.draw(&painter, QPointF(0, 0));
        return true;
    }
};
} // namespace

void styleInstructions(QLabel *label)
{
    label->setFont(designFont(QStringLiteral("宋体"), 10.5));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    label->setPalette(palette);
    keepDesignLineSpacing(label);
}

void keepDesignLineSpacing(QLabel *label) { label->installEventFilter(new TightLines(label)); }

void setTabOrderChain(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
