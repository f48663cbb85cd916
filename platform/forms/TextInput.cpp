// The ways input arrives in a box (typed, pasted by key, menu or middle
// button, dropped, or committed by an input method), each brought to the one
// rule of TextRule.h.
#include "platform/forms/TextLimits.h"
#include "platform/forms/TextRule.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>

namespace TextLimits {

namespace {

using namespace Rule;

// A single-line box counts typed keys itself (QLineEdit counts UTF-16 units
// and cuts a key's text at the end of what fits); other input is fitted
// before it reaches the box (see LineInput). The cut can fall inside a
// surrogate pair, and text the program sets can carry a broken half: this
// drops every such half, so the character that did not fit whole is refused
// whole. When nothing whole of an edit is left, the edit is refused as a
// whole, so a selection it replaced stays as it was.
class WholeCharacters : public QValidator
{
public:
    explicit WholeCharacters(QLineEdit *box) : QValidator(box), m_box(box), m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    State validate(QString &input, int &position) const override
    {
        if (isValidText(input))
            return Acceptable;
        // Invalid makes the box undo the user's edit, the removal of the
        // selection included. Text set by the program (which leaves nothing
        // to undo) is mended instead, as is an edit that keeps something.
        if (m_box->isUndoAvailable()) {
            const auto range = insertedRange(input, m_before, position);
            if (range && !holdsAWholeCharacter(QStringView(input).mid(range->first, range->second - range->first)))
                return Invalid;
        }
        // Acceptable with the mended text: QLineEdit then sets it as the
        // box's text, whatever way the change came (typed, pasted, set).
        input = withoutBrokenPairs(input, &position);
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    QString m_before;
};

// Puts a text in at a place of a box as one undo step of its own, not merged
// into the typing before it, and leaves the cursor after it.
void insertAsOneStep(QPlainTextEdit *box, QTextCursor at, const QString &text)
{
    at.beginEditBlock();
    at.insertText(text);
    at.endEditBlock();
    box->setTextCursor(at);
}

// A single-line box closes its undo step where its cursor moves, and where
// it takes out a selection: a move away and back closes it and changes
// nothing else. An empty box has no step to close.
void closeUndoStep(QLineEdit *box)
{
    if (box->hasSelectedText())
        return;
    const int at = box->cursorPosition();
    const int away = at > 0 ? at - 1 : at + 1;
    if (away > box->text().size())
        return;
    box->setCursorPosition(away);
    box->setCursorPosition(at);
}

void insertAsOneStep(QLineEdit *box, const QString &text)
{
    closeUndoStep(box);
    box->insert(text);
    closeUndoStep(box);
}

// The paste item of a box's standard menu: by the name Qt gives it in a
// multi-line box's menu, else by the text it gives it in a single-line box's.
QAction *standardPasteItem(QMenu *menu)
{
    if (auto *named = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        return named;
    const QString text = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text() == text || action->text().startsWith(text + QLatin1Char('\t')))
            return action;
    }
    return nullptr;
}

// A paste reads the clipboard once and puts in what that one read gave. A
// box's own paste would read it again: a clipboard owner that answers a
// single request, or one that has changed its text meanwhile, would then give
// nothing or text nobody measured, and the text box of the Qt in use fails
// outright on a paste from a clipboard that holds nothing. So the paste keys
// (Ctrl+V, Shift+Insert, and Ctrl+Shift+Insert for the selection), the paste
// item of the box's menu and the middle button (the window system's
// selection, where it has one) all come here. The menu reads the clipboard
// when it opens, to show its paste item enabled or not, and that item pastes
// what this read gave. A paste puts in only what typing could (see typable),
// and of that what fits, as one undo step; when that is nothing, nothing
// changes, a selection included. Each kind of box says what it takes and
// where a paste goes in.
class ClipboardPaste : public QObject
{
public:
    // The box's keys come to `keys`: the box, or the list whose text field
    // the box is, which keeps the focus and hands keys to the box without
    // showing them to its filters. The mouse's events come to `surface`: the
    // box, or its viewport. The box's menu is the one `keys` offers.
    ClipboardPaste(QWidget *box, QWidget *keys, QWidget *surface) : QObject(box), m_keys(keys), m_surface(surface)
    {
        keys->installEventFilter(this);
        if (surface != keys)
            surface->installEventFilter(this);
    }

protected:
    // Whether the box takes input at all; its own handling knows that it doesn't.
    virtual bool takesInput() const = 0;
    virtual Typing typing() const = 0;
    virtual QMenu *standardMenu() = 0;
    // Puts in what of a typable text fits as one undo step: at the cursor,
    // over the selection, or where the middle button was let go.
    virtual void paste(const QString &text, std::optional<QPoint> at) = 0;

