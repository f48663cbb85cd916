#pragma once

#include "platform/ado/BoundSql.h"

#include <QDate>

// Every statement the program issues, each a fixed text with a ? for every
// value. The texts keep their blanks where they are compared or shown; the
// values are bound in order, so no quote, % or _ inside a value changes what a
// statement does. A name is compared as a whole, never as a pattern: "li_ming"
// finds "li_ming" only, not "li-ming" beside it.
//
// Every comparison of text ignores the case of ASCII letters ("collate
// nocase"), so that a name is one name however it is written: "ADMINISTRATOR"
// is the existing "administrator", not a second user beside it. The indexes of
// the initial database are made with the same collation, so these comparisons
// use them.
namespace Sql {

// The month query: the user's records from day 01 to day 31 of today's month.
BoundSql monthRecords(const QDate &today, const QString &user);
// The user's own categories.
BoundSql ownCategories(const QString &user);
BoundSql deleteRecord(qint64 id);
BoundSql userByName(const QString &trimmedName);
BoundSql allUsersForSignIn();
// The user of exactly that name, for the sign-in and the administrator check,
// with the row's rowid and its name's stored bytes ("stored").
BoundSql userNamed(const QString &trimmedName);
BoundSql allRecords();

// The history queries, from and to dates as "yyyy-mm-dd", both inclusive: the
// user's records of the dates, and those among them of one category name. The
// kind lists read every record of the dates, since the record list decides
// which kind a record counts in.
BoundSql historyAll(const QString &from, const QString &to, const QString &user);
BoundSql historyCategory(const QString &from, const QString &to, const QString &type, const QString &user);

BoundSql insertUser(const QString &name, const QString &passwordHash);
// Whatever of a user's own is still in the file under a name: records and own
// categories, which deleting a user leaves behind. Empty when nothing is left.
BoundSql leftUnderName(const QString &name);
BoundSql allUsers();
// Every user row with its rowid and its name's stored bytes ("stored"), so that
// a row picked from a list is the row deleted.
BoundSql allUserRows();
// Deletes the one row picked: its rowid, and its name still the bytes read with
// it (a row deleted and its rowid given to a new user meanwhile stays).
BoundSql deleteUserRow(const QVariant &rowid, const QVariant &storedName);
BoundSql administrators();
// The one row given by its rowid and its name's stored bytes, while it is
// still an administrator.
BoundSql administratorRow(const QVariant &rowid, const QVariant &storedName);
// The administrators of one name, and those of every other name (a row without
// a name is nobody's).
BoundSql administratorsNamed(const QString &trimmedName);
BoundSql administratorsNotNamed(const QString &trimmedName);
BoundSql updatePassword(const QString &passwordHash, const QString &user);
BoundSql insertOwnCategory(const QString &type, int kind, const QString &user);
BoundSql deleteOwnCategory(const QString &type, const QString &user);
// Puts the hash of a plain stored password in its place: only the row of that
// name that still holds that plain value.
BoundSql replacePlainPassword(const QString &passwordHash, const QString &name, const QString &plain);

} // namespace Sql
