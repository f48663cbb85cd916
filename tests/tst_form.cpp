// What every window of the program has from its base: which key releases are a
// box's KeyUp.
#include "platform/forms/Form.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {
// A window with two boxes that log their KeyUp events.
class Window : public Form
{
public:
    Window()
    {
        setClientSize(1000, 100);
        first = placeKeyUpBox("first", 8);
        second = placeKeyUpBox("second", 32);
    }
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
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
