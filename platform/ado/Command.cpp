/*
 * Runs CommandText to its end on the active connection, stepping past any rows it yields, then
 * copies the connection's change count into RecordsAffected.
 */
#include "platform/ado/Command.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Statement.h"
#include "platform/forms/RuntimeError.h"

void Command::Execute(long *RecordsAffected)
{
    if (!ActiveConnection || !ActiveConnection->isOpen())
        throw RuntimeError(3709, QStringLiteral("The connection cannot be used to perform this operation."));
    Statement statement(*ActiveConnection, CommandText);
    while (statement.step()) {
    }
    if (RecordsAffected)
        *RecordsAffected = ActiveConnection->changes();
}
