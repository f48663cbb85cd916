#pragma once

#include <QMimeData>
#include <QStringList>

// The clipboard as another program holds it, seen through the window system:
// every request for its text is answered with the next of the texts given,
// and once they are used up the owner has gone and the clipboard holds
// nothing at all, not even a format, as after `xclip -l 1` has answered its
// one request. An owner that changes its text between two requests is two
// texts.
class ClipboardOwner : public QMimeData
{
public:
    explicit ClipboardOwner(QStringList answers) : m_answers(std::move(answers)) {}

    // Puts a new owner on the clipboard, which owns it from then on.
    static void take(const QStringList &answers);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override;

private:
    mutable QStringList m_answers;
};

class QAction;
class QMenu;
class QWidget;

// The paste item of a box's menu: by the name Qt gives it in a multi-line
// box's menu, else by the paste key its text shows.
QAction *pasteItem(QMenu *menu);

// What the mouse reaches over a box: the viewport of a box that scrolls, the
// text field of a list that takes typed text, else the box itself. The keys
// go to the box.
QWidget *underTheMouse(QWidget *box);

// Opens the box's own menu with the mouse, as a right click does; the menu
// that shows, or none.
QMenu *openContextMenu(QWidget *box);

// The ways a paste reads the clipboard: its two keys and the box's menu.
enum class PasteBy { CtrlV, ShiftInsert, Menu };
Q_DECLARE_METATYPE(PasteBy)

// Pastes into the box from a new clipboard owner with the answers given,
// which takes the clipboard just before the paste: for the menu, before the
// menu opens, so that the menu's look at the clipboard, which enables its
// paste item or not, is a request to that owner.
void pasteBy(QWidget *box, PasteBy how, const QStringList &answers);
