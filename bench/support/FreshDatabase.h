#pragma once

#include "app/Database.h"
#include "app/Module1.h"
#include "platform/ado/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// A new initial database in dir, opened as the program's connection, as the
// program finds it before anyone has added a record; returns its path.
inline QString openFreshDatabase(const QTemporaryDir &dir)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("DATABASE.mdb"));
    Database::createInitial(path);
    gConn = std::make_unique<Connection>();
    gConn->Open(Database::connectionText(path));
    return path;
}
