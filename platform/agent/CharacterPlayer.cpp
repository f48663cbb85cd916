/*
 * Plays a loaded character on screen. The public calls queue Requests, and runSteps turns the
 * front request into timed Steps (a frame to show, a position, a duration) that are consumed one
 * at a time. Time moves only through advance(): the single-shot timer drives it via onTimer, or
 * tests call it directly with manual timing on. When the queue is empty and the window is visible,
 * idling fills in (a pause, then an idling animation), and a new request cuts it off. m_running,
 * m_stepActive, m_remaining and m_idling are shared by these methods, and composed frames are
 * cached by frame address.
 */
#include "platform/agent/CharacterPlayer.h"

#include "platform/agent/CharacterWindow.h"
#include "platform/forms/RuntimeError.h"

#include <QBitmap>
#include <cmath>

namespace {

constexpr int kMinStepMs = 10;      // no frame is shorter, so time always moves on
constexpr int kIdlePauseMs = 6000;  // rest between two idling animations
constexpr int kMoveStepMs = 40;
constexpr int kMaxMoveMs = 1000;    // the default speed: a move takes at most a second
constexpr int kSpeechBaseMs = 1500;
constexpr int kSpeechPerCharMs = 150;
constexpr int kSpeechMaxMs = 15000;
// The cache cost is each composed image's byte size.
constexpr qsizetype kFrameCacheBytes = 64 * 1024 * 1024;

const QString kShowing = QStringLiteral("Showing");
const QString kHiding = QStringLiteral("Hiding");
const QString kSpeaking = QStringLiteral("Speaking");
const QString kIdling = QStringLiteral("IdlingLevel1");
const QString kRestPose = QStringLiteral("RestPose");

} // namespace

// The format pendingRequests() reports.
QString CharacterPlayer::Request::describe() const
{
    switch (kind) {
    case MoveTo:
        return QStringLiteral("MoveTo %1,%2").arg(point.x()).arg(point.y());
    case Show:
        return QStringLiteral("Show");
    case Speak:
        return QStringLiteral("Speak ") + text;
    case Play:
        return QStringLiteral("Play ") + text;
    }
    return {};
}

CharacterPlayer::CharacterPlayer(QString id, AcsFile file, ClickHandler onClick)
    : m_id(std::move(id)), m_file(std::move(file)),
      m_window(std::make_unique<CharacterWindow>(QSize(m_file.width(), m_file.height()), std::move(onClick))),
      m_balloon(std::make_unique<BalloonWindow>(m_file.balloon().value_or(AcsBalloon{})))
{
    m_window->setWindowTitle(m_file.name().isEmpty() ? m_id : m_file.name());
    m_frames.setMaxCost(kFrameCacheBytes);
    m_timer.setSingleShot(true);
    // Single shot; armTimer restarts it for each step's remaining time.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { onTimer(); });
    showRestFrame();
}

CharacterPlayer::~CharacterPlayer() = default;

int CharacterPlayer::speechMilliseconds(const QString &text)
{
    // 1500 ms plus 150 ms per character: 10 characters give 3000 ms, and the 15000 ms cap is
    // reached at 90 characters.
    return std::min(kSpeechMaxMs, kSpeechBaseMs + kSpeechPerCharMs * int(std::min<qsizetype>(text.size(), 1000)));
}

void CharacterPlayer::MoveTo(int x, int y)
{
    enqueue({Request::MoveTo, {}, QPoint(x, y)});
}

void CharacterPlayer::Show()
{
    enqueue({Request::Show, {}, {}});
}

void CharacterPlayer::Speak(const QString &text)
{
    enqueue({Request::Speak, text, {}});
}

void CharacterPlayer::Play(const QString &animation)
{
    // Only Play validates its argument, so an unknown name raises here before anything is queued.
    requireAnimation(animation);
    enqueue({Request::Play, animation, {}});
}

void CharacterPlayer::Stop()
{
    // false marks the request as cut short, so a hiding animation stopped this way leaves the
    // window shown. runSteps then starts the next request or idling.
    if (m_running)
        finishRequest(false);
    runSteps();
}

void CharacterPlayer::StopAll()
{
    if (m_running)
        finishRequest(false);
    // finishRequest has already popped the running request, so clearing drops only the waiting
    // ones.
    m_queue.clear();
    runSteps();
}

