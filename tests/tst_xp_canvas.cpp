// The skinned window frame: layout by host state, handles, cursors, the
// properties and their order of effects, resizing by strips and handles,
// maximising, the activation polls, the frame's own events and window shaping.
#include "controls/CaptionLabel.h"
#include "controls/PictureBox.h"
#include "controls/trans_colour.h"
#include "controls/xp_canvas.h"
#include "tests/support/ControlDriver.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormSurface.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"
#include "platform/forms/WindowDrag.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {
const QRgb Key = qRgb(255, 0, 255);
// Key pixels at each top corner of a normal caption bar, rows 0 to 4.
constexpr int KeyRun[] = {5, 3, 2, 1, 1};

QImage asset(const char *file) { return QImage(QStringLiteral(":/controls/") + QLatin1String(file)).convertToFormat(QImage::Format_RGB32); }

// The areas whose cursors the frame sets, in the order of its cursor table.
const char *const CursorAreas[] = {"picleft", "picright", "picbottom", "imgresize(6)",
                                   "imgresize(2)", "imgresize(4)", "imgresize(5)", "imgresize(7)"};
using Shapes = QList<Qt::CursorShape>;
const Shapes NormalCursors{Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                           Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
const Shapes DefaultCursors(8, Qt::ArrowCursor);

// A borderless host form with a frame placed on it and kept the host's size.
struct Placed {
    std::unique_ptr<QWidget> host;
    xp_canvas *frame = nullptr;

    template<typename T = QWidget>
    T *child(const char *name) const { return frame->findChild<T *>(QLatin1String(name)); }
    QTimer *timer(const char *name) const { return frame->findChild<QTimer *>(QLatin1String(name)); }
    const QImage &strip(const char *name) const { return child<PictureBox>(name)->surface(); }
    void stopPolls() const
    {
        timer("Timer1")->stop();
        timer("Timer2")->stop();
    }
    Shapes cursors() const
    {
        Shapes shapes;
        for (const char *area : CursorAreas)
            shapes << child(area)->cursor().shape();
        return shapes;
    }
};

// The host is shown active and the focus is on a box of the host outside the
// frame: the focus leaving the frame has (re)started both polls.
QLineEdit *focusOutsideFrame(const Placed &p)
{
    auto *elsewhere = new QLineEdit(p.host.get());
    elsewhere->setGeometry(0, 0, 1, 1);
    elsewhere->show();
    elsewhere->lower();
    p.host->activateWindow();
    if (!QTest::qWaitForWindowActive(p.host.get()))
        qWarning("host window not active");
    elsewhere->setFocus();
    QCoreApplication::processEvents();
    return elsewhere;
}

Placed place(QSize hostSize = {410, 332}, QSize frameSize = {410, 332})
{
    Placed p;
    p.host = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    p.host->setGeometry(QRect(QPoint(100, 80), hostSize));
    p.frame = new xp_canvas(p.host.get());
    p.frame->setObjectName(QStringLiteral("xp_canvas1"));
    p.frame->UserControl_InitProperties();
    p.frame->setGeometry(QRect(QPoint(0, 0), frameSize));
    p.host->show();
    // What showing queues (the frame's first resize among it) runs now, not
    // inside a layout a test starts.
    if (!QTest::qWaitForWindowExposed(p.host.get()))
        qWarning("host window not exposed");
    return p;
}

// Whether the caption strip shows the given bitmap: end pieces pixel for
// pixel, the middle columns stretched.
bool captionShows(const QImage &strip, const QImage &bitmap)
{
    const int w = strip.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < 5; ++x) {
            if (strip.pixel(x, y) != bitmap.pixel(x, y) || strip.pixel(w - 5 + x, y) != bitmap.pixel(61 + x, y))
                return false;
        }
        if (strip.pixel(w / 2, y) != bitmap.pixel(33, y))
            return false;
    }
    return true;
}

// Stands for a slow machine while a frame is created: the first event that a
// frame receives once its polls run holds it for twice a poll's interval, so
// both polls fall due before the creating layout yields. Holding longer only
// makes them more surely due, so the outcome depends on no machine's speed.
class SlowCreation : public QObject
{
public:
    bool held = false;

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *frame = qobject_cast<xp_canvas *>(watched);
        auto *poll = frame ? frame->findChild<QTimer *>(QStringLiteral("Timer1")) : nullptr;
        if (!held && poll && poll->isActive()) {
            held = true;
            QThread::msleep(2 * poll->interval());
        }
        return false;
    }
};

bool bordersShow(const Placed &p, const char *suffix)
{
    const QImage left = asset(QByteArray("xp_canvas_left").append(suffix).append(".png").constData());
    const QImage bottom = asset(QByteArray("xp_canvas_bottom").append(suffix).append(".png").constData());
    return p.strip("picleft").pixel(2, 10) == left.pixel(2, 10) && p.strip("picbottom").pixel(100, 4) == bottom.pixel(20, 4);
}
} // namespace

