// bench_showlist: times the main window's listing against the bare walk of the
// same query over the same rows, for 1 000, 10 000 and 100 000 records of one
// user in one month plus 20 own categories. Prints each figure, the peak memory,
// and last the ratio for 100 000 records as "ratio: X".
#include "app/Database.h"
#include "app/Module1.h"
#include "app/frmMain.h"
#include "app/Statements.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
const QString kUser = QStringLiteral("bench");
const char *const kTypes[] = {"工资收入", "用餐支出", "交通支出", "其他支出", "own3", "own12", "旅游"};

void fill(int records)
{
    QSqlDatabase &db = gConn->database();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"));
    for (int i = 0; i < 20; ++i) {
        q.addBindValue(QStringLiteral("own%1").arg(i));
        q.addBindValue(i % 2 ? 2 : 1);
        q.addBindValue(kUser);
        q.exec();
    }
    q.prepare(QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) values (?,?,?,?,?,?)"));
    for (int i = 0; i < records; ++i) {
        q.addBindValue(QStringLiteral("2003-12-%1").arg(1 + i % 28, 2, 10, QChar('0')));
        q.addBindValue(QString::fromUtf8(kTypes[i % 7]));
        q.addBindValue(1);
        q.addBindValue(QString::number((i % 1000) / 4.0));
        q.addBindValue(i % 3 ? QStringLiteral("午饭和晚饭") : QString(""));
        q.addBindValue(kUser);
        q.exec();
    }
    db.commit();
}

// Open the query, read every column of every row, sum the amounts.
double bareWalk(const BoundSql &sql)
{
    QSqlQuery q(gConn->database());
    q.setForwardOnly(true);
    q.prepare(sql.text);
    for (const QVariant &v : sql.values)
        q.addBindValue(v);
    q.exec();
    double sum = 0;
    qsizetype chars = 0;
    while (q.next()) {
        for (int c = 0; c < 7; ++c)
            chars += q.value(c).toString().size();
        sum += q.value(4).toDouble();
    }
    return sum + double(chars);
}

template <typename F>
double bestOf(int runs, F work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    setMsgBoxHandler([](const MsgBoxCall &call) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(call.prompt));
        return int(vbOK);
    });
    Clock::setTodayOverride(QDate(2003, 12, 10));
    gCurrentUser = kUser;

    double lastRatio = 0;
    for (const int records : {1000, 10000, 100000}) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("DATABASE.mdb"));
        Database::createInitial(path);
        gConn = std::make_unique<Connection>();
        gConn->Open(Database::connectionText(path));
        fill(records);

        frmMain form;
        const BoundSql sql = frmMain::monthQuery();
        const int runs = records >= 100000 ? 3 : 5;
        double sink = 0;
        const double walk = bestOf(runs, [&] { sink += bareWalk(sql); });
        const double list = bestOf(runs, [&] { form.ShowList(sql, 0); });
        lastRatio = list / walk;
        std::printf("%6d records: ShowList %8.1f ms, bare walk %8.1f ms, ratio %.2f, rows %d%s\n", records, list,
                    walk, lastRatio, form.ListView1->count(), sink < 0 ? "" : "");
        gConn.reset();
    }
    std::printf("peak memory: %.1f MB\n", double(peakKiB()) / 1024.0);
    std::printf("ratio: %.2f\n", lastRatio);
    return 0;
}