// The running request is still the queue's front, because it is popped only when it finishes.
QStringList CharacterPlayer::pendingRequests() const
{
    QStringList list;
    for (const Request &request : m_queue)
        list.append(request.describe());
    return list;
}

void CharacterPlayer::setManualTiming(bool manual)
{
    m_manual = manual;
    armTimer();
}

// Whole steps are consumed while the budget covers them: with 30 ms left and steps of 40 and 50 ms
// next, advance(100) finishes two steps and leaves 20 ms of the third. runSteps may start the next
// request or idling between steps.
void CharacterPlayer::advance(int milliseconds)
{
    while (m_stepActive && milliseconds >= m_remaining) {
        milliseconds -= m_remaining;
        m_steps.pop_front();
        m_stepActive = false;
        runSteps();
    }
    if (m_stepActive)
        m_remaining -= milliseconds;
    armTimer();
}

QWidget *CharacterPlayer::window() const
{
    return m_window.get();
}

QString CharacterPlayer::balloonText() const
{
    return m_balloon->isVisible() ? m_balloon->text() : QString();
}

const AcsAnimation *CharacterPlayer::requireAnimation(const QString &name) const
{
    const AcsAnimation *animation = m_file.animation(name);
    if (!animation)
        throw RuntimeError(RuntimeError::InvalidArgument,
                           QStringLiteral("The character '%1' has no animation '%2'.").arg(m_id, name));
    return animation;
}

void CharacterPlayer::enqueue(Request request)
{
    m_queue.push_back(std::move(request));
    // Idling is cut only when no request runs; behind a running request, the new one just waits.
    if (!m_running && m_idling) { // a request ends the idling at once
        m_steps.clear();
        m_stepActive = false;
        m_idling = false;
        showRestFrame();
    }
    runSteps();
}

// Moves on until a step is showing or there is nothing left to do.
void CharacterPlayer::runSteps()
{
    for (;;) {
        if (m_stepActive)
            break;
        if (!m_steps.empty()) {
            enterStep();
            break;
        }
        if (m_running) {
            finishRequest(true);
            continue;
        }
        if (!m_queue.empty()) {
            m_running = true;
            m_idling = false;
            startRequest(m_queue.front());
            continue;
        }
        if (m_idling) {
            m_idling = false;
            showRestFrame();
        }
        if (m_window->isVisible())
            startIdling();
        if (m_steps.empty())
            break;
    }
    armTimer();
}

void CharacterPlayer::startRequest(const Request &request)
{
    switch (request.kind) {
    case Request::MoveTo: {
        const QPoint from = m_window->pos();
        const int distance = int(std::hypot(request.point.x() - from.x(), request.point.y() - from.y()));
        if (!m_window->isVisible() || distance == 0) {
            m_window->move(request.point);
            break;
        }
        // Distance 100 gives min(1000, 200) / 40 = 5 steps of 40 ms, each a fifth further along;
        // distance 600 hits the cap with 25 steps; distance 10 still gets 1.
        const int count = std::max(1, std::min(kMaxMoveMs, distance * 2) / kMoveStepMs);
        for (int i = 1; i <= count; ++i)
            m_steps.push_back({nullptr, from + (request.point - from) * i / count, kMoveStepMs});
        break;
    }
    case Request::Show:
        if (m_window->isVisible())
            break;
        appendStateAnimation(kShowing);
        // With no showing animation, the rest frame is drawn so the window has a picture when it
        // appears.
        if (m_steps.empty())
            showRestFrame();
        m_window->show();
        break;
    case Request::Speak: {
        m_balloon->showText(request.text, m_window->geometry());
        const int total = speechMilliseconds(request.text);
        const AcsAnimation *speaking = nullptr;
        // Uses the first speaking animation that has frames.
        for (const QString &name : m_file.stateAnimations(kSpeaking)) {
            if ((speaking = m_file.animation(name)) && !speaking->frames.isEmpty())
                break;
            speaking = nullptr;
        }
        int spent = 0;
        // Whole loops repeat until the speech time is covered, so the last loop may run past it:
        // frames of 20 and 30 give 500 ms per loop, six loops for 3000 ms.
        while (speaking && spent < total) {
            for (const AcsFrame &frame : speaking->frames) {
                const int ms = std::max(kMinStepMs, frame.duration * 10);
                m_steps.push_back({&frame, {}, ms});
                spent += ms;
            }
        }
        // Without a speaking animation, a single still step lasts the speech time.
        if (!speaking)
            m_steps.push_back({nullptr, {}, total});
        break;
    }
    case Request::Play:
        if (const AcsAnimation *animation = m_file.animation(request.text))
            appendFrames(*animation);
        break;
    }
}

