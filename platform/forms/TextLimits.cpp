// The rule of every box that takes text: what input goes in of what arrives.
#include "platform/forms/TextLimits.h"
#include "platform/forms/TextRule.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>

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

// QChar::isSpace is the White_Space property: the categories Zs, Zl and Zp, and
// the controls U+0009 to U+000D and U+0085. All of them lie in the basic
// plane, so a trim unit by unit never parts a surrogate pair.
QString trimWhiteSpace(QStringView text) { return text.trimmed().toString(); }

} // namespace TextLimits

namespace TextLimits::Rule {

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

// Whether a character is one that no key types into a box: a control
// character (NUL, escape, a line break and the rest of the category Cc), but
// for a tab or a line break where the box takes one from the keyboard.
bool untypable(QChar c, Typing typing)
{
    if (c.category() != QChar::Other_Control)
        return false;
    if (c == u'\t')
        return !typing.tab;
    if (c == u'\n' || c == u'\r')
        return !typing.lineBreaks;
    return true;
}

} // namespace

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

QString typable(QStringView text, Typing typing)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!untypable(c, typing))
            kept.append(c);
    }
    return kept;
}

bool holdsAWholeCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codePointLength(text, i) > 0)
            return true;
    }
    return false;
}

QString fitting(QStringView text, qsizetype room)
{
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = codePointLength(text, i);
        if (size == 0) { // a half on its own
            ++i;
            continue;
        }
        if (kept.size() + size > room)
            break;
        kept.append(text.mid(i, size));
        i += size;
    }
    return kept;
}

QString whatGoesIn(QString input, Typing typing, qsizetype maxLength, qsizetype length, qsizetype replaced)
{
    if (typing.lineBreaks)
        input.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return fitting(typable(input, typing), maxLength - (length - replaced));
}

std::optional<QString> textOfKey(const QKeyEvent *event, Typing typing)
{
    if (typing.lineBreaks
        && (event->matches(QKeySequence::InsertParagraphSeparator)
            || event->matches(QKeySequence::InsertLineSeparator)))
        return QStringLiteral("\n");
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    // A key's own text is never a line break: Enter is not typed as its text.
    const Typing keys{typing.tab, false};
    const bool control = std::any_of(text.begin(), text.end(), [keys](QChar c) { return untypable(c, keys); });
    if (held == Qt::ControlModifier || text.isEmpty() || control || event->matches(QKeySequence::Paste))
        return std::nullopt;
    return text;
}

qsizetype replacedByCommit(const QInputMethodEvent *event, qsizetype selectionStart, qsizetype selected,
                           qsizetype length)
{
    const qsizetype rest = length - selected;
    const qsizetype from = std::clamp<qsizetype>(selectionStart + event->replacementStart(), 0, rest);
    const qsizetype to = std::clamp<qsizetype>(from + event->replacementLength(), from, rest);
    return selected + (to - from);
}

} // namespace TextLimits::Rule