    // Only events that bring input touch the box: the others also arrive
    // while it is being destroyed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool onSurface = watched == m_surface;
        switch (event->type()) {
        case QEvent::KeyPress:
            return watched == m_keys && pasteKey(static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent *>(event), onSurface);
        case QEvent::MouseButtonRelease:
            return onSurface && middleButtonPaste(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    QString pastable(const QString &text) const { return typable(text, typing()); }

    bool pasteKey(QKeyEvent *event)
    {
        if (!event->matches(QKeySequence::Paste) || !takesInput())
            return false;
        const bool selection = QGuiApplication::clipboard()->supportsSelection() && event->key() == Qt::Key_Insert
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        paste(pastable(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard)),
              std::nullopt);
        event->accept();
        return true;
    }

    // The box's own menu, with its paste item standing in for the box's. The
    // clipboard is read before the box's menu is made, which looks at it
    // again: that look may find an owner that answers once already gone.
    bool contextMenu(QContextMenuEvent *event, bool onSurface)
    {
        if (m_keys->contextMenuPolicy() != Qt::DefaultContextMenu
            || (!onSurface && event->reason() != QContextMenuEvent::Keyboard))
            return false;
        const QString offered = takesInput() ? pastable(QGuiApplication::clipboard()->text()) : QString();
        QMenu *menu = standardMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *boxPaste = standardPasteItem(menu)) {
            auto *item = new QAction(boxPaste->icon(), boxPaste->text(), menu);
            item->setEnabled(!offered.isEmpty());
            menu->insertAction(boxPaste, item);
            menu->removeAction(boxPaste);
            boxPaste->setObjectName(QString());
            item->setObjectName(QStringLiteral("edit-paste"));
            connect(item, &QAction::triggered, this, [this, offered] {
                if (takesInput())
                    paste(offered, std::nullopt);
            });
        }
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    // Where the window system has a selection, the middle button pastes it at
    // the place clicked.
    bool middleButtonPaste(QMouseEvent *event)
    {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()
            || !takesInput())
            return false;
        paste(pastable(QGuiApplication::clipboard()->text(QClipboard::Selection)), event->position().toPoint());
        event->accept();
        return true;
    }

    QWidget *m_keys;
    QWidget *m_surface;
};

// A paste into a multi-line box: `fit` says what of a typable text goes in
// at a place.
class MemoPaste : public ClipboardPaste
{
public:
    using Fit = std::function<QString(const QString &text, const QTextCursor &at)>;

