#pragma once

#include "platform/agent/AcsFile.h"
#include "platform/agent/Agent.h"

#include <QCache>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class BalloonWindow;
class CharacterWindow;

// One loaded character: its queue of requests, carried out one after another
// as a series of timed steps (a frame shown for its duration, a step of a
// move) on a single-shot timer of the GUI thread. While nothing is queued and
// the character is visible, it now and then plays one of its idling animations.
class CharacterPlayer : public AgentCharacter
{
public:
    using ClickHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)>;

    CharacterPlayer(QString id, AcsFile file, ClickHandler onClick);
    ~CharacterPlayer() override;

    void MoveTo(int x, int y) override;
    void Show() override;
    void Speak(const QString &text) override;
    void Play(const QString &animation) override;
    void Stop() override;
    void StopAll() override;

    QStringList pendingRequests() const override;
    void setManualTiming(bool manual) override;
    void advance(int milliseconds) override;
    QWidget *window() const override;
    QString balloonText() const override;

    // How long a text stays in the balloon.
    static int speechMilliseconds(const QString &text);

private:
    struct Request {
        enum Kind { MoveTo, Show, Speak, Play } kind;
        QString text; // the speech or the animation name
        QPoint point;
        QString describe() const;
    };
    struct Step {
        const AcsFrame *frame = nullptr; // null keeps the frame shown
        std::optional<QPoint> position;
        int milliseconds = 0;
    };

    void enqueue(Request request);
    void startRequest(const Request &request);
    void finishRequest(bool completed);
    void startIdling();
    void appendFrames(const AcsAnimation &animation);
    void appendStateAnimation(const QString &state);
    void runSteps();
    void enterStep();
    void armTimer();
    void onTimer();
    void showFrame(const AcsFrame &frame);
    void showRestFrame();
    bool isHidingAnimation(const QString &name) const;
    const AcsAnimation *requireAnimation(const QString &name) const;

    QString m_id;
    AcsFile m_file;
    std::unique_ptr<CharacterWindow> m_window;
    std::unique_ptr<BalloonWindow> m_balloon;
    QTimer m_timer;
    bool m_manual = false;

    std::deque<Request> m_queue; // front = running when m_running
    bool m_running = false;
    bool m_idling = false;
    std::deque<Step> m_steps;
    int m_remaining = 0; // of the step being shown
    bool m_stepActive = false;
    int m_idleTurn = 0;

    struct ComposedFrame {
        QImage image;
        QRegion shape;
    };
    QCache<const AcsFrame *, ComposedFrame> m_frames; // bounded: a file may hold very many large frames
};
