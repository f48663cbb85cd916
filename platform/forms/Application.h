#pragma once

#include <QApplication>

// The program's application object. An error that reaches the event loop from a
// handler that traps nothing is reported here (message box, application title)
// and the program goes on; no exception leaves an event handler.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The look every window shares: the design's font names mapped onto installed
// faces, and "*" in password boxes. The Application constructor calls it; tests
// that make their own QApplication call it once.
void installFormsStyle();

// Runs a piece of code from a timer or signal outside an event handler with the
// same rule: a RuntimeError is reported and swallowed.
void runGuarded(const std::function<void()> &handler);

// Ends the program at once: every window closes and every modal loop returns.
// Afterwards programEnding() is true, so start-up code opens nothing further.
// Tests replace what happens with a handler of their own.
void endProgram();
bool programEnding();
void setEndProgramHandler(std::function<void()> handler);
void resetProgramEnding();