    MemoPaste(QPlainTextEdit *box, Fit fit)
        : ClipboardPaste(box, box, box->viewport()), m_box(box), m_fit(std::move(fit))
    {
    }

protected:
    bool takesInput() const override { return !m_box->isReadOnly(); }
    Typing typing() const override { return {!m_box->tabChangesFocus(), true}; }
    QMenu *standardMenu() override { return m_box->createStandardContextMenu(); }
    void paste(const QString &text, std::optional<QPoint> at) override
    {
        const QTextCursor cursor = at ? m_box->cursorForPosition(*at) : m_box->textCursor();
        const QString kept = m_fit(text, cursor);
        if (!kept.isEmpty())
            insertAsOneStep(m_box, cursor, kept);
    }

private:
    QPlainTextEdit *m_box;
    Fit m_fit;
};

// A paste into a single-line box: no line break, and what fits of the rest.
class LinePaste : public ClipboardPaste
{
public:
    LinePaste(QLineEdit *box, QWidget *keys) : ClipboardPaste(box, keys, box), m_box(box) {}

protected:
    bool takesInput() const override { return !m_box->isReadOnly(); }
    Typing typing() const override { return {}; }
    QMenu *standardMenu() override { return m_box->createStandardContextMenu(); }
    void paste(const QString &text, std::optional<QPoint> at) override
    {
        // Where the middle button was let go: its press has already moved the
        // cursor there, which took away the selection.
        if (at)
            m_box->setCursorPosition(m_box->cursorPositionAt(*at));
        const QString kept =
            whatGoesIn(text, typing(), m_box->maxLength(), m_box->text().size(), m_box->selectionLength());
        if (!kept.isEmpty())
            insertAsOneStep(m_box, kept);
    }

private:
    QLineEdit *m_box;
};

// A single-line box measures an input method's text and a drop before they
// go in, by the rule of whatGoesIn, and puts in what goes in of them as one
// undo step each, as a paste through LinePaste goes in; when nothing goes in,
// nothing changes. So the box never has to cut such input, and its undo
// history stays whole. Typed keys it takes itself: it refuses one that does
// not fit (see WholeCharacters).
//
// The keys, the input method's text and the end of a composition (the loss
// of the focus) come to `keys`: the box, or the list whose text field it is.
// Such a list hands them to the box directly, past the box's filters.
class LineInput : public QObject
{
public:
    LineInput(QLineEdit *box, QWidget *keys) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        if (keys != box)
            keys->installEventFilter(this);
        new LinePaste(box, keys); // installed last, so it sees the paste keys first
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        case QEvent::FocusOut:
            m_composing = false; // the box ends a composition when it loses the focus
            return false;
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        default:
            return false;
        }
    }

private:
    QString goesIn(const QString &input, qsizetype replaced) const
    {
        return whatGoesIn(input, {}, m_box->maxLength(), m_box->text().size(), replaced);
    }

    // An input method's text goes in as one undo step of its own, over the
    // selection and over the range the event replaces around the cursor:
    // what goes in of it, as the box puts such text in. The step is closed
    // before the text the method composes shows in the box, since closing it
    // then would make the box end the composition, and closed again once the
    // text is in.
    bool inputMethod(QInputMethodEvent *event)
    {
        if (m_forwarding || m_box->isReadOnly())
            return false;
        const bool wasComposing = m_composing;
        m_composing = !event->preeditString().isEmpty();
        const QString commit = event->commitString();
        if (!wasComposing && (m_composing || !commit.isEmpty()))
            closeUndoStep(m_box);
        if (commit.isEmpty())
            return false;
        const qsizetype start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        QInputMethodEvent fitted(event->preeditString(), event->attributes());
        fitted.setCommitString(
            goesIn(commit, replacedByCommit(event, start, m_box->selectionLength(), m_box->text().size())),
            event->replacementStart(), event->replacementLength());
        m_forwarding = true;
        QCoreApplication::sendEvent(m_box, &fitted);
        m_forwarding = false;
        if (!m_composing)
            closeUndoStep(m_box);
        event->setAccepted(fitted.isAccepted());
        return true;
    }

    // A drop from elsewhere goes in at the place dropped, beside the text
    // that is there (the box takes out no selection for it), as one undo
    // step, and is selected then, as the box's own drop leaves it.
    bool drop(QDropEvent *event)
    {
        // A move within the box takes out as much as it puts in.
        if (event->source() == m_box || m_box->isReadOnly() || !event->mimeData()->hasText())
            return false;
        // The box shows where a drop would go until the drag leaves it.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_box, &leave);
        const QString kept = goesIn(event->mimeData()->text(), 0);
        if (kept.isEmpty()) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return true;
        }
        const int at = m_box->cursorPositionAt(event->position().toPoint());
        m_box->setCursorPosition(at);
        insertAsOneStep(m_box, kept);
        m_box->setSelection(at, int(kept.size()));
        event->acceptProposedAction();
        return true;
    }

    QLineEdit *m_box;
    bool m_composing = false;  // the input method's text being composed shows in the box
    bool m_forwarding = false; // the fitted input method's event is on its way to the box
};

