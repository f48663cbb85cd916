#include "app/Design.h"

#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/PropertyBag.h"

#include <QIcon>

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
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QIcon programIcon()
{
    static const QIcon icon(QStringLiteral(":/app/lanqi.ico"));
    return icon;
}
