#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString &titleStore()
{
    static QString title;
    return title;
}

MsgBoxHandler &handlerStore()
{
    static MsgBoxHandler handler;
    return handler;
}

QMessageBox::Icon toQtIcon(int icon)
{
    switch (icon) {
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// What a title bar shows besides its caption: the window icon, the close box,
// the minimise and maximise boxes that window managers add even to a box that
// asks for the close box only, and the gaps around them.
constexpr int kTitleBarAllowance = 112;

// A box sizes itself to its prompt and buttons. Its row of buttons, which spans
// the box, is made wide enough that the box also shows its whole title.
void widenForTitle(QMessageBox &box)
{
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(msgBoxTitleWidth(box.windowTitle()) - margins.left() - margins.right());
}
} // namespace

int msgBoxTitleWidth(const QString &title)
{
    // Title bars mostly show their caption in bold.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarAllowance;
}

void setApplicationTitle(const QString &title) { titleStore() = title; }
QString applicationTitle() { return titleStore(); }
void setMsgBoxHandler(MsgBoxHandler handler) { handlerStore() = std::move(handler); }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    MsgBoxCall call;
    call.prompt = prompt;
    call.buttons = style & 0x0F;
    call.icon = style & 0x70;
    call.title = title.isEmpty() ? applicationTitle() : title;

    if (handlerStore())
        return handlerStore()(call);

    QMessageBox box(toQtIcon(call.icon), call.title, prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    widenForTitle(box);
    if (call.buttons == vbYesNo) {
        QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        // Enter answers Yes and Esc or the close box No, whatever the style's
        // own choice of a default would be.
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? vbYes : vbNo;
    }
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return vbOK;
}
