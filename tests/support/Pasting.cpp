#include "tests/support/Pasting.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

void ClipboardOwner::take(const QStringList &answers)
{
    QGuiApplication::clipboard()->setMimeData(new ClipboardOwner(answers));
}

QStringList ClipboardOwner::formats() const
{
    if (m_answers.isEmpty())
        return {};
    return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
}

QVariant ClipboardOwner::retrieveData(const QString &format, QMetaType) const
{
    if (m_answers.isEmpty() || !format.startsWith(QLatin1String("text/plain")))
        return {};
    return m_answers.takeFirst();
}

QAction *pasteItem(QMenu *menu)
{
    if (auto *named = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        return named;
    const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(QLatin1Char('\t') + key))
            return action;
    }
    return nullptr;
}

QWidget *underTheMouse(QWidget *box)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        return area->viewport();
    if (auto *list = qobject_cast<QComboBox *>(box); list && list->lineEdit())
        return list->lineEdit();
    return box;
}

QMenu *openContextMenu(QWidget *box)
{
    QWidget *target = underTheMouse(box);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void pasteBy(QWidget *box, PasteBy how, const QStringList &answers)
{
    ClipboardOwner::take(answers);
    switch (how) {
    case PasteBy::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case PasteBy::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case PasteBy::Menu:
        break;
    }
    QMenu *menu = openContextMenu(box);
    QVERIFY(menu);
    QAction *paste = pasteItem(menu);
    QVERIFY(paste);
    paste->trigger(); // does nothing while the item is disabled, as a click
    menu->close();
}