// A multi-line box has no limit of its own, and its document keeps every
// change in its undo history. So input is measured before it reaches the
// document: typed keys, an input method's text, a paste (by key, from the
// box's menu or with the middle button, through MemoPaste) and a drop.
// When all of it fits and typing could have put all of it in, the box puts
// it in as it always does (a paste goes in as one undo step, as the box's own
// does). Otherwise the whole characters that fit of what typing could have
// put in go in as one undo step of their own, and when none fits nothing
// changes, a selection it would have replaced included: a refused input
// leaves the undo history as it was.
//
// Text that reaches the document another way (set by the program) is checked
// after the change, against the text the box held before: what came in sits
// between the part both share at the start and the cursor, which a typed,
// pasted, dropped or committed text leaves right after itself. What of that
// does not fit (or is a broken half) is taken out again in the same undo step;
// when nothing of it fits, a selection it replaced is put back and selected
// again. When the change is not such an insertion, the whole text counts as
// what came in.
class PlainTextLimit : public QObject
{
public:
    PlainTextLimit(QPlainTextEdit *box, int maxLength) : QObject(box), m_box(box), m_maxLength(maxLength)
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        new MemoPaste(box, [this](const QString &text, const QTextCursor &at) {
            return goesIn(text, at.selectionEnd() - at.selectionStart());
        });
        connect(box, &QPlainTextEdit::textChanged, this, &PlainTextLimit::enforce);
        connect(box, &QPlainTextEdit::cursorPositionChanged, this, &PlainTextLimit::keepSelection);
        enforce();
    }

protected:
    // Watches the box and its viewport. Only events that bring input touch
    // the box: the others also arrive while it is being destroyed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool onViewport = watched != m_box;
        switch (event->type()) {
        case QEvent::KeyPress:
            return !onViewport && keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            if (!onViewport)
                fitCommit(static_cast<QInputMethodEvent *>(event));
            return false;
        case QEvent::Drop:
            return onViewport && drop(static_cast<QDropEvent *>(event));
        default:
            return false;
        }
    }

