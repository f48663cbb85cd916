// The help button and the title-bar button: their fixed size, the faces their
// handlers show (each in its own order), the poll from creation, disabled
// faces, the title-bar button's sheets and what both persist.
#include "controls/xphelp.h"
#include "controls/xptopbuttons.h"
#include "platform/forms/PictureClip.h"
#include "support/ControlDriver.h"

#include <QTest>

namespace {
// Each button sits at this point in its 100×70 window, leaving room to drag outside it. For
// example, the point (60,5) relative to the button is at window x = 90, still inside the window.
constexpr QPoint Place(30, 20);

// The sprite cell the control's surface shows on screen.
QImage cellOf(const QString &sprite, int columns, int cell)
{
    // Splits the sprite into one row of `columns` cells and takes cell `cell`. Both sides of each
    // comparison are converted to RGB32 so the image comparison does not trip over differing
    // formats.
    return PictureClip(QPixmap(sprite), 1, columns).GraphicCell(cell).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Hosts one xphelp or xptopbuttons. When a bag is passed, it is read straight after construction
// and before the window is shown; storedValueShowsOnceShown relies on that order.
template<typename Button>
class ButtonHost
{
public:
    explicit ButtonHost(const PropertyBag *bag = nullptr) : pointer(&window)
    {
        pointer.pointAway();
        window.resize(100, 70);
        button = new Button(&window);
        button->move(Place);
        if (bag)
            button->UserControl_ReadProperties(*bag);
        // Every event with the face shown when the host hears it.
        auto mouse = [this](const char *name) {
            // The face is read at the moment each signal fires. The log therefore shows whether a
            // handler redraws before or after it raises the event.
            return [this, name](short &B, short &S, float &X, float &Y) {
                log << mouseLine(name, B, S, X, Y) + QStringLiteral(" face %1").arg(button->faceCell());
            };
        };
        QObject::connect(button, &Button::MouseDown, button, mouse("MouseDown"));
        QObject::connect(button, &Button::MouseMove, button, mouse("MouseMove"));
        QObject::connect(button, &Button::MouseUp, button, mouse("MouseUp"));
        QObject::connect(button, &Button::Click, button,
                         [this] { log << QStringLiteral("Click face %1").arg(button->faceCell()); });
        QObject::connect(button, &Button::MouseOut, button,
                         [this] { log << QStringLiteral("MouseOut face %1").arg(button->faceCell()); });
    }

    // Waits until the first poll tick after creation has found the pointer away and stopped. It
    // then drops that tick's MouseOut, so tests that call this begin with an empty log.
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!pollRunning(button)); // the tick after creation, pointer away
        log.clear();
    }
    // std::exchange hands back the collected log and leaves an empty one in its place.
    QStringList takeLog() { return std::exchange(log, {}); }

    // Declared first so that it is destroyed last, after the pointer driver.
    QStringList log; // outlives the pointer driver's last move, which a poll tick may follow
    QWidget window;
    PointerDriver pointer;
    Button *button = nullptr;
};

template<typename Button>
void doubleClickOn(const QStringList &events)
{
    ButtonHost<Button> host;
    host.show();
    host.pointer.move(host.button, QPoint(20, 20));
    // Across these tests, face 0 is normal, 1 is hover, 2 is pressed and 3 is disabled. Hovering
    // first means the double-click starts from face 1, yet it ends on face 0 with the pointer
    // still over the button.
    QCOMPARE(host.button->faceCell(), short(1));
    host.takeLog();
    host.pointer.doubleClick(host.button, QPoint(20, 20));
    QCOMPARE(host.takeLog(), events);
    QCOMPARE(host.button->faceCell(), short(0));
}

template<typename Button>
void pollTicksEvery10msOn()
{
    ButtonHost<Button> host;
    // The poll is already running before the window is shown. After show() has waited for it to
    // stop, a move starts it again.
    QCOMPARE(pollTimer(host.button), QStringLiteral("running, 10 ms"));
    host.show();
    host.pointer.move(host.button, QPoint(10, 10));
    QCOMPARE(pollTimer(host.button), QStringLiteral("running, 10 ms"));
}

class TestXpTitleButtons : public QObject
{
    Q_OBJECT
private slots:
    void sizeIsFixed()
    {
        ButtonHost<xphelp> help;
        ButtonHost<xptopbuttons> top;
        help.show();
        top.show();
        help.button->resize(40, 30);
        top.button->resize(10, 50);
        // Neither request takes effect: both buttons stay 21×21, whatever size is asked for.
        QCOMPARE(help.button->size(), QSize(21, 21));
        QCOMPARE(top.button->size(), QSize(21, 21));
    }

