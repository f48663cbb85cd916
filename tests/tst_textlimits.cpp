// The length limits of the boxes count UTF-16 units and take whole characters
// only; the file then holds valid UTF-8 only, names and categories that hold
// such characters can be deleted, passwords mean exactly what was typed, and a
// plain stored password becomes its hash at the first sign-in. Everything goes
// through the real dialogs on a real database file; the bytes of the file are
// read back through a connection of the test's own.
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "app/StoredText.h"
#include "app/frmChgPwd.h"
#include "app/frmInput.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "app/frmTypedo.h"
#include "app/frmUserAdd.h"
#include "app/frmUserDel.h"
#include "app/frmZginput.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Application.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "platform/forms/RuntimeError.h"
#include "tests/support/Pasting.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <optional>

namespace {
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600, a surrogate pair
const QString kCjkExtB = QString::fromUtf8("\xF0\xA0\x80\x80"); // U+20000, a surrogate pair
const QString kCombining = QStringLiteral("e\u0301");          // e and a combining acute accent
const QString kNul = QString(QChar(0));

QString times(int n, const char *unit) { return QString::fromUtf8(unit).repeated(n); }

// How the text reaches the box: typed key by key, pasted with Ctrl+V or from
// the box's menu, committed by an input method (at the cursor, in place of
// the unit before it, or after composing its first character in the box), or
// dropped where the cursor is.
enum class Entry { Typed, Pasted, PastedFromMenu, InputMethod, InputMethodOverLast, Composed, Dropped };

// One key press per character, as a keyboard delivers it: a character outside
// the basic plane comes as one key with both halves of its pair.
void typeText(QWidget *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, size);
        const int key = piece == QLatin1String("\n") ? int(Qt::Key_Return) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, piece);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, piece);
        QApplication::sendEvent(box, &release);
        i += size;
    }
}

// The box's own menu, opened with the mouse, and its paste item.
void pasteFromMenu(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QMenu *menu = openContextMenu(box);
    QAction *paste = menu ? pasteItem(menu) : nullptr;
    if (paste)
        paste->trigger();
    if (menu)
        menu->close();
}

