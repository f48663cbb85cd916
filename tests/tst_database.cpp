// The database layer on real SQLite files: connection, recordsets, commands,
// every statement's bound values, and the password helper.
#include "app/Database.h"
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "app/frmInput.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

// Registers BoundSql with Qt's meta-type system, so perUserStatementsUseTheIndexes can carry whole
// statements as a QTest data column and read them back with QFETCH.
Q_DECLARE_METATYPE(BoundSql)

namespace {
// Opens a keyset, optimistic recordset on the shared connection gConn, the settings the append
// tests need for AddNew and Update; every caller here constructs a TempProgram before calling it,
// and the recordset uses whatever gConn holds at that moment.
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

// Records of user "u" whose money runs "0", "1", ... in id order, a null memo
// on every third; between them records of user "v" that no "u" query returns.
void addNumberedRecords(const TempProgram &program, int count)
{
    // All inserts run in one transaction, committed at the end, so even the 2500-row case is
    // written in a single commit.
    program.exec({QStringLiteral("begin"), {}});
    const QString insert = QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) values (?,?,?,?,?,?)");
    for (int i = 0; i < count; ++i) {
        // The day cycles 01 to 31 and restarts, so every row falls in December 2003: i = 0 gives
        // "2003-12-01", i = 30 gives "2003-12-31", i = 31 gives "2003-12-01" again; a month query
        // for that month under "u" therefore returns all count rows.
        const QString date = QStringLiteral("2003-12-%1").arg(1 + i % 31, 2, 10, QChar('0'));
        // The "u" row's money is its own index as text, so a walk in id order reads "0", "1", ...;
        // memo is null when i % 3 == 0 (i = 0, 3, 6, ...) and "m" plus i otherwise.
        program.exec({insert, {date, QStringLiteral("工资收入"), 1, QString::number(i),
                               i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("m%1").arg(i)), QStringLiteral("u")}});
        // A "v" row follows each even i, so ids interleave: with count = 5 the table holds 5 "u"
        // rows and 3 "v" rows, 8 in all, which the "two keys" case counts.
        if (i % 2 == 0)
            program.exec({insert, {date, QStringLiteral("用餐支出"), 2, QStringLiteral("v"), QString(), QStringLiteral("v")}});
    }
    program.exec({QStringLiteral("commit"), {}});
}

