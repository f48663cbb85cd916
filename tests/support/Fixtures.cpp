#include "tests/support/Fixtures.h"

#include "app/Database.h"
#include "app/Module1.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "platform/forms/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>
#include <QTest>
#include <sqlite3.h>
#include <utility>

MsgBoxRecorder::MsgBoxRecorder()
{
    setMsgBoxHandler([this](const MsgBoxCall &call) {
        m_calls.append(call);
        if (m_whileOpen)
            std::exchange(m_whileOpen, {})();
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return call.buttons == vbYesNo ? int(vbYes) : int(vbOK);
    });
}

MsgBoxRecorder::~MsgBoxRecorder() { setMsgBoxHandler({}); }

QStringList MsgBoxRecorder::prompts() const
{
    QStringList out;
    for (const MsgBoxCall &call : m_calls)
        out << call.prompt;
    return out;
}

TempProgram::TempProgram(bool openConnection)
{
    setApplicationTitle(kApplicationTitle);
    setProgramFolderOverride(m_dir.path());
    Clock::setTodayOverride(QDate(2003, 12, 10));
    setModalScripting(true);
    clearModalScripts();
    // A dialog that no script expects, or one a script leaves open, is a fault
    // of the flow under test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^showModal: ")));
    // Ending the program closes the windows; the test process goes on.
    resetProgramEnding();
    setEndProgramHandler([] { QApplication::closeAllWindows(); });
    Database::createInitial(databasePath());
    if (openConnection) {
        gConn = std::make_unique<Connection>();
        gConn->CursorLocation = adUseClient;
        gConn->Open(Database::connectionText(databasePath()));
    }
}

TempProgram::~TempProgram()
{
    gConn.reset();
    gCurrentUser.clear();
    setProgramFolderOverride(QString());
    Clock::setTodayOverride(std::nullopt);
    clearModalScripts();
    setEndProgramHandler({});
    resetProgramEnding();
}

QString TempProgram::databasePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("DATABASE.mdb")); }

namespace {
void execOn(Connection *connection, const BoundSql &sql)
{
    Command cmd;
    cmd.ActiveConnection = connection;
    cmd.CommandText = sql;
    cmd.Execute();
}
} // namespace

void TempProgram::exec(const BoundSql &sql) const { execOn(gConn.get(), sql); }

qint64 TempProgram::addRecord(const QString &date, const QString &type, const QString &money, const QString &memo,
                              const QString &user, int typeflag) const
{
    exec({QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) values (?,?,?,?,?,?)"),
          {date, type, typeflag, money, memo, user}});
    const QVariantList ids = column({QStringLiteral("select max(id) as id from data1"), {}}, QStringLiteral("id"));
    return ids.value(0).toLongLong();
}

void TempProgram::addOwnCategory(const QString &type, int flag, const QString &user) const
{
    exec({QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"), {type, flag, user}});
}

void TempProgram::addUser(const QString &name, const QVariant &pwd, const QVariant &type) const
{
    exec({QStringLiteral("insert into user1(name,pwd,type) values (?,?,?)"), {name, pwd, type}});
}

QVariantList TempProgram::column(const BoundSql &sql, const QString &name) const
{
    Recordset rs;
    rs.ActiveConnection = gConn.get();
    rs.Source = sql;
    rs.Open();
    QVariantList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Fields(name);
    rs.Close();
    return out;
}

OtherCopy::OtherCopy(const TempProgram &program) : m_connection(std::make_unique<Connection>())
{
    m_connection->CursorLocation = adUseClient;
    m_connection->Open(Database::connectionText(program.databasePath()));
}

OtherCopy::~OtherCopy() = default;

void OtherCopy::exec(const BoundSql &sql) const { execOn(m_connection.get(), sql); }

QStringList TempProgram::userNames() const
{
    QStringList names;
    for (const QVariant &name : column({QStringLiteral("select name from user1 order by rowid"), {}}, QStringLiteral("name")))
        names << name.toString();
    return names;
}

QList<QStringList> listRows(const ListView &list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list.count(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.subItem(r, c);
        rows << cells;
    }
    return rows;
}

QString totalsCell(const ListView &list, const QString &label)
{
    for (const QStringList &row : listRows(list)) {
        for (const QString &cell : row) {
            if (cell.startsWith(label))
                return cell;
        }
    }
    return {};
}

void clickButton(QWidget *button)
{
    const QPoint middle = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle);
}

QStringList listItems(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

bool noTransactionLeftOpen() { return sqlite3_get_autocommit(gConn->handle()) != 0; }

void checkNoTransactionWhileNextOpen(MsgBoxRecorder &boxes, bool &checked)
{
    boxes.whileNextOpen([&checked] { checked = noTransactionLeftOpen(); });
}
