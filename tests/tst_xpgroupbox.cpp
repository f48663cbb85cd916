// The XP-style group frame: where the top line runs for a given caption height,
// the caption breaking it, the yellow default, which property writes repaint
// the kept surface, and which events the caption and the frame area raise.
#include "controls/CaptionLabel.h"
#include "controls/xpgroupbox.h"
#include "platform/forms/Fonts.h"
#include "support/ControlDriver.h"

#include <QFontInfo>
#include <QTest>

namespace {
// The frame line colour that every edge check compares against, beside the Yellow fill on either
// side of it.
const QColor Outline(208, 208, 191);
const QColor Yellow(255, 255, 0);

// Finds the caption child by the object name "lbl" and returns null if none has that name; the
// tests dereference the result directly, so they rely on the box always creating that child.
CaptionLabel *captionOf(const xpgroupbox *box) { return box->findChild<CaptionLabel *>(QStringLiteral("lbl")); }

// A font whose caption label is exactly the given number of pixels high.
std::optional<QFont> fontForCaptionHeight(xpgroupbox *box, int height)
{
    // Tries pixel sizes 6 to 39 and returns the first font whose caption label comes out exactly
    // the requested height. The label's height is read straight after setFont, so it relies on the
    // caption resizing itself during that call.
    for (int pixels = 6; pixels < 40; ++pixels) {
        // A fresh copy of the font on each pass, so only the pixel size changes between tries.
        QFont font = songTi9();
        font.setPixelSize(pixels);
        box->setFont(font);
        if (captionOf(box)->height() == height)
            return font;
    }
    // When no size fits, the box keeps the last font tried (39 pixels), and the caller fails
    // through QVERIFY2.
    return std::nullopt;
}
} // namespace

