#include "platform/forms/Application.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/RuntimeError.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installFontSubstitutes();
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
