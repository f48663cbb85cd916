// The shared lookups and the start-up error report.
#include "app/Module1.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Modal.h"
#include "platform/forms/ProgramFolder.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QTest>

class TestModule1 : public QObject
{
    Q_OBJECT
private slots:
    // One row of the name or more: an older file can hold a name twice, and a
    // third row of it must not be added.
    void userExistsTrimsAndWantsOneRowOrMore()
    {
        TempProgram program;
        QVERIFY(UserExists(QStringLiteral("administrator")));
        QVERIFY(UserExists(QStringLiteral("  administrator ")));
        QVERIFY(!UserExists(QStringLiteral("nobody")));
        QVERIFY(!UserExists(QString()));
        program.addUser(QStringLiteral("twin"), QString());
        program.addUser(QStringLiteral("twin"), QString());
        QVERIFY(UserExists(QStringLiteral("twin")));
        program.addUser(QStringLiteral("it's"), QString());
        QVERIFY(UserExists(QStringLiteral("it's")));
    }

    void startupReportsAMissingDatabase()
    {
        TempProgram program(false);
        QFile::remove(program.databasePath());
        MsgBoxRecorder boxes;
        QCOMPARE(Main(), 1);
        QCOMPARE(boxes.calls().size(), 1);
        const MsgBoxCall call = boxes.last();
        QVERIFY(call.prompt.startsWith(QStringLiteral("Err Description :")));
        QVERIFY(call.prompt.size() > QStringLiteral("Err Description :").size());
        QVERIFY(call.prompt.at(17) != QChar(' '));
        QCOMPARE(call.buttons, int(vbOKOnly));
        QCOMPARE(call.icon, 0);
        bool numeric = false;
        QVERIFY(call.title.toLong(&numeric) < 0);
        QVERIFY(numeric);
        QVERIFY(!QFile::exists(program.databasePath()));
    }

    void startupReportsAnErrorWhileTheSignInDialogLoads()
    {
        TempProgram program;
        program.exec({QStringLiteral("drop table user1"), {}});
        gConn.reset();
        MsgBoxRecorder boxes;
        QCOMPARE(Main(), 1);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.last().prompt.startsWith(QStringLiteral("Err Description :")));
        QVERIFY(boxes.last().prompt.contains(QStringLiteral("user1"), Qt::CaseInsensitive));
    }

    void startupReportsAFileThatIsNoDatabase()
    {
        TempProgram program(false);
        QFile f(program.databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Standard Jet DB\0\0\0 not really", 30);
        f.write(QByteArray(2048, '\x01'));
        f.close();
        MsgBoxRecorder boxes;
        QCOMPARE(Main(), 1);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.last().prompt.startsWith(QStringLiteral("Err Description :")));
        QCOMPARE(boxes.last().prompt, QStringLiteral("Err Description :Unrecognized database format '%1': "
                                                     "file is not a database").arg(program.databasePath()));
    }

    // Another program holds the file locked for writing: the open waits out
    // the whole busy timeout of five seconds, by the engine's own count of its
    // waits, then the report says that the file is in use by another copy.
    void startupReportsALockedDatabaseAsLocked()
    {
        TempProgram program(false);
        LockingProgram other(program.databasePath(), "begin exclusive");
        QVERIFY(other.locked());
        EngineWaits waits;

        MsgBoxRecorder boxes;
        QCOMPARE(Main(), 1);
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("Err Description :数据文件正被另一个运行中的本程序使用，请稍后再试！"));
        QCOMPARE(boxes.last().title, QString::number(RuntimeError::ProviderError));
        QCOMPARE(waits.waitedMs(), qint64(5000));
    }
};

QTEST_MAIN(TestModule1)
#include "tst_module1.moc"