void CharacterPlayer::finishRequest(bool completed)
{
    // Copied before the pop, because the reference would dangle.
    const Request request = m_queue.front();
    m_queue.pop_front();
    m_running = false;
    m_steps.clear();
    m_stepActive = false;
    if (request.kind == Request::Speak)
        m_balloon->hide();
    // A move stopped midway still jumps to its end point.
    if (request.kind == Request::MoveTo)
        m_window->move(request.point);
    // Only a hiding animation that ran to its end hides the window.
    if (request.kind == Request::Play && completed && isHidingAnimation(request.text)) {
        m_balloon->hide();
        m_window->hide();
    }
    if (request.kind != Request::MoveTo)
        showRestFrame();
}

void CharacterPlayer::startIdling()
{
    const QStringList idles = m_file.stateAnimations(kIdling);
    QList<const AcsAnimation *> candidates;
    for (const QString &name : idles) {
        const AcsAnimation *animation = m_file.animation(name);
        if (animation && !animation->frames.isEmpty() && animation->name.compare(kRestPose, Qt::CaseInsensitive) != 0)
            candidates.append(animation);
    }
    if (candidates.isEmpty())
        return;
    m_idling = true;
    m_steps.push_back({nullptr, {}, kIdlePauseMs});
    // Candidates, which never include RestPose, are taken in turn; the pause step comes first.
    appendFrames(*candidates[m_idleTurn++ % candidates.size()]);
}

void CharacterPlayer::appendFrames(const AcsAnimation &animation)
{
    for (const AcsFrame &frame : animation.frames)
        m_steps.push_back({&frame, {}, std::max(kMinStepMs, frame.duration * 10)});
}

void CharacterPlayer::appendStateAnimation(const QString &state)
{
    for (const QString &name : m_file.stateAnimations(state)) {
        if (const AcsAnimation *animation = m_file.animation(name)) {
            appendFrames(*animation);
            return;
        }
    }
}

void CharacterPlayer::enterStep()
{
    const Step &step = m_steps.front();
    if (step.frame)
        showFrame(*step.frame);
    if (step.position)
        m_window->move(*step.position);
    // At least 10 ms, so advance always consumes something.
    m_remaining = std::max(kMinStepMs, step.milliseconds);
    m_stepActive = true;
}

void CharacterPlayer::armTimer()
{
    if (m_manual || !m_stepActive)
        m_timer.stop();
    else
        m_timer.start(m_remaining);
}

void CharacterPlayer::onTimer()
{
    if (m_stepActive)
        advance(m_remaining);
}

void CharacterPlayer::showFrame(const AcsFrame &frame)
{
    // The key is the frame's address inside m_file. An entry the cache has dropped is simply
    // composed again.
    if (const ComposedFrame *cached = m_frames.object(&frame)) {
        m_window->setFrame(cached->image, cached->shape);
        return;
    }
    const QImage image = m_file.composeFrame(frame);
    // The window shape follows the image's alpha mask.
    const QRegion shape(QBitmap::fromImage(image.createAlphaMask()));
    m_window->setFrame(image, shape);
    m_frames.insert(&frame, new ComposedFrame{image, shape}, qsizetype(image.sizeInBytes()));
}

// The resting pose: the first frame of "RestPose", else of the first idling
// animation, else the last frame of the showing animation.
void CharacterPlayer::showRestFrame()
{
    auto firstWithFrames = [this](const QStringList &names) -> const AcsAnimation * {
        for (const QString &name : names) {
            const AcsAnimation *animation = m_file.animation(name);
            if (animation && !animation->frames.isEmpty())
                return animation;
        }
        return nullptr;
    };
    if (const AcsAnimation *rest = firstWithFrames({kRestPose}))
        showFrame(rest->frames.first());
    else if (const AcsAnimation *idle = firstWithFrames(m_file.stateAnimations(kIdling)))
        showFrame(idle->frames.first());
    else if (const AcsAnimation *showing = firstWithFrames(m_file.stateAnimations(kShowing)))
        showFrame(showing->frames.last());
}

bool CharacterPlayer::isHidingAnimation(const QString &name) const
{
    // Matches case-insensitively against the names listed for the Hiding state.
    for (const QString &hiding : m_file.stateAnimations(kHiding)) {
        if (hiding.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
