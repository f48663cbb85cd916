// bench_addrecord: times the add-record dialog's "提交" handler (amount check,
// category kind lookup, append of one row) with 0, 10 000, 100 000 and 250 000
// records of ten users already in the file. The question that follows the
// append is answered at once. Prints the time of one submit for each size and
// last the ratio of the 250 000-record time to the empty-file time as
// "ratio: X".
#include "app/Module1.h"
#include "app/frmInput.h"
#include "platform/ado/BoundSql.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/MsgBox.h"
#include "bench/support/FreshDatabase.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char *const kTypes[] = {"工资收入", "用餐支出", "交通支出", "其他支出", "购物支出", "兼职收入", "旅游"};

void execute(const BoundSql &sql)
{
    Command cmd;
    cmd.ActiveConnection = gConn.get();
    cmd.CommandText = sql;
    cmd.Execute();
}

// Ten users and their records, a hundred a month each, spread over the years.
void fill(int records)
{
    execute({QStringLiteral("begin"), {}});
    for (int user = 0; user < 10; ++user)
        execute({QStringLiteral("insert into user1(name,pwd) values (?,'')"), {QStringLiteral("user%1").arg(user)}});
    const QString insert = QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) values (?,?,?,?,?,?)");
    for (int i = 0; i < records; ++i) {
        const int user = i % 10;
        const int month = (i / 1000) % 12 + 1;
        const int year = 2003 + (i / 12000) % 20;
        execute({insert,
                 {QStringLiteral("%1-%2-%3").arg(year).arg(month, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')),
                  QString::fromUtf8(kTypes[i % 7]), 1 + i % 2, QString::number((i % 1000) / 4.0),
                  i % 3 ? QStringLiteral("午饭和晚饭") : QString(""), QStringLiteral("user%1").arg(user)}});
    }
    execute({QStringLiteral("commit"), {}});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    setMsgBoxHandler([](const MsgBoxCall &) { return int(vbYes); }); // "是否添加下一条？" Yes: the dialog stays
    Clock::setTodayOverride(QDate(2003, 12, 10));
    gCurrentUser = QStringLiteral("user3");

    const int submits = 60;
    double empty = 0;
    double last = 0;
    for (const int records : {0, 10000, 100000, 250000}) {
        QTemporaryDir dir;
        openFreshDatabase(dir);
        fill(records);

        frmInput dialog;
        std::vector<double> times;
        for (int i = 0; i < submits + 3; ++i) {
            dialog.txtMoney1->setText(QStringLiteral("12.5"));
            QElapsedTimer t;
            t.start();
            dialog.xpcmdbutton1_Click();
            if (i >= 3) // the first few warm the file cache
                times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        last = median(times);
        if (records == 0)
            empty = last;
        std::printf("%6d records: one submit %7.2f ms (median of %d), fastest %7.2f ms\n", records, last, submits,
                    *std::min_element(times.begin(), times.end()));
        std::fflush(stdout);
        gConn.reset();
    }
    std::printf("ratio: %.2f\n", last / empty);
    return 0;
}
