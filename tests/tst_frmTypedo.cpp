// Category management through the real dialog and a real database file.
#include "app/Database.h"
#include "app/Module1.h"
#include "app/frmMain.h"
#include "app/frmTypedo.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Modal.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

namespace {
const QString kUser = QStringLiteral("o'neil");
const QString kOther = QStringLiteral("someone else");
const QString kNotice = QStringLiteral("澜栖软件提示您");

// Every mytype row as "type|flag|name", in the order of insertion.
QStringList categoryRows(const TempProgram &program)
{
    QStringList out;
    const BoundSql sql{QStringLiteral("select type||'|'||flag||'|'||name as r from mytype order by rowid"), {}};
    for (const QVariant &v : program.column(sql, QStringLiteral("r")))
        out << v.toString();
    return out;
}

void seed(const TempProgram &program)
{
    gCurrentUser = kUser;
    program.addOwnCategory(QStringLiteral("abc"), 1, kUser);
    program.addOwnCategory(QStringLiteral("书费"), 2, kUser);
    program.addOwnCategory(QStringLiteral("xyz"), 1, kOther);
    program.addOwnCategory(QStringLiteral("奖金 "), 1, kUser);
}
const QStringList kSeeded = {"abc|1|o'neil", "书费|2|o'neil", "xyz|1|someone else", "奖金 |1|o'neil"};
const QStringList kSeededOwn = {"abc", "书费", "奖金 "};
} // namespace

