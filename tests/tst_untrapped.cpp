// Errors that no handler traps: each is shown where our handler is entered, and
// none travels back through Qt's event and signal code.
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmInput.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Stands where Qt hands every event to its receiver: an error that comes back
// out of the delivery is recorded here instead of being reported.
class ProbeApplication : public QApplication
{
public:
    using QApplication::QApplication;

    QStringList crossed;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            crossed << QString::fromUtf8(error.what());
        }
        return false;
    }
};

ProbeApplication *probe() { return static_cast<ProbeApplication *>(qApp); }

// A window whose key-up handler fails.
class FailingKeyUp : public Form
{
public:
    FailingKeyUp()
    {
        box = placeTextBox("Text1", QRect(8, 8, 100, 20));
        connectKeyUp(box, [](int) { throw RuntimeError(RuntimeError::ProviderError, QStringLiteral("key-up failed")); });
    }
    QLineEdit *box;
};
} // namespace

class TestUntrapped : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setApplicationTitle(kApplicationTitle); }
    void init() { probe()->crossed.clear(); }

    // The add-record submit while another program holds the file: the busy
    // timeout passes, the click's handler reports that the file is in use by
    // another copy of the program, and no row is added.
    void lockedFileSubmitIsReportedByTheClickHandler()
    {
        EngineWaits waits;
        TempProgram program;
        gCurrentUser = QStringLiteral("u");
        frmInput dialog;
        dialog.show();
        dialog.txtMoney1->setText(QStringLiteral("12"));
        MsgBoxRecorder boxes;
        {
            LockingProgram other(program.databasePath(), "begin exclusive");
            QVERIFY(other.locked());
            clickButton(dialog.xpcmdbutton1);
        }
        QCOMPARE(waits.waitedMs(), qint64(5000));
        QCOMPARE(probe()->crossed, QStringList());
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("数据文件正被另一个运行中的本程序使用，请稍后再试！"));
        QCOMPARE(boxes.last().title, kApplicationTitle);
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        QCOMPARE(program.column(Sql::allRecords(), QStringLiteral("id")).size(), 0);
    }

    // The category label of the add-record dialog opens the category window,
    // whose loading fails when the categories cannot be read.
    void failingLabelClickIsReportedByTheLabelHandler()
    {
        TempProgram program;
        gCurrentUser = QStringLiteral("u");
        frmInput dialog;
        dialog.show();
        program.exec({QStringLiteral("drop table mytype"), {}});
        MsgBoxRecorder boxes;
        QTest::mouseClick(dialog.lblTypeDo, Qt::LeftButton);
        QCOMPARE(probe()->crossed, QStringList());
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY2(boxes.last().prompt.contains(QStringLiteral("mytype")), qPrintable(boxes.last().prompt));
        QCOMPARE(boxes.last().title, kApplicationTitle);
    }

    void failingKeyUpIsReportedByTheKeyHandler()
    {
        FailingKeyUp window;
        window.show();
        MsgBoxRecorder boxes;
        QTest::keyClick(window.box, Qt::Key_A);
        QCOMPARE(probe()->crossed, QStringList());
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("key-up failed"));
        QCOMPARE(boxes.last().title, kApplicationTitle);
    }
};

int main(int argc, char **argv)
{
    ProbeApplication app(argc, argv);
    installFormsStyle();
    TestUntrapped test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_untrapped.moc"