// A drag from elsewhere that enters the box, moves to the cursor and drops there.
void dropAtTheCursor(QWidget *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    QWidget *target = underTheMouse(box);
    // The cursor as the box (a list's text field: the field) tells it.
    QWidget *field = qobject_cast<QComboBox *>(box) ? target : box;
    const QPoint at = target->mapFrom(field, field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void enter(QWidget *box, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Typed:
        typeText(box, text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::PastedFromMenu:
        pasteFromMenu(box, text);
        break;
    case Entry::Dropped:
        dropAtTheCursor(box, text);
        break;
    case Entry::Composed: {
        QInputMethodEvent composing(text.left(1), {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case Entry::InputMethod:
    case Entry::InputMethodOverLast: {
        const bool overLast = how == Entry::InputMethodOverLast;
        QInputMethodEvent commit;
        commit.setCommitString(text, overLast ? -1 : 0, overLast ? 1 : 0);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

// Puts the box's text and the cursor where the case wants them.
void prepare(QLineEdit *box, const QString &text, int cursor)
{
    box->setText(text);
    box->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
}

void prepare(QPlainTextEdit *box, const QString &text, int cursor)
{
    box->setPlainText(text);
    QTextCursor c = box->textCursor();
    c.setPosition(cursor < 0 ? int(text.size()) : cursor);
    box->setTextCursor(c);
}

// A full name box (20 units) or memo box (50), no two neighbours alike.
QString fullBox(const QString &box)
{
    return QStringLiteral("abcdefghijklmnopqrstuvwxy").repeated(2).left(box == QLatin1String("memo") ? 50 : 20);
}

QString textOf(QLineEdit *box) { return box->text(); }
QString textOf(QPlainTextEdit *box) { return box->toPlainText(); }

// The add-record dialog shown on a fresh file, with text typed key by key
// into its memo box ("memo") or its amount box ("amount"), which has the focus.
struct RecordBeingTyped {
    RecordBeingTyped(const QString &name, const QString &typed)
        : box(name == QLatin1String("memo") ? static_cast<QWidget *>(dialog.txtin) : dialog.txtMoney1)
    {
        dialog.show();
        box->setFocus();
        typeText(box, typed);
    }
    QString text() const
    {
        auto *line = qobject_cast<QLineEdit *>(box);
        return line ? textOf(line) : textOf(dialog.txtin);
    }
    void redo() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->redo();
        else
            dialog.txtin->redo();
    }
    // The column the box's text is stored in.
    QString column() const { return box == dialog.txtin ? QStringLiteral("memo") : QStringLiteral("money"); }

    TempProgram program;
    frmInput dialog;
    QWidget *box;
};

// The database file as bytes: a connection of the test's own, beside gConn.
class FileReader
{
public:
    explicit FileReader(const QString &path) : m_name(QStringLiteral("bytes-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open the database file");
    }
    ~FileReader() { QSqlDatabase::removeDatabase(m_name); }

    // Every cell of the query's first column, as the bytes stored.
    QList<QByteArray> bytes(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.prepare(sql);
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec())
            qFatal("query failed");
        QList<QByteArray> out;
        while (query.next())
            out << query.value(0).toByteArray();
        return out;
    }

    // Every text cell of every table whose bytes are not UTF-8.
    QStringList brokenCells() const
    {
        static const char *const columns[][2] = {{"data1", "dtime"}, {"data1", "type"},  {"data1", "money"},
                                                 {"data1", "memo"},  {"data1", "name"},  {"mytype", "type"},
                                                 {"mytype", "name"}, {"user1", "name"},  {"user1", "pwd"},
                                                 {"user1", "type"}};
        QStringList broken;
        for (const auto &c : columns) {
            const QString sql = QStringLiteral("select cast(%1 as blob) from %2 where typeof(%1)='text'")
                                    .arg(QLatin1String(c[1]), QLatin1String(c[0]));
            for (const QByteArray &cell : bytes(sql)) {
                if (!QByteArrayView(cell).isValidUtf8())
                    broken << QStringLiteral("%1.%2: %3").arg(QLatin1String(c[0]), QLatin1String(c[1]),
                                                              QString::fromLatin1(cell.toHex(' ')));
            }
        }
        return broken;
    }

    int rowsWithBytes(const char *table, const char *column, const QByteArray &value) const
    {
        return int(bytes(QStringLiteral("select 1 from %1 where cast(%2 as blob)=?")
                             .arg(QLatin1String(table), QLatin1String(column)),
                         {value})
                       .size());
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// Deletes a user through the delete dialog, authorised by the administrator
// of the initial file (no password).
void deleteUser(const QString &name)
{
    MsgBoxRecorder boxes;
    frmUserDel del;
    del.Combo1->setCurrentIndex(del.Combo1->findText(name));
    QCOMPARE(del.Combo1->currentText(), name);
    whenShown<frmZginput>([](frmZginput &admin) { emit admin.xpcmdbutton1->Click(); });
    emit del.xpcmdbutton1->Click();
    QCOMPARE(boxes.last().prompt, QStringLiteral("删除成功!"));
}

void deleteCategory(const QString &name)
{
    MsgBoxRecorder boxes;
    frmTypedo types;
    types.Combo2->setCurrentIndex(types.Combo2->findText(name));
    QCOMPARE(types.Combo2->currentText(), name);
    emit types.xpcmdbutton2->Click();
    QCOMPARE(boxes.last().prompt, QStringLiteral("删除完毕！"));
}

bool signIn(const QString &name, const QString &password)
{
    MsgBoxRecorder boxes;
    frmLogin login;
    login.ComboUser->setCurrentIndex(login.ComboUser->findText(name));
    typeText(login.txtPwd, password);
    if (login.txtPwd->text() != password)
        return false;
    emit login.xpcmdbutton1->Click();
    return login.LoginOK;
}

// Starts the program on the file of gConn, which it closes first, and cancels
// at the sign-in window: the start-up has run whole.
void startUntilSignIn()
{
    gConn.reset();
    whenShown<frmLogin>([](frmLogin &login) { emit login.xpcmdbutton2->Click(); });
    QCOMPARE(Main(), 0);
    QCOMPARE(pendingModalScripts(), 0);
}

// A text cell holding the bytes given in hex, UTF-8 or not.
QString storedBytes(const QByteArray &hex) { return QStringLiteral("cast(x'%1' as text)").arg(QLatin1String(hex)); }

QVariant storedPassword(const TempProgram &program, const QString &name)
{
    return program.column({QStringLiteral("select pwd from user1 where name=?"), {name}}, QStringLiteral("pwd"))
        .value(0);
}
} // namespace

Q_DECLARE_METATYPE(Entry)

class TestTextLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }
    void init() { gCurrentUser = QStringLiteral("administrator"); }

    // Every box with a limit, as the user fills it: what does not fit is
    // refused whole, a full box takes nothing, a paste puts in what fits.
    void boxesTakeWholeCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor"); // -1: at the end
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");

        const QString a19 = times(19, "a"), a18 = times(18, "a");
        QTest::newRow("name: emoji across the limit") << "name" << a19 << -1 << Entry::Typed << kEmoji << a19;
        QTest::newRow("name: emoji at the limit") << "name" << a18 << -1 << Entry::Typed << kEmoji << a18 + kEmoji;
        QTest::newRow("name: U+20000 pasted across the limit")
            << "name" << a19 << -1 << Entry::Pasted << kCjkExtB << a19;
        QTest::newRow("name: U+20000 from the input method at the limit")
            << "name" << a18 << -1 << Entry::InputMethod << kCjkExtB << a18 + kCjkExtB;
        QTest::newRow("name: U+20000 from the input method across the limit")
            << "name" << a19 << -1 << Entry::InputMethod << kCjkExtB << a19;
        QTest::newRow("name: paste puts in what fits, never half a pair")
            << "name" << times(16, "a") << -1 << Entry::Pasted << "bcd" + kEmoji + "e" << times(16, "a") + "bcd";
        QTest::newRow("name: paste in the middle") << "name" << times(15, "a") + "Z" << 1 << Entry::Pasted
                                                   << "b" + kEmoji + "c" + kEmoji << "ab" + kEmoji + "c" + times(14, "a") + "Z";
        QTest::newRow("name: typing into a full box") << "name" << times(20, "a") << 0 << Entry::Typed << "x"
                                                      << times(20, "a");
        QTest::newRow("name: combining mark at the limit")
            << "name" << a18 << -1 << Entry::Typed << kCombining << a18 + kCombining;
        QTest::newRow("name: combining mark across the limit")
            << "name" << a19 << -1 << Entry::Pasted << kCombining << a19 + "e";
        QTest::newRow("name: a pasted broken half is dropped")
            << "name" << "a" << -1 << Entry::Pasted << "b" + QString(QChar(0xD83D)) + "c" + QString(QChar(0xDE00))
            << "abc";

        QTest::newRow("password: emoji at the limit") << "password" << "123456" << -1 << Entry::Typed << kEmoji
                                                      << "123456" + kEmoji;
        QTest::newRow("password: emoji across the limit")
            << "password" << "1234567" << -1 << Entry::Typed << kEmoji << "1234567";
        QTest::newRow("password: typing into a full box")
            << "password" << "12345678" << 3 << Entry::Typed << "9" << "12345678";
        QTest::newRow("password: paste puts in what fits")
            << "password" << "12345" << -1 << Entry::Pasted << "6" + kCjkExtB + "7" << "123456" + kCjkExtB;

        QTest::newRow("category: emoji across the limit")
            << "category" << times(7, "类") << -1 << Entry::Typed << kEmoji << times(7, "类");
        QTest::newRow("category: U+20000 at the limit")
            << "category" << times(6, "类") << -1 << Entry::Pasted << kCjkExtB << times(6, "类") + kCjkExtB;
        QTest::newRow("category: typing into a full box")
            << "category" << times(8, "类") << 4 << Entry::Typed << "x" << times(8, "类");

        QTest::newRow("amount: digits past the limit") << "amount" << "1234567" << 0 << Entry::Typed << "89"
                                                       << "81234567";
        QTest::newRow("amount: emoji across the limit")
            << "amount" << "1234567" << -1 << Entry::Pasted << kEmoji << "1234567";

        // What typing could not put in stays out of a paste, a drop or an
        // input method's text, before what fits is measured: every control
        // character, the tab too where the Tab key moves the focus, and a
        // line break where Enter types none (in a single-line box); a format
        // character stays. (Eight units: within every single-line box's limit.)
        const QString controls = kNul + "a\x01" "b\x1b\u0085\u200dc";
        const QString typable = "ab\u200dc";
        for (const auto &[how, name] : {std::pair{Entry::Pasted, "pasted"}, std::pair{Entry::PastedFromMenu, "menu"},
                                        std::pair{Entry::InputMethod, "input method"}, std::pair{Entry::Dropped, "dropped"}}) {
            for (const char *box : {"name", "password", "category", "amount"})
                QTest::addRow("%s: control characters %s", box, name) << box << "" << -1 << how << controls << typable;
            QTest::addRow("name: line breaks %s", name) << "name" << "" << -1 << how << "a\r\nb\nc" << "abc";
            // A tab, as a spreadsheet's cell brings along: the Tab key moves the focus.
            for (const char *box : {"name", "password", "category", "amount"})
                QTest::addRow("%s: a tab %s", box, name) << box << "" << -1 << how << "1\t2\t" << "12";
            QTest::addRow("amount: a line break %s", name) << "amount" << "" << -1 << how << "12\r\n34" << "1234";
            QTest::addRow("amount: control characters %s are left out before the measure", name)
                << "amount" << "" << -1 << how << "\x01\x02\x03" "12345678" << "12345678";
            QTest::addRow("password: control characters %s are left out before the measure", name)
                << "password" << "" << -1 << how << "\x01\x02\x03" "abcdefgh" << "abcdefgh";
            QTest::addRow("memo: control characters %s", name) << "memo" << "1" << -1 << how << controls + "\t\r\nf"
                                                               << "1" + typable + "\nf";
            QTest::addRow("memo: control characters %s are left out before the measure", name)
                << "memo" << times(47, "x") << -1 << how << kNul.repeated(5) + "abcd" << times(47, "x") + "abc";
        }
        QTest::newRow("name: a drop puts in what fits") << "name" << times(16, "a") << -1 << Entry::Dropped
                                                        << "bcd" + kEmoji + "e" << times(16, "a") + "bcd";

        const QString x49Z = times(49, "x") + "Z";
        QTest::newRow("memo: typing at the start of a full box") << "memo" << x49Z << 0 << Entry::Typed << "AB" << x49Z;
        QTest::newRow("memo: pasting at the start of a full box") << "memo" << x49Z << 0 << Entry::Pasted << "AB" << x49Z;
        QTest::newRow("memo: Enter in a full box") << "memo" << x49Z << 10 << Entry::Typed << "\n" << x49Z;
        QTest::newRow("memo: typing into the last place")
            << "memo" << times(48, "x") + "Z" << 0 << Entry::Typed << "AB" << "A" + times(48, "x") + "Z";
        QTest::newRow("memo: pasting into the last place")
            << "memo" << times(48, "x") + "Z" << 0 << Entry::Pasted << "AB" << "A" + times(48, "x") + "Z";
        QTest::newRow("memo: emoji across the limit")
            << "memo" << times(49, "x") << -1 << Entry::Typed << kEmoji << times(49, "x");
        QTest::newRow("memo: paste puts in what fits, never half a pair")
            << "memo" << times(47, "x") << -1 << Entry::Pasted << kEmoji + kEmoji << times(47, "x") + kEmoji;
        QTest::newRow("memo: U+20000 from the input method across the limit")
            << "memo" << times(49, "x") << 3 << Entry::InputMethod << kCjkExtB << times(49, "x");
        QTest::newRow("memo: the input method's text in place of the last character")
            << "memo" << x49Z << -1 << Entry::InputMethodOverLast << "\u00e9" << times(49, "x") + "\u00e9";
        QTest::newRow("memo: a line break takes one place")
            << "memo" << times(47, "x") << -1 << Entry::Pasted << "a\nb\nc" << times(47, "x") + "a\nb";
        QTest::newRow("memo: combining mark across the limit")
            << "memo" << times(49, "x") << -1 << Entry::Pasted << kCombining << times(49, "x") + "e";
        QTest::newRow("memo: a pasted broken half is dropped")
            << "memo" << "m" << -1 << Entry::Pasted << QString(QChar(0xDE00)) + "n" + QString(QChar(0xD83D)) << "mn";
    }
    void boxesTakeWholeCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(Entry, how);
        QFETCH(QString, input);
        QFETCH(QString, after);
        TempProgram program;

        if (box == QLatin1String("memo") || box == QLatin1String("amount")) {
            frmInput dialog;
            dialog.show();
            if (box == QLatin1String("memo")) {
                prepare(dialog.txtin, before, cursor);
                enter(dialog.txtin, how, input);
                QCOMPARE(textOf(dialog.txtin), after);
            } else {
                prepare(dialog.txtMoney1, before, cursor);
                enter(dialog.txtMoney1, how, input);
                QCOMPARE(textOf(dialog.txtMoney1), after);
            }
            return;
        }
        // The same box rule holds wherever such a box is placed.
        QList<QLineEdit *> boxes;
        frmUserAdd add;
        frmChgPwd change;
        frmLogin login;
        frmZginput admin;
        frmTypedo types;
        if (box == QLatin1String("name"))
            boxes = {add.txtUserName};
        else if (box == QLatin1String("password"))
            boxes = {add.txtp1, add.txtp2, change.Text1, change.Text2, login.txtPwd, admin.Text1};
        else
            boxes = {types.Text1};
        for (QLineEdit *edit : boxes) {
            edit->window()->show();
            prepare(edit, before, cursor);
            enter(edit, how, input);
            QVERIFY2(textOf(edit) == after, qPrintable(edit->objectName()));
        }
    }

    // A character over a selection replaces it when it fits once the
    // selection is gone; input that is refused changes nothing, and the
    // selection stays as it was.
    void inputOverASelection_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // units selected from start, backwards when negative
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after"); // empty: nothing changes

        for (const QString &box : {QStringLiteral("name"), QStringLiteral("memo")}) {
            const QString before = fullBox(box);
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(box + QStringLiteral(": ") + QLatin1String(name))) << box;
            };
            row("emoji over one unit") << 5 << 1 << Entry::Typed << kEmoji << QString();
            row("emoji over one unit, selected backwards") << 6 << -1 << Entry::Typed << kEmoji << QString();
            row("U+20000 from the input method over one unit") << 5 << 1 << Entry::InputMethod << kCjkExtB
                                                                << QString();
            row("paste over one unit that starts with an emoji") << 5 << 1 << Entry::Pasted << kEmoji + "b"
                                                                  << QString();
            row("paste from the menu over one unit that starts with an emoji")
                << 5 << 1 << Entry::PastedFromMenu << kEmoji + "b" << QString();
            row("a broken half pasted over one unit") << 5 << 1 << Entry::Pasted << QString(QChar(0xD83D))
                                                       << QString();
            row("emoji over two units") << 5 << 2 << Entry::Typed << kEmoji
                                         << before.left(5) + kEmoji + before.mid(7);
            row("a letter over one unit") << 5 << 1 << Entry::Typed << "b" << before.left(5) + "b" + before.mid(6);
            row("paste over one unit puts in what fits") << 5 << 1 << Entry::Pasted << "b" + kEmoji
                                                          << before.left(5) + "b" + before.mid(6);
            row("a letter from the input method over one unit")
                << 5 << 1 << Entry::InputMethod << "\u00e9" << before.left(5) + "\u00e9" + before.mid(6);
            row("a letter composed by the input method over one unit")
                << 5 << 1 << Entry::Composed << "\u00e9" << before.left(5) + "\u00e9" + before.mid(6);
            row("only control characters pasted over two units") << 5 << 2 << Entry::Pasted << kNul + "\x1b"
                                                                  << QString();
            row("only control characters from the menu over two units")
                << 5 << 2 << Entry::PastedFromMenu << kNul + "\x1b" << QString();
        }
    }
    void inputOverASelection()
    {
        QFETCH(QString, box);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(Entry, how);
        QFETCH(QString, input);
        QFETCH(QString, after);
        TempProgram program;

        const auto check = [&](QWidget *edit, auto text, auto selection, auto select, const QString &before) {
            edit->window()->show();
            edit->setFocus();
            select(start, length);
            enter(edit, how, input);
            if (after.isEmpty()) {
                QCOMPARE(text(), before);
                QCOMPARE(selection(), std::make_pair(start, start + length));
            } else {
                QCOMPARE(text(), after);
            }
        };
        if (box == QLatin1String("memo")) {
            frmInput dialog;
            QPlainTextEdit *memo = dialog.txtin;
            memo->setPlainText(fullBox(box));
            check(
                memo, [memo] { return memo->toPlainText(); },
                [memo] { return std::make_pair(memo->textCursor().anchor(), memo->textCursor().position()); },
                [memo](int from, int count) {
                    QTextCursor c = memo->textCursor();
                    c.setPosition(from);
                    c.setPosition(from + count, QTextCursor::KeepAnchor);
                    memo->setTextCursor(c);
                },
                fullBox(box));
        } else {
            frmUserAdd add;
            QLineEdit *name = add.txtUserName;
            name->setText(fullBox(box));
            check(
                name, [name] { return name->text(); },
                [name] {
                    const int from = name->selectionStart(), to = from + name->selectionLength();
                    return name->cursorPosition() == from ? std::make_pair(to, from) : std::make_pair(from, to);
                },
                [name](int from, int count) { name->setSelection(from, count); }, fullBox(box));
        }
    }

    // Input the memo box refuses leaves its undo history as it was: Ctrl+Z
    // takes back the typing before it, and a redo brings that back. Input that
    // partly fits is one step of its own, which Ctrl+Z takes back exactly.
    void undoAfterRefusedInput_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed"); // key by key into the empty box first
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("afterInput");
        QTest::addColumn<QString>("afterUndo");

        const QString full = fullBox(QStringLiteral("memo")), x47 = times(47, "x"), x49 = times(49, "x");
        const auto memo = [](const char *name) -> QTestData & {
            return QTest::addRow("memo: %s", name) << QStringLiteral("memo");
        };
        memo("a key into a full box") << full << Entry::Typed << "z" << full << "";
        memo("Enter in a full box") << full << Entry::Typed << "\n" << full << "";
        memo("a paste into a full box") << full << Entry::Pasted << "z" << full << "";
        memo("a paste from the menu into a full box") << full << Entry::PastedFromMenu << "z" << full << "";
        memo("the input method into a full box") << full << Entry::InputMethod << "z" << full << "";
        memo("a drop into a full box") << full << Entry::Dropped << "z" << full << "";
        memo("an emoji across the limit") << x49 << Entry::Typed << kEmoji << x49 << "";
        memo("a paste that partly fits") << x47 << Entry::Pasted << "abcdef" << x47 + "abc" << x47;
        memo("a paste from the menu that partly fits")
            << x47 << Entry::PastedFromMenu << "a\r\nbcdef" << x47 + "a\nb" << x47;
        memo("the input method's text that partly fits") << x47 << Entry::InputMethod << "abcdef" << x47 + "abc" << x47;
        memo("a drop that partly fits") << x47 << Entry::Dropped << "abcdef" << x47 + "abc" << x47;
        memo("composed text that partly fits") << x47 << Entry::Composed << "abcdef" << x47 + "abc" << x47;
        memo("a paste with a broken half") << "mn" << Entry::Pasted << "o" + QString(QChar(0xD83D)) + "p" << "mnop"
                                           << "mn";

        // A single-line box (8 places) by the same rule: what it refuses
        // leaves its undo history whole, and a paste or a drop is one undo
        // step of its own, which Ctrl+Z takes back exactly.
        const auto amount = [](const char *name) -> QTestData & {
            return QTest::addRow("amount: %s", name) << QStringLiteral("amount");
        };
        amount("a key into a full box") << "12345678" << Entry::Typed << "9" << "12345678" << "";
        amount("an emoji across the limit") << "1234567" << Entry::Typed << kEmoji << "1234567" << "";
        amount("a paste into a full box") << "12345678" << Entry::Pasted << "9" << "12345678" << "";
        amount("a paste of control characters and digits") << "9" << Entry::Pasted << "\x01" "12" << "912" << "9";
        amount("a paste that partly fits") << "123456" << Entry::Pasted << "789" << "12345678" << "123456";
        amount("a paste from the menu that partly fits")
            << "123456" << Entry::PastedFromMenu << "7\r\n89" << "12345678" << "123456";
        amount("a paste with a broken half") << "12" << Entry::Pasted << "3" + QString(QChar(0xD83D)) + "4" << "1234"
                                             << "12";
        amount("a drop that partly fits") << "123456" << Entry::Dropped << "789" << "12345678" << "123456";
        amount("a drop that fits") << "12" << Entry::Dropped << "34" << "1234" << "12";
        amount("the input method's text that partly fits")
            << "123456" << Entry::InputMethod << "789" << "12345678" << "123456";
        amount("the input method's text that fits") << "12" << Entry::InputMethod << "34" << "1234" << "12";
        amount("composed text that partly fits") << "123456" << Entry::Composed << "789" << "12345678" << "123456";
        amount("composed text that fits") << "12" << Entry::Composed << "34" << "1234" << "12";
    }
    void undoAfterRefusedInput()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(Entry, how);
        QFETCH(QString, input);
        QFETCH(QString, afterInput);
        QFETCH(QString, afterUndo);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        RecordBeingTyped record(box, typed);

        enter(record.box, how, input);
        QCOMPARE(record.text(), afterInput);
        QTest::keyClick(record.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(record.text(), afterUndo);
        record.redo();
        QCOMPARE(record.text(), afterInput);
    }

    // Keys that put in no text still do their work in a full memo box.
    void keysWithoutTextWorkInAFullMemo_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusMoves");
        QTest::addColumn<QString>("after");
        const QString full = fullBox(QStringLiteral("memo"));
        QTest::newRow("Tab moves on") << int(Qt::Key_Tab) << true << full;
        QTest::newRow("Backspace takes out a character") << int(Qt::Key_Backspace) << false << full.left(49);
    }
    void keysWithoutTextWorkInAFullMemo()
    {
        QFETCH(int, key);
        QFETCH(bool, focusMoves);
        QFETCH(QString, after);
        TempProgram program;
        frmInput dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QPlainTextEdit *memo = dialog.txtin;
        memo->setFocus();
        prepare(memo, fullBox(QStringLiteral("memo")), -1);

        QTest::keyClick(memo, Qt::Key(key));
        QCOMPARE(memo->toPlainText(), after);
        QCOMPARE(memo->hasFocus(), !focusMoves);
    }

    // Inputs one after another are undone one by one: two pastes, or two drops,
    // that each fit only in part are two undo steps, as two that fit are, and
    // in a single-line box so are a paste and the key typed after it.
    void inputsAreUndoneOneByOne_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Entry>("how");
        QTest::addColumn<Entry>("then");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterSecond");
        const QString x47 = times(47, "x");
        // 3 places left: "ab" of the first, "c" of the second go in.
        const QString partFirst = "ab" + kEmoji, partSecond = "c" + kEmoji;
        for (const auto &[name, how] : {std::pair{"Ctrl+V", Entry::Pasted}, std::pair{"the menu", Entry::PastedFromMenu},
                                        std::pair{"drops", Entry::Dropped}}) {
            QTest::addRow("memo: two pastes by %s that partly fit", name)
                << "memo" << x47 << how << how << partFirst << partSecond << x47 + "ab" << x47 + "abc";
            QTest::addRow("memo: two pastes by %s that fit", name)
                << "memo" << "xy" << how << how << "ab" << "cd" << "xyab" << "xyabcd";
            QTest::addRow("amount: two pastes by %s that partly fit", name)
                << "amount" << "12345" << how << how << "67" + kEmoji << "8" + kEmoji << "1234567" << "12345678";
            QTest::addRow("amount: two pastes by %s that fit", name)
                << "amount" << "12" << how << how << "34" << "56" << "1234" << "123456";
            // (A drop leaves what it put in selected, for a key to replace.)
            if (how != Entry::Dropped)
                QTest::addRow("amount: a key typed after a paste by %s", name)
                    << "amount" << "12" << how << Entry::Typed << "34" << "5" << "1234" << "12345";
        }
        for (const auto &[name, how] : {std::pair{"an input method", Entry::InputMethod},
                                        std::pair{"a composition", Entry::Composed}})
            QTest::addRow("amount: a key typed after the text of %s", name)
                << "amount" << "12" << how << Entry::Typed << "34" << "5" << "1234" << "12345";
        QTest::newRow("amount: a key typed after a drop replaces what it dropped")
            << "amount" << "12" << Entry::Dropped << Entry::Typed << "34" << "5" << "1234" << "125";
    }
    void inputsAreUndoneOneByOne()
    {
        QFETCH(QString, typed);
        QFETCH(Entry, how);
        QFETCH(Entry, then);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterSecond);
        QFETCH(QString, box);
        RecordBeingTyped record(box, typed);

        enter(record.box, how, first);
        QCOMPARE(record.text(), afterFirst);
        enter(record.box, then, second);
        QCOMPARE(record.text(), afterSecond);
        QTest::keyClick(record.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(record.text(), afterFirst);
        QTest::keyClick(record.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(record.text(), typed);
    }

    // A paste reads the clipboard once and puts in what it read, the menu's
    // paste item what the menu read when it opened. From an owner that
    // answers one request a second paste finds the clipboard empty, puts in
    // nothing, and the program goes on; an owner whose text changes after the
    // read brings in nothing unmeasured. What typing could not put in stays
    // out. The record typed around the pastes is stored with the text of the
    // box pasted into (the memo box, or the amount box) as pasted.
    void aPasteReadsTheClipboardOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PasteBy>("how");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("stored");
        const QString longer = times(60, "z"), x47 = times(47, "x");
        for (const auto &[name, how] : {std::pair{"Ctrl+V", PasteBy::CtrlV}, std::pair{"Shift+Insert", PasteBy::ShiftInsert},
                                        std::pair{"the menu", PasteBy::Menu}}) {
            QTest::addRow("memo: %s, an owner that answers once", name)
                << "memo" << "xy" << how << QStringList{"abc"} << "xyabc";
            QTest::addRow("memo: %s, an owner whose text grows after the read", name)
                << "memo" << "xy" << how << QStringList{"abc", longer} << "xyabc";
            QTest::addRow("memo: %s, partly fitting, from an owner that answers once", name)
                << "memo" << x47 << how << QStringList{"abcdef"} << x47 + "abc";
            QTest::addRow("memo: %s, without what typing cannot put in", name)
                << "memo" << "xy" << how << QStringList{kNul + "a\x01" "b\x1b\tc\r\nd"} << "xyabc\nd";
            QTest::addRow("memo: %s, only control characters", name)
                << "memo" << "xy" << how << QStringList{kNul + "\x1b"} << "xy";
            QTest::addRow("amount: %s, an owner that answers once", name)
                << "amount" << "12" << how << QStringList{"34"} << "1234";
            QTest::addRow("amount: %s, an owner whose text grows after the read", name)
                << "amount" << "12" << how << QStringList{"34", "345678"} << "1234";
            QTest::addRow("amount: %s, without what typing cannot put in, then what fits", name)
                << "amount" << "1" << how << QStringList{"\x01\x02\x03" "2\r\n345678"} << "12345678";
        }
        QTest::newRow("memo: Ctrl+V, an empty clipboard") << "memo" << "xy" << PasteBy::CtrlV << QStringList() << "xy";
    }
    void aPasteReadsTheClipboardOnce()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(PasteBy, how);
        QFETCH(QStringList, answers);
        QFETCH(QString, stored);
        RecordBeingTyped record(box, typed);
        if (record.box != record.dialog.txtMoney1)
            record.dialog.txtMoney1->setText(QStringLiteral("12"));

        pasteBy(record.box, how, answers);
        QCOMPARE(record.text(), stored);
        pasteBy(record.box, how, QStringList()); // the owner has gone
        QCOMPARE(record.text(), stored);

        MsgBoxRecorder boxes;
        boxes.answerNext(vbNo);
        emit record.dialog.xpcmdbutton1->Click();
        QCOMPARE(boxes.last().prompt, QStringLiteral("操作完毕！是否添加下一条？"));
        const QString column = record.column();
        QCOMPARE(record.program.column({QStringLiteral("select %1 from data1").arg(column), {}}, column),
                 QVariantList{stored});
    }

    // The two lists that take typed text, 类别管理's list of the categories
    // to delete and the consent dialog's administrator, take a paste, a drop
    // and an input method's text as every one-line box does: what typing
    // could not put in stays out, as one undo step, and a paste reads the
    // clipboard once. The list has the focus: the keys, its menu key and the
    // input method's text come to it, the mouse to its text field. The name
    // that goes in is the one the dialog then finds.
    void listsTakeInputAsEveryBox_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("name");
        const QString category = QStringLiteral("\x01宠物\r\n支出\t");
        const QString administrator = QStringLiteral("\x01" "administrator\r\n");
        for (const char *how : {"Ctrl+V", "Shift+Insert", "the menu", "the menu key", "a drop", "an input method",
                                "a composition"}) {
            QTest::addRow("category, %s", how) << "category" << how << category << "宠物支出";
            QTest::addRow("administrator, %s", how) << "administrator" << how << administrator << "administrator";
        }
    }
    void listsTakeInputAsEveryBox()
    {
        QFETCH(QString, list);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, name);
        TempProgram program;
        program.addOwnCategory(QStringLiteral("宠物支出"), 2, gCurrentUser);
        MsgBoxRecorder boxes;
        frmTypedo types;
        frmZginput admin;
        QComboBox *box = list == QLatin1String("category") ? types.Combo2 : admin.Combo1;
        box->window()->show();
        box->setFocus();
        box->clearEditText();

        const auto paste = [&](PasteBy by) { pasteBy(box, by, {input}); };
        if (how == QLatin1String("Ctrl+V")) {
            paste(PasteBy::CtrlV);
        } else if (how == QLatin1String("Shift+Insert")) {
            paste(PasteBy::ShiftInsert);
        } else if (how == QLatin1String("the menu")) {
            paste(PasteBy::Menu);
        } else if (how == QLatin1String("the menu key")) {
            ClipboardOwner::take({input});
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box, &key);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *item = pasteItem(menu);
            QVERIFY(item);
            item->trigger();
            menu->close();
        } else {
            enter(box, how == QLatin1String("a drop") ? Entry::Dropped
                       : how == QLatin1String("an input method") ? Entry::InputMethod
                                                                 : Entry::Composed,
                  input);
        }
        QCOMPARE(box->currentText(), name);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->currentText(), QString());
        QTest::keySequence(box, QKeySequence::Redo);
        QCOMPARE(box->currentText(), name);

        if (box == types.Combo2) {
            boxes.answerNext(vbYes);
            emit types.xpcmdbutton2->Click();
            QCOMPARE(boxes.prompts(), (QStringList{"确实删除名称为：宠物支出 的类别吗？", "删除完毕！"}));
            QCOMPARE(program.column({QStringLiteral("select type from mytype"), {}}, QStringLiteral("type")),
                     QVariantList());
        } else {
            emit admin.xpcmdbutton1->Click();
            QCOMPARE(boxes.prompts(), QStringList());
            QVERIFY(admin.AdminOK);
        }
    }

    // Qt's own texts speak Chinese as the rest of the program: the standard
    // menu of every kind of box, once the program's common set-up (which
    // initTestCase runs) has loaded them, whatever the system's locale.
    void standardMenusSpeakChinese_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("memo box") << "txtin";
        QTest::newRow("amount box") << "txtMoney1";
        QTest::newRow("password box") << "txtPwd";
    }
    void standardMenusSpeakChinese()
    {
        QFETCH(QString, box);
        TempProgram program;
        std::unique_ptr<QWidget> dialog;
        if (box == QLatin1String("txtPwd"))
            dialog = std::make_unique<frmLogin>();
        else
            dialog = std::make_unique<frmInput>();
        dialog->show();
        QWidget *target = dialog->findChild<QWidget *>(box);
        QVERIFY(target);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QMenu *menu = openContextMenu(target);
        QVERIFY(menu);
        const auto close = qScopeGuard([menu] { menu->close(); });

        // Each item without its mnemonic, "(&P)" or "&", and its shortcut.
        static const QRegularExpression decoration(QStringLiteral("\\(&.\\)|&|\\t.*$"));
        QStringList items;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                items << QString(action->text()).remove(decoration);
        }
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        QVERIFY2(!items.join(QLatin1Char('|')).contains(latin), qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY2(items.contains(QStringLiteral("撤销")) || items.contains(QStringLiteral("撤消")),
                 qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY2(items.contains(QStringLiteral("粘贴")), qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY2(items.contains(QStringLiteral("全选")), qPrintable(items.join(QLatin1Char('|'))));
    }

    // Names, categories and memos as stored by the dialogs: the file holds
    // the text that fitted, as valid UTF-8, and deleting such a name or
    // category through its dialog removes its row.
    void storedTextIsValidAndDeletable_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");

        const QString a19 = times(19, "a"), a18 = times(18, "a");
        QTest::newRow("name: emoji across the limit") << "name" << a19 << Entry::Typed << kEmoji << a19;
        QTest::newRow("name: emoji at the limit") << "name" << a18 << Entry::Typed << kEmoji << a18 + kEmoji;
        QTest::newRow("name: U+20000 across the limit") << "name" << a19 << Entry::Pasted << kCjkExtB << a19;
        QTest::newRow("name: U+20000 at the limit") << "name" << a18 << Entry::InputMethod << kCjkExtB
                                                    << a18 + kCjkExtB;
        QTest::newRow("name: combining mark at the limit") << "name" << a18 << Entry::Pasted << kCombining
                                                           << a18 + kCombining;
        QTest::newRow("name: combining mark across the limit") << "name" << a19 << Entry::Pasted << kCombining
                                                               << a19 + "e";

        const QString c7 = times(7, "类"), c6 = times(6, "类");
        QTest::newRow("category: emoji across the limit") << "category" << c7 << Entry::Typed << kEmoji << c7;
        QTest::newRow("category: emoji at the limit") << "category" << c6 << Entry::Typed << kEmoji << c6 + kEmoji;
        QTest::newRow("category: U+20000 across the limit") << "category" << c7 << Entry::Pasted << kCjkExtB << c7;
        QTest::newRow("category: combining mark at the limit") << "category" << c6 << Entry::Typed << kCombining
                                                               << c6 + kCombining;

        const QString x49 = times(49, "x"), x48 = times(48, "x");
        QTest::newRow("memo: emoji across the limit") << "memo" << x49 << Entry::Typed << kEmoji << x49;
        QTest::newRow("memo: emoji at the limit") << "memo" << x48 << Entry::Typed << kEmoji << x48 + kEmoji;
        QTest::newRow("memo: U+20000 across the limit") << "memo" << x49 << Entry::Pasted << kCjkExtB << x49;
        QTest::newRow("memo: combining mark across the limit") << "memo" << x49 << Entry::Pasted << kCombining
                                                               << x49 + "e";
        QTest::newRow("memo: NUL left out") << "memo" << "m" << Entry::Pasted << kNul + "o" << "mo";
    }
    void storedTextIsValidAndDeletable()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(Entry, how);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        TempProgram program;
        const FileReader file(program.databasePath());
        const QByteArray expected = stored.toUtf8();
        MsgBoxRecorder boxes;

        if (field == QLatin1String("name")) {
            boxes.answerNext(vbNo); // no switch to the new user
            frmUserAdd add;
            add.show();
            prepare(add.txtUserName, before, -1);
            enter(add.txtUserName, how, input);
            emit add.xpcmdbutton1->Click();
            QCOMPARE(file.rowsWithBytes("user1", "name", expected), 1);
            QCOMPARE(file.brokenCells(), QStringList());
            deleteUser(stored);
            QCOMPARE(file.rowsWithBytes("user1", "name", expected), 0);
        } else if (field == QLatin1String("category")) {
            {
                frmTypedo types;
                types.show();
                prepare(types.Text1, before, -1);
                enter(types.Text1, how, input);
                emit types.xpcmdbutton1->Click();
            }
            QCOMPARE(file.rowsWithBytes("mytype", "type", expected), 1);
            QCOMPARE(file.brokenCells(), QStringList());
            deleteCategory(stored);
            QCOMPARE(file.rowsWithBytes("mytype", "type", expected), 0);
        } else {
            boxes.answerNext(vbNo); // no further record
            frmInput dialog;
            dialog.show();
            dialog.txtMoney1->setText(QStringLiteral("5"));
            prepare(dialog.txtin, before, -1);
            enter(dialog.txtin, how, input);
            emit dialog.xpcmdbutton1->Click();
            QCOMPARE(file.rowsWithBytes("data1", "memo", expected), 1);
            QCOMPARE(file.brokenCells(), QStringList());
        }
    }

    // A control character in a new user or category name (a NUL, a tab, a
    // line break), or an invisible one that makes a name look like another,
    // is refused with a message, and nothing is stored. A paste brings the
    // invisible ones; the control characters, line breaks among them, it
    // leaves out, and they are refused all the same.
    void newNamesWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted"); // else set as the program sets a text: a paste leaves it out
        for (const char *field : {"name", "category"}) {
            const QString f = QLatin1String(field);
            QTest::addRow("%s: NUL", field) << f << kNul + "b" << false;
            QTest::addRow("%s: tab", field) << f << "\tb" << false;
            QTest::addRow("%s: U+001F", field) << f << QString(QChar(0x1F)) << false;
            QTest::addRow("%s: DEL", field) << f << QString(QChar(0x7F)) << false;
            QTest::addRow("%s: line break", field) << f << "\nb" << false;
            QTest::addRow("%s: next line U+0085", field) << f << QString(QChar(0x85)) + "b" << false;
            QTest::addRow("%s: line separator", field) << f << QString(QChar(0x2028)) + "b" << true;
            QTest::addRow("%s: paragraph separator", field) << f << QString(QChar(0x2029)) + "b" << true;
            QTest::addRow("%s: zero-width space", field) << f << QString(QChar(0x200B)) << true;
            QTest::addRow("%s: byte-order mark", field) << f << QString(QChar(0xFEFF)) << true;
            QTest::addRow("%s: right-to-left override", field) << f << QString(QChar(0x202E)) + "b" << true;
            QTest::addRow("%s: language tag outside the basic plane", field) << f << QString::fromUcs4(U"\U000E0001")
                                                                             << true;
        }
    }
    void newNamesWithControlCharactersAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        TempProgram program;
        const FileReader file(program.databasePath());
        const auto rows = [&] {
            return file.bytes(QStringLiteral("select name from user1 union all select type from mytype"));
        };
        const QList<QByteArray> before = rows();
        MsgBoxRecorder boxes;
        QLineEdit *box = nullptr;
        std::unique_ptr<frmUserAdd> add;
        std::unique_ptr<frmTypedo> types;
        if (field == QLatin1String("name")) {
            add = std::make_unique<frmUserAdd>();
            box = add->txtUserName;
        } else {
            types = std::make_unique<frmTypedo>();
            box = types->Text1;
        }
        box->window()->show();
        prepare(box, pasted ? QStringLiteral("a") : QStringLiteral("a") + input, -1);
        if (pasted)
            enter(box, Entry::Pasted, input);
        QCOMPARE(box->text(), QStringLiteral("a") + input);

        emit (add ? add->xpcmdbutton1 : types->xpcmdbutton1)->Click();

        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, add ? QStringLiteral("错误，姓名中不能含有控制字符！")
                                         : QStringLiteral("添加的类别不能含有控制字符！"));
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, add ? QStringLiteral("澜栖软件提示您") : QStringLiteral("错误"));
        QCOMPARE(rows(), before);
        QVERIFY(box->window()->isVisible());
        QCOMPARE(box->text(), QStringLiteral("a") + input);
    }

    // A password means exactly what was typed: the emoji is hashed whole, and
    // "?" in its place does not sign in.
    void passwordsMeanWhatWasTyped_data()
    {
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("typed"); // into both boxes
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("emoji at the limit") << Entry::Typed << "123456" + kEmoji << "123456" + kEmoji
                                            << QStringList{"123456?", "123456??", "123456", "123456" + kCjkExtB};
        QTest::newRow("emoji across the limit refused whole")
            << Entry::Typed << "1234567" + kEmoji << "1234567" << QStringList{"1234567?", "123456"};
        QTest::newRow("U+20000") << Entry::Typed << kCjkExtB + "ab" << kCjkExtB + "ab"
                                 << QStringList{"?ab", "??ab", "ab"};
        QTest::newRow("combining mark") << Entry::Typed << kCombining + "x" << kCombining + "x"
                                        << QStringList{QStringLiteral("\u00e9x"), "ex", "e?x"};
        QTest::newRow("pasted after control characters")
            << Entry::Pasted << "\x01\x02\x03" "abcdefgh" << "abcdefgh" << QStringList{"abcde", "\x01\x02\x03" "abcde"};
    }
    void passwordsMeanWhatWasTyped()
    {
        QFETCH(Entry, how);
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QStringList, refused);
        TempProgram program;
        const FileReader file(program.databasePath());

        // Added with the password, then changed to it by the user himself:
        // both ways store the hash of exactly that text.
        for (const bool change : {false, true}) {
            {
                MsgBoxRecorder boxes;
                if (change) {
                    gCurrentUser = QStringLiteral("pat");
                    frmChgPwd dialog;
                    dialog.show();
                    enter(dialog.Text1, how, typed);
                    enter(dialog.Text2, how, typed);
                    emit dialog.xpcmdbutton1->Click();
                    QCOMPARE(boxes.last().prompt, QStringLiteral("更改密码完毕，下次登陆时生效！"));
                } else {
                    boxes.answerNext(vbNo);
                    frmUserAdd add;
                    add.show();
                    add.txtUserName->setText(QStringLiteral("pat"));
                    enter(add.txtp1, how, typed);
                    enter(add.txtp2, how, typed);
                    emit add.xpcmdbutton1->Click();
                }
            }
            const QVariant stored = storedPassword(program, QStringLiteral("pat"));
            QVERIFY(Passwords::isHash(stored.toString()));
            QCOMPARE(file.brokenCells(), QStringList());
            QVERIFY(signIn(QStringLiteral("pat"), password));
            for (const QString &other : refused)
                QVERIFY2(!signIn(QStringLiteral("pat"), other), qPrintable(other));
            // The administrator dialog checks it the same way.
            program.exec({QStringLiteral("update user1 set type='1' where name='pat'"), {}});
            MsgBoxRecorder boxes;
            frmZginput admin;
            admin.Combo1->setCurrentIndex(admin.Combo1->findText(QStringLiteral("pat")));
            typeText(admin.Text1, password);
            emit admin.xpcmdbutton1->Click();
            QVERIFY(admin.AdminOK);
            program.exec({QStringLiteral("update user1 set type=null where name='pat'"), {}});
        }
    }

    // A file from before hashing: the first sign-in with the right password
    // puts the hash in the plain password's place, and the same password
    // signs in again; a failing update does not stop the sign-in.
    void plainPasswordBecomesItsHashAtSignIn_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("updateFails");
        QTest::newRow("plain") << "pw" << "pw" << false;
        QTest::newRow("plain with blanks around") << " pw " << "pw" << false;
        QTest::newRow("plain with blanks around, typed with them") << " pw " << " pw " << false;
        QTest::newRow("plain with an emoji") << "p" + kEmoji << "p" + kEmoji << false;
        QTest::newRow("the update fails") << "pw" << "pw" << true;
    }
    void plainPasswordBecomesItsHashAtSignIn()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, updateFails);
        TempProgram program;
        program.addUser(QStringLiteral("old"), stored);
        program.addUser(QStringLiteral("other"), stored);
        if (updateFails) {
            program.exec({QStringLiteral("create trigger keep before update on user1 "
                                         "begin select raise(abort, 'read-only'); end"),
                          {}});
        }

        QVERIFY(!signIn(QStringLiteral("old"), typed + "x"));
        QCOMPARE(storedPassword(program, QStringLiteral("old")).toString(), stored);
        gCurrentUser.clear();
        QVERIFY(signIn(QStringLiteral("old"), typed));
        QCOMPARE(gCurrentUser, QStringLiteral("old"));

        const QString now = storedPassword(program, QStringLiteral("old")).toString();
        if (updateFails) {
            QCOMPARE(now, stored);
        } else {
            QVERIFY(Passwords::isHash(now));
            QVERIFY(Passwords::matches(now, typed));
        }
        // Only that row changed.
        QCOMPARE(storedPassword(program, QStringLiteral("other")).toString(), stored);
        QVERIFY(signIn(QStringLiteral("old"), typed));
        QVERIFY(!signIn(QStringLiteral("old"), typed + "x"));
        QVERIFY(!signIn(QStringLiteral("old"), QString()));
    }

    // An empty stored password stays empty: there is nothing to hash.
    void emptyPasswordStaysEmpty()
    {
        TempProgram program;
        QVERIFY(signIn(QStringLiteral("administrator"), QString()));
        QCOMPARE(storedPassword(program, QStringLiteral("administrator")).toString(), QString());
    }

    // A file written before the boxes kept whole characters holds half pairs
    // as bytes that are not UTF-8. The start-up mends them to the text the
    // program shows, after which the file is valid and such a user or
    // category is deleted by its dialog.
    void olderFileIsMendedAndItsNamesDelete()
    {
        TempProgram program;
        const FileReader file(program.databasePath());
        const QString broken = storedBytes("31323334353637eda0bd"); // "1234567" + half an emoji
        program.exec({QStringLiteral("insert into mytype(type,flag,name) values (%1,2,'administrator')").arg(broken), {}});
        program.exec({QStringLiteral("insert into user1(name,pwd) values (%1,'')").arg(broken), {}});
        program.exec({QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) "
                                     "values ('2003-12-01',%1,2,'5',%1,%1)")
                          .arg(broken),
                      {}});
        // A valid text whose bytes hold ED (a Hangul syllable) stays as it is.
        const QString hangul = QStringLiteral("\uD55C");
        program.addOwnCategory(hangul, 1, QStringLiteral("administrator"));
        QCOMPARE(file.brokenCells().size(), 5);

        mendStoredText();
        QCOMPARE(file.brokenCells(), QStringList());
        QCOMPARE(file.rowsWithBytes("mytype", "type", hangul.toUtf8()), 1);

        // The program reads such bytes as UTF-8, each bad byte shown as U+FFFD.
        const QString shown = QString::fromUtf8("1234567\xed\xa0\xbd");
        QCOMPARE(shown, QStringLiteral("1234567\uFFFD\uFFFD\uFFFD"));
        deleteCategory(shown);
        QCOMPARE(file.bytes(QStringLiteral("select type from mytype")), QList<QByteArray>{hangul.toUtf8()});
        deleteUser(shown);
        QCOMPARE(file.bytes(QStringLiteral("select name from user1")), QList<QByteArray>{"administrator"});
        // The record still belongs to that name and keeps its category.
        QCOMPARE(file.bytes(QStringLiteral("select name from data1")), QList<QByteArray>{shown.toUtf8()});
        QCOMPARE(file.bytes(QStringLiteral("select type from data1")), QList<QByteArray>{shown.toUtf8()});
    }

    // A start changes only what the older build wrote: halves of surrogate
    // pairs, each as three bytes, in text that is UTF-8 otherwise. A high half
    // followed by a low half becomes the character they stand for; any other
    // half the three replacement characters that the program shows for it.
    // Text of other encodings, and valid text whose bytes hold ED, keep every
    // byte.
    void aStartMendsOnlyHalfPairs_data()
    {
        QTest::addColumn<QByteArray>("stored"); // hex
        QTest::addColumn<QByteArray>("after");  // hex
        const QByteArray shown = "efbfbdefbfbdefbfbd"; // three U+FFFD
        QTest::newRow("GBK 马先生午餐") << QByteArray("c2edcfc8c9facee7b2cd") << QByteArray("c2edcfc8c9facee7b2cd");
        QTest::newRow("GBK 怼啊, bytes like a half pair") << QByteArray("eda1b0a1") << QByteArray("eda1b0a1");
        QTest::newRow("Latin-1 Martínez") << QByteArray("4d617274ed6e657a") << QByteArray("4d617274ed6e657a");
        QTest::newRow("Korean 한국어") << QByteArray("ed959ceab5adec96b4") << QByteArray("ed959ceab5adec96b4");
        QTest::newRow("妈妈😀 as halves") << QByteArray("e5a688e5a688eda0bdedb880")
                                          << QByteArray("e5a688e5a688f09f9880");
        QTest::newRow("U+10FFFF and 你 as halves")
            << QByteArray("edafbfedbfbfe4bda0") << QByteArray("f48fbfbfe4bda0");
        QTest::newRow("a lone high half") << QByteArray("31323334353637eda0bd") << "31323334353637" + shown;
        QTest::newRow("a lone low half") << QByteArray("edb880") << shown;
        QTest::newRow("a low half before a high half") << QByteArray("edb880eda0bd") << shown + shown;
        QTest::newRow("lone halves around valid text")
            << QByteArray("eda0bde4bda0edb080") << shown + "e4bda0" + shown;
        QTest::newRow("a high half before 한") << QByteArray("eda0bded959c") << shown + "ed959c";
        QTest::newRow("a lone high half before a whole pair")
            << QByteArray("eda0bdeda0bdedb880") << shown + "f09f9880";
        QTest::newRow("a high half before the lowest low half") << QByteArray("eda0bdedb080") << QByteArray("f09f9080");
        QTest::newRow("a high half before ED A0 41") << QByteArray("eda0bdeda041") << QByteArray("eda0bdeda041");
        QTest::newRow("a Latin-1 byte after a half pair") << QByteArray("eda0bd41ed6e") << QByteArray("eda0bd41ed6e");
        QTest::newRow("a Latin-1 byte before a half pair") << QByteArray("41ed6eeda0bd") << QByteArray("41ed6eeda0bd");
    }
    void aStartMendsOnlyHalfPairs()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, after);
        TempProgram program;
        const FileReader file(program.databasePath());
        const QString cell = storedBytes(stored);
        program.exec({QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) "
                                     "values ('2003-12-01','t',2,'5',%1,'administrator')")
                          .arg(cell),
                      {}});
        program.exec({QStringLiteral("insert into mytype(type,flag,name) values (%1,2,'administrator')").arg(cell), {}});
        program.exec({QStringLiteral("insert into user1(name,pwd) values (%1,'')").arg(cell), {}});
        startUntilSignIn();

        const QList<QByteArray> expected{QByteArray::fromHex(after)};
        QCOMPARE(file.bytes(QStringLiteral("select cast(memo as blob) from data1")), expected);
        QCOMPARE(file.bytes(QStringLiteral("select cast(type as blob) from mytype")), expected);
        QCOMPARE(file.bytes(QStringLiteral("select cast(name as blob) from user1 where name<>'administrator'")),
                 expected);
    }

    // Two users whose names differ only in their emoji, written by the older
    // build as halves in their user rows and records alike: each name comes
    // back whole and signs in to its own records, not to one shared name.
    void usersWrittenAsHalvesSignInToTheirOwnRecords()
    {
        TempProgram program;
        const FileReader file(program.databasePath());
        const QStringList names{QStringLiteral("妈妈😀"), QStringLiteral("妈妈😁")};
        const QList<QByteArray> halves{"e5a688e5a688eda0bdedb880", "e5a688e5a688eda0bdedb881"};
        for (int i = 0; i < 2; ++i) {
            const QString name = storedBytes(halves.at(i));
            program.exec({QStringLiteral("insert into user1(name,pwd) values (%1,'')").arg(name), {}});
            program.exec({QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) "
                                         "values ('2003-12-01','用餐支出',2,'5',?,%1)")
                              .arg(name),
                          {names.at(i) + QStringLiteral("的午饭")}});
        }
        startUntilSignIn();

        QCOMPARE(file.brokenCells(), QStringList());
        QCOMPARE(file.bytes(QStringLiteral("select name from user1 where name<>'administrator' order by rowid")),
                 (QList<QByteArray>{names.at(0).toUtf8(), names.at(1).toUtf8()}));
        for (const QString &name : names) {
            QVERIFY(signIn(name, QString()));
            QCOMPARE(gCurrentUser, name);
            frmMain main;
            const QList<QStringList> rows = listRows(*main.ListView1);
            QCOMPARE(rows.size(), 1 + 7); // the record, then the totals
            QCOMPARE(rows.first().last(), name + QStringLiteral("的午饭"));
        }
    }

    // The mend writes every cell in one transaction: a failure on the way, or
    // another program's lock, leaves the file as it was, costs at most one
    // wait of the busy timeout, and the program goes on outside any
    // transaction, each later statement taking effect at once.
    void aMendThatCannotFinishChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QByteArray>("otherLock"); // another program's statement, held through the start
        QTest::addColumn<qint64>("waitedMs");
        QTest::newRow("the last update refused")
            << "create trigger refuse before update on user1 begin select raise(abort,'refused'); end" << QByteArray()
            << qint64(0);
        QTest::newRow("another program writing") << QString() << QByteArray("begin immediate") << qint64(5000);
        QTest::newRow("another program reading")
            << QString() << QByteArray("begin; select count(*) from data1") << qint64(5000);
    }
    void aMendThatCannotFinishChangesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(QByteArray, otherLock);
        QFETCH(qint64, waitedMs);
        TempProgram program;
        const FileReader file(program.databasePath());
        const QString pair = storedBytes("e5a688e5a688eda0bdedb880");
        for (int i = 0; i < 2; ++i) {
            program.exec({QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) "
                                         "values ('2003-12-01','t',2,'5',%1,%1)")
                              .arg(pair),
                          {}});
        }
        program.exec({QStringLiteral("insert into user1(name,pwd) values (%1,'')").arg(pair), {}});
        if (!trigger.isEmpty())
            program.exec({trigger, {}});
        const QStringList broken = file.brokenCells();
        QCOMPARE(broken.size(), 5);

        std::optional<LockingProgram> other;
        if (!otherLock.isEmpty()) {
            other.emplace(program.databasePath(), otherLock.constData());
            QVERIFY(other->locked());
        }
        EngineWaits waits;
        startUntilSignIn();
        QCOMPARE(waits.waitedMs(), waitedMs);
        QCOMPARE(file.brokenCells(), broken);

        if (other)
            other->release();
        program.addOwnCategory(QStringLiteral("书费"), 2, QStringLiteral("administrator"));
        QCOMPARE(file.bytes(QStringLiteral("select type from mytype")), QList<QByteArray>{"书费"});
    }

    // Text with half a pair never reaches a statement, whatever put it there.
    void brokenTextIsNeverBound()
    {
        TempProgram program;
        const QString broken = QStringLiteral("ab") + QChar(0xD83D);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ExecuteCommand(Sql::insertOwnCategory(broken, 1, gCurrentUser)));
        QCOMPARE(program.column({QStringLiteral("select count(*) as n from mytype"), {}}, QStringLiteral("n")),
                 QVariantList{0});
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Passwords::hashForStorage(broken));
        QVERIFY(!Passwords::matches(Passwords::hashForStorage(QStringLiteral("ab?")), broken));
    }
};

QTEST_MAIN(TestTextLimits)
#include "tst_textlimits.moc"
