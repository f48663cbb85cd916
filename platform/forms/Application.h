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

// Runs a piece of code from a timer or signal outside an event handler with the
// same rule: a RuntimeError is reported and swallowed.
void runGuarded(const std::function<void()> &handler);