private:
    Typing typing() const { return {!m_box->tabChangesFocus(), true}; }
    qsizetype length() const { return m_box->document()->characterCount() - 1; }

    // What of an input goes in, in place of `replaced` units of the box.
    QString goesIn(const QString &input, qsizetype replaced) const
    {
        return whatGoesIn(input, typing(), m_maxLength, length(), replaced);
    }

    // What of any input goes in, when that is not all of it; nothing when
    // all of it goes in (or the box is read-only).
    std::optional<QString> cut(QString input, qsizetype replaced) const
    {
        if (m_box->isReadOnly())
            return std::nullopt; // takes no input at all
        input.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QString kept = goesIn(input, replaced);
        if (kept == input)
            return std::nullopt;
        return kept;
    }

    // Puts in at a place of the box what of an input fits, when not all of it
    // does; nothing when all of it fits (the box then puts it in), else what
    // went in.
    std::optional<QString> putInWhatFits(QTextCursor at, const QString &input)
    {
        const auto kept = cut(input, at.selectionEnd() - at.selectionStart());
        if (kept && !kept->isEmpty())
            insertAsOneStep(m_box, at, *kept);
        return kept;
    }

    bool keyPress(QKeyEvent *event)
    {
        const auto input = textOfKey(event, typing());
        if (!input || !putInWhatFits(m_box->textCursor(), *input))
            return false;
        event->accept();
        return true;
    }

    // An input method's text goes in over the selection and over the range
    // the event replaces around the cursor; the event is left to carry only
    // what fits.
    void fitCommit(QInputMethodEvent *event)
    {
        const QTextCursor cursor = m_box->textCursor();
        const qsizetype replaced = replacedByCommit(event, cursor.selectionStart(),
                                                    cursor.selectionEnd() - cursor.selectionStart(), length());
        if (const auto kept = cut(event->commitString(), replaced))
            event->setCommitString(*kept, event->replacementStart(), event->replacementLength());
    }

    bool drop(QDropEvent *event)
    {
        // A move within the box takes out as much as it puts in.
        if (event->source() == m_box->viewport() && event->dropAction() == Qt::MoveAction)
            return false;
        const QTextCursor at = m_box->cursorForPosition(event->position().toPoint());
        const auto kept = putInWhatFits(at, event->mimeData()->text());
        if (!kept)
            return false;
        // The box shows where a drop would go until the drag leaves it.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_box->viewport(), &leave);
        if (kept->isEmpty()) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        } else {
            event->acceptProposedAction();
        }
        return true;
    }

    void enforce()
    {
        if (m_mending)
            return;
        const QString now = m_box->toPlainText();
        if (now.size() > m_maxLength || !isValidText(now)) {
            m_mending = true;
            takeOutWhatDoesNotFit(now);
            m_mending = false;
        }
        m_before = m_box->toPlainText();
        keepSelection();
    }

    // The selection as it stands between edits; the cursor moves in the
    // middle of an edit too, before the text has been checked.
    void keepSelection()
    {
        if (m_mending || m_box->toPlainText() != m_before)
            return;
        const QTextCursor cursor = m_box->textCursor();
        m_selection = {cursor.anchor(), cursor.position()};
    }

    void takeOutWhatDoesNotFit(const QString &now)
    {
        const auto range = insertedRange(now, m_before, m_box->textCursor().position());
        auto [from, to] = range.value_or(std::make_pair(qsizetype(0), now.size()));
        bool insertion = range.has_value();
        qsizetype room = m_maxLength - (now.size() - (to - from));
        if (room < 0) {
            from = 0;
            to = now.size();
            room = m_maxLength;
            insertion = false;
        }
        const QString kept = fitting(QStringView(now).mid(from, to - from), room);
        if (insertion && kept.isEmpty()) {
            putBackWhatWasReplaced(from, to, now.size() - to);
            return;
        }
        replaceInTheSameStep(from, to, kept);
    }

    // Puts text in place of [from, to) as part of the undo step of the change
    // that brought them in.
    void replaceInTheSameStep(qsizetype from, qsizetype to, const QString &text)
    {
        QTextCursor edit(m_box->document());
        edit.joinPreviousEditBlock();
        edit.setPosition(int(from));
        edit.setPosition(int(to), QTextCursor::KeepAnchor);
        edit.insertText(text);
        edit.endEditBlock();
    }

    // Takes out what came in at [from, to) and puts back what it replaced, the
    // text before the last `after` units, selected as it was.
    void putBackWhatWasReplaced(qsizetype from, qsizetype to, qsizetype after)
    {
        const QString replaced = m_before.mid(from, m_before.size() - after - from);
        replaceInTheSameStep(from, to, replaced);

        const auto [anchor, position] = m_selection;
        const bool wasThatSelection = std::minmax(anchor, position) == std::minmax(int(from), int(from + replaced.size()));
        QTextCursor selection = m_box->textCursor();
        selection.setPosition(wasThatSelection ? anchor : int(from));
        selection.setPosition(wasThatSelection ? position : int(from + replaced.size()), QTextCursor::KeepAnchor);
        m_box->setTextCursor(selection);
    }

    QPlainTextEdit *m_box;
    int m_maxLength;
    QString m_before;
    std::pair<int, int> m_selection; // anchor and position
    bool m_mending = false;
};

} // namespace

void limitLength(QLineEdit *box, int maxLength)
{
    box->setMaxLength(maxLength);
    keepValidText(box);
}

void limitLength(QPlainTextEdit *box, int maxLength) { new PlainTextLimit(box, maxLength); }

namespace {
void takeInputAsTyped(QLineEdit *box, QWidget *keys)
{
    box->setValidator(new WholeCharacters(box));
    new LineInput(box, keys);
}
} // namespace

void keepValidText(QLineEdit *box) { takeInputAsTyped(box, box); }

void keepValidText(QComboBox *list) { takeInputAsTyped(list->lineEdit(), list); }

void readClipboardOncePerPaste(QPlainTextEdit *box)
{
    new MemoPaste(box, [](const QString &text, const QTextCursor &) { return text; });
}

} // namespace TextLimits
