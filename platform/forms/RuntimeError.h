#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one error type of the program: a failing operation throws it with a number
// and a description. Handlers that trap errors catch it and show the description;
// handlers that ignore errors skip the failing step (see ignoreErrors).
class RuntimeError : public std::exception
{
public:
    RuntimeError(long number, QString description);

    long number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // Numbers used by the platform layer itself.
    static constexpr long TypeMismatch = 13;
    static constexpr long Overflow = 6;
    static constexpr long InvalidArgument = 5;
    static constexpr long ProviderError = -2147467259; // the database provider's general failure

private:
    long m_number;
    QString m_description;
    QByteArray m_utf8;
};

// Runs one step and swallows a RuntimeError it raises: the form of a statement
// in a procedure that goes on with the next statement after a failure.
// Returns true when the step ran without error.
bool ignoreErrors(const std::function<void()> &step);

// The place where an error that no handler trapped ends up: it shows the
// description in a message box titled with the application title, and the
// program goes on.
void reportUnhandledError(const RuntimeError &error);
