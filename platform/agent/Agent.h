#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The assistant character service. Every call returns at once; a character's
// requests are queued and carried out one after another on the GUI thread.
// A call on a character that is not loaded, or an unknown animation name,
// raises a RuntimeError, which the program's callers ignore.
class AgentCharacter
{
public:
    virtual ~AgentCharacter() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Show() = 0;
    virtual void Speak(const QString &text) = 0;
    virtual void Play(const QString &animation) = 0;
    virtual void Stop() = 0;
    virtual void StopAll() = 0;
};

class Agent : public QObject
{
    Q_OBJECT
public:
    explicit Agent(QObject *parent = nullptr);
    ~Agent() override;

    // Loads a character file under an id; a missing or unreadable file raises.
    void Load(const QString &characterId, const QString &path);
    // The loaded character of that id; raises when none is loaded.
    AgentCharacter *Character(const QString &characterId);

signals:
    // The user clicked a character: its id, the button, the shift state and
    // the position in screen pixels.
    void Click(const QString &characterId, short button, short shift, short x, short y);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
