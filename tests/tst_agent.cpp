#include "platform/agent/AcsFile.h"
#include "platform/agent/Agent.h"
#include "platform/agent/CharacterPlayer.h"
#include "platform/forms/Application.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/CharacterFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

const QString kGreeting = QStringLiteral("您好！我是澜栖理财管家.\r\n欢迎使用澜栖理财软件!");

QString characterPath()
{
    return QStringLiteral(LQ_SOURCE_DIR "/assets/LQ.ACS");
}

// How long an animation of our character plays, in milliseconds.
int playTime(const QString &name)
{
    static const AcsFile file = AcsFile::load(characterPath());
    int total = 0;
    for (const AcsFrame &frame : file.animation(name)->frames)
        total += std::max(10, frame.duration * 10);
    return total;
}

// Loads our character through the program's call; its requests then advance by hand.
AgentCharacter *loadCharacter(Agent &agent)
{
    agent.Load(QStringLiteral("LQ"), characterPath());
    AgentCharacter *character = agent.Character(QStringLiteral("LQ"));
    character->setManualTiming(true);
    return character;
}

// Loads a character file of the given bytes, written into dir, through the
// program's call; its requests then advance by hand. Null when it fails to load.
AgentCharacter *loadCharacterFile(Agent &agent, const QTemporaryDir &dir, const QByteArray &bytes)
{
    QFile file(dir.filePath(QStringLiteral("LQ.ACS")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    file.close();
    agent.Load(QStringLiteral("LQ"), file.fileName());
    AgentCharacter *character = agent.Character(QStringLiteral("LQ"));
    character->setManualTiming(true);
    return character;
}

// The ways a window is asked to close: by the program, by the window system
// (as the window manager's close request arrives), and by the close of every
// window.
enum class CloseRequest { Close, WindowSystem, EveryWindow };

void requestClose(CloseRequest request, QWidget *window)
{
    switch (request) {
    case CloseRequest::Close:
        window->close();
        break;
    case CloseRequest::WindowSystem:
        window->windowHandle()->close();
        break;
    case CloseRequest::EveryWindow:
        QApplication::closeAllWindows();
        break;
    }
}

} // namespace

namespace {
// The stacking of the top-level windows as the program asks for it: a window
// goes on top when it is shown or raised.
class StackingOrder : public QObject
{
public:
    StackingOrder() { qApp->installEventFilter(this); }
    bool isAbove(const QWidget *upper, const QWidget *lower) const
    {
        return m_order.indexOf(upper) > m_order.indexOf(lower) && m_order.contains(lower);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_order.removeAll(watched);
            m_order.append(watched);
        }
        return false;
    }

private:
    QList<const QObject *> m_order;
};
} // namespace

Q_DECLARE_METATYPE(CloseRequest)

