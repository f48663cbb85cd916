// The XP-style check box in an offscreen window: clicks, the glyph cells, the
// hover-exit poll that runs from creation, the layout in twips and the
// coordinates the events report, persistence and caption colours.
#include "controls/CaptionLabel.h"
#include "controls/GlyphBox.h"
#include "controls/xpcheckbox.h"
#include "platform/forms/Fonts.h"
#include "support/ControlDriver.h"

#include <QTest>
#include <QTimer>

namespace {
// The box's rectangle in the window, in pixels. Its width and height set the edge rows of
// pointerOnTheEdgeIsInside. At the 15 twips per pixel these tests multiply by, 140 × 20 pixels is
// 2100 × 300 twips.
constexpr QRect Geometry(20, 20, 140, 20);
} // namespace

// Builds a window holding one box read from a property bag, then waits until the window is exposed
// and the creation poll has stopped. Whatever that setup raised is moved to initialLog, so each
// test starts with an empty log.
class CheckBoxHost
{
public:
    // The default bag uses the lowercase key "caption". The persistence test shows that keys are
    // read in lowercase and written capitalised.
    explicit CheckBoxHost(const PropertyBag &bag = PropertyBag{{"caption", QStringLiteral("记住我")}})
        : pointer(&window)
    {
        // The pointer leaves before the box exists, so the poll started at creation finds it
        // outside on its first tick and stops.
        pointer.pointAway();
        window.resize(220, 80);
        box = new xpcheckbox(&window);
        box->setObjectName(QStringLiteral("xpcheckbox1"));
        box->setGeometry(Geometry);
        // Logging is hooked only after the bag is read, so the log holds what the poll and the
        // pointer raise, not the property reading.
        box->UserControl_ReadProperties(bag);
        logEvents(box, &log);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The poll runs from creation: its first tick finds the pointer away.
        QTRY_VERIFY(!pollRunning(box));
        // Keeps the events of the creation tick for mouseOutOnceAfterCreation, which expects
        // exactly one MouseOut, and empties log.
        initialLog = takeLog();
    }

    // Found by object name; findChild returns null if no child of that name and type exists.
    CaptionLabel *lbl() const { return box->findChild<CaptionLabel *>(QStringLiteral("lbl")); }
    GlyphBox *p() const { return box->findChild<GlyphBox *>(QStringLiteral("p")); }
    // Returns the collected lines and leaves the log empty, so each call sees only the events
    // since the last one.
    QStringList takeLog() { return std::exchange(log, {}); }

    // The logs outlive the pointer driver, whose last move off the window lets
    // a poll tick still raise an event.
    QStringList log;
    QStringList initialLog;
    // Declared before pointer, whose initialiser is handed &window. The window, and with it the
    // box it owns as a child, is destroyed after the pointer driver.
    QWidget window;
    PointerDriver pointer;
    // Owned by window through Qt parenting, so it is never deleted here.
    xpcheckbox *box = nullptr;
};

class TestXpCheckBox : public QObject
{
    Q_OBJECT
private slots:
    // Installed once before every test, since the caption height and thus the layout depend on the
    // fonts found.
    void initTestCase() { installFontSubstitutes(); }

