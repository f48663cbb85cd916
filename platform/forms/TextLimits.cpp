#include "platform/forms/TextLimits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

namespace TextLimits {

bool isValidText(QStringView text) { return text.isValidUtf16(); }

bool holdsControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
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

// A single-line box does its own counting (QLineEdit counts UTF-16 units and
// cuts an insertion at the end of what fits). The cut can fall inside a
// surrogate pair, and a pasted text can carry a broken half: this drops every
// such half, so the character that did not fit whole is refused whole.
class WholeCharacters : public QValidator
{
public:
    explicit WholeCharacters(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &position) const override
    {
        // Always Acceptable with the mended text: QLineEdit then sets it as the
        // box's text, whatever way the change came (typed, pasted, set).
        if (!isValidText(input))
            input = withoutBrokenPairs(input, &position);
        return Acceptable;
    }
};

// A multi-line box has no limit of its own. After each change the box's text
// is compared with the text it held before: what came in sits between the
// part both share at the start and the cursor, which a typed, pasted, dropped
// or committed text leaves right after itself. What of that does not fit (or
// is a broken half) is taken out again in the same undo step, so an undo
// never brings it back. When the change is not such an insertion (text set by
// the program), the whole text counts as what came in.
class PlainTextLimit : public QObject
{
public:
    PlainTextLimit(QPlainTextEdit *box, int maxLength) : QObject(box), m_box(box), m_maxLength(maxLength)
    {
        connect(box, &QPlainTextEdit::textChanged, this, &PlainTextLimit::enforce);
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
    }

    // The range [from, to) of now that the last change put in.
    std::pair<qsizetype, qsizetype> insertedRange(const QString &now) const
    {
        const qsizetype to = m_box->textCursor().position();
        const qsizetype after = now.size() - to; // the part behind the cursor
        if (to < 0 || after < 0 || after > m_before.size()
            || QStringView(now).right(after) != QStringView(m_before).right(after))
            return {0, now.size()};
        const QStringView head = QStringView(m_before).left(m_before.size() - after);
        qsizetype from = 0;
        while (from < head.size() && from < to && head.at(from) == now.at(from))
            ++from;
        if (from > 0 && now.at(from - 1).isHighSurrogate())
            --from; // never start inside a pair
        return {from, to};
    }

    void takeOutWhatDoesNotFit(const QString &now)
    {
        auto [from, to] = insertedRange(now);
        qsizetype room = m_maxLength - (now.size() - (to - from));
        if (room < 0) {
            from = 0;
            to = now.size();
            room = m_maxLength;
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

        QTextCursor edit(m_box->document());
        edit.joinPreviousEditBlock();
        for (const auto &[start, end] : refused) {
            edit.setPosition(int(start));
            edit.setPosition(int(end), QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        edit.endEditBlock();
    }

    QPlainTextEdit *m_box;
    int m_maxLength;
    QString m_before;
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
