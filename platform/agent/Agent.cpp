#include "platform/agent/Agent.h"

#include "platform/forms/RuntimeError.h"

#include <QFileInfo>

// Until the character-file reader is in place no character can be loaded:
// every Load fails, so every call on a character is an ignored error.
struct Agent::Private {
};

Agent::Agent(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}
Agent::~Agent() = default;

void Agent::Load(const QString &, const QString &path)
{
    throw RuntimeError(RuntimeError::ProviderError,
                       QStringLiteral("The character file '%1' could not be loaded.").arg(QFileInfo(path).fileName()));
}

AgentCharacter *Agent::Character(const QString &characterId)
{
    throw RuntimeError(RuntimeError::ProviderError, QStringLiteral("No character '%1' is loaded.").arg(characterId));
}
