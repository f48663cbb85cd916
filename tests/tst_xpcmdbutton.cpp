// The XP-style command button driven as a user would: real buttons in an
// offscreen window, mouse events through the window (so the pointer reaches the
// caption or the button as it would on screen), the pointer position of the
// hover poll set through Screen, and the face checked on the grabbed pixels.
#include "controls/CaptionLabel.h"
#include "controls/NinePiece.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Modal.h"
#include "platform/forms/PictureClip.h"
#include "platform/forms/Screen.h"
#include "tests/support/ControlDriver.h"

#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <memory>

namespace {
const QRect ButtonGeometry(40, 30, 73, 25);

PictureClip sprite() { return PictureClip(QPixmap(QStringLiteral(":/controls/xpcmdbutton.png")), 1, 5); }

// What the face of cell looks like on a control of the given size.
QImage expectedFace(short cell, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    drawNinePiece(painter, sprite(), cell, size);
    return image;
}

QString number(float v) { return QString::number(double(v)); }
} // namespace

// A window holding one button placed as the windows place theirs, with every
// event the button raises written to a log.
class ButtonHost
{
public:
    explicit ButtonHost(const PropertyBag &bag = PropertyBag{{"caption", QStringLiteral("确定")}, {"font", songTi9()}})
    {
        window.resize(240, 120);
        button = new xpcmdbutton(&window);
        button->setObjectName(QStringLiteral("xpcmdbutton1"));
        button->setGeometry(ButtonGeometry);
        button->UserControl_ReadProperties(bag);
        record();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pointAt(QPoint(-50, -50)); // far away until a test moves it
        // The window system drops a move to where the pointer already is: start
        // each window's story from a corner away from the button.
        QTest::mouseMove(handle(), QPoint(1, 1));
    }
    ~ButtonHost() { Screen::setCursorPosOverride(std::nullopt); }

    QWindow *handle() const { return window.windowHandle(); }
    CaptionLabel *label() const { return button->findChild<CaptionLabel *>(QStringLiteral("lbl")); }
    QTimer *timer() const { return button->findChild<QTimer *>(QStringLiteral("Timer1")); }

    // Puts the pointer at p (button coordinates) for the poll, without an event.
    void pointAt(QPoint p) { Screen::setCursorPosOverride(button->mapToGlobal(p)); }
    QPoint inWindow(QPoint p) const { return button->mapTo(&window, p); }

    // The pointer moves to p (button coordinates): the poll sees it there and
    // the window delivers a move to whatever is under it (or holds the capture).
    void move(QPoint p)
    {
        pointAt(p);
        QTest::mouseMove(handle(), inWindow(p));
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(handle(), b, {}, inWindow(p)); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(handle(), b, {}, inWindow(p)); }

    // One tick of the hover-exit poll, delivered as the timer would deliver it.
    void tick()
    {
        QTimer *t = timer();
        QVERIFY2(t->isActive(), "the poll is not running");
        QTimerEvent event(t->timerId());
        QCoreApplication::sendEvent(t, &event);
    }

    // The cell whose nine-piece rendering the grabbed button shows outside its
    // caption; -1 when none does.
    int drawnFace() const
    {
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect caption = label()->geometry();
        for (short cell = 0; cell < 5; ++cell) {
            const QImage face = expectedFace(cell, button->size());
            bool same = true;
            for (int y = 0; y < shown.height() && same; ++y) {
                for (int x = 0; x < shown.width() && same; ++x)
                    same = caption.contains(x, y) || shown.pixel(x, y) == face.pixel(x, y);
            }
            if (same)
                return cell;
        }
        return -1;
    }

    QStringList takeLog() { return std::exchange(log, {}); }

