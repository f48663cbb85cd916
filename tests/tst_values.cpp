/*
 * Tests the forms platform's value helpers with Qt Test: number printing and parsing, half-to-even
 * rounding, 16-bit range checks, truncating division, exact decimal sums, locale handling, Trim,
 * PropertyBag and PictureClip. MsgBox is tested both through an installed handler and as a real
 * QMessageBox. For the real box, showRealBox queues a zero-delay callback before MsgBox opens its
 * modal box; the callback reads the box, acts on it and closes it if still open, so MsgBox
 * returns. Tests that change the default QLocale or the C numeric locale put them back with scope
 * guards, so one row's locale never reaches the next.
 */
#include "platform/forms/MsgBox.h"
#include "platform/forms/PictureClip.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Values.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <functional>

namespace {
// What a real message box showed and what MsgBox returned.
struct ShownBox {
    // Filled from qWaitForWindowActive before anything else is read; it stays false if no modal
    // QMessageBox was found when the callback ran.
    bool active = false; // the box was up and the active window
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;   // captions, by role (OK, Yes, No)
    QString enterButton;   // the caption of the button Enter presses: the focused one
    // Read before `act` runs, so it is the width of the box as first shown.
    int width = 0;
    // True only when `act` alone hid the box; false means the fallback done(-1) in showRealBox had
    // to close it.
    bool closedByAct = false;
    // MsgBox's return value, the vb constant it maps the box's closing to.
    int answer = 0;
};

// An access key presses its button down and lets it go on the button's own
// timer: let it go now, as that timer would.
void releasePressedButtons(const QMessageBox *box)
{
    // Only buttons still held down need a release; others are skipped.
    for (QAbstractButton *button : box->buttons()) {
        if (!button->isDown())
            continue;
        // Every timer the button owns gets one synthetic tick with its own id, which finishes the
        // pending click at once instead of when the timer fires. Without this the box could still
        // be open when closedByAct is read.
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(button)) {
            QTimerEvent tick(timer.timerId);
            QCoreApplication::sendEvent(button, &tick);
        }
    }
}

// Shows a real box through MsgBox (no handler) and, once it is up and active,
// reads what it shows and does `act` to it; a box that act leaves open is
// closed, so that the test goes on and fails.
ShownBox showRealBox(int style, const QString &title, const std::function<void(QMessageBox *)> &act,
                     const QString &prompt = QStringLiteral("要继续吗？"))
{
    // The callback captures shown by reference; that works because it runs inside MsgBox's modal
    // loop below, while this frame is still alive.
    ShownBox shown;
    // A zero-delay single shot only runs once an event loop turns, which the modal box inside
    // MsgBox provides, so it must be queued before MsgBox is called.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no active modal QMessageBox nothing is recorded and every field keeps its default,
        // which fails the callers' QVERIFY(shown.active).
        if (!box)
            return;
        shown.active = QTest::qWaitForWindowActive(box);
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.width = box->width();
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorting by ButtonRole makes the order independent of the platform's button layout:
        // YesRole sorts before NoRole, so Yes comes first. The stable sort keeps buttons of the
        // same role in the box's order.
        std::stable_sort(buttons.begin(), buttons.end(), [box](QAbstractButton *a, QAbstractButton *b) {
            return box->buttonRole(a) < box->buttonRole(b);
        });
        for (const QAbstractButton *button : buttons)
            shown.buttons << button->text();
        // Only an autoDefault push button that has focus counts as the Enter button, since Enter
        // in a dialog presses that one.
        if (auto *focused = qobject_cast<QPushButton *>(box->focusWidget()); focused && focused->autoDefault())
            shown.enterButton = focused->text();
        act(box);
        // Releases the button that an access key pressed in `act` before visibility is checked.
        releasePressedButtons(box);
        shown.closedByAct = !box->isVisible();
        // done(-1) ends the modal loop, so MsgBox returns instead of blocking the whole run on a
        // box the action left open.
        if (box->isVisible())
            box->done(-1);
    });
    // Blocks here while the queued callback runs inside the box's loop.
    shown.answer = MsgBox(prompt, style, title);
    return shown;
}

