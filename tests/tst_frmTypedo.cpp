// Category management through the real dialog and a real database file.
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmMain.h"
#include "app/frmTypedo.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Modal.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
const QString kUser = QStringLiteral("o'neil");
const QString kOther = QStringLiteral("someone else");
const QString kNotice = QStringLiteral("澜栖软件提示您");
const QString kDuplicate = QStringLiteral("发生错误,该类别已经存在,请重试!");

// The title of each box the dialog shows, by its text.
QString titleOf(const QString &prompt)
{
    if (prompt == QStringLiteral("添加的类别不能为空！"))
        return QStringLiteral("错误");
    return prompt == kDuplicate ? QStringLiteral("Warning!") : kNotice;
}

// Every mytype row as "type|flag|name", in the order of insertion.
QStringList categoryRows(const TempProgram &program)
{
    QStringList out;
    const BoundSql sql{QStringLiteral("select type||'|'||flag||'|'||name as r from mytype order by rowid"), {}};
    for (const QVariant &v : program.column(sql, QStringLiteral("r")))
        out << v.toString();
    return out;
}

// The user signed in, with an account in the file.
void signIn(const TempProgram &program)
{
    program.addUser(kUser, QString());
    gCurrentUser = kUser;
}

void seed(const TempProgram &program)
{
    signIn(program);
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
        QTest::addColumn<QString>("stored"); // type|flag of one more own category stored before; empty: none
        const QString done = QStringLiteral("添加完毕！");
        const QString duplicate = kDuplicate;
        const QStringList empty{"添加的类别不能为空！"};
        QTest::newRow("empty") << 0 << "" << int(vbYes) << empty << "" << "";
        QTest::newRow("an ideographic space alone") << 0 << "\u3000" << int(vbYes) << empty << "" << "";
        QTest::newRow("one blank alone") << 0 << " " << int(vbYes) << empty << "" << "";
        QTest::newRow("an ideographic space before a built-in name")
            << 1 << "\u3000工资收入" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("a no-break space before an own name")
            << 0 << "\u00a0Gift" << int(vbYes) << QStringList{duplicate} << "" << "Gift|1";
        QTest::newRow("an own name stored with a no-break space before it")
            << 0 << "gift" << int(vbYes) << QStringList{duplicate} << "" << "\u00a0Gift|2";
        QTest::newRow("letter case counts beyond ASCII")
            << 0 << "Äpfel" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：Äpfel 的类别吗？", done}
            << "Äpfel|1|o'neil" << "äpfel|1";
        QTest::newRow("the history's every record") << 0 << "所有项目" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("the history's every income") << 1 << "所有收入" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("the history's every expense") << 0 << " 所有支出" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("a blank at the end is not stored")
            << 0 << "Bonus " << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：Bonus 的类别吗？", done}
            << "Bonus|1|o'neil" << "";
        QTest::newRow("duplicate, letter case ignored") << 0 << "ABC" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("duplicate after trimming") << 1 << " 书费 " << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("pattern characters are plain characters")
            << 0 << "a_c" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：a_c 的类别吗？", done}
            << "a_c|1|o'neil" << "";
        QTest::newRow("a pattern matching every name is new")
            << 0 << "%" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：% 的类别吗？", done}
            << "%|1|o'neil" << "";
        QTest::newRow("same name, other kind") << 1 << "abc" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("other kind, letter case ignored") << 0 << "书费" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("a stored blank at the end counts as trimmed")
            << 0 << "奖金 " << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("a stored blank at the end, other kind") << 1 << "奖金" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("a new expense name")
            << 1 << "奶茶" << int(vbYes) << QStringList{"确实添加类别分类为：支出类别，类别名称为：奶茶 的类别吗？", done}
            << "奶茶|2|o'neil" << "";
        QTest::newRow("blanks trimmed, quote and % stored exactly")
            << 0 << " it's% " << int(vbYes)
            << QStringList{"确实添加类别分类为：收入类别，类别名称为：it's% 的类别吗？", done} << "it's%|1|o'neil" << "";
        QTest::newRow("another user's name is new here")
            << 0 << "xyz" << int(vbYes) << QStringList{"确实添加类别分类为：收入类别，类别名称为：xyz 的类别吗？", done}
            << "xyz|1|o'neil" << "";
        QTest::newRow("built-in name of the same kind") << 0 << "工资收入" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("built-in name of the other kind") << 1 << "工资收入" << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("built-in name with blanks") << 1 << " 其他支出 " << int(vbYes) << QStringList{duplicate} << "" << "";
        QTest::newRow("answer No") << 0 << "新" << int(vbNo)
                                   << QStringList{"确实添加类别分类为：收入类别，类别名称为：新 的类别吗？"} << "" << "";
    }
    void add()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, prompts);
        QFETCH(QString, added);
        QFETCH(QString, stored);
        TempProgram program;
        seed(program);
        if (!stored.isEmpty())
            program.addOwnCategory(stored.section('|', 0, 0), stored.section('|', 1).toInt(), kUser);
        const QStringList before = categoryRows(program);
        MsgBoxRecorder boxes;
        boxes.answerNext(answer);
        frmTypedo dialog;
        const QStringList listed = listItems(*dialog.Combo2);
        dialog.Combo1->setCurrentIndex(kind);
        dialog.Text1->setText(name);
        emit dialog.xpcmdbutton1->Click();

        QCOMPARE(boxes.prompts(), prompts);
        for (const MsgBoxCall &call : boxes.calls())
            QCOMPARE(call.title, titleOf(call.prompt));
        QCOMPARE(categoryRows(program), added.isEmpty() ? before : QStringList(before) << added);
        // Only a completed add empties the name; the delete list is not refilled.
        QCOMPARE(dialog.Text1->text(), added.isEmpty() ? name : QString());
        QCOMPARE(dialog.Combo1->currentIndex(), kind);
        QCOMPARE(listItems(*dialog.Combo2), listed);
    }

    // Another copy of the program on the same file adds a category while this
    // one asks its question: the add writes only where the name is still free
    // at that moment, and otherwise gives the duplicate message. Either box
    // waits with the write committed or undone: a transaction left open would
    // keep the file locked for as long as the user leaves the box open.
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
        OtherCopy other(program);
        MsgBoxRecorder boxes;
        bool unlockedWhileTold = false;
        boxes.whileNextOpen([&] {
            if (!meanwhile.isEmpty()) {
                other.exec({QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"),
                            {meanwhile.section('|', 0, 0), meanwhile.section('|', 1, 1).toInt(),
                             meanwhile.section('|', 2)}});
            }
            checkNoTransactionWhileNextOpen(boxes, unlockedWhileTold);
        });
        frmTypedo dialog;
        dialog.Text1->setText(QStringLiteral("bonus"));
        emit dialog.xpcmdbutton1->Click();

        const QList<MsgBoxCall> calls = boxes.calls();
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
        QVERIFY(unlockedWhileTold);
        QVERIFY(noTransactionLeftOpen());
    }

    // The other copy deletes this user's account, or the category to delete,
    // while this copy asks its question: nothing is written for an account
    // that is gone, a category already gone is not reported as deleted, and
    // no box waits with the file locked.
    void somethingGoneMeanwhile_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("accountGone"); // else the category abc
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed"); // the delete list afterwards
        QTest::newRow("add, account gone") << true << true << "错误，当前用户已经不存在了，类别没有添加！" << kSeededOwn;
        QTest::newRow("delete, account gone") << false << true << "错误，当前用户已经不存在了，类别没有删除！"
                                              << kSeededOwn;
        QTest::newRow("delete, category gone") << false << false << "错误，没有名称为：abc 的自定义类别！"
                                               << QStringList{"书费", "奖金 "};
    }
    void somethingGoneMeanwhile()
    {
        QFETCH(bool, adding);
        QFETCH(bool, accountGone);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        TempProgram program;
        seed(program);
        OtherCopy other(program);
        MsgBoxRecorder boxes;
        bool unlockedWhileTold = false;
        boxes.whileNextOpen([&] {
            other.exec(accountGone ? BoundSql{QStringLiteral("delete from user1 where name=?"), {kUser}}
                                   : Sql::deleteOwnCategory(QStringLiteral("abc"), kUser));
            checkNoTransactionWhileNextOpen(boxes, unlockedWhileTold);
        });
        frmTypedo dialog;
        dialog.Text1->setText(QStringLiteral("bonus"));
        emit (adding ? dialog.xpcmdbutton1 : dialog.xpcmdbutton2)->Click();

        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(boxes.last().buttons | boxes.last().icon, vbOKOnly | vbExclamation);
        QCOMPARE(boxes.last().title, kNotice);
        QStringList left = kSeeded;
        if (!accountGone)
            left.removeOne(QStringLiteral("abc|1|o'neil"));
        QCOMPARE(categoryRows(program), left);
        QCOMPARE(listItems(*dialog.Combo2), listed);
        QCOMPARE(dialog.Combo2->currentText(), listed.first());
        QCOMPARE(dialog.Text1->text(), QStringLiteral("bonus"));
        QVERIFY(unlockedWhileTold);
        QVERIFY(noTransactionLeftOpen());
    }

    // The other copy holds the write lock and adds the same name while this
    // copy, told Yes, waits for the lock to write: once the lock goes, this
    // copy finds the name taken and writes nothing.
    void aNameAddedWhileWaitingForTheLockIsNotAddedTwice()
    {
        EngineWaits waits;
        TempProgram program;
        seed(program);
        OtherCopy other(program);
        MsgBoxRecorder boxes;
        boxes.whileNextOpen([&] {
            other.exec({QStringLiteral("begin immediate"), {}});
            other.exec(Sql::insertOwnCategory(QStringLiteral("Bonus"), 2, kUser));
        });
        bool released = false;
        waits.onWait = [&](qint64) {
            if (!std::exchange(released, true))
                other.exec({QStringLiteral("commit"), {}});
        };
        frmTypedo dialog;
        dialog.Text1->setText(QStringLiteral("bonus"));
        emit dialog.xpcmdbutton1->Click();

        QVERIFY(released);
        QCOMPARE(boxes.prompts(),
                 (QStringList{QStringLiteral("确实添加类别分类为：收入类别，类别名称为：bonus 的类别吗？"), kDuplicate}));
        QCOMPARE(categoryRows(program), QStringList(kSeeded) << "Bonus|2|o'neil");
        QVERIFY(noTransactionLeftOpen());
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
        QVERIFY(noTransactionLeftOpen());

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
        QTest::addColumn<QStringList>("left");   // the user's own rows left
        QTest::addColumn<QStringList>("listed"); // the delete list afterwards
        QTest::addColumn<QString>("told");       // the box after the question; empty: none
        const QStringList all = {"同名|1", "同名|2", "it's|1", "%|2"};
        const QString done = QStringLiteral("删除完毕！");
        QTest::newRow("both kinds by one name") << "同名" << int(vbYes) << QStringList{"it's|1", "%|2"}
                                                << QStringList{"it's", "%"} << done;
        QTest::newRow("quote exactly") << "it's" << int(vbYes) << QStringList{"同名|1", "同名|2", "%|2"}
                                       << QStringList{"同名", "同名", "%"} << done;
        QTest::newRow("% is no wildcard") << "%" << int(vbYes) << QStringList{"同名|1", "同名|2", "it's|1"}
                                          << QStringList{"同名", "同名", "it's"} << done;
        QTest::newRow("built-in name: no such own category")
            << "工资收入" << int(vbYes) << all << QStringList{"同名", "同名", "it's", "%"}
            << "错误，没有名称为：工资收入 的自定义类别！";
        QTest::newRow("a typed name matching nothing")
            << "同" << int(vbYes) << all << QStringList{"同名", "同名", "it's", "%"} << "错误，没有名称为：同 的自定义类别！";
        QTest::newRow("answer No") << "同名" << int(vbNo) << all << QStringList{"同名", "同名", "it's", "%"} << "";
    }
    void remove()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(QStringList, listed);
        QFETCH(QString, told);
        TempProgram program;
        signIn(program);
        program.addOwnCategory(QStringLiteral("同名"), 1, kUser);
        program.addOwnCategory(QStringLiteral("同名"), 2, kUser);
        program.addOwnCategory(QStringLiteral("it's"), 1, kUser);
        program.addOwnCategory(QStringLiteral("%"), 2, kUser);
        program.addOwnCategory(QStringLiteral("同名"), 1, kOther);
        MsgBoxRecorder boxes;
        boxes.answerNext(answer);
        bool unlockedWhileTold = false;
        boxes.whileNextOpen([&] { checkNoTransactionWhileNextOpen(boxes, unlockedWhileTold); });
        frmTypedo dialog;
        dialog.Combo2->setEditText(name);
        emit dialog.xpcmdbutton2->Click();

        QStringList prompts{QStringLiteral("确实删除名称为：") + name + QStringLiteral(" 的类别吗？")};
        if (!told.isEmpty())
            prompts << told;
        QCOMPARE(boxes.prompts(), prompts);
        const int style = told.isEmpty()                          ? vbYesNo | vbQuestion
                          : told == QStringLiteral("删除完毕！") ? vbOKOnly | vbInformation
                                                                  : vbOKOnly | vbExclamation;
        QCOMPARE(boxes.last().buttons | boxes.last().icon, style);
        QCOMPARE(boxes.last().title, kNotice);
        // What the box tells is already committed or undone: no lock waits on the user.
        if (!told.isEmpty())
            QVERIFY(unlockedWhileTold);
        QStringList rows;
        for (const QString &row : left)
            rows << row + QStringLiteral("|o'neil");
        QCOMPARE(categoryRows(program), rows << "同名|1|someone else");
        // After the delete, done or not, the list is read again.
        QCOMPARE(listItems(*dialog.Combo2), listed);
        QCOMPARE(dialog.Combo2->currentText(), told.isEmpty() ? name : listed.first());
    }

    void deleteTheLastEmptiesTheList()
    {
        TempProgram program;
        signIn(program);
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
        signIn(program);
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