    // From now on, every event is also written to faces with the face the
    // button shows while the host hears it: "MouseDown 3".
    void recordFaces()
    {
        auto seen = [this](const char *name) {
            return [this, name] { faces << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(button->faceCell()); };
        };
        auto mouse = [seen](const char *name) {
            return [line = seen(name)](short &, short &, float &, float &) { line(); };
        };
        QObject::connect(button, &xpcmdbutton::Click, &window, seen("Click"));
        QObject::connect(button, &xpcmdbutton::MouseOut, &window, seen("MouseOut"));
        QObject::connect(button, &xpcmdbutton::MouseDown, &window, mouse("MouseDown"));
        QObject::connect(button, &xpcmdbutton::MouseMove, &window, mouse("MouseMove"));
        QObject::connect(button, &xpcmdbutton::MouseUp, &window, mouse("MouseUp"));
    }
    QStringList takeFaces() { return std::exchange(faces, {}); }

    QWidget window;
    xpcmdbutton *button = nullptr;
    QStringList log;
    QStringList faces;

private:
    void record()
    {
        auto mouse = [this](const char *name) {
            return [this, name](short &Button, short &Shift, float &X, float &Y) {
                log << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(Button).arg(Shift).arg(number(X), number(Y));
            };
        };
        auto key = [this](const char *name) {
            return [this, name](short &KeyCode, short &Shift) {
                log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(KeyCode).arg(Shift);
            };
        };
        QObject::connect(button, &xpcmdbutton::Click, &window, [this] { log << QStringLiteral("Click"); });
        QObject::connect(button, &xpcmdbutton::MouseOut, &window, [this] { log << QStringLiteral("MouseOut"); });
        QObject::connect(button, &xpcmdbutton::MouseDown, &window, mouse("MouseDown"));
        QObject::connect(button, &xpcmdbutton::MouseMove, &window, mouse("MouseMove"));
        QObject::connect(button, &xpcmdbutton::MouseUp, &window, mouse("MouseUp"));
        QObject::connect(button, &xpcmdbutton::KeyDown, &window, key("KeyDown"));
        QObject::connect(button, &xpcmdbutton::KeyUp, &window, key("KeyUp"));
        QObject::connect(button, &xpcmdbutton::KeyPress, &window,
                         [this](short &KeyAscii) { log << QStringLiteral("KeyPress %1").arg(KeyAscii); });
    }
};

#define QCOMPARE_FACE(host, cell)                                                                                      \
    do {                                                                                                               \
        QCOMPARE((host).button->faceCell(), short(cell));                                                              \
        QCOMPARE((host).drawnFace(), int(cell));                                                                       \
    } while (false)

class TestXpCmdButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    void spriteHasFiveCellsInTheBorderZoneLayout()
    {
        const QImage image = QImage(QStringLiteral(":/controls/xpcmdbutton.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(90, 21));
        const QColor rims[5] = {{0, 60, 116}, {0, 60, 116}, {201, 199, 186}, {0, 60, 116}, {0, 60, 116}};
        for (int cell = 0; cell < 5; ++cell) {
            const int x0 = cell * 18;
            QCOMPARE(image.pixelColor(x0 + 9, 0), rims[cell]);
            QCOMPARE(image.pixelColor(x0 + 9, 20), rims[cell]);
            QCOMPARE(image.pixelColor(x0, 10), rims[cell]);
            // Top and bottom strips and the centre change only from top to bottom.
            for (int y = 0; y < 21; ++y) {
                for (int x = 4; x <= 14; ++x)
                    QCOMPARE(image.pixel(x0 + x, y), image.pixel(x0 + 3, y));
            }
        }
        QCOMPARE(image.pixelColor(2 * 18 + 9, 10), QColor(245, 244, 234)); // disabled inside
        QCOMPARE(image.pixelColor(0 * 18 + 9, 1), QColor(255, 255, 255));  // normal: white on top
        QCOMPARE(image.pixelColor(3 * 18 + 9, 1), QColor(253, 216, 137));  // hover ring, pale on top
        QCOMPARE(image.pixelColor(3 * 18 + 9, 19), QColor(229, 151, 0));   // ... deep at the bottom
        QCOMPARE(image.pixelColor(4 * 18 + 9, 19), QColor(105, 130, 238)); // default ring at the bottom
        QCOMPARE(image.pixelColor(4 * 18 + 1, 10), image.pixelColor(4 * 18 + 16, 10));
        QVERIFY(image.pixelColor(4 * 18 + 9, 10) == image.pixelColor(0 * 18 + 9, 10)); // same centre as normal
    }

    void faceIsTheCellStretchedAsNinePieces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("dialog button 73x25") << QSize(73, 25);
        QTest::newRow("tall 90x60") << QSize(90, 60);
        QTest::newRow("cell size 18x21") << QSize(18, 21);
        QTest::newRow("tiny 4x4") << QSize(4, 4);
    }
    void faceIsTheCellStretchedAsNinePieces()
    {
        QFETCH(QSize, size);
        ButtonHost host;
        host.button->setCaption(QString()); // nothing drawn over the face
        host.button->resize(size);
        const QImage shown = host.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = sprite().GraphicCell(0).toImage().convertToFormat(QImage::Format_RGB32);
        const int w = size.width(), h = size.height();
        QCOMPARE(shown.size(), size);
        // However small the button, its outermost pixels are the cell's corners:
        // the rim and its rounding stay, whatever the overlapping pieces do inside.
        QCOMPARE(shown.pixel(0, 0), cell.pixel(0, 0));
        QCOMPARE(shown.pixel(w - 1, 0), cell.pixel(17, 0));
        QCOMPARE(shown.pixel(0, h - 1), cell.pixel(0, 20));
        QCOMPARE(shown.pixel(w - 1, h - 1), cell.pixel(17, 20));
        if (w < 6 || h < 6)
            return; // the corners overlap: what lies between them is not fixed
        // Corners are copied as they are, top and bottom strips repeat column 3.
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                QCOMPARE(shown.pixel(x, y), cell.pixel(x, y));
                QCOMPARE(shown.pixel(w - 3 + x, y), cell.pixel(15 + x, y));
                QCOMPARE(shown.pixel(x, h - 3 + y), cell.pixel(x, 18 + y));
                QCOMPARE(shown.pixel(w - 3 + x, h - 3 + y), cell.pixel(15 + x, 18 + y));
            }
            QCOMPARE(shown.pixel(w / 2, y), cell.pixel(3, y));
            QCOMPARE(shown.pixel(w / 2, h - 3 + y), cell.pixel(3, 18 + y));
        }
    }

    void placedButtonRestsWithItsCaptionCentred()
    {
        ButtonHost host;
        xpcmdbutton *b = host.button;
        QCOMPARE(b->Caption(), QStringLiteral("确定"));
        QCOMPARE(b->Font(), songTi9());
        QCOMPARE(b->State(), 0);
        QVERIFY(b->Enabled());
        QVERIFY(!host.timer()->isActive());
        QCOMPARE(b->changedProperties(), (QStringList{"Enabled", "Caption", "Font"}));
        QCOMPARE_FACE(host, 0);
        CaptionLabel *lbl = host.label();
        QCOMPARE(lbl->text(), QStringLiteral("确定"));
        QCOMPARE(lbl->foreColor(), QColor(Qt::black));
        QCOMPARE(lbl->width(), QFontMetrics(songTi9()).horizontalAdvance(QStringLiteral("确定")));
        QCOMPARE(lbl->leftPx(), double((73.0f - float(lbl->width())) / 2.0f));
        QCOMPARE(lbl->topPx(), double((25.0f - float(lbl->height())) / 2.0f));
        // A size change keeps the caption centred, half pixels included.
        b->resize(74, 30);
        QCOMPARE(lbl->leftPx(), double((74.0f - float(lbl->width())) / 2.0f));
        QCOMPARE(lbl->topPx(), double((30.0f - float(lbl->height())) / 2.0f));
    }

    void newInstanceTakesTheHostsDefaults()
    {
        QWidget host;
        host.setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
        xpcmdbutton b(&host);
        QCOMPARE(b.size(), QSize(113, 77));
        QCOMPARE(b.faceCell(), short(0));
        b.setObjectName(QStringLiteral("xpcmdbutton7"));
        b.UserControl_InitProperties();
        QCOMPARE(b.Caption(), QStringLiteral("xpcmdbutton7"));
        QCOMPARE(b.Font(), host.font());
        QCOMPARE(b.changedProperties(), (QStringList{"Enabled", "Caption", "Font"}));
    }

    void plainClickRaisesEventsInOrder()
    {
        ButtonHost host;
        host.move({5, 6});
        QCOMPARE_FACE(host, 3);
        QVERIFY(host.timer()->isActive());
        host.press({5, 6});
        QCOMPARE_FACE(host, 1);
        host.release({5, 6});
        QCOMPARE_FACE(host, 0); // resting, although the pointer is still over it
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 5 6", "MouseDown 1 0 5 6", "MouseUp 1 0 5 6", "Click"}));
        host.move({7, 6});
        QCOMPARE_FACE(host, 3);
        QVERIFY(host.timer()->isActive()); // still polling after the click
        host.pointAt({200, 200});
        host.tick();
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 7 6", "MouseOut"}));
        QCOMPARE_FACE(host, 0);
        QVERIFY(!host.timer()->isActive());
    }

    // Each handler raises its event first and draws after: the host hears
    // MouseDown over the hover face and MouseOut before the resting face.
    void eventsAreRaisedBeforeTheFaceChanges()
    {
        ButtonHost host;
        host.recordFaces();
        host.move({5, 6});
        host.press({5, 6});
        QCOMPARE_FACE(host, 1);
        host.release({5, 6});
        host.move({7, 6});
        QCOMPARE_FACE(host, 3);
        host.pointAt({200, 200});
        host.tick();
        QCOMPARE_FACE(host, 0);
        QCOMPARE(host.takeFaces(),
                 (QStringList{"MouseMove 0", "MouseDown 3", "MouseUp 1", "Click 0", "MouseMove 0", "MouseOut 3"}));
    }

    // The second press of a double-click is the double-click, which the
    // button does not handle: no MouseDown and no pressed face; its release
    // raises MouseUp over the resting face and is no further click.
    void doubleClickIsOneClickAndASecondRelease()
    {
        ButtonHost host;
        host.move({5, 6});
        host.takeLog();
        host.recordFaces();
        QTest::mouseDClick(host.handle(), Qt::LeftButton, {}, host.inWindow({5, 6}));
        QCOMPARE(host.takeLog(), (QStringList{"MouseDown 1 0 5 6", "MouseUp 1 0 5 6", "Click", "MouseUp 1 0 5 6"}));
        QCOMPARE(host.takeFaces(), (QStringList{"MouseDown 3", "MouseUp 1", "Click 0", "MouseUp 0"}));
        QCOMPARE_FACE(host, 0);
    }

    void anyButtonPressesButOnlyTheLeftAloneMovesPressed_data()
    {
        QTest::addColumn<QList<Qt::MouseButton>>("held");
        QTest::addColumn<int>("faceAfterMove");
        QTest::addColumn<QString>("moveEvent");
        QTest::newRow("none: hover") << QList<Qt::MouseButton>{} << 3 << "MouseMove 0 0 9 9";
        QTest::newRow("left: pressed") << QList<Qt::MouseButton>{Qt::LeftButton} << 1 << "MouseMove 1 0 9 9";
        QTest::newRow("right: hover") << QList<Qt::MouseButton>{Qt::RightButton} << 3 << "MouseMove 2 0 9 9";
        QTest::newRow("left and right (3): hover")
            << QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton} << 3 << "MouseMove 3 0 9 9";
    }
    void anyButtonPressesButOnlyTheLeftAloneMovesPressed()
    {
        QFETCH(QList<Qt::MouseButton>, held);
        QFETCH(int, faceAfterMove);
        QFETCH(QString, moveEvent);
        ButtonHost host;
        host.pointAt({8, 8});
        for (Qt::MouseButton b : held) {
            host.press({8, 8}, b);
            QCOMPARE_FACE(host, 1);
        }
        host.takeLog();
        host.move({9, 9});
        QCOMPARE(host.takeLog(), QStringList{moveEvent});
        QCOMPARE_FACE(host, faceAfterMove);
        for (Qt::MouseButton b : held)
            host.release({9, 9}, b);
    }

    void hoverExitPollCountsTheBoundsAsInside_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("outside");
        const int w = ButtonGeometry.width(), h = ButtonGeometry.height();
        QTest::newRow("top-left pixel") << QPoint(0, 0) << false;
        QTest::newRow("column x = W") << QPoint(w, 5) << false;
        QTest::newRow("row y = H") << QPoint(5, h) << false;
        QTest::newRow("corner (W, H)") << QPoint(w, h) << false;
        QTest::newRow("column x = W + 1") << QPoint(w + 1, 5) << true;
        QTest::newRow("row y = H + 1") << QPoint(5, h + 1) << true;
        QTest::newRow("column x = -1") << QPoint(-1, 5) << true;
        QTest::newRow("row y = -1") << QPoint(5, -1) << true;
    }
    void hoverExitPollCountsTheBoundsAsInside()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, outside);
        ButtonHost host;
        host.move({5, 5});
        host.takeLog();
        host.pointAt(pointer);
        host.tick();
        QCOMPARE(host.takeLog(), outside ? QStringList{"MouseOut"} : QStringList{});
        QCOMPARE(host.timer()->isActive(), !outside);
        QCOMPARE_FACE(host, outside ? 0 : 3);
    }

    // The hover-exit poll, stopped at creation, ticks every 10 ms once a move
    // over the button has switched it on.
    void hoverPollTicksEvery10ms()
    {
        ButtonHost host;
        QCOMPARE(pollTimer(host.button), QStringLiteral("stopped, 10 ms"));
        host.move(QPoint(10, 10));
        QCOMPARE(pollTimer(host.button), QStringLiteral("running, 10 ms"));
    }

    void pressedAndDraggedOffThePollRestsTheFaceWhileHeld()
    {
        ButtonHost host;
        // Only the ticks below drive the poll: on a slow machine a real one
        // could fall between the last move and the release.
        host.timer()->setInterval(std::chrono::hours(1));
        host.move({10, 10});
        host.press({10, 10});
        host.move({100, 10}); // captured: the move reaches the button, outside it
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 10 10", "MouseDown 1 0 10 10"}));
        QCOMPARE_FACE(host, 1);
        host.tick();
        QCOMPARE(host.takeLog(), QStringList{"MouseOut"});
        QCOMPARE_FACE(host, 0);
        host.move({12, 10}); // coming back with the button still held
        QCOMPARE(host.takeLog(), QStringList{"MouseMove 1 0 12 10"});
        QCOMPARE_FACE(host, 1);
        host.move({100, 10});
        host.release({100, 10}); // released away from it: no click
        QCOMPARE(host.takeLog(), QStringList{"MouseUp 1 0 100 10"});
        QCOMPARE_FACE(host, 0);
    }

    void hostMouseMoveHandlerChoosesTheFaceThroughButton()
    {
        ButtonHost host;
        QObject::connect(host.button, &xpcmdbutton::MouseMove, &host.window,
                         [](short &Button, short &, float &, float &) { Button = 1; });
        host.move({10, 10});
        QCOMPARE_FACE(host, 1);
    }

    void stateChoosesTheRestingFace_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("resting");
        QTest::newRow("2 on a fresh button keeps normal") << QList<int>{2} << 0;
        QTest::newRow("1 rests on the default look") << QList<int>{1} << 4;
        QTest::newRow("1 then 2 keeps the default look") << QList<int>{1, 2} << 4;
        QTest::newRow("1 then 0 back to normal") << QList<int>{1, 0} << 0;
        QTest::newRow("-7 keeps normal") << QList<int>{-7} << 0;
    }
    void stateChoosesTheRestingFace()
    {
        QFETCH(QList<int>, states);
        QFETCH(int, resting);
        ButtonHost host;
        for (int s : states)
            host.button->setState(s);
        QCOMPARE(host.button->State(), states.last());
        QCOMPARE_FACE(host, resting);
        // ... and after a click and after the pointer leaves.
        host.move({5, 5});
        host.press({5, 5});
        host.release({5, 5});
        QCOMPARE_FACE(host, resting);
        host.move({6, 5});
        QCOMPARE_FACE(host, 3);
        host.pointAt({-20, 5});
        host.tick();
        QCOMPARE_FACE(host, resting);
    }

    void storedStateLoadsAndDefaultsAreNotWritten()
    {
        ButtonHost stored(PropertyBag{{"state", 1}, {"caption", QStringLiteral("确定")}});
        QCOMPARE(stored.button->State(), 1);
        QCOMPARE_FACE(stored, 4);
        QVERIFY(!stored.button->changedProperties().contains(QStringLiteral("State"))); // stored, not set
        PropertyBag written;
        stored.button->UserControl_WriteProperties(written);
        QCOMPARE(written.keys(), (QStringList{"State", "Caption"}));
        QCOMPARE(written.ReadProperty("State"), QVariant(1));

        ButtonHost plain;
        PropertyBag out;
        plain.button->UserControl_WriteProperties(out);
        QCOMPARE(out.keys(), (QStringList{"Caption", "Font"})); // neither "State" nor "Enabled"
        QCOMPARE(out.ReadProperty("caption").toString(), QStringLiteral("确定"));
        QCOMPARE(out.ReadProperty("font").value<QFont>(), songTi9());

        // A button at its defaults writes nothing at all.
        QWidget window;
        xpcmdbutton b(&window);
        b.setObjectName(QStringLiteral("xpcmdbutton3"));
        b.UserControl_ReadProperties(PropertyBag{});
        PropertyBag none;
        b.UserControl_WriteProperties(none);
        QCOMPARE(none.size(), 0);
        QCOMPARE(b.Caption(), QStringLiteral("xpcmdbutton3"));
    }

    void disabledButtonShowsCellTwoAndGreyCaption()
    {
        ButtonHost host(PropertyBag{{"caption", QStringLiteral("删除")}, {"enabled", false}, {"state", 1}});
        QCOMPARE_FACE(host, 2);
        QCOMPARE(host.label()->foreColor(), QColor(161, 161, 146));
        const QImage caption = host.label()->grab().toImage();
        bool grey = false;
        for (int y = 0; y < caption.height() && !grey; ++y) {
            for (int x = 0; x < caption.width() && !grey; ++x)
                grey = caption.pixelColor(x, y) == QColor(161, 161, 146);
        }
        QVERIFY2(grey, "the caption is not drawn in the disabled grey");
        host.move({5, 5});
        host.press({5, 5});
        host.release({5, 5});
        QTest::mouseMove(host.handle(), host.inWindow(host.label()->pos() + QPoint(1, 1)));
        QCOMPARE(host.takeLog(), QStringList{});
        QCOMPARE_FACE(host, 2);
        host.button->setEnabled(true);
        QCOMPARE(host.label()->foreColor(), QColor(Qt::black));
        QCOMPARE_FACE(host, 4);
    }

    void disablingUnderThePointerShowsCellTwoAndThePollGoesOn()
    {
        ButtonHost host;
        host.move({5, 5});
        host.button->setEnabled(false);
        QCOMPARE_FACE(host, 2);
        host.pointAt({5, 40});
        host.tick();
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 5 5", "MouseOut"}));
        QCOMPARE_FACE(host, 2);
    }

    void movesOverTheCaptionReportItsCorner()
    {
        ButtonHost host;
        CaptionLabel *lbl = host.label();
        const QPoint overCaption = lbl->pos() + QPoint(3, 2);
        host.move(overCaption);
        const QString corner = number(float(lbl->leftPx())) + QLatin1Char(' ') + number(float(lbl->topPx()));
        QCOMPARE(host.takeLog(), QStringList{"MouseMove 0 0 " + corner});
        QCOMPARE_FACE(host, 3);
        QVERIFY(host.timer()->isActive());
        // A press and release on the caption carry the caption's own position, and click.
        host.press(overCaption);
        QCOMPARE_FACE(host, 1);
        host.release(overCaption);
        QCOMPARE(host.takeLog(), (QStringList{"MouseDown 1 0 3 2", "MouseUp 1 0 3 2", "Click"}));
        QCOMPARE_FACE(host, 0);
    }

    // The caption is part of the button: a press anywhere on the button and a
    // release anywhere on it click, and a release off the button does not,
    // even over a caption wider than the button. Press and release carry the
    // position on the widget pressed: the caption's own, or the button's.
    void releaseAnywhereOnTheButtonClicks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<QString>("releaseOn");
        QTest::addColumn<bool>("clicks");
        const QString ok = QStringLiteral("确定");
        const QString wide = QStringLiteral("一个比按钮宽得多的标题");
        QTest::newRow("caption to face") << ok << "caption" << "face" << true;
        QTest::newRow("face to caption") << ok << "face" << "caption" << true;
        QTest::newRow("caption to caption") << ok << "caption" << "caption" << true;
        QTest::newRow("face to face") << ok << "face" << "face" << true;
        QTest::newRow("caption to outside") << ok << "caption" << "outside" << false;
        QTest::newRow("face to outside") << ok << "face" << "outside" << false;
        QTest::newRow("wide caption to face") << wide << "caption" << "face" << true;
        QTest::newRow("wide caption to its part off the button") << wide << "caption" << "caption off" << false;
        QTest::newRow("face to the wide caption off the button") << wide << "face" << "caption off" << false;
    }
    void releaseAnywhereOnTheButtonClicks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, pressOn);
        QFETCH(QString, releaseOn);
        QFETCH(bool, clicks);
        ButtonHost host(PropertyBag{{"caption", caption}, {"font", songTi9()}});
        // No poll tick belongs here: on a slow machine a real one could fall
        // between the move off the button and the release, and add a MouseOut.
        host.timer()->setInterval(std::chrono::hours(1));
        const QRect lbl = host.label()->geometry();
        const auto at = [&](const QString &place) {
            if (place == QLatin1String("face"))
                return QPoint(3, 3);
            if (place == QLatin1String("caption"))
                return QPoint(std::max(lbl.x(), 0) + 3, lbl.y() + 2);
            if (place == QLatin1String("caption off"))
                return QPoint(-4, lbl.y() + 2);
            return QPoint(-6, 1);
        };
        const QPoint press = at(pressOn);
        const QPoint release = at(releaseOn);
        QVERIFY(lbl.contains(press) == (pressOn == QLatin1String("caption")));
        QVERIFY(lbl.contains(release) == releaseOn.startsWith(QLatin1String("caption")));
        const QPoint origin = pressOn == QLatin1String("caption") ? lbl.topLeft() : QPoint();
        const auto position = [&](QPoint p) { return QStringLiteral("%1 %2").arg((p - origin).x()).arg((p - origin).y()); };

        host.move(press);
        host.press(press);
        host.move(release);
        host.release(release);
        QStringList expected{"MouseDown 1 0 " + position(press), "MouseUp 1 0 " + position(release)};
        if (clicks)
            expected << QStringLiteral("Click");
        QStringList log = host.takeLog();
        log.removeIf([](const QString &line) { return line.startsWith(QLatin1String("MouseMove")); });
        QCOMPARE(log, expected);
    }

    void captionWiderThanTheButtonCountsAsOutside()
    {
        ButtonHost host(PropertyBag{{"caption", QStringLiteral("一个比按钮宽得多的标题")}, {"font", songTi9()}});
        CaptionLabel *lbl = host.label();
        QVERIFY(lbl->leftPx() < 0);
        host.move({30, lbl->y() + 2}); // over the caption
        QCOMPARE(host.takeLog(), QStringList{});
        QCOMPARE_FACE(host, 0);
        QVERIFY(host.timer()->isActive()); // the move still starts the poll
        host.move({30, 1}); // over the face above the caption
        QCOMPARE(host.takeLog(), QStringList{"MouseMove 0 0 30 1"});
        QCOMPARE_FACE(host, 3);
    }

    void captionChangeUnderThePointerRestsTheFace()
    {
        ButtonHost host;
        host.move({5, 5});
        QCOMPARE_FACE(host, 3);
        host.button->setCaption(QStringLiteral("取消"));
        QCOMPARE_FACE(host, 0);
        QCOMPARE(host.label()->leftPx(), double((73.0f - float(host.label()->width())) / 2.0f));
    }

    void enterAndSpaceRaiseOnlyTheKeyEvents_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("Enter") << Qt::Key_Return << QStringList{"KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"};
        QTest::newRow("Space") << Qt::Key_Space << QStringList{"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"};
    }
    void enterAndSpaceRaiseOnlyTheKeyEvents()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QStringList, events);
        ButtonHost host;
        const QImage before = host.button->grab().toImage();
        host.window.activateWindow();
        host.button->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        QVERIFY(host.button->hasFocus());
        QCOMPARE(host.button->grab().toImage(), before); // focus shows nothing
        QTest::keyClick(host.handle(), key);
        QCOMPARE(host.takeLog(), events);
        QCOMPARE_FACE(host, 0);
    }

    // The host's Click handler waits in a modal dialog; the poll keeps running
    // meanwhile, finds the pointer gone, raises MouseOut and rests the face.
    void pollRunsWhileClickHandlerWaitsInADialog()
    {
        ButtonHost host;
        setModalScripting(true);
        QStringList seenInDialog;
        pushModalScript([&](QDialog *dialog) {
            const auto close = qScopeGuard([dialog] { dialog->accept(); });
            host.pointAt({-30, -30});
            QTRY_VERIFY_WITH_TIMEOUT(host.log.contains(QStringLiteral("MouseOut")), 5000);
            seenInDialog << QString::number(host.button->faceCell());
        });
        QObject::connect(host.button, &xpcmdbutton::Click, &host.window, [&] {
            QDialog dialog(&host.window);
            showModal(&dialog);
            host.log << QStringLiteral("Click handler returns");
        });
        host.move({5, 5});
        host.press({5, 5});
        host.release({5, 5});
        setModalScripting(false);
        QCOMPARE(seenInDialog, QStringList{"0"});
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 5 5", "MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click",
                                               "MouseOut", "Click handler returns"}));
        QCOMPARE_FACE(host, 0);
        QVERIFY(!host.timer()->isActive());
    }

    void hostMayCloseTheWindowFromAHandler()
    {
        auto host = std::make_unique<ButtonHost>();
        QPointer<xpcmdbutton> button = host->button;
        QObject::connect(button, &xpcmdbutton::MouseUp, &host->window,
                         [&](short &, short &, float &, float &) { delete host->button; });
        host->move({5, 5});
        host->press({5, 5});
        host->release({5, 5});
        QVERIFY(button.isNull());
    }
};

QTEST_MAIN(TestXpCmdButton)
#include "tst_xpcmdbutton.moc"
