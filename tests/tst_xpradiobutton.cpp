// The XP-style option button: the group that a click forms over the whole
// window (across frames, not across windows), what the host's Click handler
// sees, stored values, the glyph's coordinates and the poll's order.
#include "controls/CaptionLabel.h"
#include "controls/GlyphBox.h"
#include "controls/xpgroupbox.h"
#include "controls/xpradiobutton.h"
#include "platform/forms/Fonts.h"
#include "support/ControlDriver.h"

#include <QDialog>
#include <QTest>

namespace {
xpradiobutton *place(QWidget *container, const QString &name, QPoint at, bool value = false)
{
    auto *button = new xpradiobutton(container);
    button->setObjectName(name);
    button->setGeometry(QRect(at, QSize(100, 20)));
    button->UserControl_ReadProperties(PropertyBag{{"caption", name}, {"value", value}});
    return button;
}

GlyphBox *glyphOf(const xpradiobutton *button) { return button->findChild<GlyphBox *>(QStringLiteral("p")); }
} // namespace

// A window with two frames, one option button in each, and one directly on the window.
class TwoFrames
{
public:
    TwoFrames() : pointer(&window)
    {
        pointer.pointAway();
        window.resize(360, 120);
        for (int i = 0; i < 2; ++i) {
            frames[i] = new xpgroupbox(&window);
            frames[i]->setGeometry(10 + 170 * i, 10, 160, 60);
        }
        a = place(frames[0], QStringLiteral("a"), QPoint(10, 25), true);
        b = place(frames[1], QStringLiteral("b"), QPoint(10, 25));
        c = place(&window, QStringLiteral("c"), QPoint(10, 80));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each poll runs from creation until its first tick finds the pointer away.
        for (auto *button : {a, b, c})
            QTRY_VERIFY(!pollRunning(button));
    }

    QWidget window;
    PointerDriver pointer;
    xpgroupbox *frames[2] = {};
    xpradiobutton *a = nullptr;
    xpradiobutton *b = nullptr;
    xpradiobutton *c = nullptr;
};

class TestXpRadioButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    void clickSelectsAcrossFramesOfOneWindow()
    {
        TwoFrames form;
        QWidget other;
        xpradiobutton *elsewhere = place(&other, QStringLiteral("d"), QPoint(0, 0), true);
        // A dialog the window opens is its child object but a form of its own.
        QDialog owned(&form.window);
        auto *dialogFrame = new xpgroupbox(&owned);
        xpradiobutton *inDialog = place(dialogFrame, QStringLiteral("e"), QPoint(10, 25), true);
        for (auto *button : {form.a, form.b, form.c, inDialog})
            button->clearChangedProperties();

        QList<bool> seen;
        QObject::connect(form.b, &xpradiobutton::Click, form.b,
                         [&] { seen = {form.a->Value(), form.b->Value(), form.c->Value()}; });
        form.pointer.click(glyphOf(form.b), QPoint(6, 6));
        QCOMPARE(seen, (QList<bool>{true, false, false})); // the host sees the old values
        QCOMPARE(form.a->Value(), false);
        QCOMPARE(form.b->Value(), true);
        QCOMPARE(form.c->Value(), false);
        QCOMPARE(form.a->glyphIndex(), short(0));
        QCOMPARE(form.b->glyphIndex(), short(4));
        QCOMPARE(elsewhere->Value(), true); // another window is another group
        QCOMPARE(inDialog->Value(), true);  // and so is a dialog the window owns
        QCOMPARE(inDialog->glyphIndex(), short(4));
        QVERIFY(inDialog->changedProperties().isEmpty());
        QCOMPARE(form.c->changedProperties(), QStringList{QStringLiteral("Value")});

        // Clicking the selected one keeps it and clears the rest again.
        form.c->setValue(true);
        form.pointer.click(form.b->findChild<CaptionLabel *>(), QPoint(2, 2));
        QCOMPARE(form.b->Value(), true);
        QCOMPARE(form.c->Value(), false);
    }

    void valuesFromCodeOrStorageFormNoGroup()
    {
        TwoFrames form;
        QWidget window;
        xpradiobutton *x = place(&window, QStringLiteral("x"), QPoint(0, 0), true);
        xpradiobutton *y = place(&window, QStringLiteral("y"), QPoint(0, 30), true);
        QVERIFY(x->Value() && y->Value());
        QCOMPARE(x->glyphIndex(), short(4));
        QCOMPARE(y->glyphIndex(), short(4));
        form.b->setValue(true);
        QCOMPARE(form.a->Value(), true);
    }

    void disabledButtonClearedShowsItsDisabledGlyph()
    {
        TwoFrames form;
        form.a->setEnabled(false);
        QCOMPARE(form.a->glyphIndex(), short(7));
        form.pointer.click(glyphOf(form.b), QPoint(6, 6));
        QCOMPARE(form.a->glyphIndex(), short(3));
        QCOMPARE(form.a->findChild<CaptionLabel *>()->foreColor(), QColor(161, 161, 146));
    }

    void glyphReportsItsLeftAndTop()
    {
        QStringList log; // outlives the form's pointer driver and its last move
        TwoFrames form;
        logEvents(form.c, &log);
        QCOMPARE(form.c->ScaleMode(), short(UserControl::vbPixels)); // the first tick
        form.c->setCaption(QStringLiteral("丙")); // a layout: twips
        form.pointer.move(glyphOf(form.c), QPoint(7, 9));
        QCOMPARE(log, QStringList{mouseLine("MouseMove", 0, 0, 0, 30)}); // twips: (300 - 240) \ 2
        QCOMPARE(form.c->glyphIndex(), short(1));
        tickPoll(form.c); // still over the glyph: pixels from now on
        log.clear();
        form.pointer.move(glyphOf(form.c), QPoint(3, 3));
        QCOMPARE(log, QStringList{mouseLine("MouseMove", 0, 0, 0, 2)});
        form.pointer.press(glyphOf(form.c), QPoint(3, 3));
        QCOMPARE(form.c->glyphIndex(), short(2));
        QCOMPARE(log.last(), mouseLine("MouseDown", 1, 0, 3, 3));
        form.pointer.release(glyphOf(form.c), QPoint(3, 3));
        QCOMPARE(form.c->glyphIndex(), short(4));
    }

    // The second press of a double-click is the double-click, which the
    // button does not handle: one click, and the glyph rests on the normal
    // selected look instead of staying pressed.
    void doubleClickIsOneClickAndASecondRelease()
    {
        QStringList log; // outlives the form's pointer driver and its last move
        TwoFrames form;
        logEvents(form.c, &log);
        form.pointer.move(glyphOf(form.c), QPoint(6, 6));
        QCOMPARE(form.c->glyphIndex(), short(1));
        log.clear();
        form.pointer.doubleClick(glyphOf(form.c), QPoint(6, 6));
        QCOMPARE(log, (QStringList{mouseLine("MouseDown", 1, 0, 6, 6), mouseLine("MouseUp", 1, 0, 6, 6),
                                   QStringLiteral("Click"), mouseLine("MouseUp", 1, 0, 6, 6)}));
        QVERIFY(form.c->Value());
        QVERIFY(!form.a->Value());
        QCOMPARE(form.c->glyphIndex(), short(4));
    }

    void pollRaisesMouseOutBeforeTheRedraw()
    {
        TwoFrames form;
        form.pointer.move(form.c, QPoint(90, 10));
        QCOMPARE(form.c->glyphIndex(), short(1));
        short seen = -1;
        QObject::connect(form.c, &xpradiobutton::MouseOut, form.c, [&] { seen = form.c->glyphIndex(); });
        form.pointer.pointAt(form.c, QPoint(100, 20)); // the corner beyond the last pixel: inside
        tickPoll(form.c);
        QCOMPARE(seen, short(-1));
        form.pointer.pointAway();
        tickPoll(form.c);
        QCOMPARE(seen, short(1)); // still the hover glyph while the host hears MouseOut
        QCOMPARE(form.c->glyphIndex(), short(0));
    }

    void mouseOutOnceAfterCreation()
    {
        QStringList log; // outlives the form's pointer driver and its last move
        TwoFrames form;
        xpradiobutton *fresh = place(&form.window, QStringLiteral("e"), QPoint(200, 80));
        logEvents(fresh, &log);
        QTRY_COMPARE(log, QStringList{QStringLiteral("MouseOut")});
        QVERIFY(!pollRunning(fresh));
    }

    // The poll runs every 10 ms from creation, and again after a move.
    void pollTicksEvery10ms()
    {
        TwoFrames form;
        const xpradiobutton *fresh = place(&form.window, QStringLiteral("e"), QPoint(200, 80));
        QCOMPARE(pollTimer(fresh), QStringLiteral("running, 10 ms"));
        form.pointer.move(form.c, QPoint(30, 5));
        QCOMPARE(pollTimer(form.c), QStringLiteral("running, 10 ms"));
    }

    void cornersShowTheBackColor()
    {
        TwoFrames form;
        form.c->setBackColor(RGB(200, 40, 40));
        const QImage shown = form.c->grab().toImage();
        const QPoint corner = glyphOf(form.c)->pos();
        QCOMPARE(shown.pixelColor(corner), QColor(200, 40, 40));
        QCOMPARE(shown.pixelColor(corner + QPoint(6, 0)), QColor(28, 81, 128)); // the ring
    }

    void persistence()
    {
        QWidget form;
        xpradiobutton button(&form);
        button.setObjectName(QStringLiteral("xpradiobutton1"));
        button.UserControl_InitProperties();
        PropertyBag bag;
        button.UserControl_WriteProperties(bag);
        QCOMPARE(bag.size(), 0);
        button.setValue(true);
        button.UserControl_WriteProperties(bag);
        QCOMPARE(bag.keys(), QStringList{QStringLiteral("Value")});
        QCOMPARE(bag.ReadProperty(QStringLiteral("value")), QVariant(true));
    }
};

QTEST_MAIN(TestXpRadioButton)
#include "tst_xpradiobutton.moc"
