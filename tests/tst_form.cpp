// What every window of the program has from its base: where a design label
// shows a text wider than its box, and which key releases are a box's KeyUp.
#include "platform/forms/Form.h"
#include "tests/support/WindowSystemKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {
// A window far wider than any text the tests place in it, with two boxes that
// log their KeyUp events.
class Window : public Form
{
public:
    Window()
    {
        setClientSize(1000, 100);
        first = placeKeyUpBox("first", 8);
        second = placeKeyUpBox("second", 32);
    }
    using Form::placeLabel;

    QLineEdit *first;
    QLineEdit *second;
    QStringList keyUps; // "box key" for every KeyUp raised

private:
    QLineEdit *placeKeyUpBox(const char *name, int y)
    {
        QLineEdit *box = placeTextBox(name, QRect(8, y, 100, 20));
        connectKeyUp(box, [this, box](int key) { keyUps << QStringLiteral("%1 %2").arg(box->objectName()).arg(key); });
        return box;
    }
};
} // namespace

class TestForm : public QObject
{
    Q_OBJECT
private slots:
    // A text wider than its box runs on, one line high, towards the window's
    // edge; a word-wrapping label keeps its box and wraps in it.
    void labelTextWiderThanItsBox_data()
    {
        QTest::addColumn<bool>("wordWrap");
        QTest::newRow("runs on") << false;
        QTest::newRow("word-wrapping") << true;
    }
    void labelTextWiderThanItsBox()
    {
        QFETCH(bool, wordWrap);
        Window window;
        const QRect design(40, 30, 20, 17);
        const QString text = QStringLiteral("甲乙丙丁戊己庚辛");
        const QLabel *label = window.placeLabel("Label1", design, text, wordWrap);
        QVERIFY(label->fontMetrics().horizontalAdvance(text) > design.width());
        QCOMPARE(label->wordWrap(), wordWrap);
        if (wordWrap) {
            QCOMPARE(label->geometry(), design);
            return;
        }
        const QRect shown = label->geometry();
        QCOMPARE(shown.topLeft(), design.topLeft());
        QCOMPARE(shown.height(), design.height());
        QVERIFY(shown.width() >= label->fontMetrics().horizontalAdvance(text));
        QVERIFY(shown.right() < window.width());
    }

    // A release is a box's KeyUp only when the key went down in that box: a
    // Tab moves the focus on its press, and comes up in the next box.
    void keyUpOnlyForAKeyPressedInTheBox()
    {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWindow *handle = window.windowHandle();
        window.first->setFocus();

        QTest::keyClick(handle, Qt::Key_A);
        QTest::keyClick(handle, Qt::Key_Tab);
        QCOMPARE(window.focusWidget(), window.second);
        QTest::keyClick(handle, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(window.focusWidget(), window.first);
        QTest::keyClick(handle, Qt::Key_B);
        QCOMPARE(window.keyUps,
                 (QStringList{QStringLiteral("first %1").arg(Qt::Key_A), QStringLiteral("first %1").arg(Qt::Key_B)}));
    }

    // A key struck twice, as the window system delivers it (a scan code, a
    // key symbol and a later time to each event), raises a KeyUp each time:
    // the second press has the key of the release just before it, but not its
    // time, so it is no repeat.
    void keyStruckTwiceRaisesTwoKeyUps()
    {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.first->setFocus();
        constexpr quint32 scanCode = 38, keySym = 0x61; // the A key, as X11 gives it
        for (int stroke = 0; stroke < 2; ++stroke)
            strikeKey(window.windowHandle(), Qt::Key_A, QStringLiteral("a"), scanCode, keySym);
        QCOMPARE(window.first->text(), QStringLiteral("aa"));
        const QString keyUp = QStringLiteral("first %1").arg(Qt::Key_A);
        QCOMPARE(window.keyUps, (QStringList{keyUp, keyUp}));
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