class TestXpCanvas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }
    void cleanup()
    {
        Screen::setActiveFormOverride(std::nullopt);
        Screen::setCursorPosOverride(std::nullopt);
    }

    void pictures();
    void layoutByWindowState_data();
    void layoutByWindowState();
    void minimisedHostKeepsCaptionAndCursors();
    void fixedSingleClearsCursors_data();
    void fixedSingleClearsCursors();
    void handlesOfA410PixelFrame();
    void topRightHandleFollowsTheHost();
    void captionSetsLabelsHostLayoutThenMark();
    void captionShadowTakesTheWindowTextColour();
    void iconShowsWithoutLayout();
    void beforeSitingHostStepsAreSkipped();
    void persistence();
    void resizeBySide_data();
    void resizeBySide();
    void refusedOrFixedResizeChangesNothing_data();
    void refusedOrFixedResizeChangesNothing();
    void doubleClickTogglesMaximised();
    void windowDragFollowsPastTheDragDistance_data();
    void windowDragFollowsPastTheDragDistance();
    void captionDragKeepsTheGrabbedPointUnderThePointer_data();
    void captionDragKeepsTheGrabbedPointUnderThePointer();
    void pollsSwitchSkinOnceEach();
    void pollsActWithoutActiveForm_data();
    void pollsActWithoutActiveForm();
    void pollsDueDuringCreationWaitForTheHost();
    void focusLeavingRestartsPolls();
    void ownSurfaceRaisesEventsChildrenNone();
    void makeTransRoundsTopCorners();
    void makeTransOnMaximisedHostKeepsWholeRectangle();
    void activationPollsTickEvery10ms();
    void keyColourIsCutFromTheTopSixRowsOnly();
};

void TestXpCanvas::pictures()
{
    struct Expect {
        const char *file;
        QSize size;
        bool keyed;
    };
    const Expect expected[] = {
        {"xp_canvas_top1.png", {66, 29}, true},     {"xp_canvas_top2.png", {66, 29}, true},
        {"xp_canvas_topmax1.png", {66, 29}, false}, {"xp_canvas_topmax2.png", {66, 29}, false},
        {"xp_canvas_left1.png", {5, 31}, false},    {"xp_canvas_left2.png", {5, 31}, false},
        {"xp_canvas_right1.png", {5, 31}, false},   {"xp_canvas_right2.png", {5, 31}, false},
        {"xp_canvas_bottom1.png", {49, 5}, false},  {"xp_canvas_bottom2.png", {49, 5}, false},
        {"xp_canvas_icon.png", {16, 16}, false},
    };
    for (const Expect &e : expected) {
        const QImage image(QStringLiteral(":/controls/") + QLatin1String(e.file));
        QCOMPARE(image.size(), e.size);
        QVERIFY2(image.colorCount() > 0 && image.colorCount() <= 256, e.file);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool corner = e.keyed && y < 5 && (x < KeyRun[y] || x >= image.width() - KeyRun[y]);
                QVERIFY2(((image.pixel(x, y) & RGB_MASK) == (Key & RGB_MASK)) == corner,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(e.file).arg(x).arg(y)));
            }
        }
    }
}

void TestXpCanvas::layoutByWindowState_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<Shapes>("cursors");
    QTest::newRow("normal") << false << "xp_canvas_top1.png" << NormalCursors;
    QTest::newRow("maximised") << true << "xp_canvas_topmax1.png" << DefaultCursors;
}

void TestXpCanvas::layoutByWindowState()
{
    QFETCH(bool, maximised);
    QFETCH(QString, bitmap);
    QFETCH(Shapes, cursors);
    const Placed p = place();
    Screen::setActiveFormOverride(p.host.get());
    p.frame->SetFocus();
    if (maximised) {
        p.host->showMaximized();
        p.frame->setGeometry(p.host->rect());
        p.frame->SetFocus(); // lays out again, whatever the size did
    }

    QCOMPARE(p.host->property("ScaleMode").toInt(), 3);
    QVERIFY(captionShows(p.strip("pictop"), asset(qPrintable(bitmap))));
    QCOMPARE(p.cursors(), cursors);
    const QSize size = p.frame->size();
    QCOMPARE(p.child("pictop")->geometry(), QRect(0, 0, size.width(), 29));
    QCOMPARE(p.child("picbottom")->geometry(), QRect(0, size.height() - 5, size.width(), 5));
    QCOMPARE(p.child("picleft")->geometry(), QRect(0, 29, 5, size.height() - 34));
    QCOMPARE(p.child("picright")->geometry(), QRect(size.width() - 5, 29, 5, size.height() - 34));
    QVERIFY(bordersShow(p, "1"));
    QCOMPARE(p.child<CaptionLabel>("lblcaption")->pos(), QPoint(26, 6));
    QCOMPARE(p.child<CaptionLabel>("lblshadow")->pos(), QPoint(28, 8));
}