    // The expected cells fit 4 × value + look, with look 0 normal, 1 hover, 2 pressed and 3
    // disabled. For example, checked at rest is 4 × 1 + 0 = 4.
    void clickStepsTheValue_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("cellAfter");
        QTest::newRow("unchecked") << 0 << 1 << 4;
        QTest::newRow("checked") << 1 << 0 << 0;
        QTest::newRow("grayed") << 2 << 0 << 0;
        QTest::newRow("three stays") << 3 << 3 << 8; // no glyph for 3: the grayed cell set first stays
    }
    void clickStepsTheValue()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, cellAfter);
        CheckBoxHost host;
        // Value 2 first leaves a known cell, 8, for the row whose value has no glyph. The other
        // rows overwrite it.
        host.box->setValue(2);
        host.box->setValue(before);
        int seenByHost = -1;
        // Records Value inside Click. The check below expects the old value, so Click is raised
        // before the value steps.
        QObject::connect(host.box, &xpcheckbox::Click, host.box, [&] { seenByHost = host.box->Value(); });
        host.pointer.click(host.p(), QPoint(8, 8));
        QCOMPARE(seenByHost, before);
        QCOMPARE(host.box->Value(), after);
        QCOMPARE(host.box->glyphCell(), short(cellAfter));
    }

    // Clicks on the caption alternate 1, 0, 1 from unchecked and never reach the grayed value 2.
    void clicksNeverGray()
    {
        CheckBoxHost host;
        QList<int> values;
        for (int i = 0; i < 3; ++i) {
            host.pointer.click(host.lbl(), QPoint(2, 2));
            values << host.box->Value();
        }
        QCOMPARE(values, (QList<int>{1, 0, 1}));
        // The second press of a double-click is no click.
        host.pointer.doubleClick(host.lbl(), QPoint(2, 2));
        QCOMPARE(host.box->Value(), 0);
    }

    // The second press of a double-click is the double-click, which the box
    // does not handle: the value steps once, and the glyph rests on the normal
    // cell of the new value instead of staying pressed.
    void doubleClickIsOneClickAndASecondRelease_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("glyph") << "p" << QPoint(8, 8);
        QTest::newRow("caption") << "lbl" << QPoint(2, 2);
    }
    // Moving first gives the hover cell 1. The expected log then has a single Click and one extra
    // MouseUp for the second press. The result is value 1 at cell 4, checked and normal, not hover
    // (5).
    void doubleClickIsOneClickAndASecondRelease()
    {
        QFETCH(QString, on);
        QFETCH(QPoint, at);
        CheckBoxHost host;
        // The two branches return different pointer types, so one is cast to QWidget* to give the
        // conditional a common type.
        QWidget *target = on == QLatin1String("p") ? static_cast<QWidget *>(host.p()) : host.lbl();
        host.pointer.move(target, at);
        QCOMPARE(host.box->glyphCell(), short(1));
        host.takeLog();
        host.pointer.doubleClick(target, at);
        const QString down = mouseLine("MouseDown", 1, 0, float(at.x()), float(at.y()));
        const QString up = mouseLine("MouseUp", 1, 0, float(at.x()), float(at.y()));
        QCOMPARE(host.takeLog(), (QStringList{down, up, QStringLiteral("Click"), up}));
        QCOMPARE(host.box->Value(), 1);
        QCOMPARE(host.box->glyphCell(), short(4));
    }

    // Value 3 keeps the cell of checked, 4, and a press followed by a move does not turn it into
    // the pressed cell 6. The value is still written as 3.
    void valueWithoutGlyphIsKeptAndPersisted()
    {
        CheckBoxHost host;
        host.box->setValue(1);
        host.box->setValue(3);
        QCOMPARE(host.box->glyphCell(), short(4));
        host.pointer.press(host.p(), QPoint(4, 4));
        host.pointer.move(host.p(), QPoint(5, 5));
        QCOMPARE(host.box->glyphCell(), short(4));
        PropertyBag bag;
        host.box->UserControl_WriteProperties(bag);
        QCOMPARE(bag.ReadProperty(QStringLiteral("Value")).toInt(), 3);
    }

    void mouseOutOnceAfterCreation()
    {
        CheckBoxHost host;
        QCOMPARE(host.initialLog, QStringList{QStringLiteral("MouseOut")});
        // The tick switched the scale to pixels.
        QCOMPARE(host.box->ScaleMode(), short(UserControl::vbPixels));
    }

    // The poll runs every 10 ms from creation, and again after a move.
    void pollTicksEvery10ms()
    {
        // A box that is neither shown nor read from a bag already has its poll timer running.
        CheckBoxHost host;
        const auto *fresh = new xpcheckbox(&host.window);
        QCOMPARE(pollTimer(fresh), QStringLiteral("running, 10 ms"));
        host.pointer.move(host.box, QPoint(60, 5));
        QCOMPARE(pollTimer(host.box), QStringLiteral("running, 10 ms"));
    }

    // Checks that the box redraws the normal cell before raising MouseOut, so a handler already
    // sees 0 rather than the hover cell 1.
    void pollOrderDrawsBeforeMouseOut()
    {
        CheckBoxHost host;
        host.pointer.move(host.box, QPoint(60, 5));
        QCOMPARE(host.box->glyphCell(), short(1));
        short cellSeen = -1;
        QObject::connect(host.box, &xpcheckbox::MouseOut, host.box, [&] { cellSeen = host.box->glyphCell(); });
        host.pointer.pointAway();
        // One forced tick replaces waiting for the 10 ms timer, so the check cannot race it.
        tickPoll(host.box);
        QCOMPARE(cellSeen, short(0));
    }

    // The poll counts both far edges as inside: x = 140 and y = 20 are kept, while x = 141 and y =
    // −1 are outside.
    void pointerOnTheEdgeIsInside_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("outside");
        QTest::newRow("last column") << QPoint(Geometry.width() - 1, 5) << false;
        QTest::newRow("column x = width") << QPoint(Geometry.width(), 5) << false;
        QTest::newRow("row y = height") << QPoint(5, Geometry.height()) << false;
        QTest::newRow("one further right") << QPoint(Geometry.width() + 1, 5) << true;
        QTest::newRow("above") << QPoint(5, -1) << true;
    }
    void pointerOnTheEdgeIsInside()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, outside);
        CheckBoxHost host;
        host.pointer.move(host.box, QPoint(60, 5));
        host.takeLog();
        host.pointer.pointAt(host.box, pointer);
        tickPoll(host.box);
        QCOMPARE(host.takeLog().contains(QStringLiteral("MouseOut")), outside);
        // The poll stops only on the tick that finds the pointer outside; otherwise it keeps
        // running.
        QCOMPARE(pollRunning(host.box), !outside);
    }

    // A press draws the pressed cell for any button, but a move draws it only when Button is
    // exactly 1. Left plus right gives 3, which falls back to hover. Releasing the right button
    // first leaves left as the button whose release clicks.
    void buttonsChooseTheLook()
    {
        CheckBoxHost host;
        host.box->setValue(2);
        host.pointer.move(host.box, QPoint(120, 5));
        QCOMPARE(host.box->glyphCell(), short(9)); // hover
        host.pointer.press(host.box, QPoint(120, 5));
        QCOMPARE(host.box->glyphCell(), short(10)); // pressed on any button
        host.pointer.press(host.box, QPoint(120, 5), Qt::RightButton);
        // Pixels: the poll has ticked since the last layout.
        host.pointer.move(host.box, QPoint(121, 5));
        QCOMPARE(host.takeLog().last(), QStringLiteral("MouseMove 3 0 121 5"));
        QCOMPARE(host.box->glyphCell(), short(9)); // left and right together: hover
        host.pointer.release(host.box, QPoint(121, 5), Qt::RightButton);
        host.pointer.release(host.box, QPoint(121, 5));
        QCOMPARE(host.box->Value(), 0); // the click after the release steps grayed to unchecked
        QCOMPARE(host.box->glyphCell(), short(0));
    }

    void mouseUpDrawsNothing()
    {
        CheckBoxHost host;
        // No poll tick may fall between press and release, however slow the
        // machine: the test is about the release alone.
        host.box->findChild<QTimer *>(QStringLiteral("Timer1"))->setInterval(std::chrono::hours(1));
        host.pointer.press(host.box, QPoint(60, 5), Qt::RightButton);
        QCOMPARE(host.box->glyphCell(), short(2));
        host.pointer.release(host.box, QPoint(60, 5), Qt::RightButton);
        // The right press drew pressed (2), and the release leaves it there because it neither
        // clicks nor redraws.
        QCOMPARE(host.box->glyphCell(), short(2)); // no click with the right button, no redraw
    }

    // The MouseMove arguments are references. A direct-connected handler that sets Button to 1
    // makes the box draw the pressed cell 2 with no button held.
    void hostChangesButton()
    {
        CheckBoxHost host;
        QObject::connect(host.box, &xpcheckbox::MouseMove, host.box,
                         [](short &Button, short &, float &, float &) { Button = 1; });
        host.pointer.move(host.box, QPoint(60, 5));
        QCOMPARE(host.box->glyphCell(), short(2));
    }

    // Heights of 15, 16, 20 and 21 px are 225, 240, 300 and 315 twips. The glyph tops fit (height
    // − 240) / 2 halved as integers: 315 gives 75 / 2 = 37, and 225 gives −7.
    void glyphTopFollowsHeight_data()
    {
        QTest::addColumn<int>("heightPx");
        QTest::addColumn<int>("glyphTopTwips");
        QTest::newRow("225 twips") << 15 << -7;
        QTest::newRow("240 twips") << 16 << 0;
        QTest::newRow("300 twips") << 20 << 30;
        QTest::newRow("315 twips") << 21 << 37;
    }
    void glyphTopFollowsHeight()
    {
        QFETCH(int, heightPx);
        QFETCH(int, glyphTopTwips);
        CheckBoxHost host;
        host.box->resize(Geometry.width(), heightPx);
        // topPx times 15 is the top in twips; qRound absorbs floating error.
        QCOMPARE(qRound(host.p()->topPx() * 15), glyphTopTwips);
        const int labelTwips = host.lbl()->height() * 15;
        // The caption is centred with the same integer halving, and its left is fixed at 480
        // twips, which is 32 px.
        QCOMPARE(qRound(host.lbl()->topPx() * 15), (heightPx * 15 - labelTwips) / 2);
        QCOMPARE(qRound(host.lbl()->leftPx() * 15), 480);
    }

    void coordinatesFollowTheScale()
    {
        CheckBoxHost host;
        QCOMPARE(host.box->ScaleMode(), short(UserControl::vbPixels)); // the first tick
        // In twips, a move over the box at (100, 10) reports 1500, 150, that is 100 × 15 and 10 ×
        // 15. A move over the caption reports the caption's own left and top.
        host.box->resize(Geometry.width(), 22); // a layout: twips
        const float lblTop = float(host.lbl()->topPx() * 15);
        host.pointer.move(host.lbl(), QPoint(3, 3));
        QCOMPARE(host.takeLog(), QStringList{mouseLine("MouseMove", 0, 0, 480, lblTop)});
        host.pointer.move(host.box, QPoint(100, 10));
        QCOMPARE(host.takeLog(), QStringList{mouseLine("MouseMove", 0, 0, 1500, 150)});
        // The glyph box reports its own pixels, whatever the control's scale.
        host.pointer.move(host.p(), QPoint(5, 6));
        QCOMPARE(host.takeLog(), QStringList{mouseLine("MouseMove", 0, 0, 5, 6)});

        // A tick with the pointer still inside switches the scale back to pixels. Caption moves
        // then report 32, which is 480 / 15, and presses report plain pixels.
        tickPoll(host.box); // the pointer is still over the glyph: inside, but now pixels
        host.pointer.move(host.lbl(), QPoint(3, 3));
        QCOMPARE(host.takeLog(), QStringList{mouseLine("MouseMove", 0, 0, 32, float(host.lbl()->topPx()))});
        host.pointer.move(host.box, QPoint(100, 10));
        host.takeLog();
        host.pointer.press(host.box, QPoint(100, 10));
        QCOMPARE(host.takeLog(), QStringList{mouseLine("MouseDown", 1, 0, 100, 10)});
        host.pointer.release(host.box, QPoint(100, 10));
    }

    // Init takes the caption from the object name. The .mid(1) drops the first "Caption", so five
    // changes are expected. Writing after Init stores nothing, so only values that differ from
    // their defaults are written.
    void persistence()
    {
        QWidget form;
        form.setFont(songTi9());
        xpcheckbox box(&form);
        box.setObjectName(QStringLiteral("xpcheckbox7"));
        box.UserControl_InitProperties();
        QCOMPARE(box.Caption(), QStringLiteral("xpcheckbox7"));
        QCOMPARE(box.changedProperties(), (QStringList{"Caption", "Caption", "Value", "Font", "BackColor", "ForeColor"}).mid(1));
        PropertyBag defaults;
        box.UserControl_WriteProperties(defaults);
        QCOMPARE(defaults.size(), 0);

        const PropertyBag stored{{"value", 2}, {"caption", QStringLiteral("三态")}, {"enabled", false},
                                 {"backcolor", RGB(255, 0, 0)}, {"forecolor", RGB(0, 0, 255)}};
        xpcheckbox loaded(&form);
        loaded.UserControl_ReadProperties(stored);
        QCOMPARE(loaded.Value(), 2);
        // Disabled and grayed: 4 × 2 + 3 = 11.
        QCOMPARE(loaded.glyphCell(), short(11));
        QCOMPARE(loaded.palette().color(QPalette::Window), QColor(255, 0, 0));
        PropertyBag written;
        loaded.UserControl_WriteProperties(written);
        // Written keys come back capitalised, in this order, even though the stored bag used
        // lowercase keys.
        QCOMPARE(written.keys(), (QStringList{"Value", "Caption", "Enabled", "BackColor", "ForeColor"}));
    }

    // Disabling greys the caption and draws cell 3. A ForeColor set while disabled waits until the
    // box is enabled again. Enabling is not recorded as a property change.
    void captionColours()
    {
        CheckBoxHost host;
        QCOMPARE(host.lbl()->foreColor(), QColor(0, 0, 0));
        host.box->setEnabled(false);
        QCOMPARE(host.lbl()->foreColor(), QColor(161, 161, 146));
        QCOMPARE(host.box->glyphCell(), short(3));
        host.box->setForeColor(RGB(0, 128, 0));
        QCOMPARE(host.lbl()->foreColor(), QColor(161, 161, 146)); // kept grey while disabled
        host.box->setValue(1);
        QCOMPARE(host.box->glyphCell(), short(7));
        host.box->setEnabled(true);
        QCOMPARE(host.lbl()->foreColor(), QColor(0, 128, 0));
        QCOMPARE(host.box->glyphCell(), short(4));
        QVERIFY(!host.box->changedProperties().contains(QStringLiteral("Enabled")));
    }

    void glyphIsDrawnFromTheSprite()
    {
        CheckBoxHost host;
        host.box->setValue(1);
        const QImage shown = host.p()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage sprite = QImage(QStringLiteral(":/controls/xpcheckbox.png")).convertToFormat(QImage::Format_RGB32);
        // The sprite stacks 16 × 16 cells vertically, so checked cell 4 starts at y = 4 × 16 = 64.
        QCOMPARE(shown, sprite.copy(0, 4 * 16, 16, 16));
        // A fixed pixel colour is also checked, so two blank images cannot pass the comparison
        // above.
        QCOMPARE(shown.pixelColor(0, 0), QColor(31, 80, 128));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is defined
// in this .cpp file.
QTEST_MAIN(TestXpCheckBox)
#include "tst_xpcheckbox.moc"
