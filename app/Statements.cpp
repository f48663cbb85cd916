/*
 * Builds each statement the program runs as a BoundSql: a fixed SQL text paired with its values in
 * the order of its ? marks. No function here touches the database. Each one only assembles text
 * and values, and the caller runs the result. Dates are compared as "yyyy-MM-dd" text, so text
 * order matches date order.
 */
#include "app/Statements.h"

namespace Sql {
namespace {
// Formats the year and month of date and appends day exactly as given. The day of date itself is
// ignored, so every day of one month gives the same text.
QString dateText(const QDate &date, const char *day)
{
    return date.toString(QStringLiteral("yyyy-MM-")) + QLatin1String(day);
}
} // namespace

// The bounds are text, so "yyyy-MM-31" is an upper bound even for a shorter month. With today in
// month 02 the range runs from "yyyy-02-01" to "yyyy-02-31", and "yyyy-02-28" lies inside it. Rows
// come back in id order.
BoundSql monthRecords(const QDate &today, const QString &user)
{
    // The upper date is bound first and the lower second, to match the order dtime<=? then
    // dtime>=?.
    return {QStringLiteral("select * from data1 where (dtime<=? collate nocase and  dtime>=? collate nocase and name=? collate nocase) order by id"),
            {dateText(today, "31"), dateText(today, "01"), user}};
}

BoundSql ownCategories(const QString &user)
{
    return {QStringLiteral("select * from mytype where name=? collate nocase"), {user}};
}

BoundSql deleteRecord(qint64 id)
{
    // Deletes by id alone, with the id bound as a 64-bit integer.
    return {QStringLiteral("delete from data1 where (id=?)"), {id}};
}

BoundSql userByName(const QString &trimmedName)
{
    return {QStringLiteral("select * from user1 where name=? collate nocase"), {trimmedName}};
}

BoundSql allUsersForSignIn() { return {QStringLiteral("select * from USER1"), {}}; }

BoundSql userNamed(const QString &trimmedName)
{
    // The nocase comparison finds the name through the index, but stops at a
    // NUL that both texts hold at one place; lower() of both runs over every
    // byte, so two older names that differ only after a NUL stay two names.
    return {QStringLiteral("select *, rowid, cast(name as blob) as stored from USER1"
                           " where name=? collate nocase and lower(name)=lower(?)"),
            {trimmedName, trimmedName}};
}

BoundSql allRecords() { return {QStringLiteral("select * from data1"), {}}; }

BoundSql historyAll(const QString &from, const QString &to, const QString &user)
{
    // The values bind as from, to, user, matching dtime>=?, dtime<=?, name=?.
    return {QStringLiteral("select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"), {from, to, user}};
}

BoundSql historyCategory(const QString &from, const QString &to, const QString &type, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and type=? collate nocase  and name=? collate nocase)"),
            {from, to, type, user}};
}

BoundSql insertUser(const QString &name, const QString &passwordHash)
{
    // The name is stored exactly as given; nothing here trims it or changes its case.
    return {QStringLiteral("insert into user1(name,pwd) values (?,?)"), {name, passwordHash}};
}

BoundSql leftUnderName(const QString &name)
{
    // The limit applies to the whole union, so the result is either empty or a single row.
    return {QStringLiteral("select name from data1 where name=? collate nocase"
                           " union all select name from mytype where name=? collate nocase limit 1"),
            {name, name}};
}

BoundSql allUsers() { return {QStringLiteral("select * from user1"), {}}; }

BoundSql allUserRows()
{
    // In the table's order, as "select * from user1" gives it: without the
    // order the engine would read the names from their index, sorted.
    return {QStringLiteral("select rowid, name, cast(name as blob) as stored from user1 order by rowid"), {}};
}

BoundSql deleteUserRow(const QVariant &rowid, const QVariant &storedName)
{
    return {QStringLiteral("delete from user1 where rowid=? and cast(name as blob)=?"), {rowid, storedName}};
}

// The type is compared with the text '1'.
BoundSql administrators() { return {QStringLiteral("select * from USER1 where type='1' collate nocase"), {}}; }

BoundSql administratorRow(const QVariant &rowid, const QVariant &storedName)
{
    return {QStringLiteral("select rowid from user1 where rowid=? and cast(name as blob)=? and type='1' collate nocase"),
            {rowid, storedName}};
}

BoundSql administratorsNamed(const QString &trimmedName)
{
    return {QStringLiteral("select * from user1 where type='1' collate nocase and name=? collate nocase"),
            {trimmedName}};
}

BoundSql administratorsNotNamed(const QString &trimmedName)
{
    return {QStringLiteral("select * from user1 where type='1' collate nocase and not (name=? collate nocase)"),
            {trimmedName}};
}

BoundSql updatePassword(const QString &passwordHash, const QString &user)
{
    return {QStringLiteral("update user1 set pwd=? where name=? collate nocase"), {passwordHash, user}};
}

BoundSql insertOwnCategory(const QString &type, int kind, const QString &user)
{
    // A kind of 1 stores flag 1, and every other kind, 0 or 3 alike, stores flag 2. The flag is
    // part of the text, not a bound value.
    return {kind == 1 ? QStringLiteral("insert into mytype(type,flag,name) values (?,1,?)")
                      : QStringLiteral("insert into mytype(type,flag,name) values (?,2,?)"),
            {type, user}};
}

BoundSql deleteOwnCategory(const QString &type, const QString &user)
{
    return {QStringLiteral("delete from mytype where (type=? collate nocase and name=? collate nocase)"), {type, user}};
}

BoundSql replacePlainPassword(const QString &passwordHash, const QString &name, const QString &plain)
{
    // Unlike the other name lookups, name and pwd are compared here without nocase. So "Admin"
    // does not match a row stored as "admin", and the row must still hold the exact plain value.
    return {QStringLiteral("update user1 set pwd=? where name=? and pwd=?"), {passwordHash, name, plain}};
}

} // namespace Sql
