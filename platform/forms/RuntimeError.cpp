#include "platform/forms/RuntimeError.h"

#include "platform/forms/MsgBox.h"

RuntimeError::RuntimeError(long number, QString description)
    : m_number(number), m_description(std::move(description)), m_utf8(m_description.toUtf8())
{
}

bool ignoreErrors(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

void reportUnhandledError(const RuntimeError &error)
{
    MsgBox(error.description(), vbOKOnly);
}
