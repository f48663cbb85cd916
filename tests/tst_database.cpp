// The database layer on real SQLite files: connection, recordsets, commands,
// every statement's bound values, and the password helper.
#include "app/Database.h"
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(BoundSql)

namespace {
Recordset openOn(const BoundSql &sql)
{
    Recordset rs;
    rs.ActiveConnection = gConn.get();
    rs.CursorType = adOpenKeyset;
    rs.LockType = adLockOptimistic;
    rs.Source = sql;
    rs.Open();
    return rs;
}
} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void openRefusesMissingAndForeignFilesWithoutCreatingOne()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("DATABASE.mdb"));
        Connection conn;
        try {
            conn.Open(Database::connectionText(missing));
            QFAIL("opened a missing file");
        } catch (const RuntimeError &e) {
            QVERIFY(e.number() < 0);
            QVERIFY(!e.description().isEmpty());
        }
        QVERIFY(!QFile::exists(missing));

        const QString text = dir.filePath(QStringLiteral("text.mdb"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Connection other;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, other.Open(Database::connectionText(text)));
        QCOMPARE(QFileInfo(text).size(), 4096);
    }

    void initialDatabaseHoldsTheAdministrator()
    {
        TempProgram program;
        Recordset rs = openOn(Sql::allUsers());
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Fields(QStringLiteral("name")).toString(), QStringLiteral("administrator"));
        QCOMPARE(rs.Fields(QStringLiteral("pwd")).toString(), QString());
        QCOMPARE(rs.Fields(QStringLiteral("TYPE")).toString(), QStringLiteral("1"));
        rs.Close();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Database::createInitial(program.databasePath()));
    }

    void recordsetCountsWalksAndGivesNullForEmptyColumns()
    {
        TempProgram program;
        program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("10"), QString(),
                          QStringLiteral("u"));
        program.exec({QStringLiteral("insert into data1(dtime,name) values (?,?)"), {QStringLiteral("2003-12-02"),
                                                                                       QStringLiteral("u")}});
        Recordset rs = openOn(Sql::monthRecords(QDate(2003, 12, 10), QStringLiteral("u")));
        QCOMPARE(rs.RecordCount(), 2L);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("money")).toString(), QStringLiteral("10"));
        QCOMPARE(rs.Fields(QStringLiteral("memo")).toString(), QString()); // stored empty text
        QVERIFY(!rs.Fields(QStringLiteral("memo")).isNull());
        rs.MoveNext();
        QVERIFY(rs.Fields(QStringLiteral("money")).isNull()); // never written
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.MoveNext());
        rs.MoveLast();
        QCOMPARE(rs.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-12-02"));
        rs.MoveFirst();
        QCOMPARE(rs.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-12-01"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.Fields(QStringLiteral("nosuch")));
        rs.Close();
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.RecordCount());
    }

    void appendAddsExactlyOneRowWithAssignedId()
    {
        TempProgram program;
        const qint64 first = program.addRecord(QStringLiteral("2003-01-01"), QStringLiteral("x"), QStringLiteral("1"),
                                               QString(), QStringLiteral("u"));
        Recordset rs = openOn(Sql::allRecords());
        QCOMPARE(rs.RecordCount(), 1L);
        rs.AddNew();
        rs.setField(QStringLiteral("dtime"), QStringLiteral("2003-02-31"));
        rs.setField(QStringLiteral("type"), QStringLiteral("O'Brien 50%_"));
        rs.setField(QStringLiteral("typeflag"), 0);
        rs.setField(QStringLiteral("money"), QStringLiteral(" 12 "));
        rs.setField(QStringLiteral("memo"), QString(""));
        rs.setField(QStringLiteral("name"), QStringLiteral("u"));
        rs.Update();
        QCOMPARE(rs.RecordCount(), 2L);
        QCOMPARE(rs.Fields(QStringLiteral("id")).toLongLong(), first + 1);
        rs.Close();

        Recordset back = openOn({QStringLiteral("select * from data1 where id=?"), {first + 1}});
        QCOMPARE(back.RecordCount(), 1L);
        QCOMPARE(back.Fields(QStringLiteral("type")).toString(), QStringLiteral("O'Brien 50%_"));
        QCOMPARE(back.Fields(QStringLiteral("money")).toString(), QStringLiteral(" 12 "));
        QCOMPARE(back.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-02-31"));
        back.Close();

        Recordset filtered = openOn(Sql::ownCategories(QStringLiteral("u")));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, filtered.AddNew()); // only a whole table takes new rows
    }

    void tableNamesIgnoreCase()
    {
        TempProgram program;
        QCOMPARE(program.column(Sql::allUsersForSignIn(), QStringLiteral("name")).size(), 1);
        QCOMPARE(program.column(Sql::administrators(), QStringLiteral("name")).size(), 1);
    }

    void likeKeepsPatternMeaningWhileQuotesStayValues()
    {
        TempProgram program;
        program.addUser(QStringLiteral("ann"), QString());
        program.addUser(QStringLiteral("anna"), QString());
        program.addUser(QStringLiteral("o'neil"), QString());
        const auto names = [&](const QString &pattern) {
            return program.column(Sql::userLike(pattern), QStringLiteral("name")).size();
        };
        QCOMPARE(names(QStringLiteral("ann")), 1);
        QCOMPARE(names(QStringLiteral("ANN")), 1); // like ignores the case of letters
        QCOMPARE(names(QStringLiteral("ann%")), 2);
        QCOMPARE(names(QStringLiteral("an_")), 1);
        QCOMPARE(names(QStringLiteral("o'neil")), 1);
        QCOMPARE(names(QStringLiteral("' or '1'='1")), 0);
        QCOMPARE(program.column(Sql::userByName(QStringLiteral("x' or '1'='1")), QStringLiteral("name")).size(), 0);
    }

    void statementsReachOnlyTheirOwnRows()
    {
        TempProgram program;
        program.addOwnCategory(QStringLiteral("a'b"), 1, QStringLiteral("u"));
        program.addOwnCategory(QStringLiteral("a'b"), 2, QStringLiteral("v"));
        program.exec(Sql::deleteOwnCategory(QStringLiteral("a'b"), QStringLiteral("u")));
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("u")), QStringLiteral("type")).size(), 0);
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("v")), QStringLiteral("type")).size(), 1);

        program.exec(Sql::insertOwnCategory(QStringLiteral("x%"), 2, QStringLiteral("u")));
        QCOMPARE(program.column(Sql::ownCategoryLike(QStringLiteral("X%"), 2, QStringLiteral("u")),
                                QStringLiteral("type")).size(), 1);
        QCOMPARE(program.column(Sql::ownCategoryLike(QStringLiteral("x%"), 1, QStringLiteral("u")),
                                QStringLiteral("type")).size(), 0);

        const qint64 keep = program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("t"), QStringLiteral("1"),
                                              QString(), QStringLiteral("u"));
        const qint64 gone = program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("t"), QStringLiteral("1"),
                                              QString(), QStringLiteral("u"));
        program.exec(Sql::deleteRecord(gone));
        QCOMPARE(program.column(Sql::allRecords(), QStringLiteral("id")), QVariantList{keep});
    }

    void historyBoundsAreInclusiveAndFlagsFilter()
    {
        TempProgram program;
        const QString u = QStringLiteral("u");
        program.addRecord(QStringLiteral("2003-01-01"), QStringLiteral("工资收入"), QStringLiteral("1"), {}, u, 1);
        program.addRecord(QStringLiteral("2003-01-31"), QStringLiteral("用餐支出"), QStringLiteral("2"), {}, u, 2);
        program.addRecord(QStringLiteral("2003-01-15"), QStringLiteral("自定"), QStringLiteral("3"), {}, u, 0);
        program.addRecord(QStringLiteral("2003-02-01"), QStringLiteral("工资收入"), QStringLiteral("4"), {}, u, 1);
        const QString from = QStringLiteral("2003-01-01"), to = QStringLiteral("2003-01-31");
        QCOMPARE(program.column(Sql::historyAll(from, to, u), QStringLiteral("money")).size(), 3);
        QCOMPARE(program.column(Sql::historyIncome(from, to, u), QStringLiteral("money")), QVariantList{"1"});
        QCOMPARE(program.column(Sql::historyExpense(from, to, u), QStringLiteral("money")), QVariantList{"2"});
        QCOMPARE(program.column(Sql::historyCategory(from, to, QStringLiteral("自定"), u), QStringLiteral("money")),
                 QVariantList{"3"});
        QCOMPARE(program.column(Sql::historyAll(to, from, u), QStringLiteral("money")).size(), 0);
    }

    // Every text comparison ignores the case of ASCII letters, "=" as well as
    // "like", on a file made now and on one made before the indexes took the
    // same collation (or with no index at all).
    void textComparisonsIgnoreLetterCase_data()
    {
        QTest::addColumn<QStringList>("indexes");
        QTest::newRow("initial database of today") << QStringList{};
        QTest::newRow("earlier initial database")
            << QStringList{"create index data1_name_dtime on data1(name, dtime)", "create index mytype_name on mytype(name)",
                           "create index mytype_type on mytype(type)", "create index user1_name on user1(name)"};
        QTest::newRow("no indexes") << QStringList{""};
    }
    void textComparisonsIgnoreLetterCase()
    {
        QFETCH(QStringList, indexes);
        TempProgram program;
        if (!indexes.isEmpty()) {
            for (const char *index : {"data1_name_dtime", "mytype_name", "mytype_type", "user1_name"})
                program.exec({QStringLiteral("drop index %1").arg(QLatin1String(index)), {}});
            for (const QString &create : indexes) {
                if (!create.isEmpty())
                    program.exec({create, {}});
            }
        }
        program.addUser(QStringLiteral("Ann"), QString());
        program.addOwnCategory(QStringLiteral("Books"), 2, QStringLiteral("Ann"));
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("Books"), QStringLiteral("7"), {},
                          QStringLiteral("Ann"), 2);
        const auto count = [&](const BoundSql &sql) { return program.column(sql, QStringLiteral("name")).size(); };
        const QString from = QStringLiteral("2003-12-01"), to = QStringLiteral("2003-12-31");
        for (const QString &ann : {QStringLiteral("ann"), QStringLiteral("ANN"), QStringLiteral("aNn")}) {
            QCOMPARE(count(Sql::userByName(ann)), 1);
            QCOMPARE(count(Sql::userLike(ann)), 1);
            QCOMPARE(count(Sql::ownCategories(ann)), 1);
            QCOMPARE(count(Sql::categoryByName(QStringLiteral("BOOKS"))), 1);
            QCOMPARE(count(Sql::ownCategoryLike(QStringLiteral("books"), 2, ann)), 1);
            QCOMPARE(count(Sql::monthRecords(QDate(2003, 12, 10), ann)), 1);
            QCOMPARE(count(Sql::historyAll(from, to, ann)), 1);
            QCOMPARE(count(Sql::historyExpense(from, to, ann)), 1);
            QCOMPARE(count(Sql::historyCategory(from, to, QStringLiteral("bOOKS"), ann)), 1);
        }
        program.exec(Sql::updatePassword(QStringLiteral("h"), QStringLiteral("ANN")));
        QCOMPARE(program.column({QStringLiteral("select pwd from user1 where name='Ann'"), {}}, QStringLiteral("pwd")),
                 QVariantList{"h"});
        program.exec(Sql::deleteOwnCategory(QStringLiteral("BOOKS"), QStringLiteral("ANN")));
        QCOMPARE(count(Sql::ownCategories(QStringLiteral("Ann"))), 0);
        program.exec(Sql::deleteUser(QStringLiteral("ANN")));
        QCOMPARE(count(Sql::userByName(QStringLiteral("Ann"))), 0);
        // Letters only: other characters still compare as they are.
        QCOMPARE(count(Sql::userByName(QStringLiteral("administrator "))), 0);
        QCOMPARE(count(Sql::userByName(QStringLiteral("ＡDMINISTRATOR"))), 0);
    }

    // The initial database's indexes serve the per-user statements.
    void perUserStatementsUseTheIndexes_data()
    {
        QTest::addColumn<BoundSql>("sql");
        QTest::addColumn<QString>("index");
        const QString u = QStringLiteral("u");
        QTest::newRow("month") << Sql::monthRecords(QDate(2003, 12, 10), u) << "data1_name_dtime";
        QTest::newRow("history") << Sql::historyAll(QStringLiteral("2003-01-01"), QStringLiteral("2010-12-31"), u)
                                 << "data1_name_dtime";
        QTest::newRow("own categories") << Sql::ownCategories(u) << "mytype_name";
        QTest::newRow("category by name") << Sql::categoryByName(u) << "mytype_type";
        QTest::newRow("user by name") << Sql::userByName(u) << "user1_name";
        QTest::newRow("delete user") << Sql::deleteUser(u) << "user1_name";
    }
    void perUserStatementsUseTheIndexes()
    {
        QFETCH(BoundSql, sql);
        QFETCH(QString, index);
        TempProgram program;
        const QVariantList plan =
            program.column({QStringLiteral("explain query plan ") + sql.text, sql.values}, QStringLiteral("detail"));
        QVERIFY2(!plan.isEmpty() && plan.first().toString().contains(QStringLiteral("USING INDEX ") + index),
                 qPrintable(plan.value(0).toString()));
    }

    void monthQueryRunsFromDay01ToDay31AsText()
    {
        const BoundSql sql = Sql::monthRecords(QDate(2004, 2, 10), QStringLiteral("u"));
        QCOMPARE(sql.text, QStringLiteral("select * from data1 where (dtime<=? collate nocase and  dtime>=? collate nocase and name=? collate nocase) order by id"));
        QCOMPARE(sql.values, (QVariantList{"2004-02-31", "2004-02-01", "u"}));
    }

    void aRejectedStatementRaisesTheEngineDescription()
    {
        TempProgram program;
        Recordset rs;
        rs.ActiveConnection = gConn.get();
        rs.Source = {QStringLiteral("select * from nosuchtable"), {}};
        try {
            rs.Open();
            QFAIL("opened a missing table");
        } catch (const RuntimeError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("nosuchtable")), qPrintable(e.description()));
        }
        Command cmd;
        cmd.ActiveConnection = gConn.get();
        cmd.CommandText = {QStringLiteral("delete from nosuchtable"), {}};
        QVERIFY_THROWS_EXCEPTION(RuntimeError, cmd.Execute());
    }

    void passwordsAreHashedAndTheStoredOneIsTrimmed_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        const QString hashAbc = Passwords::hashForStorage(QStringLiteral(" abc "));
        QTest::newRow("null means none") << QVariant() << "" << true;
        QTest::newRow("empty means none") << QVariant(QString()) << "" << true;
        QTest::newRow("blanks only mean none") << QVariant(QStringLiteral("   ")) << "" << true;
        QTest::newRow("none, typed something") << QVariant(QString()) << "x" << false;
        QTest::newRow("hash of trimmed") << QVariant(hashAbc) << "abc" << true;
        QTest::newRow("hash, typed with blank") << QVariant(hashAbc) << "abc " << false;
        QTest::newRow("hash, wrong") << QVariant(hashAbc) << "abd" << false;
        QTest::newRow("hash, case") << QVariant(hashAbc) << "ABC" << false;
        QTest::newRow("hash, empty typed") << QVariant(hashAbc) << "" << false;
        QTest::newRow("plain older value") << QVariant(QStringLiteral(" pw ")) << "pw" << true;
        QTest::newRow("plain, typed untrimmed") << QVariant(QStringLiteral("pw")) << " pw" << false;
    }
    void passwordsAreHashedAndTheStoredOneIsTrimmed()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(Passwords::matches(stored, typed), matches);
    }

    void hashForStorageNeverKeepsTheText()
    {
        QCOMPARE(Passwords::hashForStorage(QString()), QString());
        QCOMPARE(Passwords::hashForStorage(QStringLiteral("   ")), QString());
        const QString h = Passwords::hashForStorage(QStringLiteral("secret"));
        QVERIFY(Passwords::isHash(h));
        QVERIFY(!h.contains(QStringLiteral("secret")));
        QVERIFY(h != Passwords::hashForStorage(QStringLiteral("secret"))); // salted
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
