#pragma once

#include "platform/ado/BoundSql.h"
#include "platform/agent/Agent.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"

#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <deque>
#include <functional>
#include <memory>

// Records every message box and answers it: the next queued answer, or the
// box's first button (OK, Yes) when none is queued.
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();

    void answerNext(int button) { m_answers.push_back(button); }
    // Runs a step while the next box is open, before it is answered.
    void whileNextOpen(std::function<void()> step) { m_whileOpen = std::move(step); }
    const QList<MsgBoxCall> &calls() const { return m_calls; }
    // The text of every box, in order.
    QStringList prompts() const;
    MsgBoxCall last() const { return m_calls.isEmpty() ? MsgBoxCall{} : m_calls.last(); }
    void clear() { m_calls.clear(); }

private:
    QList<MsgBoxCall> m_calls;
    std::deque<int> m_answers;
    std::function<void()> m_whileOpen;
};

// Queues what to do with the next modal dialog, which must be a Dialog. The
// dialog is closed afterwards if the steps left it open (a failed check).
template <typename Dialog>
void whenShown(std::function<void(Dialog &)> steps)
{
    pushModalScript([steps](QDialog *shown) {
        QPointer<QDialog> guard(shown);
        if (auto *dialog = qobject_cast<Dialog *>(shown))
            steps(*dialog);
        else
            QFAIL(qPrintable(QStringLiteral("unexpected dialog %1").arg(shown->objectName())));
        if (guard && guard->isVisible())
            guard->reject();
    });
}

class ListView;
class QWidget;

// A left click with the mouse in the middle of a control, as a user makes it.
void clickButton(QWidget *button);

// Every row of a list: the item text and its sub-items.
QList<QStringList> listRows(const ListView &list);
// The first cell of a list that starts with the label ("最终合计收入：..."),
// or an empty text.
QString totalsCell(const ListView &list, const QString &label);

// A stand-in for the assistant that records every request as text
// ("Play explain", "Stop", ...).
class RecordingCharacter : public AgentCharacter
{
public:
    QStringList requests;
    void MoveTo(int x, int y) override { requests << QStringLiteral("MoveTo %1 %2").arg(x).arg(y); }
    void Show() override { requests << QStringLiteral("Show"); }
    void Speak(const QString &text) override { requests << QStringLiteral("Speak ") + text; }
    void Play(const QString &animation) override { requests << QStringLiteral("Play ") + animation; }
    void Stop() override { requests << QStringLiteral("Stop"); }
    void StopAll() override { requests << QStringLiteral("StopAll"); }
};

// A fresh initial database in a temporary program folder, opened as gConn, with
// today fixed and modal showing scripted. Everything is put back at the end.
class TempProgram
{
public:
    explicit TempProgram(bool openConnection = true);
    ~TempProgram();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;

    // Runs a statement directly on gConn.
    void exec(const BoundSql &sql) const;
    // Appends a record for a user and returns its id.
    qint64 addRecord(const QString &date, const QString &type, const QString &money, const QString &memo,
                     const QString &user, int typeflag = 0) const;
    void addOwnCategory(const QString &type, int flag, const QString &user) const;
    void addUser(const QString &name, const QVariant &pwd, const QVariant &type = QVariant()) const;
    // The first column of every row a query returns.
    QVariantList column(const BoundSql &sql, const QString &name) const;
    // Every user's name, in the order the rows were added.
    QStringList userNames() const;

private:
    QTemporaryDir m_dir;
};

class Connection;

// Another copy of the program on the same database file, with a connection of
// its own: what it writes while a dialog or message box of this copy is open
// lands between this copy's checks and its write.
class OtherCopy
{
public:
    explicit OtherCopy(const TempProgram &program);
    ~OtherCopy();
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    void exec(const BoundSql &sql) const;

private:
    std::unique_ptr<Connection> m_connection;
};

class QComboBox;
// The entries of a list, in order.
QStringList listItems(const QComboBox &list);

// This copy holds no transaction on gConn, and so no lock on the file: not
// once a handler is done, nor while a message box waits for the user.
bool noTransactionLeftOpen();
// Sets checked, while the next box is open, to whether no transaction is.
void checkNoTransactionWhileNextOpen(MsgBoxRecorder &boxes, bool &checked);