// Returns the decimal strings of the half-open range [from, to); numbers(0, 0) is empty, matching
// a walk over no rows.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i)
        out << QString::number(i);
    return out;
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
            // The error for a missing file carries a negative number and some description; no
            // particular text is required.
            QVERIFY(e.number() < 0);
            QVERIFY(!e.description().isEmpty());
        }
        // Opening must not create the database as a side effect.
        QVERIFY(!QFile::exists(missing));

        const QString text = dir.filePath(QStringLiteral("text.mdb"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file with no valid database header.
        f.write(QByteArray(4096, 'x'));
        f.close();
        Connection other;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, other.Open(Database::connectionText(text)));
        // The unchanged size shows the failed open neither truncated nor rewrote the file.
        QCOMPARE(QFileInfo(text).size(), 4096);
    }

    void initialDatabaseHoldsTheAdministrator()
    {
        // A fresh TempProgram gives a new initial database, whose user table must hold exactly one
        // row.
        TempProgram program;
        Recordset rs = openOn(Sql::allUsers());
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Fields(QStringLiteral("name")).toString(), QStringLiteral("administrator"));
        // Compared with QString(), so a null pwd and an empty one both pass: the administrator
        // starts with no password.
        QCOMPARE(rs.Fields(QStringLiteral("pwd")).toString(), QString());
        // Field names are looked up without regard to letter case, as "TYPE" here shows.
        QCOMPARE(rs.Fields(QStringLiteral("TYPE")).toString(), QStringLiteral("1"));
        rs.Close();
        // Creating the initial database over a path that already holds one must raise rather than
        // overwrite it.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Database::createInitial(program.databasePath()));
    }

    void recordsetCountsWalksAndGivesNullForEmptyColumns()
    {
        TempProgram program;
        // The first record has an empty memo written as text; the raw insert below sets only dtime
        // and name, leaving money and memo null.
        program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("10"), QString(),
                          QStringLiteral("u"));
        program.exec({QStringLiteral("insert into data1(dtime,name) values (?,?)"), {QStringLiteral("2003-12-02"),
                                                                                       QStringLiteral("u")}});
        // Both rows fall in December 2003, so the month query for 2003-12-10 returns exactly these
        // two, in id order.
        Recordset rs = openOn(Sql::monthRecords(QDate(2003, 12, 10), QStringLiteral("u")));
        QCOMPARE(rs.RecordCount(), 2L);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("money")).toString(), QStringLiteral("10"));
        // toString() gives an empty string for null and empty alike, so the isNull check that
        // follows is what tells them apart.
        QCOMPARE(rs.Fields(QStringLiteral("memo")).toString(), QString()); // stored empty text
        QVERIFY(!rs.Fields(QStringLiteral("memo")).isNull());
        rs.MoveNext();
        QVERIFY(rs.Fields(QStringLiteral("money")).isNull()); // never written
        rs.MoveNext();
        QVERIFY(rs.Eof());
        // Moving on from EOF raises instead of staying at EOF.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.MoveNext());
        rs.MoveLast();
        QCOMPARE(rs.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-12-02"));
        rs.MoveFirst();
        QCOMPARE(rs.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-12-01"));
        // An unknown field name raises rather than yielding a null value.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.Fields(QStringLiteral("nosuch")));
        rs.Close();
        // After Close the recordset has no result, so even the count raises.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.RecordCount());
    }

    // A recordset with no current row raises error 3021 with its own text,
    // whichever step finds it out.
    void noCurrentRowRaisesError3021_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("MoveNext past the end") << "MoveNext";
        QTest::newRow("a field past the end") << "Fields";
        QTest::newRow("a field of an empty result") << "empty";
    }
    void noCurrentRowRaisesError3021()
    {
        // Each row reaches a recordset with no current row by a different path: the single row
        // followed by one MoveNext leaves it at EOF, while "empty" asks for a month holding no
        // record.
        QFETCH(QString, step);
        TempProgram program;
        program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("10"), QString(),
                          QStringLiteral("u"));
        // Month 11 for "empty", where nothing lies, and month 12 otherwise, where the single
        // record lies.
        Recordset rs = openOn(Sql::monthRecords(QDate(2003, step == QLatin1String("empty") ? 11 : 12, 10),
                                                QStringLiteral("u")));
        // Steps past the only row, so the recordset sits at EOF before the step under test.
        if (step == QLatin1String("MoveNext") || step == QLatin1String("Fields"))
            rs.MoveNext();
        try {
            if (step == QLatin1String("MoveNext"))
                rs.MoveNext();
            else
                rs.Fields(QStringLiteral("money"));
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            // The number and the exact text are both checked, so callers can match on either.
            QCOMPARE(e.number(), 3021L);
            QCOMPARE(e.description(),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        }
    }

    void appendAddsExactlyOneRowWithAssignedId()
    {
        TempProgram program;
        // addRecord returns the new row's id, the base for the id the append must receive.
        const qint64 first = program.addRecord(QStringLiteral("2003-01-01"), QStringLiteral("x"), QStringLiteral("1"),
                                               QString(), QStringLiteral("u"));
        Recordset rs = openOn(Sql::allRecords());
        QCOMPARE(rs.RecordCount(), 1L);
        rs.AddNew();
        // The values check that the append stores text unchanged: an impossible date, a quote with
        // like pattern characters, money with surrounding blanks and an empty memo.
        rs.setField(QStringLiteral("dtime"), QStringLiteral("2003-02-31"));
        rs.setField(QStringLiteral("type"), QStringLiteral("O'Brien 50%_"));
        rs.setField(QStringLiteral("typeflag"), 0);
        rs.setField(QStringLiteral("money"), QStringLiteral(" 12 "));
        rs.setField(QStringLiteral("memo"), QString(""));
        rs.setField(QStringLiteral("name"), QStringLiteral("u"));
        rs.Update();
        // The count rises from 1 to 2 right after Update, and the recordset stays on the new row,
        // whose id follows the first.
        QCOMPARE(rs.RecordCount(), 2L);
        QCOMPARE(rs.Fields(QStringLiteral("id")).toLongLong(), first + 1);
        rs.Close();

        // Reading the row back through a separate recordset shows the stored values, not those
        // still held by the appending one.
        Recordset back = openOn({QStringLiteral("select * from data1 where id=?"), {first + 1}});
        QCOMPARE(back.RecordCount(), 1L);
        QCOMPARE(back.Fields(QStringLiteral("type")).toString(), QStringLiteral("O'Brien 50%_"));
        QCOMPARE(back.Fields(QStringLiteral("money")).toString(), QStringLiteral(" 12 "));
        QCOMPARE(back.Fields(QStringLiteral("dtime")).toString(), QStringLiteral("2003-02-31"));
        back.Close();

        Recordset filtered = openOn(Sql::ownCategories(QStringLiteral("u")));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, filtered.AddNew()); // only a whole table takes new rows
    }

    // The count is the engine's, made without reading the rows; the walk, the
    // moves and the fields must still agree with it exactly.
    void recordsetIsExactOverAnyNumberOfRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("many") << 2500;
    }
    void recordsetIsExactOverAnyNumberOfRows()
    {
        // 2500 rows make a long walk; 0, 1 and 2 cover the edges of an empty, single-row and
        // two-row result.
        QFETCH(int, rows);
        TempProgram program;
        // Only the "u" rows come back; the interleaved "v" rows check that the count leaves out
        // rows the filter drops.
        addNumberedRecords(program, rows);
        const BoundSql month = Sql::monthRecords(QDate(2003, 12, 10), QStringLiteral("u"));

        Recordset rs = openOn(month);
        // The count is asked before any row is read and must already equal the number of "u" rows.
        QCOMPARE(rs.RecordCount(), long(rows));
        QCOMPARE(rs.Eof(), rows == 0);
        QStringList money;
        int nullMemos = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // "MONEY" in capitals checks that the lookup ignores case on every row, not only the
            // first.
            money << rs.Fields(QStringLiteral("MONEY")).toString();
            nullMemos += rs.Fields(QStringLiteral("memo")).isNull() ? 1 : 0;
        }
        QCOMPARE(money, numbers(0, rows));
        // Null memos fall on i = 0, 3, 6, ..., that is ceil(rows / 3) of them: for 2500 rows,
        // (2500 + 2) / 3 = 834, the count of multiples of 3 from 0 to 2499.
        QCOMPARE(nullMemos, (rows + 2) / 3);
        // The count must not change once the walk has reached EOF.
        QCOMPARE(rs.RecordCount(), long(rows));
        if (rows > 0) {
            rs.MoveFirst();
            QCOMPARE(rs.Fields(QStringLiteral("money")).toString(), QStringLiteral("0"));
            rs.MoveLast();
            QCOMPARE(rs.Fields(QStringLiteral("money")).toString(), QString::number(rows - 1));
            // From the last row one MoveNext reaches EOF, so both branches end at EOF.
            rs.MoveNext();
        }
        QVERIFY(rs.Eof());
        // At EOF a field read raises rather than returning the last row's value.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, rs.Fields(QStringLiteral("money")));
        rs.Close();

        // Straight to the last row of a fresh recordset, then back to the first.
        Recordset last = openOn(month);
        // MoveLast on a fresh recordset with no walk before it; on an empty result the recordset
        // stays at EOF.
        last.MoveLast();
        if (rows == 0) {
            QVERIFY(last.Eof());
        } else {
            QCOMPARE(last.Fields(QStringLiteral("money")).toString(), QString::number(rows - 1));
            // The last row is i = rows - 1, whose memo is null when that index is a multiple of 3:
            // rows = 1 gives i = 0, null; rows = 2 gives i = 1, "m1".
            QCOMPARE(last.Fields(QStringLiteral("memo")).isNull(), (rows - 1) % 3 == 0);
            last.MoveFirst();
            QCOMPARE(last.Fields(QStringLiteral("money")).toString(), QStringLiteral("0"));
            // The first row is i = 0, which is always written with a null memo.
            QVERIFY(last.Fields(QStringLiteral("memo")).isNull());
        }
        last.Close();
    }

    // Leaving the order out of the count must not change what is counted, nor
    // the order of the walk.
    void recordCountFollowsTheWholeStatement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<long>("count");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("walk");
        // Every case runs over 5 numbered records: 5 "u" rows with money "0" to "4" and 3 "v" rows
        // with money "v", 8 in all.
        const QVariantList u{QStringLiteral("u")};
        QTest::newRow("descending") << "select * from data1 where name=? order by id desc" << u << 5L << "money"
                                    << QStringList{"4", "3", "2", "1", "0"};
        // A limit must cap the count as well: 2 of the 5 "u" rows.
        QTest::newRow("order and limit") << "select * from data1 where name=? order by id limit 2" << u << 2L << "money"
                                         << QStringList{"0", "1"};
        // Name descending puts the three "v" rows first, then the "u" rows by id.
        QTest::newRow("two keys") << "select * from data1 order by name desc, id" << QVariantList() << 8L << "money"
                                  << QStringList{"v", "v", "v", "0", "1", "2", "3", "4"};
        // Grouping counts groups, not rows: "v" has 3 rows and "u" 5, so ascending n gives "v"
        // then "u", and the count is 2.
        QTest::newRow("grouped") << "select name, count(*) as n from data1 group by name order by n" << QVariantList()
                                 << 2L << "name" << QStringList{"v", "u"};
        QTest::newRow("no plain query") << "pragma table_info(data1)" << QVariantList() << 7L << "name"
                                        << QStringList{"id", "dtime", "type", "typeflag", "money", "memo", "name"};
    }
    void recordCountFollowsTheWholeStatement()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(long, count);
        QFETCH(QString, field);
        QFETCH(QStringList, walk);
        TempProgram program;
        addNumberedRecords(program, 5);
        Recordset rs = openOn({text, values});
        // The count and the walk come from the same opened statement, and the walk must keep the
        // statement's own order.
        QCOMPARE(rs.RecordCount(), count);
        QStringList seen;
        for (; !rs.Eof(); rs.MoveNext())
            seen << rs.Fields(field).toString();
        QCOMPARE(seen, walk);
        rs.Close();
    }

    // The append pattern: open the whole table, count, move to the last row,
    // add. The id is the engine's: one past the highest ever given, even when
    // that row has gone since.
    void appendTakesTheIdTheEngineAssigns_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty table") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("many rows") << 700;
    }
    void appendTakesTheIdTheEngineAssigns()
    {
        QFETCH(int, rows);
        TempProgram program;
        addNumberedRecords(program, rows);
        // The ids as they stand after the inserts, read straight from the table in ascending
        // order.
        const QVariantList ids = program.column({QStringLiteral("select id from data1 order by id"), {}},
                                                QStringLiteral("id"));
        // With 1 numbered record the ids are 1 ("u") and 2 ("v"); highest is 2 and is deleted
        // below, so the append must get 3, not 2. With none, highest stays 0 and the append must
        // get 1.
        const qint64 highest = ids.isEmpty() ? 0 : ids.last().toLongLong();
        if (highest > 0)
            program.exec(Sql::deleteRecord(highest));
        // Rows left after the delete: 700 numbered records make 1050 rows and one deleted leaves
        // 1049; with none nothing is deleted and 0 remain.
        const long before = long(ids.size()) - (highest > 0 ? 1 : 0);

        Recordset rs = openOn(Sql::allRecords());
        QCOMPARE(rs.RecordCount(), before);
        // The move to the last row is made only when there is a row to move to.
        if (rs.RecordCount() > 0)
            rs.MoveLast();
        rs.AddNew();
        rs.setField(QStringLiteral("dtime"), QStringLiteral("2003-12-10"));
        rs.setField(QStringLiteral("type"), QStringLiteral("用餐支出"));
        rs.setField(QStringLiteral("typeflag"), 2);
        rs.setField(QStringLiteral("money"), QStringLiteral("9.5"));
        rs.setField(QStringLiteral("memo"), QString());
        rs.setField(QStringLiteral("name"), QStringLiteral("w"));
        rs.Update();
        // The count rises by exactly one and the recordset stays on the new row, so its id and
        // money can be read at once.
        QCOMPARE(rs.RecordCount(), before + 1);
        QCOMPARE(rs.Fields(QStringLiteral("id")).toLongLong(), highest + 1);
        QCOMPARE(rs.Fields(QStringLiteral("money")).toString(), QStringLiteral("9.5"));
        rs.Close();

        // Only the appended row has name "w", and its id must be highest + 1.
        QCOMPARE(program.column({QStringLiteral("select id from data1 where name='w'"), {}}, QStringLiteral("id")),
                 QVariantList{highest + 1});
        QCOMPARE(program.column(Sql::allRecords(), QStringLiteral("id")).size(), qsizetype(before + 1));
    }

    // A write the engine refuses raises its description; the add-record
    // dialog traps nothing, so the description reaches the one place that
    // shows untrapped errors, and no question and no row follow.
    void aRefusedAppendRaisesTheEngineDescription()
    {
        TempProgram program;
        // 3 numbered records make 3 "u" rows and 2 "v" rows, 5 in all; the final check shows the
        // refused writes added none.
        addNumberedRecords(program, 3);
        // The trigger aborts every insert into data1, so each one fails with this message as the
        // engine's error text.
        program.exec({QStringLiteral("create trigger refuse before insert on data1 "
                                     "begin select raise(abort, 'the disk is full'); end"),
                      {}});
        Recordset rs = openOn(Sql::allRecords());
        rs.MoveLast();
        rs.AddNew();
        // Only money is set; the trigger refuses the insert whatever the other fields hold.
        rs.setField(QStringLiteral("money"), QStringLiteral("1"));
        try {
            rs.Update();
            QFAIL("the refused row was reported as stored");
        } catch (const RuntimeError &e) {
            // An engine refusal comes back as ProviderError, with the engine's message as its
            // whole description.
            QCOMPARE(e.number(), RuntimeError::ProviderError);
            QCOMPARE(e.description(), QStringLiteral("the disk is full"));
        }
        rs.Close();

        // The dialog works as the administrator, the one user of the initial database.
        gCurrentUser = QStringLiteral("administrator");
        frmInput dialog;
        // Money is the only input given; the click then tries to add a record, which the trigger
        // refuses.
        dialog.txtMoney1->setText(QStringLiteral("12"));
        MsgBoxRecorder boxes;
        // The click runs inside runGuarded, so an error the dialog leaves untrapped ends there;
        // exactly one message box must follow, carrying the engine text and the application title.
        runGuarded([&] { emit dialog.xpcmdbutton1->Click(); });
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("the disk is full"));
        QCOMPARE(boxes.last().title, kApplicationTitle);
        // Still the 5 numbered rows: neither the recordset append nor the dialog stored one.
        QCOMPARE(program.column(Sql::allRecords(), QStringLiteral("id")).size(), 5);
    }

    void tableNamesIgnoreCase()
    {
        TempProgram program;
        // Both statements must find the single user row of the initial database.
        QCOMPARE(program.column(Sql::allUsersForSignIn(), QStringLiteral("name")).size(), 1);
        QCOMPARE(program.column(Sql::administrators(), QStringLiteral("name")).size(), 1);
    }

    // A chosen or typed name finds that name and no other: neither the
    // engine's pattern characters nor a NUL inside an older stored name
    // widen the match; quotes stay part of the value.
    void namesMatchOnlyThemselvesWhileQuotesStayValues()
    {
        TempProgram program;
        // Two names sharing "a" and a NUL and differing after it; a match that stopped at the NUL
        // would find both.
        const QString nulAb = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        const QString nulAc = QStringLiteral("a") + QChar(0) + QStringLiteral("c");
        // The stored names sit close to each probe: "anna" beside "ann", "li-ming" beside
        // "li_ming", and "administrator" followed by a NUL and more text.
        for (const QString &name : {QStringLiteral("ann"), QStringLiteral("anna"), QStringLiteral("o'neil"),
                                    QStringLiteral("li-ming"), QStringLiteral("li_ming"),
                                    QStringLiteral("administrator") + QChar(0) + QStringLiteral("x"), nulAb, nulAc})
            program.addUser(name, QString());
        const auto names = [&](const QString &name) {
            return program.column(Sql::userNamed(name), QStringLiteral("name")).size();
        };
        QCOMPARE(names(QStringLiteral("ann")), 1);
        QCOMPARE(names(QStringLiteral("ANN")), 1); // letter case is ignored
        // As like patterns "ann%" would match "ann" and "anna", and "an_" would match "ann"; here
        // each probe must match nothing.
        QCOMPARE(names(QStringLiteral("ann%")), 0);
        QCOMPARE(names(QStringLiteral("an_")), 0);
        QCOMPARE(names(QStringLiteral("%")), 0);
        QCOMPARE(names(QStringLiteral("li_ming")), 1);
        QCOMPARE(names(QStringLiteral("LI_MING")), 1);
        // Only the administrator itself, not the stored name that continues past a NUL.
        QCOMPARE(names(QStringLiteral("administrator")), 1);
        QCOMPARE(names(nulAb), 1);
        // Case is ignored across the NUL too: "A", NUL, "C" finds the stored "a", NUL, "c" and not
        // the "b" one.
        QCOMPARE(names(QStringLiteral("A") + QChar(0) + QStringLiteral("C")), 1);
        QCOMPARE(names(QStringLiteral("a")), 0);
        QCOMPARE(names(QStringLiteral("o'neil")), 1);
        // The quoted text is compared as one whole value and names no user, so it finds nothing.
        QCOMPARE(names(QStringLiteral("' or '1'='1")), 0);
        // userByName likewise takes the whole text as a name.
        QCOMPARE(program.column(Sql::userByName(QStringLiteral("x' or '1'='1")), QStringLiteral("name")).size(), 0);
    }

    // The delete names one row: its rowid, and its name still the bytes read
    // with it, whatever those bytes are.
    void deleteUserRowRemovesThatRowOnly()
    {
        TempProgram program;
        program.addUser(QStringLiteral("bob"), QString());
        program.addUser(QStringLiteral("Bob"), QString());
        // The fourth name comes from a hex literal cast to text, so its stored bytes are exactly
        // the literal's bytes.
        program.exec({QStringLiteral("insert into user1(name) values (cast(x'4d617274ed6e657a' as text))"), {}});
        QVariantList rowids, stored;
        {
            Recordset rs = openOn(Sql::allUserRows());
            for (; !rs.Eof(); rs.MoveNext()) {
                // allUserRows gives the rowid in column 0 and the name in column 2; both are kept
                // as read for the deletes below.
                rowids << rs.value(0);
                stored << rs.value(2);
            }
            rs.Close();
        }
        QCOMPARE(stored.size(), 4);
        // The name reads back with the very bytes that were stored.
        QCOMPARE(stored.at(3).toByteArray(), QByteArray("Mart\xed" "nez"));
        const auto names = [&] {
            return program.column({QStringLiteral("select name from user1 order by rowid"), {}}, QStringLiteral("name"));
        };
        // A rowid whose name is no longer the one read deletes nothing.
        program.exec(Sql::deleteUserRow(rowids.at(2), stored.at(1)));
        // The third row read is "Bob" while the name given is "bob", and no row goes: this name
        // check is exact in letter case, unlike the lookups by name.
        QCOMPARE(names().size(), 4);
        program.exec(Sql::deleteUserRow(rowids.at(2), stored.at(2)));
        // With its own name the third row goes, and the others remain in rowid order.
        QCOMPARE(names(), (QVariantList{"administrator", "bob", QString::fromUtf8("Mart\xed" "nez")}));
        // The row with the hex-literal name is deleted by those same bytes.
        program.exec(Sql::deleteUserRow(rowids.at(3), stored.at(3)));
        QCOMPARE(names(), (QVariantList{"administrator", "bob"}));
    }

    void statementsReachOnlyTheirOwnRows()
    {
        TempProgram program;
        // The same category "a'b" for two users; deleting it for "u" must leave the one of "v".
        program.addOwnCategory(QStringLiteral("a'b"), 1, QStringLiteral("u"));
        program.addOwnCategory(QStringLiteral("a'b"), 2, QStringLiteral("v"));
        program.exec(Sql::deleteOwnCategory(QStringLiteral("a'b"), QStringLiteral("u")));
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("u")), QStringLiteral("type")).size(), 0);
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("v")), QStringLiteral("type")).size(), 1);

        // "x%" is stored as given, and "v" still sees only "a'b", so the new row belongs to "u"
        // alone.
        program.exec(Sql::insertOwnCategory(QStringLiteral("x%"), 2, QStringLiteral("u")));
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("u")), QStringLiteral("type")), QVariantList{"x%"});
        QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("v")), QStringLiteral("type")), QVariantList{"a'b"});

        const qint64 keep = program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("t"), QStringLiteral("1"),
                                              QString(), QStringLiteral("u"));
        const qint64 gone = program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("t"), QStringLiteral("1"),
                                              QString(), QStringLiteral("u"));
        // deleteRecord removes only the row with that id; the other, alike in every other field,
        // stays.
        program.exec(Sql::deleteRecord(gone));
        QCOMPARE(program.column(Sql::allRecords(), QStringLiteral("id")), QVariantList{keep});
    }

    void historyBoundsAreInclusive()
    {
        TempProgram program;
        const QString u = QStringLiteral("u");
        // The four dates sit on both bounds of January, inside it, and one day after it.
        program.addRecord(QStringLiteral("2003-01-01"), QStringLiteral("工资收入"), QStringLiteral("1"), {}, u, 1);
        program.addRecord(QStringLiteral("2003-01-31"), QStringLiteral("用餐支出"), QStringLiteral("2"), {}, u, 2);
        program.addRecord(QStringLiteral("2003-01-15"), QStringLiteral("自定"), QStringLiteral("3"), {}, u, 0);
        program.addRecord(QStringLiteral("2003-02-01"), QStringLiteral("工资收入"), QStringLiteral("4"), {}, u, 1);
        const QString from = QStringLiteral("2003-01-01"), to = QStringLiteral("2003-01-31");
        // Both bounds are included and the February row is not: 3 rows.
        QCOMPARE(program.column(Sql::historyAll(from, to, u), QStringLiteral("money")).size(), 3);
        QCOMPARE(program.column(Sql::historyCategory(from, to, QStringLiteral("自定"), u), QStringLiteral("money")),
                 QVariantList{"3"});
        // Swapped bounds give an empty range rather than the same three rows.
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
        // The single empty string makes the list non-empty, so the indexes are dropped, yet it
        // creates nothing.
        QTest::newRow("no indexes") << QStringList{""};
    }
    void textComparisonsIgnoreLetterCase()
    {
        // An empty list keeps the initial database's own indexes; any other list drops those and
        // creates the ones it holds.
        QFETCH(QStringList, indexes);
        TempProgram program;
        if (!indexes.isEmpty()) {
            // The four indexes the initial database carries, under these names.
            for (const char *index : {"data1_name_id", "mytype_name", "mytype_type", "user1_name"})
                program.exec({QStringLiteral("drop index %1").arg(QLatin1String(index)), {}});
            for (const QString &create : indexes) {
                // An empty entry is skipped, leaving the tables with no index of their own.
                if (!create.isEmpty())
                    program.exec({create, {}});
            }
        }
        program.addUser(QStringLiteral("Ann"), QString());
        program.addOwnCategory(QStringLiteral("Books"), 2, QStringLiteral("Ann"));
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("Books"), QStringLiteral("7"), {},
                          QStringLiteral("Ann"), 2);
        // Every statement checked returns a "name" column, so one counter serves them all.
        const auto count = [&](const BoundSql &sql) { return program.column(sql, QStringLiteral("name")).size(); };
        const QString from = QStringLiteral("2003-12-01"), to = QStringLiteral("2003-12-31");
        // Three spellings of the stored "Ann", each of which every statement below must find
        // exactly once.
        for (const QString &ann : {QStringLiteral("ann"), QStringLiteral("ANN"), QStringLiteral("aNn")}) {
            QCOMPARE(count(Sql::userByName(ann)), 1);
            QCOMPARE(count(Sql::userNamed(ann)), 1);
            QCOMPARE(count(Sql::ownCategories(ann)), 1);
            QCOMPARE(count(Sql::leftUnderName(ann)), 1);
            QCOMPARE(count(Sql::monthRecords(QDate(2003, 12, 10), ann)), 1);
            QCOMPARE(count(Sql::historyAll(from, to, ann)), 1);
            // The category is matched ignoring case as well, against the stored "Books".
            QCOMPARE(count(Sql::historyCategory(from, to, QStringLiteral("bOOKS"), ann)), 1);
        }
        // Hash "h" is written for "ANN"; the exact-case read that follows shows it reached the row
        // stored as "Ann".
        program.exec(Sql::updatePassword(QStringLiteral("h"), QStringLiteral("ANN")));
        QCOMPARE(program.column({QStringLiteral("select pwd from user1 where name='Ann'"), {}}, QStringLiteral("pwd")),
                 QVariantList{"h"});
        // Both values in other letter cases must still remove the row.
        program.exec(Sql::deleteOwnCategory(QStringLiteral("BOOKS"), QStringLiteral("ANN")));
        QCOMPARE(count(Sql::ownCategories(QStringLiteral("Ann"))), 0);
        // Letters only: other characters still compare as they are.
        QCOMPARE(count(Sql::userByName(QStringLiteral("administrator "))), 0);
        // Its first letter is a full-width form outside ASCII, which is not folded to "A".
        QCOMPARE(count(Sql::userByName(QStringLiteral("ＡDMINISTRATOR"))), 0);
    }

    // The initial database's indexes serve the per-user statements, and the
    // month list, ordered by id, comes out of its index in that order.
    void perUserStatementsUseTheIndexes_data()
    {
        // Each row pairs a statement with text that its first plan step must contain.
        QTest::addColumn<BoundSql>("sql");
        QTest::addColumn<QString>("access");
        const QString u = QStringLiteral("u");
        QTest::newRow("month") << Sql::monthRecords(QDate(2003, 12, 10), u) << "USING INDEX data1_name_id";
        QTest::newRow("history") << Sql::historyAll(QStringLiteral("2003-01-01"), QStringLiteral("2010-12-31"), u)
                                 << "USING INDEX data1_name_id";
        QTest::newRow("own categories") << Sql::ownCategories(u) << "USING INDEX mytype_name";
        QTest::newRow("user by name") << Sql::userByName(u) << "USING INDEX user1_name";
        QTest::newRow("user named") << Sql::userNamed(u) << "USING INDEX user1_name";
        // Statements naming a row by rowid must reach it through the table's integer primary key
        // rather than a scan.
        QTest::newRow("delete user row") << Sql::deleteUserRow(1, QByteArray("u")) << "USING INTEGER PRIMARY KEY";
        QTest::newRow("administrator row") << Sql::administratorRow(1, QByteArray("u")) << "USING INTEGER PRIMARY KEY";
    }
    void perUserStatementsUseTheIndexes()
    {
        QFETCH(BoundSql, sql);
        QFETCH(QString, access);
        TempProgram program;
        // Prefixing the statement's own text and binding its own values gives the engine's plan
        // for exactly that statement; "detail" holds each plan step.
        const QVariantList plan =
            program.column({QStringLiteral("explain query plan ") + sql.text, sql.values}, QStringLiteral("detail"));
        // On failure the message shows the first step, or empty text when the plan is empty.
        QVERIFY2(!plan.isEmpty() && plan.first().toString().contains(access),
                 qPrintable(plan.value(0).toString()));
        // Rows come in the index's order: the month list is not sorted after reading.
        for (const QVariant &step : plan)
            QVERIFY2(!step.toString().contains(QStringLiteral("TEMP B-TREE")), qPrintable(step.toString()));
    }

    void monthQueryRunsFromDay01ToDay31AsText()
    {
        const BoundSql sql = Sql::monthRecords(QDate(2004, 2, 10), QStringLiteral("u"));
        // The upper bound is day 31 whatever the month, here February 2004; compared as text,
        // "2004-02-31" still sorts after every real February date and before "2004-03-01". The
        // text must match character for character, double space included.
        QCOMPARE(sql.text, QStringLiteral("select * from data1 where (dtime<=? collate nocase and  dtime>=? collate nocase and name=? collate nocase) order by id"));
        // Values bind in text order: upper bound, lower bound, name.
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
            // The description must name the missing table, so it carries the engine's own message.
            QVERIFY2(e.description().contains(QStringLiteral("nosuchtable")), qPrintable(e.description()));
        }
        Command cmd;
        cmd.ActiveConnection = gConn.get();
        cmd.CommandText = {QStringLiteral("delete from nosuchtable"), {}};
        // A command reports the same kind of failure by raising.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, cmd.Execute());
    }

    // Another program holds the file locked for a moment: two seconds by the
    // engine's count of its waits, well within the busy timeout. The statement
    // waits the lock out and takes effect. The lock goes only once the
    // statement has waited that long, so no machine is too slow for it.
    void aStatementWaitsOutABriefLock_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("write");
        QTest::newRow("read while another program writes") << QByteArray("begin exclusive") << false;
        QTest::newRow("write while another program is writing") << QByteArray("begin immediate") << true;
    }
    void aStatementWaitsOutABriefLock()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, write);
        // onWait receives the milliseconds the engine has waited so far, and waitedMs() reports
        // the total.
        EngineWaits waits;
        TempProgram program;
        // The other program takes the lock first, so the statement below finds the file locked.
        LockingProgram other(program.databasePath(), lock.constData());
        QVERIFY(other.locked());
        // The lock goes only when the counted wait reaches 2000 ms, so the outcome rests on the
        // engine's count, not on how fast the machine runs.
        waits.onWait = [&](qint64 waitedMs) {
            if (waitedMs >= 2000)
                other.release();
        };

        try {
            if (write)
                program.exec(Sql::insertOwnCategory(QStringLiteral("书费"), 2, QStringLiteral("u")));
            else
                QCOMPARE(openOn(Sql::allUsers()).RecordCount(), 1L);
        } catch (const RuntimeError &e) {
            // Any error, such as a busy report before the lock goes, fails the test with the
            // engine's text.
            QFAIL(qPrintable(e.description()));
        }

        QVERIFY(other.released());
        // The wait must reach the 2000 ms release point and end less than 200 ms after it.
        QVERIFY2(waits.waitedMs() >= 2000 && waits.waitedMs() < 2200, qPrintable(QString::number(waits.waitedMs())));
        // Only the write leaves a row to check: the category added for "u".
        if (write)
            QCOMPARE(program.column(Sql::ownCategories(QStringLiteral("u")), QStringLiteral("type")), QVariantList{"书费"});
    }

    void passwordsAreHashedAndBothAreTrimmed_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // Hashed from " abc " with its blanks, so the rows below show that stored and typed text
        // are both trimmed.
        const QString hashAbc = Passwords::hashForStorage(QStringLiteral(" abc "));
        // Null, empty and blank-only stored values all mean no password, which only typed text
        // that trims to empty matches.
        QTest::newRow("null means none") << QVariant() << "" << true;
        QTest::newRow("empty means none") << QVariant(QString()) << "" << true;
        QTest::newRow("blanks only mean none") << QVariant(QStringLiteral("   ")) << "" << true;
        QTest::newRow("none, typed something") << QVariant(QString()) << "x" << false;
        QTest::newRow("hash of trimmed") << QVariant(hashAbc) << "abc" << true;
        QTest::newRow("hash, typed with blanks") << QVariant(hashAbc) << " abc " << true;
        QTest::newRow("hash, blank inside") << QVariant(hashAbc) << "a bc" << false;
        QTest::newRow("hash, wrong") << QVariant(hashAbc) << "abd" << false;
        QTest::newRow("hash, case") << QVariant(hashAbc) << "ABC" << false;
        QTest::newRow("hash, empty typed") << QVariant(hashAbc) << "" << false;
        // Plain stored values, not hashes, are compared after trimming both sides.
        QTest::newRow("plain older value") << QVariant(QStringLiteral(" pw ")) << "pw" << true;
        QTest::newRow("plain, typed with a blank") << QVariant(QStringLiteral("pw")) << " pw" << true;
        // "  " stored and " " typed both trim to empty, so no password is set and none is typed.
        QTest::newRow("plain, blanks typed, none stored") << QVariant(QStringLiteral("  ")) << " " << true;
        QTest::newRow("plain, wrong with blanks") << QVariant(QStringLiteral(" pw ")) << " pv " << false;
    }
    void passwordsAreHashedAndBothAreTrimmed()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        // Each data row checks one pairing of a stored value with typed text.
        QCOMPARE(Passwords::matches(stored, typed), matches);
    }

    void hashForStorageNeverKeepsTheText()
    {
        QCOMPARE(Passwords::hashForStorage(QString()), QString());
        // Blank-only text counts as no password and stores as empty.
        QCOMPARE(Passwords::hashForStorage(QStringLiteral("   ")), QString());
        const QString h = Passwords::hashForStorage(QStringLiteral("secret"));
        QVERIFY(Passwords::isHash(h));
        // The hash must not contain the plain text.
        QVERIFY(!h.contains(QStringLiteral("secret")));
        // Two hashes of the same text differ, so a stored hash cannot be checked by plain string
        // equality; the data rows show matches accepting it anyway.
        QVERIFY(h != Passwords::hashForStorage(QStringLiteral("secret"))); // salted
    }
};

// QTEST_MAIN supplies main and runs every private slot, once per data row where a matching _data
// slot exists.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