void TestXpCanvas::minimisedHostKeepsCaptionAndCursors()
{
    const Placed p = place();
    Screen::setActiveFormOverride(p.host.get());
    p.frame->SetFocus();
    p.host->showMinimized();

    // The inactive skin arrives with a layout: borders repainted, caption bar and cursors kept.
    Screen::setActiveFormOverride(nullptr);
    p.timer("Timer1")->start();
    QTRY_VERIFY(!p.timer("Timer1")->isActive());
    QVERIFY(bordersShow(p, "2"));
    QVERIFY(captionShows(p.strip("pictop"), asset("xp_canvas_top1.png")));
    QCOMPARE(p.cursors(), NormalCursors);
}

void TestXpCanvas::fixedSingleClearsCursors_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("normal") << Qt::WindowNoState;
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("minimised") << Qt::WindowMinimized;
}

void TestXpCanvas::fixedSingleClearsCursors()
{
    QFETCH(Qt::WindowState, state);
    const Placed p = place();
    p.stopPolls();
    p.host->setWindowState(state);
    p.frame->clearChangedProperties();
    QSignalSpy resized(p.frame, &xp_canvas::Resize);

    p.frame->setFixed_Single(true);

    QVERIFY(p.frame->Fixed_Single());
    QCOMPARE(p.cursors(), DefaultCursors);
    QCOMPARE(resized.count(), 1);
    QVERIFY(p.frame->changedProperties().isEmpty());
}

void TestXpCanvas::handlesOfA410PixelFrame()
{
    const Placed p = place();
    p.stopPolls();
    QCOMPARE(p.child("imgresize(6)")->geometry(), QRect(401, 0, 9, 9));
    QCOMPARE(p.child("imgresize(2)")->geometry(), QRect(9, 0, 392, 9));
    QCOMPARE(p.child("imgresize(7)")->geometry(), QRect(0, 0, 9, 9));
    QCOMPARE(p.child("imgresize(4)")->geometry(), QRect(401, -4, 9, 9));
    QCOMPARE(p.child("imgresize(5)")->geometry(), QRect(0, 0, 9, 9));
    // The caption's middle piece spans columns 5 to 404.
    const QImage top = asset("xp_canvas_top1.png");
    const QImage strip = p.strip("pictop");
    QCOMPARE(strip.pixel(5, 10), top.pixel(5, 10));
    QCOMPARE(strip.pixel(404, 10), top.pixel(60, 10));
    QCOMPARE(strip.pixel(405, 1), top.pixel(61, 1));
}

void TestXpCanvas::topRightHandleFollowsTheHost()
{
    const Placed p = place({500, 332}, {410, 332});
    p.stopPolls();
    QCOMPARE(p.child("imgresize(6)")->x(), 491);
    QCOMPARE(p.child("imgresize(4)")->x(), 401);
}

void TestXpCanvas::captionSetsLabelsHostLayoutThenMark()
{
    const Placed p = place();
    p.stopPolls();
    p.frame->clearChangedProperties();
    QStringList seen;
    connect(p.frame, &xp_canvas::Resize, p.frame, [&] {
        seen << p.child<CaptionLabel>("lblcaption")->text() << p.child<CaptionLabel>("lblshadow")->text()
             << p.host->windowTitle() << p.frame->changedProperties().join(QLatin1Char(','));
    });

    p.frame->setCaption(QStringLiteral("个人理财"));

    QCOMPARE(seen, (QStringList{"个人理财", "个人理财", "个人理财", ""}));
    QCOMPARE(p.frame->changedProperties(), QStringList{"Caption"});
    QCOMPARE(p.frame->Caption(), QStringLiteral("个人理财"));
}

// The shadow is drawn in the system's window-text colour, the caption in white.
void TestXpCanvas::captionShadowTakesTheWindowTextColour()
{
    const Placed p = place();
    p.stopPolls();
    const QColor windowText(128, 0, 64);
    QPalette palette = p.host->palette();
    palette.setColor(QPalette::WindowText, windowText);
    p.host->setPalette(palette);
    auto *shadow = p.child<CaptionLabel>("lblshadow");

    QCOMPARE(shadow->foreColor(), windowText);
    QCOMPARE(p.child<CaptionLabel>("lblcaption")->foreColor(), QColor(Qt::white));
    const QImage drawn = shadow->grab().toImage();
    bool shown = false;
    for (int y = 0; y < drawn.height() && !shown; ++y) {
        for (int x = 0; x < drawn.width() && !shown; ++x)
            shown = drawn.pixelColor(x, y) == windowText;
    }
    QVERIFY2(shown, "the shadow is not drawn in the window-text colour");
}

