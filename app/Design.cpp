/*
 * Builds the shared parts of the windows' design: command buttons that get their caption and font
 * through the control's property bag, a dialog's name, caption, icon and client size, the
 * instruction label style, and tab order chains. The tooltip overload hands on to the font
 * overload with the font songTi9 returns.
 */
#include "app/Design.h"

#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/forms/PropertyBag.h"

#include <QIcon>
#include <QLabel>
#include <QWidget>

xpcmdbutton *placeButton(QWidget *host, const char *name, const QRect &geometry, const QString &caption,
                         const QFont &font)
{
    auto *button = new xpcmdbutton(host);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->UserControl_ReadProperties(
        PropertyBag{{QStringLiteral("caption"), caption}, {QStringLiteral("font"), font}});
    return button;
}

xpcmdbutton *placeButton(QWidget *host, const char *name, const QRect &geometry, const QString &caption,
                         const QString &toolTip)
{
    xpcmdbutton *button = placeButton(host, name, geometry, caption, songTi9());
    // An empty tooltip leaves the button's own tooltip in place.
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void placeDialog(Form *dialog, const char *name, const QString &caption, int width, int height)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(programIcon());
    dialog->setClientSize(width, height);
}

QIcon programIcon()
{
    // The icon is loaded from the resources on the first call only, and the same icon is returned
    // after that.
    static const QIcon icon(QStringLiteral(":/app/lanqi.ico"));
    return icon;
}

void styleInstructions(QLabel *label)
{
    label->setFont(designFont(QStringLiteral("宋体"), 10.5));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    label->setPalette(palette);
}

void setTabOrderChain(std::initializer_list<QWidget *> controls)
{
    // Each control is chained after the one before it, so a, b, c sets a to b and then b to c; a
    // list of zero or one control sets nothing.
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
