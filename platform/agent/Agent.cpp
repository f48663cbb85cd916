#include "platform/agent/Agent.h"

#include "platform/agent/CharacterPlayer.h"
#include "platform/forms/RuntimeError.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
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
// The character floats beside the window that holds the control, and the user
// can drag it away from whatever window it covers, a question box included. A
// modal window blocks every window of the program but its own transients, so
// the character is kept a transient of the modal window on top, or of the
// host's window when none is: tied again at once when a window that shows
// blocks it, and after any window hides, once the program has taken that in.
class HostTie : public QObject
{
public:
    HostTie(QWidget *character, QWidget *host) : QObject(character), m_character(character), m_host(host)
    {
        character->winId();
        host->window()->winId();
        tie();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked && watched == m_character->windowHandle())
            tie();
        else if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            QMetaObject::invokeMethod(this, &HostTie::tie, Qt::QueuedConnection);
        return false;
    }

private:
    void tie()
    {
        QWindow *own = m_character->windowHandle();
        if (!own)
            return;
        QWindow *modal = QGuiApplication::modalWindow();
        QWindow *to = modal && modal != own ? modal : m_host ? m_host->window()->windowHandle() : nullptr;
        if (own->transientParent() != to)
            own->setTransientParent(to);
    }

    QWidget *m_character;
    QPointer<QWidget> m_host;
};

// Whether the window that holds the control takes input now: no modal window
// is up, or it is the modal one.
bool hostTakesInput(const QObject *host)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || (host && host->isWidgetType() && modal == static_cast<const QWidget *>(host)->window());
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
            if (!hostTakesInput(parent()))
                return;
            emit Click(characterId, agentButton(button), agentShift(modifiers), short(at.x()), short(at.y()));
        };
        auto player = std::make_unique<CharacterPlayer>(characterId, std::move(file), onClick);
        if (auto *host = qobject_cast<QWidget *>(parent()))
            new HostTie(player->window(), host);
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
