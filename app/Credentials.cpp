#include "app/Credentials.h"

#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Values.h"

#include <QLineEdit>

CredentialCheck checkCredentials(const QString &chosenName, const QString &typedPassword, bool administratorOnly)
{
    Recordset rs;
    OpenQuery(rs, Sql::userLike(Trim(chosenName)));
    const bool matched = rs.RecordCount() == 1
                         && (!administratorOnly || rs.Fields(QStringLiteral("type")).toString() == QLatin1String("1"));
    if (!matched) {
        rs.Close();
        return {CredentialCheck::UnknownUser, QString()};
    }
    const QVariant stored = rs.Fields(QStringLiteral("pwd"));
    const QString name = rs.Fields(QStringLiteral("name")).toString();
    rs.Close();
    if (!Passwords::matches(stored, typedPassword))
        return {CredentialCheck::WrongPassword, name};
    return {CredentialCheck::Passed, name};
}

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