// Builds a 260×130 window holding one group box at (10,10), 200×100, set up as a newly placed
// instance, with its events written to the log.
class GroupHost
{
public:
    GroupHost() : pointer(&window)
    {
        // The pointer is moved off before the box exists, so the box's first events do not see it
        // as hovered.
        pointer.pointAway();
        window.resize(260, 130);
        box = new xpgroupbox(&window);
        box->setObjectName(QStringLiteral("xpgroupbox1"));
        box->setGeometry(10, 10, 200, 100);
        // Runs after setObjectName; newInstanceIsYellowWithABlueCaption expects the default
        // Caption to equal that name.
        box->UserControl_InitProperties();
        logEvents(box, &log);
        // Writes DblClick to the log under its bare name, which is the form
        // captionAndFrameRaiseTheirOwnEvents expects.
        QObject::connect(box, &xpgroupbox::DblClick, box, [this] { log << QStringLiteral("DblClick"); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Members are destroyed in the reverse order of their declaration, so the log, declared first,
    // is destroyed after the pointer driver.
    QStringList log; // outlives the pointer driver's last move
    QWidget window;
    PointerDriver pointer;
    // Owned by the window, which deletes it, so the host never deletes it.
    xpgroupbox *box = nullptr;
};

class TestXpGroupBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    // Each row pairs a caption height with the row t where the top line runs, which is half the
    // height rounded down: 13 gives 6, 15 gives 7 and 16 gives 8.
    void topLineRunsThroughTheCaptionMiddle_data()
    {
        QTest::addColumn<int>("captionHeight");
        QTest::addColumn<int>("t");
        QTest::newRow("13") << 13 << 6;
        QTest::newRow("15") << 15 << 7;
        QTest::newRow("16") << 16 << 8;
    }
    void topLineRunsThroughTheCaptionMiddle()
    {
        QFETCH(int, captionHeight);
        QFETCH(int, t);
        GroupHost host;
        // The caption heights come from the fonts that scripts/install-deps
        // installs; without them this fails rather than passing untested.
        QVERIFY2(fontForCaptionHeight(host.box, captionHeight),
                 qPrintable(QStringLiteral("no size of the font %1 gives a caption %2 pixels high;"
                                           " are the fonts of scripts/install-deps installed?")
                                .arg(QFontInfo(songTi9()).family())
                                .arg(captionHeight)));
        // The kept surface is checked first; grab() further down renders the box together with its
        // caption child.
        const QImage surface = host.box->surface().toImage();
        const int W = host.box->width();
        const int H = host.box->height();
        // At x = 190 the line is one pixel thick: row t is Outline, and the rows just above and
        // below it are the Yellow fill.
        QCOMPARE(surface.pixelColor(W - 10, t), Outline);
        QCOMPARE(surface.pixelColor(W - 10, t - 1), Yellow);
        QCOMPARE(surface.pixelColor(W - 10, t + 1), Yellow);
        // The side edges run from t + 3 down to H - 4; the corners round off above them.
        QCOMPARE(surface.pixelColor(0, t + 3), Outline);
        QCOMPARE(surface.pixelColor(W - 1, H - 4), Outline);
        // Pixel (0, t) lies above the rounded corner, so it still shows the fill.
        QCOMPARE(surface.pixelColor(0, t), Yellow);
        // The bottom edge lies on the last row, H - 1 = 99.
        QCOMPARE(surface.pixelColor(W / 2, H - 1), Outline);
        // With the caption at x = 15, the break covers columns 15 to 15 + width - 1. Column 14,
        // just before it, and column W - 10, past it, must still show the line.
        QCOMPARE(captionOf(host.box)->pos(), QPoint(15, 0));
        // On screen the opaque caption breaks the line.
        const QImage shown = host.box->grab().toImage();
        for (int x = 15; x < 15 + captionOf(host.box)->width(); ++x)
            QVERIFY2(shown.pixelColor(x, t) != Outline, qPrintable(QString::number(x)));
        QCOMPARE(shown.pixelColor(14, t), Outline);
        QCOMPARE(shown.pixelColor(W - 10, t), Outline);
    }

    void newInstanceIsYellowWithABlueCaption()
    {
        GroupHost host;
        // OLE colours keep red in the low byte, so 65535 is red 255, green 255, blue 0, the same
        // Yellow the surface shows.
        QCOMPARE(host.box->BackColor(), OleColor(65535));
        QCOMPARE(host.box->surface().toImage().pixelColor(100, 50), Yellow);
        QCOMPARE(host.box->captionForeColour(), QColor(0, 70, 213));
        QCOMPARE(host.box->captionBackColour(), Yellow);
        QCOMPARE(host.box->Caption(), QStringLiteral("xpgroupbox1"));
        PropertyBag bag;
        host.box->UserControl_WriteProperties(bag);
        // Writing an untouched new instance produces an empty bag, so properties left at their
        // defaults are not stored.
        QCOMPARE(bag.size(), 0);
    }

    void enabledRecoloursWithoutRepainting()
    {
        GroupHost host;
        // A pixmap's cacheKey changes whenever the pixmap is modified, so an unchanged key shows
        // that the surface was not redrawn.
        const qint64 painted = host.box->surface().cacheKey();
        host.box->setEnabled(false);
        QCOMPARE(host.box->captionForeColour(), QColor(161, 161, 146));
        host.box->setEnabled(true);
        QCOMPARE(host.box->captionForeColour(), QColor(0, 70, 213));
        QCOMPARE(host.box->surface().cacheKey(), painted);
        // The switch is still recorded as a property change, even though nothing was repainted.
        QVERIFY(host.box->changedProperties().contains(QStringLiteral("Enabled")));
    }

    void backColorRepaints()
    {
        GroupHost host;
        const qint64 painted = host.box->surface().cacheKey();
        host.box->setBackColor(0x8000000F); // the button face
        QVERIFY(host.box->surface().cacheKey() != painted);
        const QImage surface = host.box->surface().toImage();
        // Here the system colour resolves to (236,233,216). The fill and the caption background
        // follow it, while the bottom edge keeps the Outline colour.
        QCOMPARE(surface.pixelColor(100, 50), QColor(236, 233, 216));
        QCOMPARE(surface.pixelColor(100, host.box->height() - 1), Outline);
        QCOMPARE(host.box->captionBackColour(), QColor(236, 233, 216));
    }

    void captionAndFrameRaiseTheirOwnEvents()
    {
        GroupHost host;
        CaptionLabel *caption = captionOf(host.box);
        // Moving before clicking puts MouseMove, with button 0, first in the log, at the caption's
        // own coordinates (4,5).
        host.pointer.move(caption, QPoint(4, 5));
        host.pointer.click(caption, QPoint(4, 5));
        QCOMPARE(host.log, (QStringList{mouseLine("MouseMove", 0, 0, 4, 5), mouseLine("MouseDown", 1, 0, 4, 5),
                                        mouseLine("MouseUp", 1, 0, 4, 5), QStringLiteral("Click")}));
        host.log.clear();
        host.pointer.move(host.box, QPoint(100, 60));
        host.pointer.click(host.box, QPoint(100, 60));
        // Clicking the frame area produces the same press, release and move events as on the
        // caption, but no Click follows.
        QCOMPARE(host.log, (QStringList{mouseLine("MouseMove", 0, 0, 100, 60), mouseLine("MouseDown", 1, 0, 100, 60),
                                        mouseLine("MouseUp", 1, 0, 100, 60)}));
        // The second press of a double-click raises DblClick in place of
        // MouseDown: on the frame area, which raises no DblClick, nothing at all.
        host.log.clear();
        host.pointer.doubleClick(host.box, QPoint(100, 60));
        QCOMPARE(host.log, (QStringList{mouseLine("MouseDown", 1, 0, 100, 60), mouseLine("MouseUp", 1, 0, 100, 60),
                                        mouseLine("MouseUp", 1, 0, 100, 60)}));
        // The pointer is moved back over the caption before the log is cleared, so that MouseMove
        // is not part of the expected list.
        host.pointer.move(caption, QPoint(4, 5));
        host.log.clear();
        host.pointer.doubleClick(caption, QPoint(4, 5));
        // On the caption, the first press and release give MouseDown, MouseUp and Click. The
        // second press raises DblClick instead, and the last release gives MouseUp without a
        // Click.
        QCOMPARE(host.log, (QStringList{mouseLine("MouseDown", 1, 0, 4, 5), mouseLine("MouseUp", 1, 0, 4, 5),
                                        QStringLiteral("Click"), QStringLiteral("DblClick"),
                                        mouseLine("MouseUp", 1, 0, 4, 5)}));
    }

    // Reads stored values into a box that is never shown or initialised. The bag uses lowercase
    // keys, and 0xFFFFFF is white.
    void storedPropertiesRepaintInOrder()
    {
        QWidget form;
        xpgroupbox box(&form);
        box.resize(120, 60);
        box.UserControl_ReadProperties(PropertyBag{{"caption", QStringLiteral("收支")}, {"backcolor", 0xFFFFFF}});
        // The bag holds only caption and backcolor, yet reading it reports all four properties in
        // this fixed order.
        QCOMPARE(box.changedProperties(),
                 (QStringList{"Enabled", "Font", "BackColor", "Caption"}));
        QCOMPARE(box.surface().toImage().pixelColor(60, 30), QColor(255, 255, 255));
        QCOMPARE(box.Caption(), QStringLiteral("收支"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared
// inside this .cpp file.
QTEST_MAIN(TestXpGroupBox)
#include "tst_xpgroupbox.moc"