void TestXpCanvas::iconShowsWithoutLayout()
{
    const Placed p = place();
    p.stopPolls();
    p.frame->clearChangedProperties();
    QSignalSpy resized(p.frame, &xp_canvas::Resize);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);

    p.frame->setIcon(picture);

    QCOMPARE(p.frame->Icon(), picture);
    auto *imgicon = p.child<QLabel>("imgicon");
    QCOMPARE(imgicon->geometry(), QRect(6, 8, 16, 16));
    QCOMPARE(imgicon->grab().toImage().pixel(8, 8), qRgb(255, 0, 0));
    QCOMPARE(p.frame->changedProperties(), QStringList{"Icon"});
    QCOMPARE(resized.count(), 0);
}

void TestXpCanvas::beforeSitingHostStepsAreSkipped()
{
    xp_canvas frame; // no host: reading the window state fails
    frame.findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    frame.findChild<QTimer *>(QStringLiteral("Timer2"))->stop();
    QSignalSpy resized(&frame, &xp_canvas::Resize);

    frame.setFixed_Single(false);

    QCOMPARE(resized.count(), 1);
    QVERIFY(captionShows(frame.findChild<PictureBox *>(QStringLiteral("pictop"))->surface(), asset("xp_canvas_top1.png")));
    Shapes shapes;
    for (const char *area : CursorAreas)
        shapes << frame.findChild<QWidget *>(QLatin1String(area))->cursor().shape();
    QCOMPARE(shapes, NormalCursors);
    // The top-right handle cannot read the host's width and keeps its place.
    QCOMPARE(frame.findChild<QWidget *>(QStringLiteral("imgresize(6)"))->pos(), QPoint(400, 0));

    // Caption stops at the host's title: the labels change, no layout, no mark.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, frame.setCaption(QStringLiteral("账本")));
    QCOMPARE(frame.findChild<CaptionLabel *>(QStringLiteral("lblshadow"))->text(), QStringLiteral("账本"));
    QCOMPARE(resized.count(), 1);
    QVERIFY(frame.changedProperties().isEmpty());
}

void TestXpCanvas::persistence()
{
    {
        const Placed p = place();
        p.stopPolls();
        QCOMPARE(p.host->windowTitle(), QStringLiteral("xp_canvas1"));
        PropertyBag saved;
        p.frame->UserControl_WriteProperties(saved);
        QCOMPARE(saved.size(), 0);
        p.frame->setFixed_Single(true);
        p.frame->setCaption(QStringLiteral("收支"));
        p.frame->UserControl_WriteProperties(saved);
        QCOMPARE(saved.keys(), (QStringList{"Caption", "Fixed_Single"}));
    }
    for (const auto &[bag, title] : {std::pair{PropertyBag{{"caption", "收支"}, {"fixed_single", true}}, "收支"},
                                     std::pair{PropertyBag{}, "xp_canvas1"}}) {
        QWidget host;
        auto *frame = new xp_canvas(&host);
        frame->setObjectName(QStringLiteral("xp_canvas1"));
        // The activation polls would add a Resize of their own whenever the
        // machine is slow enough for one to fall due inside a layout.
        for (QTimer *poll : frame->findChildren<QTimer *>())
            poll->stop();
        QSignalSpy resized(frame, &xp_canvas::Resize);
        frame->UserControl_ReadProperties(bag);
        QCOMPARE(host.windowTitle(), QString::fromUtf8(title));
        QCOMPARE(frame->Fixed_Single(), bag.contains(QStringLiteral("Fixed_Single")));
        QCOMPARE(resized.count(), 2);
        QCOMPARE(frame->changedProperties(), (QStringList{"Caption", "Icon"}));
    }
}

void TestXpCanvas::resizeBySide_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QPoint>("local");   // where the area is pressed
    QTest::addColumn<QPoint>("travel");  // pointer travel in pixels
    QTest::addColumn<QRect>("expected"); // host bounds afterwards, from 100, 80, 410 x 332
    QTest::newRow("left, 10 px left") << "picleft" << QPoint(2, 50) << QPoint(-10, 0) << QRect(90, 80, 420, 332);
    QTest::newRow("right") << "picright" << QPoint(2, 50) << QPoint(7, 3) << QRect(100, 80, 417, 332);
    QTest::newRow("top") << "imgresize(2)" << QPoint(50, 4) << QPoint(5, -6) << QRect(100, 74, 410, 338);
    QTest::newRow("bottom, 20 px up") << "picbottom" << QPoint(50, 2) << QPoint(0, -20) << QRect(100, 80, 410, 312);
    QTest::newRow("bottom-right") << "imgresize(4)" << QPoint(4, 6) << QPoint(5, 8) << QRect(100, 80, 415, 340);
    QTest::newRow("bottom-left") << "imgresize(5)" << QPoint(4, 2) << QPoint(-4, 6) << QRect(96, 80, 414, 338);
    QTest::newRow("top-right") << "imgresize(6)" << QPoint(4, 4) << QPoint(3, -2) << QRect(100, 78, 413, 334);
    QTest::newRow("top-left, 4 right 3 down") << "imgresize(7)" << QPoint(4, 4) << QPoint(4, 3) << QRect(104, 83, 406, 329);
}

