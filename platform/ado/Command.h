#pragma once

#include "platform/ado/BoundSql.h"

class Connection;

// One statement that changes the database (insert, update, delete). It takes
// effect at once; RecordsAffected, where given, receives the number of rows it
// changed.
class Command
{
public:
    Connection *ActiveConnection = nullptr;
    BoundSql CommandText;

    void Execute(long *RecordsAffected = nullptr);
};
