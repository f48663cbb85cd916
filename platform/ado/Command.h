#pragma once

#include "platform/ado/BoundSql.h"

class Connection;

// One statement that changes the database (insert, update, delete). It takes
// effect at once; the number of rows it touched is not reported.
class Command
{
public:
    Connection *ActiveConnection = nullptr;
    BoundSql CommandText;

    void Execute();
};