void TestXpCanvas::resizeBySide()
{
    QFETCH(QString, area);
    QFETCH(QPoint, local);
    QFETCH(QPoint, travel);
    QFETCH(QRect, expected);
    const Placed p = place();
    p.stopPolls();
    QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));
    QWidget *target = p.child(qPrintable(area));
    PointerDriver pointer(p.host.get());

    pointer.pointAt(target, local);
    pointer.press(target, local);
    // The frame reads the pointer from the screen; the release reaches the pressed area wherever it is.
    pointer.pointAt(target, local + travel);
    QCOMPARE(p.host->geometry(), QRect(100, 80, 410, 332)); // nothing moves while the button is held
    pointer.release(target, local);

    QCOMPARE(p.host->geometry(), expected);
}

void TestXpCanvas::refusedOrFixedResizeChangesNothing_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QPoint>("travel");
    QTest::newRow("left border past the right edge") << false << false << QPoint(500, 0);
    QTest::newRow("fixed frame") << true << false << QPoint(-10, 0);
    QTest::newRow("maximised host") << false << true << QPoint(-10, 0);
}

void TestXpCanvas::refusedOrFixedResizeChangesNothing()
{
    QFETCH(bool, fixed);
    QFETCH(bool, maximised);
    QFETCH(QPoint, travel);
    const Placed p = place();
    p.stopPolls();
    if (maximised)
        p.host->showMaximized();
    p.frame->setFixed_Single(fixed);
    QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));
    const QRect before = p.host->geometry();
    QWidget *left = p.child("picleft");
    PointerDriver pointer(p.host.get());

    pointer.pointAt(left, QPoint(2, 50));
    pointer.press(left, QPoint(2, 50));
    pointer.pointAt(left, QPoint(2, 50) + travel);
    pointer.release(left, QPoint(2, 50));

    QCOMPARE(p.host->geometry(), before);
}

