#include "platform/ado/Command.h"

#include "platform/ado/Connection.h"
#include "platform/forms/RuntimeError.h"

#include <QSqlError>
#include <QSqlQuery>

void Command::Execute()
{
    if (!ActiveConnection || !ActiveConnection->isOpen())
        throw RuntimeError(3709, QStringLiteral("The connection cannot be used to perform this operation."));
    QSqlQuery query(ActiveConnection->database());
    if (!query.prepare(CommandText.text))
        throwDatabaseError(query.lastError());
    bindValues(query, CommandText.values);
    if (!query.exec())
        throwDatabaseError(query.lastError());
}
