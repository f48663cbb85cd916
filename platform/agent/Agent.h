#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// The assistant character service. Every call returns at once; a character's
// requests are queued and carried out one after another on the GUI thread.
// A call on a character that is not loaded, or an unknown animation name,
// raises a RuntimeError, which the program's callers ignore.
class AgentCharacter
{
public:
    virtual ~AgentCharacter() = default;
    // Moves the character's top left corner to a screen point.
    virtual void MoveTo(int x, int y) = 0;
    // Shows the character with its showing animation.
    virtual void Show() = 0;
    // Shows the text in a speech balloon while the character speaks.
    virtual void Speak(const QString &text) = 0;
    // Plays an animation of the character file; a hiding animation hides the character.
    virtual void Play(const QString &animation) = 0;
    // Ends the request being carried out.
    virtual void Stop() = 0;
    // Ends the request being carried out and drops every queued one.
    virtual void StopAll() = 0;

    // Test seams; a character that is not drawn on the screen has none of them.
    // The requests not yet finished, the running one first, as "MoveTo 700,400",
    // "Show", "Speak <text>", "Play <name>".
    virtual QStringList pendingRequests() const { return {}; }
    // With manual timing, time passes only through advance(), never by itself.
    virtual void setManualTiming(bool) {}
    virtual void advance(int) {}
    // The character's window and the text its balloon shows (empty when none).
    virtual QWidget *window() const { return nullptr; }
    virtual QString balloonText() const { return {}; }
};

class Agent : public QObject
{
    Q_OBJECT
public:
    explicit Agent(QObject *parent = nullptr);
    ~Agent() override;

    // Loads a character file under an id; a missing or unreadable file raises,
    // and so does an id that is already loaded.
    void Load(const QString &characterId, const QString &path);
    // The loaded character of that id; raises when none is loaded.
    AgentCharacter *Character(const QString &characterId);

signals:
    // The user clicked a character: its id, the button (1 left, 2 right,
    // 4 middle), the shift state (1 Shift, 2 Ctrl, 4 Alt) and the position in
    // screen pixels.
    void Click(const QString &characterId, short button, short shift, short x, short y);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
