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

class QMenu;
class QWidget;

// Opens the box's own menu with the mouse, as a right click does; the menu
// that shows, or none.
QMenu *openContextMenu(QWidget *box);

// The ways a paste reads the clipboard: its two keys and the box's menu.
enum class PasteBy { CtrlV, ShiftInsert, Menu };
Q_DECLARE_METATYPE(PasteBy)

// Pastes into the box from a new clipboard owner with the answers given,
// which takes the clipboard just before the paste reads it: for the menu, once
// the menu has opened (it looks at the clipboard to enable its paste item, and
// finds it enabled, as the owner was there then).
void pasteBy(QWidget *box, PasteBy how, const QStringList &answers);