    void helpClickSequence()
    {
        ButtonHost<xphelp> host;
        host.show();
        host.pointer.move(host.button, QPoint(20, 20));
        // The help button reports twips at 15 per pixel, so pixel (20,20) is logged as 300 300.
        host.pointer.click(host.button, QPoint(20, 20));
        // Twips: the bottom-right pixel is at 300. The release keeps the pressed
        // face; the click puts the normal face back before raising Click.
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 300 300 face 0", "MouseDown 1 0 300 300 face 2",
                                               "MouseUp 1 0 300 300 face 2", "Click face 0"}));
        QCOMPARE(host.button->faceCell(), short(0));
        // The button stays in twips after the whole click sequence.
        QCOMPARE(host.button->ScaleMode(), short(UserControl::vbTwips));
    }

    void topButtonClickSequence()
    {
        ButtonHost<xptopbuttons> host;
        host.show();
        host.pointer.move(host.button, QPoint(20, 20));
        host.pointer.click(host.button, QPoint(20, 20));
        // Pixels; the release shows the normal face before raising MouseUp, the click draws nothing.
        QCOMPARE(host.takeLog(), (QStringList{"MouseMove 0 0 20 20 face 0", "MouseDown 1 0 20 20 face 2",
                                               "MouseUp 1 0 20 20 face 0", "Click face 0"}));
        host.pointer.move(host.button, QPoint(19, 20));
        // After the click the face stays normal, and hover returns only on the next move.
        QCOMPARE(host.button->faceCell(), short(1)); // hover again on the next move
    }

    // The second press of a double-click is the double-click: neither button
    // handles it (the title-bar button's handler does nothing), so it raises
    // no MouseDown and shows no pressed face, and its release is no click.
    void doubleClickIsOneClickAndASecondRelease_data()
    {
        QTest::addColumn<bool>("help");
        QTest::addColumn<QStringList>("events");
        // The rows differ only in the face at the first release: the help button keeps face 2 and
        // the title-bar button shows face 0. Both then log a Click, and the second press adds no
        // MouseDown.
        QTest::newRow("xphelp") << true
                                << QStringList{"MouseDown 1 0 300 300 face 2", "MouseUp 1 0 300 300 face 2",
                                               "Click face 0", "MouseUp 1 0 300 300 face 0"};
        QTest::newRow("xptopbuttons") << false
                                      << QStringList{"MouseDown 1 0 20 20 face 2", "MouseUp 1 0 20 20 face 0",
                                                     "Click face 0", "MouseUp 1 0 20 20 face 0"};
    }
    void doubleClickIsOneClickAndASecondRelease()
    {
        QFETCH(bool, help);
        QFETCH(QStringList, events);
        // A data column cannot carry a type, so a bool picks which template instantiation runs.
        if (help)
            doubleClickOn<xphelp>(events);
        else
            doubleClickOn<xptopbuttons>(events);
    }

    void pollFromCreationAndTheEdge_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("xphelp") << true;
        QTest::newRow("xptopbuttons") << false;
    }
    void pollFromCreationAndTheEdge()
    {
        QFETCH(bool, help);
        ButtonHost<xphelp> helpHost;
        ButtonHost<xptopbuttons> topHost;
        // Both hosts are built, and the row picks one. The cast to the common base gives the
        // conditional a single type.
        PictureButton *button = help ? static_cast<PictureButton *>(helpHost.button) : topHost.button;
        QStringList &log = help ? helpHost.log : topHost.log;
        PointerDriver &pointer = help ? helpHost.pointer : topHost.pointer;
        // The first tick after creation raises MouseOut with face 0, even before the window is
        // shown.
        QTRY_COMPARE(log, QStringList{QStringLiteral("MouseOut face 0")});
        log.clear();
        helpHost.show();
        topHost.show();
        pointer.move(button, QPoint(10, 10));
        // Column 21 is one past the last pixel of the 21-wide button, yet the poll still counts it
        // as inside. Column 22 is the first point outside.
        pointer.pointAt(button, QPoint(21, 10));
        tickPoll(button);
        QVERIFY(log.filter(QStringLiteral("MouseOut")).isEmpty());
        pointer.pointAt(button, QPoint(22, 10));
        tickPoll(button);
        // MouseOut is raised while the hover face is still up, and the face is redrawn to normal
        // afterwards.
        QCOMPARE(log.last(), QStringLiteral("MouseOut face 1"));
        QCOMPARE(button->faceCell(), short(0));
    }

    // The poll runs every 10 ms from creation, and again after a move.
    void pollTicksEvery10ms()
    {
        pollTicksEvery10msOn<xphelp>();
        pollTicksEvery10msOn<xptopbuttons>();
    }

    void helpDraggedOffIsNoClick()
    {
        ButtonHost<xphelp> host;
        host.show();
        host.pointer.move(host.button, QPoint(5, 5));
        host.pointer.press(host.button, QPoint(5, 5));
        // While the press holds capture, leaving the button logs no MouseMove. The next poll tick
        // raises MouseOut with the pressed face still shown, and then shows the normal face.
        host.pointer.move(host.button, QPoint(60, 5)); // captured: outside, nothing raised
        tickPoll(host.button);
        QCOMPARE(host.button->faceCell(), short(0));
        host.pointer.release(host.button, QPoint(60, 5));
        const QStringList log = host.takeLog();
        // mid(2) skips the first move and MouseDown. The release at (60,5) is logged as 900 75,
        // which is 60 × 15 and 5 × 15 twips, and no Click follows.
        QCOMPARE(log.mid(2), (QStringList{"MouseOut face 2", "MouseUp 1 0 900 75 face 0"}));
    }

    void disabledHelpKeepsItsFace()
    {
        const PropertyBag stored{{"enabled", false}};
        // The button is disabled from the bag, yet its poll still raises MouseOut with face 0.
        ButtonHost<xphelp> host(&stored);
        QVERIFY(!host.button->isEnabled());
        QTRY_COMPARE(host.log, QStringList{QStringLiteral("MouseOut face 0")});
        PropertyBag written;
        host.button->UserControl_WriteProperties(written);
        QCOMPARE(written.ReadProperty(QStringLiteral("Enabled")), QVariant(false));
    }

    void disabledFacesFollowTheSheet()
    {
        ButtonHost<xptopbuttons> host;
        host.button->UserControl_InitProperties();
        // Clearing after the initialisation means only the changes made below can appear.
        host.button->clearChangedProperties();
        host.button->setEnabled(false);
        QCOMPARE(host.button->faceCell(), short(3));
        // Unlike the group box, disabling this button records no changed property.
        QVERIFY(host.button->changedProperties().isEmpty());
        host.button->setValue(1);
        // Value 1 selects sheet 1, but a disabled button stays on face 3. The grab below checks
        // cell 3 of that sheet's sprite.
        QCOMPARE(host.button->sheet(), short(1));
        QCOMPARE(host.button->faceCell(), short(3));
        host.show();
        QCOMPARE(host.button->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 cellOf(QStringLiteral(":/controls/xptopbuttons1.png"), 4, 3));
        host.button->setEnabled(true);
        QCOMPARE(host.button->faceCell(), short(0));
    }

    void valueWithoutGlyphIsKept()
    {
        ButtonHost<xptopbuttons> host;
        host.button->UserControl_InitProperties();
        host.button->setValue(5);
        // Value 5 has no sheet, so the current sheet stays, yet 5 is still stored. Later, 3
        // selects sheet 3 and -1 leaves it in place.
        QCOMPARE(host.button->sheet(), short(0));
        PropertyBag bag;
        host.button->UserControl_WriteProperties(bag);
        QCOMPARE(bag.ReadProperty(QStringLiteral("Value")).toInt(), 5);
        host.button->setValue(3);
        host.button->setValue(-1);
        QCOMPARE(host.button->sheet(), short(3));
    }

    void storedValueShowsOnceShown()
    {
        const PropertyBag stored{{"value", 2}};
        ButtonHost<xptopbuttons> host(&stored);
        // Loading a stored value marks nothing as changed. The sheet moves to 2 only when the
        // window is shown, and the grab then matches cell 0 of that sheet.
        QCOMPARE(host.button->sheet(), short(0)); // loading draws from the close sheet
        QVERIFY(host.button->changedProperties().isEmpty());
        host.show();
        QCOMPARE(host.button->sheet(), short(2));
        QCOMPARE(host.button->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 cellOf(QStringLiteral(":/controls/xptopbuttons2.png"), 4, 0));
    }
};

// Supplies main() for this test class, which needs the .moc include because it is declared in a
// .cpp file.
QTEST_MAIN(TestXpTitleButtons)
#include "tst_xptitlebuttons.moc"
