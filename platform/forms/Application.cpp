#include "platform/forms/Application.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/RuntimeError.h"

#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace {
// Password boxes show "*" for every character.
class FormsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Drop-down lists of the design are narrow (49 pixels for a year): a slim
    // arrow and small margins leave their text its room.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        if (control == CC_ComboBox) {
            const QRect r = option->rect;
            constexpr int arrow = 15;
            if (sub == SC_ComboBoxArrow)
                return QRect(r.right() - arrow, r.top() + 1, arrow, r.height() - 2);
            if (sub == SC_ComboBoxEditField)
                return QRect(r.left() + 2, r.top() + 2, r.width() - arrow - 4, r.height() - 4);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};
} // namespace

void installFormsStyle()
{
    QApplication::setStyle(new FormsStyle);
    installFontSubstitutes();
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installFormsStyle();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError &error) {
        reportUnhandledError(error);
    } catch (const std::exception &error) {
        reportUnhandledError(RuntimeError(RuntimeError::ProviderError, QString::fromUtf8(error.what())));
    }
    return false;
}

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        reportUnhandledError(error);
    }
}

namespace {
bool &endingFlag()
{
    static bool ending = false;
    return ending;
}

std::function<void()> &endHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void endProgram()
{
    endingFlag() = true;
    if (endHandler()) {
        endHandler()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

bool programEnding() { return endingFlag(); }
void setEndProgramHandler(std::function<void()> handler) { endHandler() = std::move(handler); }
void resetProgramEnding() { endingFlag() = false; }
