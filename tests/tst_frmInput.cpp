// The add-record dialog through the real windows and a real database file.
#include "app/Design.h"
#include "app/Module1.h"
#include "app/frmInput.h"
#include "app/frmMain.h"
#include "app/frmTypedo.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
const QString kAdmin = QStringLiteral("administrator");
const QString kNotice = QStringLiteral("澜栖软件提示您");

QStringList builtIns()
{
    return {"工资收入", "兼职收入", "其他收入", "交通支出", "用餐支出", "购物支出", "通讯支出", "其他支出"};
}

// Every data1 row as "dtime|type|typeflag|money|memo|name", in id order.
QStringList storedRecords(const TempProgram &program)
{
    const BoundSql sql{QStringLiteral("select dtime||'|'||type||'|'||typeflag||'|'||money||'|'||memo||'|'||name as r "
                                      "from data1 order by id"),
                       {}};
    QStringList out;
    for (const QVariant &v : program.column(sql, QStringLiteral("r")))
        out << v.toString();
    return out;
}

frmInput *asInput(QDialog *d)
{
    auto *dialog = qobject_cast<frmInput *>(d);
    if (!dialog)
        qFatal("expected the add-record dialog, got %s", qPrintable(d->objectName()));
    return dialog;
}
} // namespace

class TestFrmInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }

    void designAndPresets()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        frmInput dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("添加记录"));
        QCOMPARE(dialog.size(), QSize(337, 292));
        auto *instructions = dialog.findChild<QLabel *>(QStringLiteral("Label3"));
        QCOMPARE(instructions->text(),
                 QStringLiteral("说明:先选择类别(默认共8类：工资收入，兼职收入，其他收入，用餐支出，通讯支出，交通支出，购物"
                                "支出，其他支出；若您觉得类别不够可先用类别管理功能添加新类别),然后输入金额,若需要则可在项目"
                                "明细中写明此收入/支出的详细信息,最后点击提交即可.(一次仅限一种类别一条记录信息,若发生多笔费"
                                "用,请再次进行添加操作)"));
        QCOMPARE(instructions->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QCOMPARE(instructions->geometry(), QRect(16, 8, 305, 105));
        QCOMPARE(dialog.lblTypeDo->cursor().shape(), Qt::BitmapCursor); // made from the program icon
        QCOMPARE(dialog.txtMoney1->maxLength(), 8);
        QCOMPARE(dialog.txtMoney1->geometry(), QRect(104, 184, 97, 19));
        QCOMPARE(dialog.xpcmdbutton2->geometry(), QRect(216, 256, 81, 25));
        QCOMPARE(listItems(*dialog.Combo1), builtIns());
        QCOMPARE(dialog.Combo1->currentText(), QStringLiteral("工资收入"));
        QCOMPARE(dialog.Combo2->count(), 8);
        QCOMPARE(dialog.Combo4->count(), 31);
        for (QComboBox *list : {dialog.Combo1, dialog.Combo2, dialog.Combo3, dialog.Combo4})
            QVERIFY(!list->isEditable());

        // The memo box takes at most 50 characters, line breaks included.
        dialog.txtin->setPlainText(QString(60, QLatin1Char('x')));
        QCOMPARE(dialog.txtin->toPlainText().size(), 50);
        dialog.txtin->clear();
    }

    void presetDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("lastYear");
        QTest::newRow("first listed year") << QDate(2003, 12, 10) << "2003-12-10" << "2010";
        QTest::newRow("last of the fixed years") << QDate(2010, 1, 31) << "2010-01-31" << "2010";
        QTest::newRow("a later year is listed") << QDate(2026, 3, 5) << "2026-03-05" << "2026";
        QTest::newRow("and later still") << QDate(2041, 11, 30) << "2041-11-30" << "2041";
        const QDate now = QDate::currentDate();
        QTest::newRow("this year") << now << now.toString(QStringLiteral("yyyy-MM-dd"))
                                   << QString::number(qMax(2010, now.year()));
        QTest::newRow("before the first year") << QDate(2001, 7, 9) << "2003-07-09" << "2010";
    }
    void presetDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, date);
        QFETCH(QString, lastYear);
        TempProgram program;
        Clock::setTodayOverride(today);
        frmInput dialog;
        QCOMPARE(dialog.Combo2->currentText() + "-" + dialog.Combo3->currentText() + "-" + dialog.Combo4->currentText(),
                 date);
        // Every year from 2003 on, in order, as four digits.
        QCOMPARE(dialog.Combo2->itemText(0), QStringLiteral("2003"));
        QCOMPARE(dialog.Combo2->itemText(dialog.Combo2->count() - 1), lastYear);
        QCOMPARE(dialog.Combo2->count(), lastYear.toInt() - 2002);
        for (int i = 0; i < dialog.Combo2->count(); ++i)
            QCOMPARE(dialog.Combo2->itemText(i), QString::number(2003 + i));
    }

    void ownCategoriesFollowTheBuiltIns()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        program.addOwnCategory(QStringLiteral("书费"), 2, kAdmin);
        program.addOwnCategory(QStringLiteral("红包"), 1, QStringLiteral("someone else"));
        program.addOwnCategory(QStringLiteral("工资收入"), 1, kAdmin);
        frmInput dialog;
        QCOMPARE(listItems(*dialog.Combo1), builtIns() << "书费" << "工资收入");
        QCOMPARE(dialog.Combo1->currentIndex(), 0);
    }

    // The main window opens the dialog; Yes keeps it open for the next record
    // with category and date kept, No closes it and the list shows both.
    void addTwoThenListBoth()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        MsgBoxRecorder boxes;
        frmMain main;
        QCOMPARE(main.ListView1->count(), 0);

        boxes.answerNext(vbYes);
        boxes.answerNext(vbNo);
        bool stillOpen = false;
        pushModalScript([&](QDialog *d) {
            frmInput *dialog = asInput(d);
            dialog->Combo1->setCurrentText(QStringLiteral("兼职收入"));
            dialog->Combo4->setCurrentText(QStringLiteral("03"));
            dialog->txtMoney1->setText(QStringLiteral("100"));
            dialog->txtin->setPlainText(QStringLiteral("家教"));
            emit dialog->xpcmdbutton1->Click();
            stillOpen = dialog->isVisible();
            QCOMPARE(dialog->txtMoney1->text(), QString());
            QCOMPARE(dialog->txtin->toPlainText(), QString());
            QCOMPARE(dialog->Combo1->currentText(), QStringLiteral("兼职收入"));
            QCOMPARE(dialog->Combo4->currentText(), QStringLiteral("03"));

            dialog->Combo1->setCurrentText(QStringLiteral("用餐支出"));
            dialog->txtMoney1->setText(QStringLiteral("30.5"));
            emit dialog->xpcmdbutton1->Click();
        });
        main.xpcmdbutton1_Click();

        QVERIFY(stillOpen);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(boxes.last().prompt, QStringLiteral("操作完毕！是否添加下一条？"));
        QCOMPARE(boxes.last().buttons, int(vbYesNo));
        QCOMPARE(boxes.last().icon, int(vbQuestion));
        QCOMPARE(boxes.last().title, kNotice);
        QCOMPARE(storedRecords(program), QStringList({"2003-12-03|兼职收入|1|100|家教|administrator",
                                                      "2003-12-03|用餐支出|2|30.5||administrator"}));

        const QList<QStringList> rows = listRows(*main.ListView1);
        QCOMPARE(rows.size(), 2 + 7);
        QCOMPARE(rows[0].mid(1), QStringList({"2003-12-03", "兼职收入", "", "100", "家教"}));
        QCOMPARE(rows[1].mid(1), QStringList({"2003-12-03", "", "用餐支出", "30.5", ""}));
        QCOMPARE(rows[5].mid(1, 3), QStringList({"最终合计收入：100", "最终合计支出：30.5", "最终合计金额：69.5"}));
    }

    void amount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<QString>("stored");  // empty: nothing written
        QTest::newRow("empty does nothing") << "" << "工资收入" << "" << "";
        QTest::newRow("blanks only") << "   " << "工资收入" << "请输入正确的金额!" << "";
        QTest::newRow("unit word") << "12元" << "工资收入" << "请输入正确的金额!" << "";
        QTest::newRow("blanks kept as typed") << " 12 " << "工资收入" << "操作完毕！是否添加下一条？"
                                              << "2003-12-10|工资收入|1| 12 |备注|administrator";
        QTest::newRow("leading plus kept as typed") << "+50" << "工资收入" << "操作完毕！是否添加下一条？"
                                                    << "2003-12-10|工资收入|1|+50|备注|administrator";
        QTest::newRow("negative, kind from the category")
            << "-5" << "通讯支出" << "操作完毕！是否添加下一条？" << "2003-12-10|通讯支出|2|-5|备注|administrator";
    }
    void amount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TempProgram program;
        gCurrentUser = kAdmin;
        MsgBoxRecorder boxes;
        frmInput dialog;
        dialog.Combo1->setCurrentText(category);
        dialog.txtMoney1->setText(amount);
        dialog.txtin->setPlainText(QStringLiteral("备注"));
        emit dialog.xpcmdbutton1->Click();

        QCOMPARE(boxes.last().prompt, message);
        QCOMPARE(storedRecords(program), stored.isEmpty() ? QStringList() : QStringList{stored});
        if (stored.isEmpty()) { // refused: every input keeps its content
            QCOMPARE(dialog.txtMoney1->text(), amount);
            QCOMPARE(dialog.txtin->toPlainText(), QStringLiteral("备注"));
        }
        if (!message.isEmpty() && stored.isEmpty()) {
            QCOMPARE(boxes.last().icon, int(vbInformation));
            QCOMPARE(boxes.last().title, kNotice);
        }
    }

    // No calendar check; memo and names with quote, % and _ stored exactly,
    // and the kind of an own category taken from its row.
    void storesValuesAsGiven()
    {
        TempProgram program;
        const QString user = QStringLiteral("o'neil_%");
        program.addUser(user, QString());
        gCurrentUser = user;
        program.addOwnCategory(QStringLiteral("it's 50%"), 2, user);
        MsgBoxRecorder boxes;
        frmInput dialog;
        dialog.Combo2->setCurrentText(QStringLiteral("2003"));
        dialog.Combo3->setCurrentText(QStringLiteral("02"));
        dialog.Combo4->setCurrentText(QStringLiteral("31"));
        dialog.Combo1->setCurrentText(QStringLiteral("it's 50%"));
        dialog.txtMoney1->setText(QStringLiteral("8"));
        dialog.txtin->setPlainText(QStringLiteral("a'b\n%_' or '1'='1"));
        emit dialog.xpcmdbutton1->Click();
        QCOMPARE(storedRecords(program), QStringList{"2003-02-31|it's 50%|2|8|a'b\n%_' or '1'='1|o'neil_%"});
    }

    // The entry picked decides the kind stored: a built-in entry its built-in
    // kind, an own category's entry the kind the record list counts it in,
    // also where two entries have one text. Another user's categories play no part.
    void theEntryPickedDecidesTheKind_data()
    {
        QTest::addColumn<QStringList>("own"); // name|flag of the user's own categories, listed after the built-ins
        QTest::addColumn<int>("entry");       // picked by its place in the list
        QTest::addColumn<int>("kind");
        QTest::newRow("built-in income") << QStringList{} << 1 << 1;
        QTest::newRow("built-in expense") << QStringList{} << 6 << 2;
        QTest::newRow("built-in beside an own expense of its name") << QStringList{"其他收入|2"} << 2 << 1;
        QTest::newRow("own expense of a built-in income name") << QStringList{"其他收入|2"} << 8 << 2;
        QTest::newRow("own income of a built-in expense name") << QStringList{"交通支出|1"} << 8 << 1;
        QTest::newRow("own, blanks around its name") << QStringList{" 书费 |2"} << 8 << 2;
        QTest::newRow("one name of both kinds, income") << QStringList{"红包|1", "红包|2"} << 8 << 1;
        QTest::newRow("one name of both kinds, expense") << QStringList{"红包|1", "红包|2"} << 9 << 2;
        QTest::newRow("own of flag 0 counts as expense") << QStringList{"零|0"} << 8 << 2;
        QTest::newRow("another user's income of the name") << QStringList{"书费|2"} << 8 << 2;
    }
    void theEntryPickedDecidesTheKind()
    {
        QFETCH(QStringList, own);
        QFETCH(int, entry);
        QFETCH(int, kind);
        TempProgram program;
        gCurrentUser = kAdmin;
        program.addOwnCategory(QStringLiteral("其他收入"), 2, QStringLiteral("someone else"));
        program.addOwnCategory(QStringLiteral("书费"), 1, QStringLiteral("someone else"));
        for (const QString &category : own)
            program.addOwnCategory(category.section('|', 0, 0), category.section('|', 1).toInt(), kAdmin);
        MsgBoxRecorder boxes;
        frmInput dialog;
        dialog.Combo1->setCurrentIndex(entry);
        dialog.txtMoney1->setText(QStringLiteral("1"));
        emit dialog.xpcmdbutton1->Click();
        QCOMPARE(storedRecords(program),
                 QStringList{QStringLiteral("2003-12-10|%1|%2|1||administrator").arg(dialog.Combo1->itemText(entry)).arg(kind)});
    }

    // Category management from the label; the dialog then comes back afresh
    // and lists the new category; the main window rebuilds its list after.
    void manageCategoriesReopensAfresh()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        MsgBoxRecorder boxes;
        frmMain main;
        RecordingCharacter character; // every list rebuild plays an animation
        main.Character = &character;
        QStringList secondCategories;
        QString secondAmount = QStringLiteral("unset");

        pushModalScript([&](QDialog *d) {
            frmInput *dialog = asInput(d);
            dialog->txtMoney1->setText(QStringLiteral("77"));
            dialog->Combo1->setCurrentIndex(3);
            QTest::mouseClick(dialog->lblTypeDo, Qt::LeftButton);
            // Only when the last showing has closed does the click return.
            QVERIFY(!dialog->isVisible());
        });
        pushModalScript([&](QDialog *d) {
            auto *categories = qobject_cast<frmTypedo *>(d);
            QVERIFY(categories);
            categories->Combo1->setCurrentIndex(1);
            categories->Text1->setText(QStringLiteral("书费"));
            emit categories->xpcmdbutton1->Click();
            categories->close(); // its close box
        });
        pushModalScript([&](QDialog *d) {
            frmInput *dialog = asInput(d);
            secondCategories = listItems(*dialog->Combo1);
            secondAmount = dialog->txtMoney1->text();
            QCOMPARE(dialog->Combo1->currentIndex(), 0);
            // Written meanwhile: shows that the main window rebuilds its list.
            program.addRecord(QStringLiteral("2003-12-09"), QStringLiteral("书费"), QStringLiteral("3"), {}, kAdmin, 2);
            dialog->close();
        });
        main.xpcmdbutton1_Click();
        main.Character = nullptr;

        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(character.requests.count(QStringLiteral("Play explain")), 1);
        QCOMPARE(secondCategories, builtIns() << "书费");
        QCOMPARE(secondAmount, QString());
        QCOMPARE(storedRecords(program), QStringList{"2003-12-09|书费|2|3||administrator"});
        QCOMPARE(main.ListView1->subItem(0, 3), QStringLiteral("书费"));
    }

    void cancelWritesNothing()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        MsgBoxRecorder boxes;
        frmInput dialog;
        dialog.txtMoney1->setText(QStringLiteral("5"));
        pushModalScript([](QDialog *d) { emit asInput(d)->xpcmdbutton2->Click(); });
        showModal(&dialog);
        QVERIFY(boxes.calls().isEmpty());
        QVERIFY(storedRecords(program).isEmpty());
    }
};

QTEST_MAIN(TestFrmInput)
#include "tst_frmInput.moc"
