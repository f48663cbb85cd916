#pragma once

#include <QApplication>
#include <functional>
#include <utility>

// The program's application object. An error that a handler does not trap is
// reported where the handler is entered (runGuarded, connectHandler), so none
// travels through Qt's event and signal code; notify reports one that got past
// them the same way, as a last resort.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The look every window shares: the design's font names mapped onto installed
// faces, "*" in password boxes, and Qt's own texts in Chinese. The Application
// constructor calls it; tests that make their own QApplication call it once.
void installFormsStyle();

// Qt's own texts (the standard menu of a text box, its undo and paste items,
// any other text Qt shows) in Simplified Chinese, as every other text of the
// program, whatever the system's locale: Qt's translation qtbase_zh_CN from
// where this Qt keeps its translations. Without that file they stay English.
void installQtChineseTexts();

// Enters a handler: an error it does not trap (a RuntimeError, or any other
// exception) is shown by reportUnhandledError and goes no further, so it never
// unwinds through the windowing library that called the handler.
void runGuarded(const std::function<void()> &handler);

namespace HandlerEntry {
template <typename... Args, typename Call>
auto guarded(Call call)
{
    return [call](Args... args) { runGuarded([&] { call(std::forward<Args>(args)...); }); };
}

template <typename Functor, typename... Args>
auto guardedFunctor(Functor functor, void (Functor::*)(Args...) const)
{
    return guarded<Args...>(std::move(functor));
}
} // namespace HandlerEntry

// Connects a control's event, a timer or any signal to the handler that stands
// for it, entered through runGuarded. The handler takes the signal's arguments
// (or the first of them), as with QObject::connect.
template <typename Sender, typename Signal, typename Receiver, typename Class, typename... Args>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, Receiver *receiver,
                                       void (Class::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, HandlerEntry::guarded<Args...>([receiver, handler](Args... args) {
        (receiver->*handler)(std::forward<Args>(args)...);
    }));
}

// The same for a handler written as a lambda; context ends the connection.
template <typename Sender, typename Signal, typename Functor>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, const QObject *context, Functor handler)
{
    return QObject::connect(sender, signal, context,
                            HandlerEntry::guardedFunctor(std::move(handler), &Functor::operator()));
}

// Ends the program at once: every window closes and every modal loop returns.
// Afterwards programEnding() is true, so start-up code opens nothing further.
// Tests replace what happens with a handler of their own.
void endProgram();
bool programEnding();
void setEndProgramHandler(std::function<void()> handler);
void resetProgramEnding();
