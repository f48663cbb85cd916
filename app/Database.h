#pragma once

#include <QString>

// The database file of the program: three tables and the default user.
namespace Database {

inline constexpr char FileName[] = "DATABASE.mdb";

// The connection text for a database file.
QString connectionText(const QString &path);

// Creates the initial database at path: the tables data1, mytype and user1,
// their indexes, and the administrator "administrator" with no password.
// Refuses (RuntimeError) when anything already stands at path.
void createInitial(const QString &path);

} // namespace Database
