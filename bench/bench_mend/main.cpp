// bench_mend: times the start-up of a file that an older build wrote with
// each half of a surrogate pair encoded on its own, from the start of Main to
// the moment the sign-in window shows, where the start-up mend has run. The
// file holds ten users named "用户N" and an emoji, their names written as
// halves, and as many records of theirs as asked (default 250 000), whose
// name cells (the indexed column) are written the same way.
// Usage: bench_mend [RECORDS]. Prints the time, how many records the mend
// left broken, and the time of the next start, when nothing is left to mend.
#include "app/Module1.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Modal.h"
#include "platform/forms/ProgramFolder.h"
#include "bench/support/FreshDatabase.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
// "用户N" followed by U+1F600 + N, its pair written as two three-byte halves.
QByteArray userWithHalves(int n)
{
    const char32_t emoji = 0x1F600 + char32_t(n);
    const char16_t units[2] = {QChar::highSurrogate(emoji), QChar::lowSurrogate(emoji)};
    QByteArray bytes = QStringLiteral("用户%1").arg(n).toUtf8();
    for (const char16_t unit : units) {
        bytes += char(0xE0 | (unit >> 12));
        bytes += char(0x80 | ((unit >> 6) & 0x3F));
        bytes += char(0x80 | (unit & 0x3F));
    }
    return bytes;
}

void fill(int records)
{
    QSqlDatabase &db = gConn->database();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into user1(name,pwd) values (cast(? as text),'')"));
    for (int user = 0; user < 10; ++user) {
        q.addBindValue(userWithHalves(user));
        q.exec();
    }
    q.prepare(QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) "
                             "values (?,'用餐支出',2,?,'午饭和晚饭',cast(? as text))"));
    for (int i = 0; i < records; ++i) {
        const QChar zero('0');
        q.addBindValue(QStringLiteral("2003-%1-%2").arg(1 + i % 12, 2, 10, zero).arg(1 + i % 28, 2, 10, zero));
        q.addBindValue(QString::number((i % 1000) / 4.0));
        q.addBindValue(userWithHalves(i % 10));
        q.exec();
    }
    db.commit();
}

// Runs the program's start-up until the sign-in window shows, and cancels
// there; returns the milliseconds it took.
double toSignInWindow()
{
    QElapsedTimer timer;
    double elapsed = -1;
    pushModalScript([&](QDialog *signIn) {
        elapsed = double(timer.nsecsElapsed()) / 1e6;
        signIn->reject();
    });
    timer.start();
    Main();
    return elapsed;
}

int brokenNames()
{
    QSqlQuery q(gConn->database());
    q.exec(QStringLiteral("select count(*) from data1 where hex(name) glob '*ED[AB]?[89AB]*'"));
    return q.next() ? q.value(0).toInt() : -1;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 250000;
    Clock::setTodayOverride(QDate(2003, 12, 10));

    QTemporaryDir dir;
    openFreshDatabase(dir);
    fill(records);
    gConn.reset();

    setProgramFolderOverride(dir.path());
    setModalScripting(true);
    const double first = toSignInWindow();
    const int left = brokenNames();
    gConn.reset();
    const double second = toSignInWindow();
    gConn.reset();
    std::printf("%d records whose names are halves: start-up to the sign-in window %.0f ms; left broken: %d\n",
                records, first, left);
    std::printf("the next start, nothing left to mend: %.0f ms\n", second);
    return 0;
}