class TestAgent : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Agent> m_agent;
    AgentCharacter *m_character = nullptr;

    // Moves the character to a screen point and shows it to the end of its
    // showing animation; its window.
    static QWidget *showAt(AgentCharacter *character, QPoint at)
    {
        character->MoveTo(at.x(), at.y());
        character->Show();
        character->advance(playTime(QStringLiteral("show")));
        return character->window();
    }

    // The pointer, in screen coordinates, presses a button over the character
    // at from, moves to to and releases it there, through the character's
    // window as the window system delivers it (so a window that a modal one
    // blocks gets nothing).
    static void drag(QWidget *character, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QWindow *window = character->windowHandle();
        const auto local = [window](QPoint global) { return window->mapFromGlobal(global); };
        QTest::mouseMove(window, local(from));
        QTest::mousePress(window, button, {}, local(from));
        QTest::mouseMove(window, local((from + to) / 2));
        QTest::mouseMove(window, local(to));
        QTest::mouseRelease(window, button, {}, local(to));
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        m_agent = std::make_unique<Agent>();
        m_character = loadCharacter(*m_agent);
    }

    void cleanup()
    {
        m_character = nullptr;
        m_agent.reset();
    }

    // The greeting at start-up: each request waits for the one before it.
    void requestsRunInOrder()
    {
        m_character->MoveTo(700, 400);
        m_character->Show();
        m_character->Speak(kGreeting);
        m_character->Play(QStringLiteral("announce"));
        m_character->Play(QStringLiteral("greet"));

        // A move while hidden takes no time; showing has begun.
        QCOMPARE(m_character->window()->pos(), QPoint(700, 400));
        QVERIFY(m_character->window()->isVisible());
        QCOMPARE(m_character->pendingRequests(),
                 (QStringList{QStringLiteral("Show"), QStringLiteral("Speak ") + kGreeting, QStringLiteral("Play announce"),
                              QStringLiteral("Play greet")}));
        QVERIFY(m_character->balloonText().isEmpty());

        m_character->advance(playTime(QStringLiteral("show")));
        QCOMPARE(m_character->pendingRequests().first(), QStringLiteral("Speak ") + kGreeting);
        QCOMPARE(m_character->balloonText(), kGreeting);

        m_character->advance(CharacterPlayer::speechMilliseconds(kGreeting) - 20);
        QCOMPARE(m_character->balloonText(), kGreeting); // still speaking
        m_character->advance(1000);
        QVERIFY(m_character->balloonText().isEmpty());
        QCOMPARE(m_character->pendingRequests().first(), QStringLiteral("Play announce"));

        m_character->advance(playTime(QStringLiteral("announce")));
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Play greet")});
        m_character->advance(playTime(QStringLiteral("greet")));
        QVERIFY(m_character->pendingRequests().isEmpty());
        QVERIFY(m_character->window()->isVisible());

        // Idling in between does not hold up a new request.
        m_character->advance(20000);
        m_character->Play(QStringLiteral("think"));
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Play think")});
    }

    void moveWhileVisibleTakesTime()
    {
        m_character->Show();
        m_character->advance(playTime(QStringLiteral("show")));
        const QPoint start = m_character->window()->pos();
        m_character->MoveTo(start.x() + 300, start.y());
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("MoveTo %1,%2").arg(start.x() + 300).arg(start.y())});
        m_character->advance(200);
        QVERIFY(m_character->window()->pos().x() > start.x());
        QVERIFY(m_character->window()->pos().x() < start.x() + 300);
        m_character->advance(2000);
        QCOMPARE(m_character->window()->pos(), QPoint(start.x() + 300, start.y()));
        QVERIFY(m_character->pendingRequests().isEmpty());
    }

    void stopEndsTheCurrentRequest()
    {
        m_character->Show();
        m_character->Speak(QStringLiteral("记一笔"));
        m_character->Play(QStringLiteral("write"));
        m_character->Play(QStringLiteral("think"));
        m_character->Stop();
        QCOMPARE(m_character->pendingRequests().first(), QStringLiteral("Speak 记一笔"));
        QVERIFY(m_character->window()->isVisible());
        QCOMPARE(m_character->balloonText(), QStringLiteral("记一笔"));
        m_character->Stop();
        QVERIFY(m_character->balloonText().isEmpty());
        QCOMPARE(m_character->pendingRequests(), (QStringList{QStringLiteral("Play write"), QStringLiteral("Play think")}));
        m_character->Stop();
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Play think")});
    }

    void stopAllDropsEveryRequest()
    {
        m_character->Show();
        m_character->Speak(QStringLiteral("你好"));
        m_character->advance(playTime(QStringLiteral("show")));
        QCOMPARE(m_character->balloonText(), QStringLiteral("你好"));
        m_character->Play(QStringLiteral("search"));
        m_character->Play(QStringLiteral("alert"));
        m_character->StopAll();
        QVERIFY(m_character->pendingRequests().isEmpty());
        QVERIFY(m_character->balloonText().isEmpty());
        QVERIFY(m_character->window()->isVisible());

        // What the pointer over a button does: StopAll, then its animation at once.
        m_character->Play(QStringLiteral("write"));
        m_character->StopAll();
        m_character->Play(QStringLiteral("write"));
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Play write")});
    }

    void hideAnimationHidesTheCharacter()
    {
        m_character->Show();
        m_character->Play(QStringLiteral("hide"));
        m_character->advance(playTime(QStringLiteral("show")) + playTime(QStringLiteral("hide")) - 20);
        QVERIFY(m_character->window()->isVisible());
        m_character->advance(20);
        QVERIFY(!m_character->window()->isVisible());
        QVERIFY(m_character->pendingRequests().isEmpty());

        m_character->Show(); // shows again with its showing animation
        QVERIFY(m_character->window()->isVisible());
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Show")});
    }

    void unknownAnimationRaises()
    {
        m_character->Show();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, m_character->Play(QStringLiteral("dance")));
        QCOMPARE(m_character->pendingRequests(), QStringList{QStringLiteral("Show")});
        m_character->Play(QStringLiteral("CONGRATULATE")); // names are matched without regard to case
        QCOMPARE(m_character->pendingRequests().size(), 2);
    }

    void loadingAndFetchingRaise()
    {
        QTemporaryDir dir;
        QFile garbage(dir.filePath(QStringLiteral("bad.acs")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a character");
        garbage.close();

        Agent agent;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Character(QStringLiteral("LQ")));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Load(QStringLiteral("LQ"), dir.filePath(QStringLiteral("LQ.ACS"))));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Load(QStringLiteral("LQ"), garbage.fileName()));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Character(QStringLiteral("LQ")));
        agent.Load(QStringLiteral("LQ"), characterPath());
        QVERIFY(agent.Character(QStringLiteral("LQ")));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Load(QStringLiteral("LQ"), characterPath()));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, agent.Character(QStringLiteral("Merlin")));
    }

    // Character files with the traits of real ones load through the same call
    // as the program's character and show their showing animation: what each
    // frame draws is the window's shape (a frame that draws nothing keeps one pixel).
    void realCharacterFilesShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("firstFrame");
        QTest::addColumn<QRect>("secondFrame");
        qsizetype damagedAt = 0;
        QTest::newRow("showing starts on a placeholder")
            << CharacterFixtures::placeholderCharacter() << QSize(64, 64) << QRect(0, 0, 1, 1) << QRect(4, 6, 20, 10);
        QTest::newRow("palette of no colours") << CharacterFixtures::colourlessCharacter() << QSize(40, 40) << QRect() << QRect();
        QTest::newRow("1280 x 720") << CharacterFixtures::largeCharacter() << QSize(1280, 720) << QRect(100, 50, 300, 200)
                                    << QRect(100, 50, 300, 200);
        QTest::newRow("damaged image") << CharacterFixtures::damagedCharacter(damagedAt) << QSize(64, 64)
                                       << QRect(8, 9, 16, 3) << QRect(8, 9, 16, 3);
    }

    void realCharacterFilesShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QRect, firstFrame);
        QFETCH(QRect, secondFrame);
        QTemporaryDir dir;
        Agent agent;
        AgentCharacter *character = loadCharacterFile(agent, dir, bytes);
        QVERIFY(character);
        character->MoveTo(100, 100);
        character->Show();
        QWidget *window = character->window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), size);
        QCOMPARE(window->mask().boundingRect(), firstFrame);
        character->advance(100);
        QCOMPARE(window->mask().boundingRect(), secondFrame);
        character->advance(100);
        QVERIFY(character->pendingRequests().isEmpty());
    }

    // A frame draws its images from the last to the first: the first listed
    // is on top where they overlap.
    void framesDrawTheirFirstImageOnTop()
    {
        QTemporaryDir dir;
        Agent agent;
        AgentCharacter *character = loadCharacterFile(agent, dir, CharacterFixtures::overlappingCharacter());
        QVERIFY(character);
        character->Show();
        QWidget *window = character->window();
        QVERIFY(window->isVisible());
        // Grey of (6, 6) only the first image covers, of the overlap, of (20, 20) only the second covers.
        const auto greys = [window] {
            const QImage shown = window->grab().toImage();
            return QList<int>{qGray(shown.pixel(6, 6)), qGray(shown.pixel(12, 12)), qGray(shown.pixel(20, 20))};
        };
        QCOMPARE(window->mask(), QRegion(4, 4, 12, 12) + QRegion(10, 10, 12, 12));
        QCOMPARE(greys(), (QList<int>{100, 100, 200}));
        character->advance(100);
        QCOMPARE(greys(), (QList<int>{100, 200, 200}));
    }

    void clickRaisesTheClickEvent_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<short>("agentButton");
        QTest::addColumn<short>("agentShift");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << short(1) << short(0);
        QTest::newRow("right with shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << short(2) << short(1);
        QTest::newRow("left with ctrl and alt")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << short(1) << short(6);
    }

    void clickRaisesTheClickEvent()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(short, agentButton);
        QFETCH(short, agentShift);
        QSignalSpy spy(m_agent.get(), &Agent::Click);
        QWidget *window = showAt(m_character, QPoint(300, 200));
        const QPoint at(64, 70);
        QTest::mousePress(window, button, modifiers, at);
        QTest::mouseRelease(window, button, modifiers, at);
        QCOMPARE(spy.size(), 1);
        const QList<QVariant> args = spy.first();
        QCOMPARE(args[0].toString(), QStringLiteral("LQ"));
        QCOMPARE(args[1].value<short>(), agentButton);
        QCOMPARE(args[2].value<short>(), agentShift);
        QCOMPARE(args[3].value<short>(), short(window->mapToGlobal(at).x()));
        QCOMPARE(args[4].value<short>(), short(window->mapToGlobal(at).y()));
    }

    // A drag with the left button moves the character, the point grabbed
    // staying under the pointer, and is no click; a travel short of the drag
    // distance, or one with another button, moves nothing and clicks.
    void leftButtonDragMovesTheCharacter_data()
    {
        const int d = QApplication::startDragDistance();
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left, far") << Qt::LeftButton << QPoint(-220, 90) << true;
        QTest::newRow("left, the drag distance") << Qt::LeftButton << QPoint(0, d) << true;
        QTest::newRow("left, one short") << Qt::LeftButton << QPoint(d - 1, 0) << false;
        QTest::newRow("right") << Qt::RightButton << QPoint(20, 10) << false;
    }

    void leftButtonDragMovesTheCharacter()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, travel);
        QFETCH(bool, moves);
        QSignalSpy clicks(m_agent.get(), &Agent::Click);
        QWidget *character = showAt(m_character, QPoint(300, 200));
        const QPoint grabbed = character->mapToGlobal(QPoint(64, 70));

        drag(character, button, grabbed, grabbed + travel);

        QCOMPARE(character->pos(), QPoint(300, 200) + (moves ? travel : QPoint()));
        QCOMPARE(clicks.size(), moves ? 0 : 1);
        if (moves)
            QCOMPARE(character->mapToGlobal(QPoint(64, 70)), grabbed + travel);
    }

    // A question box blocks the program's other windows, but not the
    // character: the user drags it off the box. A click on it opens nothing
    // while the box is up, and counts again once the box has closed.
    void characterIsDraggedOffAQuestionBox()
    {
        QWidget host; // stands for the main window, itself shown modally
        host.setWindowModality(Qt::ApplicationModal);
        host.setGeometry(100, 100, 600, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Agent agent(&host);
        AgentCharacter *lq = loadCharacter(agent);
        QWidget *character = showAt(lq, QPoint(300, 200));
        QSignalSpy clicks(&agent, &Agent::Click);
        const QPoint grabbed = character->mapToGlobal(QPoint(64, 70));
        const QPoint travel(-250, 150);

        bool boxWasUp = false;
        QPoint whileBoxUp;
        int clicksWhileBoxUp = -1;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            const auto answerNo = qScopeGuard([box] {
                for (QAbstractButton *b : box ? box->buttons() : QList<QAbstractButton *>{}) {
                    if (box->buttonRole(b) == QMessageBox::NoRole)
                        b->click();
                }
            });
            boxWasUp = box != nullptr;
            drag(character, Qt::LeftButton, grabbed, grabbed + travel);
            whileBoxUp = character->pos();
            drag(character, Qt::LeftButton, grabbed + travel, grabbed + travel);
            clicksWhileBoxUp = int(clicks.size());
        });
        QCOMPARE(MsgBox(QStringLiteral("确定退出本软件吗？"), vbYesNo | vbQuestion), int(vbNo));

        QVERIFY(boxWasUp);
        QCOMPARE(whileBoxUp, QPoint(300, 200) + travel);
        QCOMPARE(clicksWhileBoxUp, 0);
        QCoreApplication::processEvents(); // the program takes in the box's closing
        drag(character, Qt::LeftButton, grabbed + travel, grabbed + travel);
        QCOMPARE(clicks.size(), 1);
    }

    // The character never takes the keyboard from the window it covers, so
    // that window's keys (Esc and Enter in a question box, Alt+F4) still reach
    // it. An X11 platform asks to activate the window under a press, which the
    // offscreen one does not: the test asks as X11 does, then presses,
    // releases and drags as the window system delivers them.
    void characterTakesNoFocus()
    {
        QWidget host;
        host.setGeometry(100, 100, 600, 400);
        auto *edit = new QLineEdit(&host);
        Agent agent(&host);
        AgentCharacter *lq = loadCharacter(agent);
        host.show();
        QWidget *character = showAt(lq, QPoint(300, 200));
        // The offscreen platform activates every window it shows, whatever the window asks.
        host.activateWindow();
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(character->testAttribute(Qt::WA_ShowWithoutActivating));

        const QPoint grabbed = character->mapToGlobal(QPoint(64, 70));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WindowDoesNotAcceptFocus")));
        character->windowHandle()->requestActivate();
        drag(character, Qt::LeftButton, grabbed, grabbed);
        drag(character, Qt::LeftButton, grabbed, grabbed + QPoint(-120, 60));
        QCoreApplication::processEvents();

        QCOMPARE(character->pos(), QPoint(180, 260));
        QCOMPARE(QApplication::activeWindow(), &host);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // No close request removes the character, neither the program's own nor
    // one the window manager passes on (Alt+F4, a task bar's close): it still
    // shows, plays, speaks and opens the chooser afterwards. Only the end of
    // the program, which closes every window, closes it.
    void closeRequestsLeaveTheCharacter_data()
    {
        QTest::addColumn<CloseRequest>("request");
        QTest::addColumn<bool>("ending");
        QTest::addColumn<bool>("stays");
        QTest::newRow("close()") << CloseRequest::Close << false << true;
        QTest::newRow("the window system's close") << CloseRequest::WindowSystem << false << true;
        QTest::newRow("every window closes") << CloseRequest::EveryWindow << false << true;
        QTest::newRow("every window closes as the program ends") << CloseRequest::EveryWindow << true << false;
    }

    void closeRequestsLeaveTheCharacter()
    {
        QFETCH(CloseRequest, request);
        QFETCH(bool, ending);
        QFETCH(bool, stays);
        QWidget host;
        host.setGeometry(100, 100, 600, 400);
        host.show();
        Agent agent(&host);
        AgentCharacter *lq = loadCharacter(agent);
        QWidget *character = showAt(lq, QPoint(300, 200));
        QSignalSpy clicks(&agent, &Agent::Click);
        const auto restore = qScopeGuard([] {
            setEndProgramHandler({});
            resetProgramEnding();
        });
        if (ending) {
            setEndProgramHandler([] {});
            endProgram();
        }

        requestClose(request, character);

        QCOMPARE(character->isVisible(), stays);
        if (!stays)
            return;
        lq->Speak(QStringLiteral("记一笔"));
        lq->Play(QStringLiteral("greet"));
        QCOMPARE(lq->balloonText(), QStringLiteral("记一笔"));
        lq->advance(CharacterPlayer::speechMilliseconds(QStringLiteral("记一笔")) + 1000);
        QCOMPARE(lq->pendingRequests(), QStringList{QStringLiteral("Play greet")});
        lq->advance(playTime(QStringLiteral("greet")));
        QVERIFY(lq->pendingRequests().isEmpty());
        QVERIFY(character->isVisible());
        drag(character, Qt::LeftButton, character->mapToGlobal(QPoint(64, 70)), character->mapToGlobal(QPoint(64, 70)));
        QCOMPARE(clicks.size(), 1);
    }

    // The character and its balloon float above the program's windows: a window
    // that appears while they are up does not cover them.
    void characterStaysAboveALaterWindow()
    {
        m_character->MoveTo(150, 150);
        m_character->Show();
        m_character->Speak(QStringLiteral("记一笔"));
        m_character->advance(playTime(QStringLiteral("show")));
        QCOMPARE(m_character->balloonText(), QStringLiteral("记一笔"));
        QWidget *character = m_character->window();
        QWidget *balloon = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w != character)
                balloon = w;
        }
        QVERIFY(balloon);

        StackingOrder stacking;
        QWidget later;
        later.setGeometry(100, 100, 300, 200);
        later.show();
        QTRY_VERIFY(stacking.isAbove(character, &later));
        QTRY_VERIFY(stacking.isAbove(balloon, &later));
    }

    // A longer text stays up longer, counted on the character's own clock.
    void aLongerTextStaysUpLonger()
    {
        m_character->Show();
        m_character->advance(playTime(QStringLiteral("show")));
        const auto shownFor = [this](const QString &text) {
            m_character->Speak(text);
            int elapsed = 0;
            while (!m_character->balloonText().isEmpty() && elapsed < 60000) {
                m_character->advance(10);
                elapsed += 10;
            }
            return elapsed;
        };
        const int one = shownFor(QStringLiteral("好"));
        const int greeting = shownFor(kGreeting);
        const int page = shownFor(QString(300, QChar(0x597D)));
        QVERIFY2(one > 0 && one < greeting && greeting < page,
                 qPrintable(QStringLiteral("%1 %2 %3 ms").arg(one).arg(greeting).arg(page)));
        QVERIFY2(page < 60000, "a long text still stays up only for a while");
    }
};

QTEST_MAIN(TestAgent)
#include "tst_agent.moc"
