// The tool that creates the initial database, run as the run script runs it.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The usage text, newline included, that the tool must print: on standard output when asked for
// help, on standard error when it refuses the arguments.
const QString kUsage = QStringLiteral("usage: makedb PATH\n");

// The outcome of one run. exitCode stays -1 and both texts stay empty when the process crashed or
// did not finish within the wait, so such a run fails every comparison of exit code and output.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built tool in folder with the arguments given.
Run makedb(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // The path of the built tool is fixed at compile time from LQ_BINARY_DIR, so the test runs the
    // copy in the build tree. initTestCase checks that it exists before any test runs it.
    process.start(QStringLiteral(LQ_BINARY_DIR "/tools/makedb/makedb"), arguments);
    Run run;
    // A run that needs more than 60 seconds, or that ends by a crash, returns the default Run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are listed too, and only . and .. are left out, so any file the tool leaves
    // behind, even one whose name starts with a dot, shows up in the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class TestMakedb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Stops the whole suite with one clear message when the tool is missing, rather than
        // failing every test with exit code -1.
        QVERIFY2(QFileInfo::exists(QStringLiteral(LQ_BINARY_DIR "/tools/makedb/makedb")), "build the makedb tool first");
    }

    // Asked for help it prints the usage; any other option is refused with the
    // usage. Either way no file is made.
    void optionsCreateNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << kUsage << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << kUsage << QString();
        QTest::newRow("--force") << QStringList{QStringLiteral("--force")} << 2 << QString() << kUsage;
        QTest::newRow("-") << QStringList{QStringLiteral("-")} << 2 << QString() << kUsage;
        QTest::newRow("no path") << QStringList{} << 2 << QString() << kUsage;
        // Help, long or short, exits 0 with the usage on standard output. An unknown option, a
        // lone dash, no path and two paths all exit 2 with the usage on standard error.
        QTest::newRow("two paths") << QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.mdb")} << 2 << QString()
                                   << kUsage;
    }

    void optionsCreateNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir folder;
        const Run run = makedb(folder.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        // The working folder is a fresh temporary one, so an empty listing shows that none of
        // these runs created anything, not even a file at a relative path.
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A path is created, once: a second run leaves the file as it is.
    void aPathIsCreatedOnce()
    {
        QTemporaryDir folder;
        // The path is relative, so it resolves against the working directory that makedb() sets,
        // which is the temporary folder.
        const Run first = makedb(folder.path(), {QStringLiteral("DATABASE.mdb")});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("DATABASE.mdb")});
        // Takes the bytes of the first run's file. A failed open gives an empty array, which the
        // check below rejects.
        const QByteArray made = [&] {
            QFile file(folder.filePath(QStringLiteral("DATABASE.mdb")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!made.isEmpty());
        const Run second = makedb(folder.path(), {QStringLiteral("DATABASE.mdb")});
        QCOMPARE(second.exitCode, 0);
        QFile file(folder.filePath(QStringLiteral("DATABASE.mdb")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The second run exits 0 and leaves the contents byte for byte as the first run made them.
        QCOMPARE(file.readAll(), made);
    }
};

QTEST_GUILESS_MAIN(TestMakedb)

#include "tst_makedb.moc"
