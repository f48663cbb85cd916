// bench_showlist: times the main window's listing against bare walks of the
// same query over the same rows, for 1 000, 10 000 and 100 000 records of one
// user in one month plus 20 own categories: a walk through Qt SQL and a walk
// through SQLite's C interface (prepare, step, column text of every column).
// Then times the history's lists over 100 000 and 250 000 records: all records,
// the income and the expense list and one category, each against all records.
// Prints each figure, both ratios, the peak memory, and last the ratio of
// ShowList to the C-interface walk for 100 000 records as "ratio: X".
#include "app/Categories.h"
#include "app/Database.h"
#include "app/RecordFilter.h"
#include "app/Module1.h"
#include "app/frmMain.h"
#include "app/Statements.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MsgBox.h"
#include "bench/support/FreshDatabase.h"
#include "bench/support/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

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

// A new database in dir with the records, opened again on a fresh connection,
// whose first listing finds the engine's cache empty.
void openFilled(const QTemporaryDir &dir, int records)
{
    const QString path = openFreshDatabase(dir);
    fill(records);
    gConn = std::make_unique<Connection>();
    gConn->Open(Database::connectionText(path));
}

// Open the query through SQLite's C interface, read every column of every row
// as text, sum the amounts.
double cWalk(const BoundSql &sql)
{
    sqlite3 *db = gConn->handle();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.text.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    std::vector<QByteArray> values;
    for (const QVariant &v : sql.values)
        values.push_back(v.toString().toUtf8());
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_STATIC);
    double sum = 0;
    long chars = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 7; ++c) {
            if (sqlite3_column_text(stmt, c))
                chars += sqlite3_column_bytes(stmt, c);
        }
        if (const unsigned char *money = sqlite3_column_text(stmt, 4))
            sum += std::atof(reinterpret_cast<const char *>(money));
    }
    sqlite3_finalize(stmt);
    return sum + double(chars);
}

// Open the query through Qt SQL, read every column of every row, sum the amounts.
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

// The history's lists over every date, each timed against the list of all
// records: a kind list reads the same rows and keeps those the list counts in
// its kind.
void historyLists(int records)
{
    QTemporaryDir dir;
    openFilled(dir, records);
    {
        frmMain form;
        const QString from = QStringLiteral("2003-01-01");
        const QString to = QStringLiteral("2026-12-31");
        const BoundSql all = Sql::historyAll(from, to, kUser);
        const struct {
            const char *name;
            BoundSql sql;
            RecordFilter filter;
        } lists[] = {
            {"所有项目", all, {}},
            {"所有收入", all, RecordFilter::ofKind(Categories::Income)},
            {"所有支出", all, RecordFilter::ofKind(Categories::Expense)},
            {"用餐支出", Sql::historyCategory(from, to, QStringLiteral("用餐支出"), kUser),
             RecordFilter::ofCategory(QStringLiteral("用餐支出"), Categories::Expense)},
        };
        double allTime = 0;
        for (const auto &list : lists) {
            const double time = bestOf(3, [&] { form.ShowList(list.sql, 0, list.filter); });
            if (allTime == 0)
                allTime = time;
            std::printf("%6d records: history %s %8.1f ms, %6d rows, ratio to 所有项目 %.2f\n", records, list.name,
                        time, form.ListView1->count(), time / allTime);
            std::fflush(stdout);
        }
    }
    gConn.reset();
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
    double lastQtRatio = 0;
    for (const int records : {1000, 10000, 100000}) {
        // The main window as sign-in opens it: loaded on a fresh connection
        // (its first listing finds the engine's cache empty), shown and painted.
        QTemporaryDir dir;
        openFilled(dir, records);
        QElapsedTimer loadTimer;
        loadTimer.start();
        frmMain form;
        const double loaded = double(loadTimer.nsecsElapsed()) / 1e6;
        form.show();
        QCoreApplication::processEvents();
        form.grab(); // paints the window with the list's first rows
        const double shown = double(loadTimer.nsecsElapsed()) / 1e6;
        std::printf("%6d records: main window loaded in %.1f ms, shown and painted in %.1f ms\n", records, loaded,
                    shown);
        const BoundSql sql = frmMain::monthQuery();
        const int runs = records >= 100000 ? 3 : 5;
        double sink = 0;
        const double walk = bestOf(runs, [&] { sink += bareWalk(sql); });
        const double cwalk = bestOf(runs, [&] { sink += cWalk(sql); });
        const double list = bestOf(runs, [&] { form.ShowList(sql, 0); });
        lastQtRatio = list / walk;
        lastRatio = list / cwalk;
        std::printf("%6d records: ShowList %8.1f ms, Qt SQL walk %8.1f ms, C walk %8.1f ms, "
                    "ratio to Qt walk %.2f, ratio to C walk %.2f, rows %d%s\n",
                    records, list, walk, cwalk, lastQtRatio, lastRatio, form.ListView1->count(), sink < 0 ? "" : "");
        std::fflush(stdout);
        gConn.reset();
    }
    for (const int records : {100000, 250000})
        historyLists(records);
    std::printf("peak memory: %.1f MB\n", double(peakKiB()) / 1024.0);
    std::printf("ratio to Qt walk: %.2f\n", lastQtRatio);
    std::printf("ratio: %.2f\n", lastRatio);
    return 0;
}
