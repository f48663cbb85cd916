#include "app/Statements.h"

namespace Sql {
namespace {
QString dateText(const QDate &date, const char *day)
{
    return date.toString(QStringLiteral("yyyy-MM-")) + QLatin1String(day);
}
} // namespace

BoundSql monthRecords(const QDate &today, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime<=? and  dtime>=? and name=?) order by id"),
            {dateText(today, "31"), dateText(today, "01"), user}};
}

BoundSql ownCategories(const QString &user)
{
    return {QStringLiteral("select * from mytype where name=?"), {user}};
}

BoundSql deleteRecord(qint64 id)
{
    return {QStringLiteral("delete from data1 where (id=?)"), {id}};
}

BoundSql userByName(const QString &trimmedName)
{
    return {QStringLiteral("select * from user1 where name=?"), {trimmedName}};
}

BoundSql categoryByName(const QString &trimmedType)
{
    return {QStringLiteral("select * from mytype where type=?"), {trimmedType}};
}

BoundSql allUsersForSignIn() { return {QStringLiteral("select * from USER1"), {}}; }

BoundSql userLike(const QString &trimmedPattern)
{
    return {QStringLiteral("select * from USER1 where name like ?"), {trimmedPattern}};
}

BoundSql allRecords() { return {QStringLiteral("select * from data1"), {}}; }

BoundSql historyAll(const QString &from, const QString &to, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime>=? and dtime<=? and name=?)"), {from, to, user}};
}

BoundSql historyIncome(const QString &from, const QString &to, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime>=? and dtime<=? and typeflag=1  and name=?)"),
            {from, to, user}};
}

BoundSql historyExpense(const QString &from, const QString &to, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime>=? and dtime<=? and typeflag=2 and name=?)"),
            {from, to, user}};
}

BoundSql historyCategory(const QString &from, const QString &to, const QString &type, const QString &user)
{
    return {QStringLiteral("select * from data1 where (dtime>=? and dtime<=? and type=?  and name=?)"),
            {from, to, type, user}};
}

BoundSql insertUser(const QString &name, const QString &passwordHash)
{
    return {QStringLiteral("insert into user1(name,pwd) values (?,?)"), {name, passwordHash}};
}

BoundSql allUsers() { return {QStringLiteral("select * from user1"), {}}; }

BoundSql deleteUser(const QString &trimmedName)
{
    return {QStringLiteral("delete from user1 where name=?"), {trimmedName}};
}

BoundSql administrators() { return {QStringLiteral("select * from USER1 where type='1'"), {}}; }

BoundSql updatePassword(const QString &passwordHash, const QString &user)
{
    return {QStringLiteral("update user1 set pwd=? where name=?"), {passwordHash, user}};
}

BoundSql ownCategoryLike(const QString &trimmedPattern, int kind, const QString &user)
{
    return {kind == 1 ? QStringLiteral("select * from mytype where type like ? and flag=1 and name=?")
                      : QStringLiteral("select * from mytype where type like ? and flag=2 and name=?"),
            {trimmedPattern, user}};
}

BoundSql insertOwnCategory(const QString &type, int kind, const QString &user)
{
    return {kind == 1 ? QStringLiteral("insert into mytype(type,flag,name) values (?,1,?)")
                      : QStringLiteral("insert into mytype(type,flag,name) values (?,2,?)"),
            {type, user}};
}

BoundSql deleteOwnCategory(const QString &type, const QString &user)
{
    return {QStringLiteral("delete from mytype where (type=? and name=?)"), {type, user}};
}

BoundSql replacePlainPassword(const QString &passwordHash, const QString &name, const QString &plain)
{
    return {QStringLiteral("update user1 set pwd=? where name=? and pwd=?"), {passwordHash, name, plain}};
}

} // namespace Sql