class TestFrmTypedo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }

    void designAndLists()
    {
        TempProgram program;
        seed(program);
        frmTypedo dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("类别管理"));
        QCOMPARE(dialog.size(), QSize(282, 255));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("提示：若添加新类别,请先选择类别分类(收入/支出)并输入类别名称后按\"添加\"键!要删除类别请选择"
                                "后按\"删除\"键!注意系统默认的8种类别(工资收入,兼职收入,其他收入,用餐支出,通讯支出,交通支出,"
                                "购物支出,其他支出)不能删除！"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->geometry(), QRect(8, 8, 265, 89));
        QCOMPARE(dialog.Frame2->title(), QStringLiteral("添加自定义类别"));
        QCOMPARE(dialog.Text1->parentWidget(), dialog.Frame2);
        QCOMPARE(dialog.Text1->geometry(), QRect(80, 48, 89, 18));
        QCOMPARE(dialog.Text1->maxLength(), 8);
        QCOMPARE(dialog.Combo2->parentWidget(), dialog.Frame1);
        QCOMPARE(dialog.xpcmdbutton2->geometry(), QRect(176, 16, 73, 25));
        QCOMPARE(listItems(*dialog.Combo1), QStringList({"收入类别", "支出类别"}));
        QCOMPARE(dialog.Combo1->currentIndex(), 0);
        QVERIFY(!dialog.Combo1->isEditable());
        QVERIFY(dialog.Combo2->isEditable());
        QCOMPARE(listItems(*dialog.Combo2), kSeededOwn);
        QCOMPARE(dialog.Combo2->currentText(), QStringLiteral("abc"));
    }

    void add_data()
    {
        QTest::addColumn<int>("kind"); // index in the kind list
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("added"); // empty: nothing written
        const QString done = QStringLiteral("添加完毕！");
        const QString duplicate = QStringLiteral("发生错误,该类别已经存在,请重试!");
        QTest::newRow("empty") << 0 << "" << int(vbYes) << QStringList{"添加的类别不能为空！"} << "";
        QTest::newRow("duplicate, letter case ignored") << 0 << "ABC" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("duplicate after trimming") << 1 << " 书费 " << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("pattern characters are plain characters")
            << 0 << "a_c" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：a_c 的类别吗？", done}
            << "a_c|1|o'neil";
        QTest::newRow("a pattern matching every name is new")
            << 0 << "%" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：% 的类别吗？", done}
            << "%|1|o'neil";
        QTest::newRow("same name, other kind") << 1 << "abc" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("other kind, letter case ignored") << 0 << "书费" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("a stored blank at the end counts as trimmed")
            << 0 << "奖金 " << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("a stored blank at the end, other kind") << 1 << "奖金" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("a new expense name")
            << 1 << "奶茶" << int(vbYes) << QStringList{"确实添加类别分类为：支出类别，类别名称为：奶茶 的类别吗？", done}
            << "奶茶|2|o'neil";
        QTest::newRow("blanks kept, quote and % stored exactly")
            << 0 << " it's% " << int(vbYes)
            << QStringList{"确实添加类别分类为：收入类别，类别名称为： it's%  的类别吗？", done} << " it's% |1|o'neil";
        QTest::newRow("another user's name is new here")
            << 0 << "xyz" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：xyz 的类别吗？", done}
            << "xyz|1|o'neil";
        QTest::newRow("built-in name of the same kind") << 0 << "工资收入" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("built-in name of the other kind") << 1 << "工资收入" << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("built-in name with blanks") << 1 << " 其他支出 " << int(vbYes) << QStringList{duplicate} << "";
        QTest::newRow("answer No") << 0 << "新" << int(vbNo)
                                   << QStringList{"确实添加类别分类为：收入类别，类别名称为：新 的类别吗？"} << "";
    }
    void add()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, prompts);
        QFETCH(QString, added);
        TempProgram program;
        seed(program);
        MsgBoxRecorder boxes;
        boxes.answerNext(answer);
        frmTypedo dialog;
        dialog.Combo1->setCurrentIndex(kind);
        dialog.Text1->setText(name);
        emit dialog.xpcmdbutton1->Click();

        QStringList shown;
        for (const MsgBoxCall &call : boxes.calls())
            shown << call.prompt;
        QCOMPARE(shown, prompts);
        QCOMPARE(categoryRows(program), added.isEmpty() ? kSeeded : QStringList(kSeeded) << added);
        // Only a completed add empties the name; the delete list is not refilled.
        QCOMPARE(dialog.Text1->text(), added.isEmpty() ? name : QString());
        QCOMPARE(dialog.Combo1->currentIndex(), kind);
        QCOMPARE(listItems(*dialog.Combo2), kSeededOwn);
    }

    // Another copy of the program on the same file adds a category while this
    // one asks its question: the add writes only where the name is still free
    // at that moment, and otherwise gives the duplicate message.
    void aNameTakenMeanwhileIsNotAddedTwice_data()
    {
        QTest::addColumn<QString>("meanwhile"); // type|flag|owner the other copy adds; empty: nothing
        QTest::addColumn<bool>("added");
        QTest::newRow("nothing meanwhile") << "" << true;
        QTest::newRow("the same name and kind") << "bonus|1|o'neil" << false;
        QTest::newRow("other letter case, other kind") << "BONUS|2|o'neil" << false;
        QTest::newRow("with a blank, the owner in other letter case") << "bonus |1|O'NEIL" << false;
        QTest::newRow("another user's category of the name") << "bonus|1|someone else" << true;
    }
    void aNameTakenMeanwhileIsNotAddedTwice()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, added);
        TempProgram program;
        seed(program);
        Connection other;
        other.Open(Database::connectionText(program.databasePath()));
        QList<MsgBoxCall> calls;
        setMsgBoxHandler([&](const MsgBoxCall &call) {
            calls << call;
            if (call.buttons != vbYesNo)
                return int(vbOK);
            if (!meanwhile.isEmpty()) {
                Command insert;
                insert.ActiveConnection = &other;
                insert.CommandText = {QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"),
                                      {meanwhile.section('|', 0, 0), meanwhile.section('|', 1, 1).toInt(),
                                       meanwhile.section('|', 2)}};
                insert.Execute();
            }
            return int(vbYes);
        });
        const auto restore = qScopeGuard([] { setMsgBoxHandler({}); });
        frmTypedo dialog;
        dialog.Text1->setText(QStringLiteral("bonus"));
        emit dialog.xpcmdbutton1->Click();

        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].prompt, QStringLiteral("确实添加类别分类为：收入类别，类别名称为：bonus 的类别吗？"));
        QStringList rows = kSeeded;
        if (!meanwhile.isEmpty())
            rows << meanwhile;
        if (added) {
            QCOMPARE(calls[1].prompt, QStringLiteral("添加完毕！"));
            rows << QStringLiteral("bonus|1|o'neil");
        } else {
            QCOMPARE(calls[1].prompt, QStringLiteral("发生错误,该类别已经存在,请重试!"));
            QCOMPARE(calls[1].buttons | calls[1].icon, vbOKOnly | vbExclamation);
            QCOMPARE(calls[1].title, QStringLiteral("Warning!"));
        }
        QCOMPARE(categoryRows(program), rows);
        QCOMPARE(dialog.Text1->text(), added ? QString() : QStringLiteral("bonus"));
        QVERIFY(gConn->handle() && sqlite3_get_autocommit(gConn->handle())); // no transaction left open
    }

    // A write the file refuses is undone whole: the error is shown, nothing
    // is stored, and the next add is not held up by a transaction left open.
    void aRefusedWriteLeavesNoTransactionOpen()
    {
        TempProgram program;
        seed(program);
        program.exec({QStringLiteral("create trigger refuse before insert on mytype "
                                     "begin select raise(abort, 'refused'); end"), {}});
        MsgBoxRecorder boxes;
        frmTypedo dialog;
        dialog.Text1->setText(QStringLiteral("bonus"));
        emit dialog.xpcmdbutton1->Click();
        QCOMPARE(boxes.last().prompt, QStringLiteral("refused"));
        QCOMPARE(categoryRows(program), kSeeded);
        QVERIFY(sqlite3_get_autocommit(gConn->handle()));

        program.exec({QStringLiteral("drop trigger refuse"), {}});
        emit dialog.xpcmdbutton1->Click();
        QCOMPARE(boxes.last().prompt, QStringLiteral("添加完毕！"));
        QCOMPARE(categoryRows(program), QStringList(kSeeded) << "bonus|1|o'neil");
    }

    void addMessages()
    {
        TempProgram program;
        seed(program);
        MsgBoxRecorder boxes;
        frmTypedo dialog;
        emit dialog.xpcmdbutton1->Click();
        dialog.Text1->setText(QStringLiteral("abc"));
        emit dialog.xpcmdbutton1->Click();
        dialog.Text1->setText(QStringLiteral("新"));
        emit dialog.xpcmdbutton1->Click();
        const QList<MsgBoxCall> calls = boxes.calls();
        QCOMPARE(calls.size(), 4);
        const QList<QPair<int, QString>> expected = {{vbOKOnly | vbExclamation, "错误"},
                                                     {vbOKOnly | vbExclamation, "Warning!"},
                                                     {vbYesNo | vbQuestion, kNotice},
                                                     {vbOKOnly | vbInformation, kNotice}};
        for (int i = 0; i < calls.size(); ++i) {
            QCOMPARE(calls[i].buttons | calls[i].icon, expected[i].first);
            QCOMPARE(calls[i].title, expected[i].second);
        }
    }

    void remove_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");     // the user's own rows left
        QTest::addColumn<QStringList>("listed");   // the delete list afterwards
        QTest::addColumn<bool>("done");
        const QStringList all = {"同名|1", "同名|2", "it's|1", "%|2"};
        QTest::newRow("both kinds by one name") << "同名" << int(vbYes) << QStringList{"it's|1", "%|2"}
                                                << QStringList{"it's", "%"} << true;
        QTest::newRow("quote exactly") << "it's" << int(vbYes) << QStringList{"同名|1", "同名|2", "%|2"}
                                       << QStringList{"同名", "同名", "%"} << true;
        QTest::newRow("% is no wildcard") << "%" << int(vbYes) << QStringList{"同名|1", "同名|2", "it's|1"}
                                          << QStringList{"同名", "同名", "it's"} << true;
        QTest::newRow("built-in name: nothing, still done")
            << "工资收入" << int(vbYes) << all << QStringList{"同名", "同名", "it's", "%"} << true;
        QTest::newRow("answer No") << "同名" << int(vbNo) << all << QStringList{"同名", "同名", "it's", "%"} << false;
    }
    void remove()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(QStringList, listed);
        QFETCH(bool, done);
        TempProgram program;
        gCurrentUser = kUser;
        program.addOwnCategory(QStringLiteral("同名"), 1, kUser);
        program.addOwnCategory(QStringLiteral("同名"), 2, kUser);
        program.addOwnCategory(QStringLiteral("it's"), 1, kUser);
        program.addOwnCategory(QStringLiteral("%"), 2, kUser);
        program.addOwnCategory(QStringLiteral("同名"), 1, kOther);
        MsgBoxRecorder boxes;
        boxes.answerNext(answer);
        frmTypedo dialog;
        dialog.Combo2->setEditText(name);
        emit dialog.xpcmdbutton2->Click();

        QCOMPARE(boxes.calls().first().prompt, QStringLiteral("确实删除名称为：") + name + QStringLiteral(" 的类别吗？"));
        QCOMPARE(boxes.calls().size(), done ? 2 : 1);
        if (done)
            QCOMPARE(boxes.last().prompt, QStringLiteral("删除完毕！"));
        QStringList rows;
        for (const QString &row : left)
            rows << row + QStringLiteral("|o'neil");
        QCOMPARE(categoryRows(program), rows << "同名|1|someone else");
        QCOMPARE(listItems(*dialog.Combo2), listed);
        if (done)
            QCOMPARE(dialog.Combo2->currentIndex(), 0);
    }

    void deleteTheLastEmptiesTheList()
    {
        TempProgram program;
        gCurrentUser = kUser;
        program.addOwnCategory(QStringLiteral("书费"), 2, kUser);
        MsgBoxRecorder boxes;
        frmTypedo dialog;
        emit dialog.xpcmdbutton2->Click();
        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(dialog.Combo2->count(), 0);
        QCOMPARE(dialog.Combo2->currentText(), QString());
        // With nothing listed or typed, the button does nothing.
        emit dialog.xpcmdbutton2->Click();
        QCOMPARE(boxes.calls().size(), 2);
        QVERIFY(categoryRows(program).isEmpty());
    }

    // Opened from the main window, which refreshes nothing afterwards.
    void fromTheMainWindow()
    {
        TempProgram program;
        gCurrentUser = kUser;
        frmMain main;
        RecordingCharacter character;
        main.Character = &character;
        MsgBoxRecorder boxes;
        pushModalScript([](QDialog *d) {
            auto *dialog = qobject_cast<frmTypedo *>(d);
            QVERIFY(dialog);
            dialog->Text1->setText(QStringLiteral("书费"));
            emit dialog->xpcmdbutton1->Click();
            dialog->close();
        });
        main.xpcmdbutton4_Click();
        main.Character = nullptr;
        QCOMPARE(pendingModalScripts(), 0);
        QVERIFY(character.requests.isEmpty());
        QCOMPARE(categoryRows(program), QStringList{"书费|1|o'neil"});
    }
};

QTEST_MAIN(TestFrmTypedo)
#include "tst_frmTypedo.moc"