void TestXpCanvas::doubleClickTogglesMaximised()
{
    const Placed p = place();
    p.stopPolls();
    QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));
    QSignalSpy dblClicks(p.frame, &xp_canvas::DblClick);
    int presses = 0;
    connect(p.frame, &xp_canvas::MouseDown, p.frame, [&] { ++presses; });
    QWidget *pictop = p.child("pictop");
    const QPoint onBar(200, 20);
    PointerDriver pointer(p.host.get());

    pointer.doubleClick(pictop, onBar);
    QVERIFY(p.host->windowState() & Qt::WindowMaximized);
    pointer.doubleClick(pictop, onBar);
    QCOMPARE(p.host->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
    // A minimised window takes no pointer: the caption's handler gets the double-click directly.
    p.host->showMinimized();
    QTest::mouseDClick(p.child("lblcaption"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(p.host->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);

    p.frame->setFixed_Single(true);
    pointer.doubleClick(pictop, onBar);
    QCOMPARE(p.host->windowState() & Qt::WindowMaximized, Qt::WindowNoState);
    QCOMPARE(dblClicks.count(), 0);
    QCOMPARE(presses, 0);
}
// The drag rule of the caption bar, on its own: a press arms it with the
// pointer and the window where they are; a move with a button held becomes a
// drag once it has travelled the drag distance (Manhattan length), and from
// then on every move places the window by the pointer's whole travel since the
// press; a release or a double-click disarms it.
void TestXpCanvas::windowDragFollowsPastTheDragDistance_data()
{
    const int d = QApplication::startDragDistance();
    QVERIFY(d >= 2);
    QTest::addColumn<QString>("before"); // what happens between the press and the move
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<bool>("drags");
    const Qt::MouseButtons left = Qt::LeftButton;
    QTest::newRow("no travel") << "" << QPoint(0, 0) << left << false;
    QTest::newRow("one short of the distance") << "" << QPoint(d - 1, 0) << left << false;
    QTest::newRow("the distance to the right") << "" << QPoint(d, 0) << left << true;
    QTest::newRow("the distance upwards") << "" << QPoint(0, -d) << left << true;
    QTest::newRow("diagonal, one short") << "" << QPoint(d / 2, -(d - d / 2 - 1)) << left << false;
    QTest::newRow("diagonal, the distance") << "" << QPoint(-(d / 2), d - d / 2) << left << true;
    QTest::newRow("the right button") << "" << QPoint(2 * d, 0) << Qt::MouseButtons(Qt::RightButton) << true;
    QTest::newRow("no button held") << "" << QPoint(2 * d, 0) << Qt::MouseButtons() << false;
    QTest::newRow("after the release") << "release" << QPoint(2 * d, 0) << left << false;
    QTest::newRow("after a double-click") << "cancel" << QPoint(2 * d, 0) << left << false;
}

void TestXpCanvas::windowDragFollowsPastTheDragDistance()
{
    QFETCH(QString, before);
    QFETCH(QPoint, travel);
    QFETCH(Qt::MouseButtons, held);
    QFETCH(bool, drags);
    WindowDrag drag;
    const QPoint pressedAt(300, 200);
    const QPoint window(40, 30);

    QVERIFY(!drag.armed());
    QCOMPARE(drag.move(pressedAt + QPoint(50, 0), Qt::LeftButton), std::nullopt); // no press yet
    drag.press(pressedAt, window);
    if (before == QLatin1String("release"))
        QVERIFY(!drag.release());
    else if (before == QLatin1String("cancel"))
        drag.cancel();
    const std::optional<QPoint> to = drag.move(pressedAt + travel, held);

    if (!drags) {
        QCOMPARE(to, std::nullopt);
        QVERIFY(!drag.dragging());
        return;
    }
    QCOMPARE(to, std::optional<QPoint>(window + travel)); // caught up with the pointer at once
    QVERIFY(drag.dragging());
    // Once a drag, it follows every move, a short one back included.
    QCOMPARE(drag.move(pressedAt + QPoint(1, 0), held), std::optional<QPoint>(window + QPoint(1, 0)));
    QCOMPARE(drag.move(pressedAt + 3 * travel, held), std::optional<QPoint>(window + 3 * travel));
    QVERIFY(drag.release());
    QVERIFY(!drag.armed());
    QCOMPARE(drag.move(pressedAt + 4 * travel, held), std::nullopt);
}

// On the frame: a click or a double-click on the caption bar or text moves
// nothing (the double-click maximises); a drag moves the host with the
// pointer, the point grabbed staying under it from the move that travels the
// drag distance until the release. A maximised host is not moved. The pointer
// is driven in screen coordinates, as it moves on the screen while the window
// moves under it.
void TestXpCanvas::captionDragKeepsTheGrabbedPointUnderThePointer_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("caption bar") << "pictop" << QPoint(250, 20);
    QTest::newRow("caption text") << "lblcaption" << QPoint(10, 8);
}

void TestXpCanvas::captionDragKeepsTheGrabbedPointUnderThePointer()
{
    QFETCH(QString, area);
    QFETCH(QPoint, at);
    const Placed p = place();
    p.stopPolls();
    QWidget *target = p.child(qPrintable(area));
    QWindow *window = p.host->windowHandle();
    const int d = QApplication::startDragDistance();
    PointerDriver pointer(p.host.get());
    pointer.move(target, at);

    pointer.click(target, at);
    pointer.doubleClick(target, at);
    QVERIFY(p.host->windowState() & Qt::WindowMaximized); // the double-click came through
    p.host->showNormal();
    p.frame->setGeometry(p.host->rect());
    QTRY_COMPARE(p.host->windowState() & Qt::WindowMaximized, Qt::WindowNoState);
    QCOMPARE(p.host->pos(), QPoint(100, 80));

    const QPoint start = p.host->pos();
    const QPoint grabbed = target->mapToGlobal(at);
    const auto pointerAt = [&](QPoint global) { return window->mapFromGlobal(global); };
    const auto moveTo = [&](QPoint global) { QTest::mouseMove(window, pointerAt(global)); };
    moveTo(grabbed);
    QTest::mousePress(window, Qt::LeftButton, {}, pointerAt(grabbed));
    moveTo(grabbed + QPoint(d - 1, 0));
    QCOMPARE(p.host->pos(), start);
    moveTo(grabbed + QPoint(d, 0));
    QCOMPARE(p.host->pos(), start + QPoint(d, 0));
    moveTo(grabbed + QPoint(120, 0));
    QCOMPARE(p.host->pos(), start + QPoint(120, 0));
    moveTo(grabbed + QPoint(120, 37));
    QCOMPARE(p.host->pos(), start + QPoint(120, 37));
    QCOMPARE(target->mapToGlobal(at), grabbed + QPoint(120, 37)); // the grabbed point is under the pointer
    QTest::mouseRelease(window, Qt::LeftButton, {}, pointerAt(grabbed + QPoint(120, 37)));
    moveTo(grabbed + QPoint(200, 37));
    QCOMPARE(p.host->pos(), start + QPoint(120, 37)); // released: the host stays

    p.host->showMaximized();
    const QRect maximised = p.host->screen()->availableGeometry();
    QTRY_COMPARE(p.host->geometry(), maximised);
    p.frame->setGeometry(p.host->rect());
    const QPoint onBar = target->mapToGlobal(at);
    moveTo(onBar);
    QTest::mousePress(window, Qt::LeftButton, {}, pointerAt(onBar));
    moveTo(onBar + QPoint(120, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pointerAt(onBar + QPoint(120, 0)));
    QCOMPARE(p.host->geometry(), maximised);
    QVERIFY(p.host->windowState() & Qt::WindowMaximized);
}

void TestXpCanvas::pollsSwitchSkinOnceEach()
{
    QWidget other;
    const Placed p = place();
    focusOutsideFrame(p);
    Screen::setActiveFormOverride(&other);
    QTimer *timer1 = p.timer("Timer1");
    QTimer *timer2 = p.timer("Timer2");

    QTRY_VERIFY(!timer1->isActive());
    QVERIFY(bordersShow(p, "2"));
    QVERIFY(captionShows(p.strip("pictop"), asset("xp_canvas_top2.png")));
    QVERIFY(timer2->isActive());

    Screen::setActiveFormOverride(p.host.get());
    QTRY_VERIFY(!timer2->isActive());
    QVERIFY(bordersShow(p, "1"));
    QVERIFY(captionShows(p.strip("pictop"), asset("xp_canvas_top1.png")));

    // Both stay stopped: losing the activation again changes nothing by itself.
    Screen::setActiveFormOverride(&other);
    QSignalSpy resized(p.frame, &xp_canvas::Resize);
    QTest::qWait(40);
    QVERIFY(!timer1->isActive() && !timer2->isActive());
    QCOMPARE(resized.count(), 0);
}

void TestXpCanvas::pollsActWithoutActiveForm_data()
{
    QTest::addColumn<bool>("hostActiveFirst");
    QTest::addColumn<QString>("actingPoll");
    QTest::addColumn<QString>("skin");
    QTest::newRow("Timer1 shows the inactive skin") << true << "Timer1" << "2";
    QTest::newRow("Timer2 shows the active skin") << false << "Timer2" << "1";
}

void TestXpCanvas::pollsActWithoutActiveForm()
{
    QFETCH(bool, hostActiveFirst);
    QFETCH(QString, actingPoll);
    QFETCH(QString, skin);
    QWidget other;
    const Placed p = place();
    focusOutsideFrame(p);
    Screen::setActiveFormOverride(hostActiveFirst ? p.host.get() : &other);
    QTimer *acting = p.timer(qPrintable(actingPoll));
    QTimer *first = p.timer(hostActiveFirst ? "Timer2" : "Timer1");
    QTRY_VERIFY(!first->isActive());
    QVERIFY(acting->isActive());

    Screen::setActiveFormOverride(nullptr);
    QTRY_VERIFY(!acting->isActive());
    QVERIFY(bordersShow(p, qPrintable(skin)));
}

// A tick that falls due while the frame is still being created has no host to
// compare: the frame keeps its starting active skin and both polls run on.
void TestXpCanvas::pollsDueDuringCreationWaitForTheHost()
{
    QWidget host;
    SlowCreation slow;
    qApp->installEventFilter(&slow);
    auto *frame = new xp_canvas(&host);
    qApp->removeEventFilter(&slow);
    QVERIFY(slow.held);

    QVERIFY(frame->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(frame->findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
    QVERIFY(captionShows(frame->findChild<PictureBox *>(QStringLiteral("pictop"))->surface(), asset("xp_canvas_top1.png")));
}

void TestXpCanvas::focusLeavingRestartsPolls()
{
    const Placed p = place();
    Screen::setActiveFormOverride(p.host.get());
    QLineEdit *elsewhere = focusOutsideFrame(p);

    p.frame->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p.frame);
    QVERIFY(!p.timer("Timer1")->isActive() && !p.timer("Timer2")->isActive());

    // Both polls run again the moment the focus has left, before either ticks.
    QString runningWhenLeft;
    connect(qApp, &QApplication::focusChanged, p.frame, [&](QWidget *, QWidget *now) {
        if (now == elsewhere)
            runningWhenLeft = QStringLiteral("Timer1 %1, Timer2 %2")
                                  .arg(p.timer("Timer1")->isActive())
                                  .arg(p.timer("Timer2")->isActive());
    });
    elsewhere->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), elsewhere);
    QCOMPARE(runningWhenLeft, QStringLiteral("Timer1 1, Timer2 1"));
    QTRY_VERIFY(!p.timer("Timer2")->isActive()); // the host is active: the active skin again
    QVERIFY(p.timer("Timer1")->isActive());
}

void TestXpCanvas::ownSurfaceRaisesEventsChildrenNone()
{
    const Placed p = place();
    p.stopPolls();
    QStringList raised;
    logEvents(p.frame, &raised);
    connect(p.frame, &xp_canvas::DblClick, p.frame, [&] { raised << QStringLiteral("DblClick"); });
    PointerDriver pointer(p.host.get());

    const std::pair<const char *, QPoint> children[] = {{"picleft", {2, 50}},     {"picbottom", {100, 2}},
                                                        {"imgresize(7)", {4, 4}}, {"lblcaption", {5, 10}},
                                                        {"imgicon", {8, 12}},     {"pictop", {300, 20}}};
    for (const auto &[child, at] : children) {
        pointer.move(p.child(child), at);
        pointer.click(p.child(child), at);
    }
    int keys = 0;
    connect(p.frame, &xp_canvas::KeyDown, p.frame, [&] { ++keys; });
    QTest::keyClick(p.child("picleft"), Qt::Key_A);
    QVERIFY(raised.isEmpty());
    QCOMPARE(keys, 0);
    QTest::keyClick(p.frame, Qt::Key_A);
    QCOMPARE(keys, 1);

    pointer.move(p.frame, {100, 120});
    pointer.doubleClick(p.frame, {100, 120});
    // The second press of a double-click raises DblClick in place of MouseDown.
    QCOMPARE(raised, (QStringList{"MouseMove 0 0 100 120", "MouseDown 1 0 100 120", "MouseUp 1 0 100 120", "Click",
                                  "DblClick", "MouseUp 1 0 100 120"}));
}

void TestXpCanvas::makeTransRoundsTopCorners()
{
    const Placed p = place();
    p.stopPolls();

    p.frame->make_trans(p.host.get());

    const QRegion shape = p.host->mask();
    QCOMPARE(shape.boundingRect(), QRect(0, 0, 410, 332));
    int cut = 0;
    for (int y = 0; y < 332; ++y) {
        for (int x = 0; x < 410; ++x) {
            const bool corner = y < 5 && (x < KeyRun[y] || x >= 410 - KeyRun[y]);
            QVERIFY2(shape.contains(QPoint(x, y)) != corner, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            cut += corner;
        }
    }
    QCOMPARE(cut, 24);
}

void TestXpCanvas::makeTransOnMaximisedHostKeepsWholeRectangle()
{
    const Placed p = place();
    p.stopPolls();
    p.host->showMaximized();
    p.frame->setGeometry(p.host->rect());

    p.frame->make_trans(p.host.get());

    QCOMPARE(p.host->mask(), QRegion(p.host->rect()));
    QCOMPARE(FormSurface::of(p.host.get()).pixel(0, 0), std::optional<QRgb>(p.host->palette().color(QPalette::Window).rgb()));
}

// Both activation polls tick every 10 ms from creation, and the focus leaving
// the frame starts them again at that rate.
void TestXpCanvas::activationPollsTickEvery10ms()
{
    {
        QWidget host;
        const xp_canvas fresh(&host);
        for (const char *name : {"Timer1", "Timer2"})
            QCOMPARE(fresh.findChild<QTimer *>(QLatin1String(name))->interval(), 10);
    }
    const Placed p = place();
    QLineEdit *elsewhere = focusOutsideFrame(p);
    p.frame->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p.frame);
    QString whenLeft;
    connect(qApp, &QApplication::focusChanged, p.frame, [&](QWidget *, QWidget *now) {
        if (now == elsewhere)
            whenLeft = pollTimer(p.frame, "Timer1") + QStringLiteral("; ") + pollTimer(p.frame, "Timer2");
    });
    elsewhere->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), elsewhere);
    QCOMPARE(whenLeft, QStringLiteral("running, 10 ms; running, 10 ms"));
}

// Every key pixel of rows 0 to 5 of the form's surface is cut from the window,
// wherever it lies in the row; rows below and near colours stay. The caption
// picture has key colour in rows 0 to 4 only, so the picture here is painted
// for the test.
void TestXpCanvas::keyColourIsCutFromTheTopSixRowsOnly()
{
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form.resize(40, 20);
    QImage picture(form.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QList<QPoint> cut{{0, 5}, {20, 5}, {39, 5}, {17, 0}};
    for (const QPoint &at : cut)
        picture.setPixel(at, Key);
    picture.setPixel(20, 6, Key);                // below the scan
    picture.setPixel(3, 2, qRgb(255, 0, 254));   // near the key, not the key
    FormSurface::of(&form).paintPicture(picture, picture.rect(), picture.rect());

    ApplyKeyColourRegion(&form, Key);

    QRegion expected(form.rect());
    for (const QPoint &at : cut)
        expected -= QRegion(QRect(at, QSize(1, 1)));
    QCOMPARE(form.mask(), expected);
}

QTEST_MAIN(TestXpCanvas)
#include "tst_xp_canvas.moc"
