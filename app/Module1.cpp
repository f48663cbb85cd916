#include "app/Module1.h"

#include "app/Database.h"
#include "app/Design.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/Statements.h"
#include "app/StoredText.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgramFolder.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/TextLimits.h"
#include "platform/forms/Values.h"

#include <QApplication>
#include <QDir>

frmMain *gMainForm = nullptr;
QString gCurrentUser;
QString gVersionText;
std::unique_ptr<Connection> gConn;
bool gSplashAutoClose = false;
short gAssistantChoice = 0;

const QString kVersionText = QStringLiteral("澜栖软件系列－－个人理财系统  V1.6.1  Build 2003-12-10 0958");
const QString kApplicationTitle = QStringLiteral("澜栖个人理财简装版");

namespace {
// Only valid Unicode text is ever bound: a text with half a surrogate pair
// would be stored as bytes that are not UTF-8, or match nothing. The boxes
// hold no such text; this refuses it before it reaches a statement.
void requireValidText(const BoundSql &sql)
{
    for (const QVariant &value : sql.values) {
        if (value.typeId() == QMetaType::QString && !TextLimits::isValidText(value.toString()))
            throw RuntimeError(RuntimeError::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    }
}
} // namespace

void OpenQuery(Recordset &rs, const BoundSql &sql)
{
    requireValidText(sql);
    rs.ActiveConnection = gConn.get();
    rs.CursorType = adOpenKeyset;
    rs.LockType = adLockOptimistic;
    rs.Source = sql;
    rs.Open();
}

long CountRows(const BoundSql &sql)
{
    Recordset rs;
    OpenQuery(rs, sql);
    const long count = rs.RecordCount();
    rs.Close();
    return count;
}

long ExecuteCommand(const BoundSql &sql)
{
    requireValidText(sql);
    Command cmd;
    cmd.ActiveConnection = gConn.get();
    cmd.CommandText = sql;
    long changed = 0;
    cmd.Execute(&changed);
    return changed;
}

bool UserExists(const QString &name)
{
    // Two or more rows are that name too: an older file can hold a name twice
    // (in two spellings of letter case), and a third must not join them.
    return CountRows(Sql::userByName(Trim(name))) >= 1;
}

namespace {
void showStartupError(const RuntimeError &error)
{
    MsgBox(QStringLiteral("Err Description :") + error.description(), vbOKOnly, QString::number(error.number()));
}
} // namespace

int Main()
{
    setApplicationTitle(kApplicationTitle);
    QApplication::setWindowIcon(programIcon());
    try {
        gConn = std::make_unique<Connection>();
        gConn->CursorLocation = adUseClient;
        gConn->Open(Database::connectionText(QDir(programFolder()).filePath(QString::fromLatin1(Database::FileName))),
                    QString(), QString(), -1);
        mendStoredText();

        {
            frmLogin login;
            login.setWindowTitle(QStringLiteral("登陆"));
            showModal(&login);
            if (!login.LoginOK || programEnding())
                return 0;
        }

        gSplashAutoClose = true;
        {
            frmSplash splash;
            showModal(&splash);
        }
        if (programEnding())
            return 0;

        gVersionText = kVersionText;
        frmMain main;
        gMainForm = &main;
        showModal(&main);
        gMainForm = nullptr;
    } catch (const RuntimeError &error) {
        gMainForm = nullptr;
        showStartupError(error);
        return 1;
    }
    return 0;
}
