#include "platform/forms/Application.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/RuntimeError.h"

#include <QProxyStyle>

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
