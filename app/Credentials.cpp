/*
 * Checks a chosen user name and a typed password against user1, and gives the sign-in windows
 * small helpers around that check. checkCredentials reads the one matching row's pwd, name, rowid
 * and stored fields and closes the recordset before it compares the password through Passwords;
 * only a passing check rehashes a plain stored value. walkUserNames passes the names of any user1
 * query to a callback.
 */
#include "app/Credentials.h"

#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Values.h"

#include <QLineEdit>

namespace {
// A password still stored as plain text (a file from before hashing) becomes
// its hash once it has been typed right. The sign-in does not depend on it: a
// failing update leaves the plain value, which still signs in.
void hashPlainPassword(const QString &name, const QVariant &stored, const QString &typed)
{
    // Nothing is done for a null or already hashed value, or for an empty typed password, whose
    // stored form is the empty text anyway.
    if (stored.isNull() || Passwords::isHash(stored.toString()) || Trim(typed).isEmpty())
        return;
    ignoreErrors([&] {
        ExecuteCommand(Sql::replacePlainPassword(Passwords::hashForStorage(typed), name, stored.toString()));
    });
}
} // namespace

CredentialCheck checkCredentials(const QString &chosenName, const QString &typedPassword, bool administratorOnly)
{
    Recordset rs;
    OpenQuery(rs, Sql::userNamed(Trim(chosenName)));
    // Zero rows and more than one row both count as an unknown user, as does a row without type
    // "1" when administratorOnly is set.
    const bool matched = rs.RecordCount() == 1
                         && (!administratorOnly || rs.Fields(QStringLiteral("type")).toString() == QLatin1String("1"));
    if (!matched) {
        rs.Close();
        return {CredentialCheck::UnknownUser, QString(), {}};
    }
    const QVariant stored = rs.Fields(QStringLiteral("pwd"));
    const QString name = rs.Fields(QStringLiteral("name")).toString();
    const UserRow row{rs.Fields(QStringLiteral("rowid")), rs.Fields(QStringLiteral("stored"))};
    rs.Close();
    if (!Passwords::matches(stored, typedPassword))
        return {CredentialCheck::WrongPassword, name, row};
    hashPlainPassword(name, stored, typedPassword);
    return {CredentialCheck::Passed, name, row};
}

bool isSameUserName(const QString &a, const QString &b) { return equalIgnoringAsciiCase(Trim(a), Trim(b)); }

void selectForRetyping(QLineEdit *passwordBox)
{
    passwordBox->setFocus();
    passwordBox->setSelection(0, int(passwordBox->text().size()));
}

long walkUserNames(const BoundSql &query, const std::function<void(const QString &)> &add)
{
    Recordset rs;
    OpenQuery(rs, query);
    const long count = rs.RecordCount();
    if (count > 0) {
        const int name = rs.fieldIndex(QStringLiteral("name"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            add(rs.value(name).toString());
    }
    rs.Close();
    return count;
}
