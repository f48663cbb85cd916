#include "platform/forms/TextLimits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <optional>

namespace TextLimits {

bool isValidText(QStringView text) { return text.isValidUtf16(); }

bool holdsControlCharacter(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

namespace {

// The length of the code point that starts at i: 2 for a whole surrogate pair,
// 1 for any other unit, 0 for a half that stands alone.
qsizetype codePointLength(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 0;
    return c.isLowSurrogate() ? 0 : 1;
}

// The text without the halves of surrogate pairs that stand alone; the
// position moves back by the units dropped before it.
QString withoutBrokenPairs(QStringView text, int *position)
{
    QString out;
    out.reserve(text.size());
    const qsizetype before = position ? *position : 0;
    qsizetype droppedBefore = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = codePointLength(text, i);
        if (size == 0) {
            if (i < before)
                ++droppedBefore;
            ++i;
            continue;
        }
        out.append(text.mid(i, size));
        i += size;
    }
    if (position)
        *position -= int(droppedBefore);
    return out;
}

// The range [from, to) of now that the last change put in, where before is
// the text before it and to the cursor after it: a typed, pasted, dropped or
// committed text leaves the cursor right after itself. The text between from
// and the end of the part both share at the end was taken out (a selection).
// Empty when the change is not such an insertion.
std::optional<std::pair<qsizetype, qsizetype>> insertedRange(QStringView now, QStringView before, qsizetype to)
{
    const qsizetype after = now.size() - to; // the part behind the cursor
    if (to < 0 || after < 0 || after > before.size() || now.right(after) != before.right(after))
        return std::nullopt;
    const QStringView head = before.left(before.size() - after);
    qsizetype from = 0;
    while (from < head.size() && from < to && head.at(from) == now.at(from))
        ++from;
    if (from > 0 && now.at(from - 1).isHighSurrogate())
        --from; // never start inside a pair
    return std::make_pair(from, to);
}

// Whether the text holds at least one whole character.
bool holdsAWholeCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codePointLength(text, i) > 0)
            return true;
    }
    return false;
}

// A single-line box does its own counting (QLineEdit counts UTF-16 units and
// cuts an insertion at the end of what fits). The cut can fall inside a
// surrogate pair, and a pasted text can carry a broken half: this drops every
// such half, so the character that did not fit whole is refused whole.
// When nothing whole of what the user put in is left, the edit is refused as
// a whole, so a selection it replaced stays as it was.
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

// A multi-line box has no limit of its own. After each change the box's text
// is compared with the text it held before: what came in sits between the
// part both share at the start and the cursor, which a typed, pasted, dropped
// or committed text leaves right after itself. What of that does not fit (or
// is a broken half) is taken out again in the same undo step, so an undo
// never brings it back; when nothing of it fits, a selection it replaced is
// put back and selected again. When the change is not such an insertion (text
// set by the program), the whole text counts as what came in.
class PlainTextLimit : public QObject
{
public:
    PlainTextLimit(QPlainTextEdit *box, int maxLength) : QObject(box), m_box(box), m_maxLength(maxLength)
    {
        connect(box, &QPlainTextEdit::textChanged, this, &PlainTextLimit::enforce);
        connect(box, &QPlainTextEdit::cursorPositionChanged, this, &PlainTextLimit::keepSelection);
        enforce();
    }

private:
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
        const QStringView inserted = QStringView(now).mid(from, to - from);

        // The units to take out, as [start, end) ranges from the back, so
        // that the earlier positions stay where they are.
        QList<std::pair<qsizetype, qsizetype>> refused;
        qsizetype used = 0;
        for (qsizetype i = 0; i < inserted.size();) {
            const qsizetype size = codePointLength(inserted, i);
            if (size == 0) {
                refused.prepend({from + i, from + i + 1});
                ++i;
            } else if (used + size > room) {
                refused.prepend({from + i, to});
                break;
            } else {
                used += size;
                i += size;
            }
        }
        if (insertion && used == 0) {
            putBackWhatWasReplaced(from, to, now.size() - to);
            return;
        }

        QTextCursor edit(m_box->document());
        edit.joinPreviousEditBlock();
        for (const auto &[start, end] : refused) {
            edit.setPosition(int(start));
            edit.setPosition(int(end), QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        edit.endEditBlock();
    }

    // Takes out what came in at [from, to) and puts back what it replaced, the
    // text before the last `after` units, selected as it was.
    void putBackWhatWasReplaced(qsizetype from, qsizetype to, qsizetype after)
    {
        const QString replaced = m_before.mid(from, m_before.size() - after - from);
        QTextCursor edit(m_box->document());
        edit.joinPreviousEditBlock();
        edit.setPosition(int(from));
        edit.setPosition(int(to), QTextCursor::KeepAnchor);
        edit.insertText(replaced);
        edit.endEditBlock();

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

void keepValidText(QLineEdit *box) { box->setValidator(new WholeCharacters(box)); }

} // namespace TextLimits