// The key click goes to the box's window handle, so it reaches whichever widget has focus in the
// box.
void press(QMessageBox *box, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(box->windowHandle(), key, modifiers);
}
} // namespace

// Each private slot is one Qt Test function. A slot ending in _data supplies named columns and
// rows, which QFETCH reads in the slot of the same stem, once per row.
class TestValues : public QObject
{
    Q_OBJECT
private slots:
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal") << 12.5 << "12.5";
        QTest::newRow("integer") << 100.0 << "100";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero prints as "0", with no minus sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        // As a double, 0.1 + 0.2 is 0.30000000000000004, yet it prints "0.3": the text keeps at
        // most 15 significant digits, as the last row's 15-digit mantissa shows too.
        QTest::newRow("0.1+0.2") << (0.1 + 0.2) << "0.3";
        QTest::newRow("negative") << -112.5 << "-112.5";
        QTest::newRow("15 digits stay plain") << 123456789012345.0 << "123456789012345";
        // 1e15 needs 16 digits, one past the 15 above, so it switches to exponent form with a sign
        // and at least two exponent digits (1E-05 below).
        QTest::newRow("1E+15") << 1e15 << "1E+15";
        QTest::newRow("small stays plain") << 0.0001 << "0.0001";
        QTest::newRow("tiny") << 1e-5 << "1E-05";
        QTest::newRow("tiny difference") << (0.3 - 0.1 - 0.2) << "-2.77555756156289E-17";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The leading :: reaches the free function, which this slot's own name would otherwise
        // hide.
        QCOMPARE(::numberText(value), text);
    }

    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        // A tie goes to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -3.5 gives
        // -4. 2.6 is not a tie and gives 3.
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-3.5") << -3.5 << -4.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        // 225 / 30 = 7.5, a tie between 7 and 8, so the even 8 wins.
        QTest::newRow("7.5 (225 twips / 30)") << 7.5 << 8.0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void int16OverflowAndTruncatingDivision()
    {
        // The value is rounded before the range check: 32767.4 gives 32767, which fits. 32768 is
        // one past the largest short and throws.
        QCOMPARE(toInt16(32767.4), short(32767));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, toInt16(32768));
        // The quotient is truncated toward zero: -7 / 2 = -3.5 gives -3, not the floored -4.
        QCOMPARE(intDiv(-7, 2), -3);
        QCOMPARE(intDiv(7, -2), -3);
        QCOMPARE(intDiv(7, 2), 3);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, intDiv(1, 0));
    }

    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("digits") << "12" << true;
        // Blanks around a number are allowed, but a blank inside one is not.
        QTest::newRow("blanks around digits") << "  12.5 " << true;
        QTest::newRow("sign") << "-3" << true;
        QTest::newRow("plus sign") << "+3" << true;
        QTest::newRow("plus sign, blanks and fraction") << " +50.25 " << true;
        QTest::newRow("sign alone") << "+" << false;
        QTest::newRow("two signs") << "+-3" << false;
        // The point may lead or trail digits but not stand alone, and one sign at most may precede
        // the digits.
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("trailing point") << "5." << true;
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks alone") << "   " << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits and letters") << "12a" << false;
        QTest::newRow("blank inside") << "1 2" << false;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
    }
    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(isNumeric(text), numeric);
        if (numeric)
            QCOMPARE(textToNumber(text), text.trimmed().toDouble());
        else
            QVERIFY_THROWS_EXCEPTION(RuntimeError, textToNumber(text));
    }

    void valueToNumberTakesNumbersAndRefusesNull()
    {
        QCOMPARE(valueToNumber(QVariant(5)), 5.0);
        QCOMPARE(valueToNumber(QVariant(QStringLiteral(" 2.25"))), 2.25);
        // Both a null variant and a variant holding a null string throw instead of counting as 0.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, valueToNumber(QVariant()));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, valueToNumber(QVariant(QString())));
    }

    // A sum stays the exact decimal sum of its amounts, stored numbers counting
    // as they are spelt; once an amount or the sum outgrows 128 bits it goes on
    // as the double sum instead of wrapping round.
    void decimalSums_data()
    {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QLocale>("locale");
        const QLocale c(QLocale::C), german(QLocale::German, QLocale::Germany);
        // Added as doubles, these give -2.77555756156289E-17 (see the numberText rows). Read as
        // spelt, 0.3 - 0.1 - 0.2 is exactly 0.
        QTest::newRow("stored doubles") << QVariantList{0.3, -0.1, -0.2} << "0" << c;
        // The integer 3, the text -2.9 and the double -0.1 mix in one sum and come to exactly 0.
        QTest::newRow("stored integers with text")
            << QVariantList{qlonglong(3), QStringLiteral("-2.9"), -0.1} << "0" << c;
        // A number stored as a number is read as it is spelt, with a point,
        // whatever the user's decimal separator.
        QTest::newRow("stored doubles, decimal comma") << QVariantList{0.3, -0.1, -0.2} << "0" << german;
        // Text follows the German comma, so "0,3" is 0.3. Stored doubles still read with a point,
        // and the sum 1.25 prints as "1,25".
        QTest::newRow("stored doubles with text, decimal comma")
            << QVariantList{QStringLiteral("0,3"), -0.1, -0.2, 1.25} << "1,25" << german;
        // The 42-digit amount is too big, so the sum goes on as a double. The -1 is lost, and the
        // result prints with 15 significant digits.
        QTest::newRow("an amount past 128 bits")
            << QVariantList{QStringLiteral("123456789012345678901234567890123456789012"), QStringLiteral("-1")}
            << "1.23456789012346E+41" << c;
        // Twenty amounts of 1e37 add up to 2e38, which comes out as 2E+38 rather than a
        // wrapped-round value.
        QTest::newRow("a sum past 128 bits") << QVariantList(20, QStringLiteral("1e37")) << "2E+38" << c;
        // Giving 2e37 the one decimal place of 0.1 would need 2e38 units, so the sum falls back to
        // the double 2e37 + 0.1, which prints 2E+37.
        QTest::newRow("scales brought together past 128 bits")
            << QVariantList{QStringLiteral("2e37"), QStringLiteral("0.1")} << "2E+37" << c;
    }
    void decimalSums()
    {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, sum);
        QFETCH(QLocale, locale);
        const QLocale before;
        // The guard puts back the entry-time default even when a QCOMPARE fails and returns early,
        // so later rows start from the same locale.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QLocale::setDefault(locale);
        // Made after setDefault, so the reader takes this row's decimal separator.
        const NumberReader reader;
        DecimalSum total;
        for (const QVariant &amount : amounts)
            total.add(reader.decimal(amount));
        QCOMPARE(::numberText(total.value()), sum);
    }

    // Numbers are read with the decimal separator of the user's locale; a
    // reader keeps the one of its making through a whole listing.
    void numbersFollowTheLocalesDecimalSeparator()
    {
        const QLocale before;
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::C));
        // Made while the C locale is the default; it keeps reading with a point after the default
        // turns German, as its checks below show.
        const NumberReader pointReader;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(textToNumber(QStringLiteral("1,5")), 1.5);
        QCOMPARE(valueToNumber(QVariant(QStringLiteral("-2,25"))), -2.25);
        // Under German the point is not a decimal separator, so "1.5" is not numeric.
        QVERIFY(!isNumeric(QStringLiteral("1.5")));
        QCOMPARE(NumberReader().text(QStringLiteral("3,5")), 3.5);
        QCOMPARE(pointReader.text(QStringLiteral("3.5")), 3.5);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, pointReader.text(QStringLiteral("3,5")));
        QCOMPARE(::numberText(2.5), QStringLiteral("2,5"));
    }

    // The C library's own numeric locale, which Qt takes from the environment
    // at start, has no say: under a German one, numbers read and print as the
    // user's locale has them, and as the C locale does under an English one.
    void numbersIgnoreTheCLibrarysNumericLocale_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("German") << QLocale::German << "-1,5" << -1.5 << "1234,5";
        QTest::newRow("English") << QLocale::English << "-1.5" << -1.5 << "1234.5";
    }
    void numbersIgnoreTheCLibrarysNumericLocale()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, printed);
        const QLocale before;
        // Passing nullptr only queries the locale. The name is copied because the C library may
        // overwrite the string it returns on a later setlocale call.
        const QByteArray numeric = setlocale(LC_NUMERIC, nullptr);
        const auto restore = qScopeGuard([&] {
            QLocale::setDefault(before);
            setlocale(LC_NUMERIC, numeric.constData());
        });
        // Installed by the project's set-up script.
        QVERIFY(setlocale(LC_NUMERIC, "de_DE.UTF-8"));
        // The C numeric locale is German in both rows, so the English row shows that it has no
        // effect on reading or printing.
        QLocale::setDefault(QLocale(language));
        QCOMPARE(textToNumber(text), value);
        QCOMPARE(valueToNumber(QVariant(text)), value);
        QVERIFY(isNumeric(text));
        QCOMPARE(::numberText(1234.5), printed);
        // The exponent form is the same under either locale.
        QCOMPARE(::numberText(1e-5), QStringLiteral("1E-05"));
    }

    void trimRemovesBlanksOnly()
    {
        QCOMPARE(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        // Only spaces are removed, so tabs stay. A string of spaces alone trims to an empty
        // string.
        QCOMPARE(Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
        QCOMPARE(Trim(QStringLiteral("   ")), QString());
    }

    void propertyBagMatchesKeysWithoutCaseAndStoresOnlyChanges()
    {
        // The bag is seeded with lowercase keys; the reads below use other cases and still match.
        PropertyBag bag{{QStringLiteral("caption"), QStringLiteral("确定")}, {QStringLiteral("state"), 1}};
        QCOMPARE(bag.ReadProperty(QStringLiteral("Caption"), QString()).toString(), QStringLiteral("确定"));
        QCOMPARE(bag.ReadProperty(QStringLiteral("STATE"), 0).toInt(), 1);
        // A key that is not in the bag gives back the default that was passed in.
        QCOMPARE(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool(), true);

        PropertyBag out;
        // A property is stored only when its value differs from the default given with it. Enabled
        // and Font equal their defaults and are skipped; State 1 differs from 0 and is kept.
        out.WriteProperty(QStringLiteral("Enabled"), true, true);
        out.WriteProperty(QStringLiteral("State"), 1, 0);
        out.WriteProperty(QStringLiteral("Font"), QFont(QStringLiteral("宋体")), QFont(QStringLiteral("宋体")));
        QCOMPARE(out.keys(), QStringList{QStringLiteral("State")});
        out.WriteProperty(QStringLiteral("state"), 0, 0); // back to the default: no longer stored
        // The lowercase write matched the stored "State" and removed it, so nothing is left.
        QCOMPARE(out.size(), 0);
    }

    void pictureClipCutsCellsRowByRow()
    {
        // The 6 by 4 sheet holds two rows of three 2 by 2 cells. Cell n starts at ((n % 3) * 2, (n
        // / 3) * 2); for example, cell 4 starts at (2, 2).
        QImage sheet(6, 4, QImage::Format_RGB32);
        QPainter p(&sheet);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        for (int n = 0; n < 6; ++n)
            p.fillRect((n % 3) * 2, (n / 3) * 2, 2, 2, colours[n]);
        p.end();
        // The arguments 2 and 3 split the sheet into 2 by 2 cells numbered along each row, so cell
        // 3 begins the second row.
        const PictureClip clip(QPixmap::fromImage(sheet), 2, 3);
        for (int n = 0; n < 6; ++n) {
            const QImage cell = clip.GraphicCell(n).toImage();
            QCOMPARE(cell.size(), QSize(2, 2));
            // Pixel (1, 1) lies inside each cell, so its colour shows which cell was cut.
            QCOMPARE(QColor(cell.pixel(1, 1)), colours[n]);
        }
        // Only indexes 0 to 5 exist, and one past either end throws.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, clip.GraphicCell(6));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, clip.GraphicCell(-1));
    }

    void msgBoxHandlerSeesCallsWithApplicationTitle()
    {
        setApplicationTitle(QStringLiteral("标题"));
        QList<MsgBoxCall> calls;
        // The handler answers vbNo without showing a box and records each call. The style is split
        // into its buttons part and its icon part.
        setMsgBoxHandler([&](const MsgBoxCall &c) { calls << c; return int(vbNo); });
        QCOMPARE(MsgBox(QStringLiteral("问?"), vbYesNo | vbQuestion, QStringLiteral("提示")), int(vbNo));
        // With no style and no title given, the call has OK only, no icon, and the application
        // title.
        MsgBox(QStringLiteral("plain"));
        // The handler is cleared so that the real-box tests below show real boxes.
        setMsgBoxHandler({});
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].buttons, int(vbYesNo));
        QCOMPARE(calls[0].icon, int(vbQuestion));
        QCOMPARE(calls[0].title, QStringLiteral("提示"));
        QCOMPARE(calls[1].buttons, int(vbOKOnly));
        QCOMPARE(calls[1].icon, 0);
        QCOMPARE(calls[1].title, QStringLiteral("标题"));
    }

    // The real box, with no handler installed: the buttons and icon of each
    // style, the title, and the button that Enter presses.
    void realMessageBoxShowsItsStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("enterButton");
        // The Yes and No captions carry the access keys Y and N.
        const QStringList yesNo{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")};
        const QStringList ok{QStringLiteral("确定")};
        QTest::newRow("question") << int(vbYesNo | vbQuestion) << "澜栖软件提示您" << "澜栖软件提示您"
                                  << QMessageBox::Question << yesNo << "是(&Y)";
        QTest::newRow("exclamation") << int(vbOKOnly | vbExclamation) << "Warning!" << "Warning!"
                                     << QMessageBox::Warning << ok << "确定";
        QTest::newRow("information") << int(vbInformation) << "Warning" << "Warning" << QMessageBox::Information
                                     << ok << "确定";
        // An empty title shows the application title instead.
        QTest::newRow("plain, application title")
            << int(vbOKOnly) << "" << "标题" << QMessageBox::NoIcon << ok << "确定";
        QTest::newRow("Yes and No without icon")
            << int(vbYesNo) << "提示" << "提示" << QMessageBox::NoIcon << yesNo << "是(&Y)";
    }
    void realMessageBoxShowsItsStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, enterButton);
        setApplicationTitle(QStringLiteral("标题"));
        // Escape closes each box, and closedByAct confirms that the key alone did it.
        const ShownBox shown = showRealBox(style, title, [](QMessageBox *box) { press(box, Qt::Key_Escape); });
        QVERIFY(shown.active);
        QCOMPARE(shown.title, shownTitle);
        QCOMPARE(shown.text, QStringLiteral("要继续吗？"));
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons, buttons);
        QCOMPARE(shown.enterButton, enterButton);
        QVERIFY(shown.closedByAct);
    }

    // Keys on the real box answer as its buttons do: Esc and the close box
    // answer No to a question, never Yes.
    void realMessageBoxKeys_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key"); // 0: the close box
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("answer");
        const int question = vbYesNo | vbQuestion;
        const Qt::KeyboardModifiers none;
        QTest::newRow("Esc answers No") << question << int(Qt::Key_Escape) << none << int(vbNo);
        // The close box gives No for a question, like Esc, and never Yes.
        QTest::newRow("close box answers No") << question << 0 << none << int(vbNo);
        QTest::newRow("Enter answers Yes") << question << int(Qt::Key_Return) << none << int(vbYes);
        // Both the access key with Alt and the plain letter are expected to answer.
        QTest::newRow("Alt+Y") << question << int(Qt::Key_Y) << Qt::KeyboardModifiers(Qt::AltModifier) << int(vbYes);
        QTest::newRow("Alt+N") << question << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier) << int(vbNo);
        QTest::newRow("Y") << question << int(Qt::Key_Y) << none << int(vbYes);
        QTest::newRow("N") << question << int(Qt::Key_N) << none << int(vbNo);
        // A box with only OK answers vbOK however it is closed.
        QTest::newRow("OK box, Esc") << int(vbExclamation) << int(Qt::Key_Escape) << none << int(vbOK);
        QTest::newRow("OK box, Enter") << int(vbInformation) << int(Qt::Key_Return) << none << int(vbOK);
        QTest::newRow("OK box, close box") << int(vbOKOnly) << 0 << none << int(vbOK);
    }
    void realMessageBoxKeys()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, answer);
        const ShownBox shown = showRealBox(style, QStringLiteral("提示"), [&](QMessageBox *box) {
            if (key)
                press(box, Qt::Key(key), modifiers);
            else
                box->windowHandle()->close(); // what the window system sends for the close box
        });
        QVERIFY(shown.active);
        QVERIFY(shown.closedByAct);
        QCOMPARE(shown.answer, answer);
    }

    // A box is wide enough for its whole title, however short its prompt: as
    // wide as the title's own measure says, with room beside the title's text
    // for the window icon and the title bar's boxes (16 pixels each at the
    // least), and wider for a longer title.
    void realMessageBoxShowsItsWholeTitle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::newRow("删除成功!") << int(vbOKOnly) << "删除成功!" << "提示";
        QTest::newRow("添加完毕！") << int(vbInformation) << "添加完毕！" << "澜栖软件提示您";
        QTest::newRow("请输入正确的金额!") << int(vbExclamation) << "请输入正确的金额!" << "澜栖软件提示您";
        QTest::newRow("application title") << int(vbOKOnly) << "OK" << "";
        QTest::newRow("question") << int(vbYesNo | vbQuestion) << "?" << "澜栖软件提示您";
        QTest::newRow("a Latin title") << int(vbOKOnly) << "Overflow" << "showlist";
    }
    void realMessageBoxShowsItsWholeTitle()
    {
        QFETCH(int, style);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        // A long application title, shown by the row with an empty title.
        setApplicationTitle(QStringLiteral("澜栖个人理财简装版"));
        const auto close = [](QMessageBox *box) { press(box, Qt::Key_Escape); };
        const ShownBox shown = showRealBox(style, title, close, prompt);
        QVERIFY(shown.active);
        // On failure the message gives the actual width.
        QVERIFY2(shown.width >= msgBoxTitleWidth(shown.title), qPrintable(QString::number(shown.width)));
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        // 4 * 16 leaves room for the window icon and the title bar's boxes, at 16 pixels each at
        // the least.
        QVERIFY(shown.width >= QFontMetrics(titleFont).horizontalAdvance(shown.title) + 4 * 16);
        // The title is measured as title bars mostly show it, in bold.
        QCOMPARE(msgBoxTitleWidth(shown.title) - msgBoxTitleWidth(QString()),
                 QFontMetrics(titleFont).horizontalAdvance(shown.title));
        // Tripling the title must give a strictly wider box, so the width follows the title and is
        // not a fixed minimum.
        const ShownBox longer = showRealBox(style, shown.title.repeated(3), close, prompt);
        QVERIFY2(longer.width > shown.width, qPrintable(QString::number(longer.width)));
    }
};

// Generates main, which creates the application object and runs every slot. The real message boxes
// need it, and the included moc file supplies this class's meta-object code.
QTEST_MAIN(TestValues)
#include "tst_values.moc"
