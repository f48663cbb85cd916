#include "platform/agent/Agent.h"

#include "platform/agent/CharacterPlayer.h"
#include "platform/forms/RuntimeError.h"

#include <QFileInfo>
#include <QWidget>
#include <QWindow>
#include <map>

namespace {

short agentButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 1;
    }
}

short agentShift(Qt::KeyboardModifiers modifiers)
{
    return short((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                 (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

struct Agent::Private {
    // Keyed by the id in lower case: ids are matched without regard to case.
    std::map<QString, std::unique_ptr<CharacterPlayer>> characters;
};

namespace {
// The character floats beside the window that holds the control. Tied to that
// window, it stays clickable while the window is shown modally (a modal window
// blocks every other window of the program but its own).
void attachToHost(QWidget *character, QWidget *host)
{
    character->winId();
    host->window()->winId();
    if (QWindow *own = character->windowHandle())
        own->setTransientParent(host->window()->windowHandle());
}
} // namespace

Agent::Agent(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}
Agent::~Agent() = default;

void Agent::Load(const QString &characterId, const QString &path)
{
    const QString key = characterId.toLower();
    if (d->characters.count(key))
        throw RuntimeError(RuntimeError::InvalidArgument,
                           QStringLiteral("The character '%1' is already loaded.").arg(characterId));
    try {
        AcsFile file = AcsFile::load(path);
        auto onClick = [this, characterId](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
            emit Click(characterId, agentButton(button), agentShift(modifiers), short(at.x()), short(at.y()));
        };
        auto player = std::make_unique<CharacterPlayer>(characterId, std::move(file), onClick);
        if (auto *host = qobject_cast<QWidget *>(parent()))
            attachToHost(player->window(), host);
        d->characters[key] = std::move(player);
    } catch (const AcsError &error) {
        throw RuntimeError(RuntimeError::ProviderError, QStringLiteral("The character file '%1' could not be loaded: %2")
                                                            .arg(QFileInfo(path).fileName(), error.message()));
    }
}

AgentCharacter *Agent::Character(const QString &characterId)
{
    const auto found = d->characters.find(characterId.toLower());
    if (found == d->characters.end())
        throw RuntimeError(RuntimeError::InvalidArgument, QStringLiteral("No character '%1' is loaded.").arg(characterId));
    return found->second.get();
}
