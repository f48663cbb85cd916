#pragma once

// The rule of what input goes into a box, shared by the ways input arrives
// (see TextInput.cpp): what typing could put in, and of that the whole
// characters that fit.

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

class QInputMethodEvent;
class QKeyEvent;

namespace TextLimits::Rule {

// The text without the halves of surrogate pairs that stand alone; the
// position moves back by the units dropped before it.
QString withoutBrokenPairs(QStringView text, int *position);

// The range [from, to) of now that the last change put in, where before is
// the text before it and to the cursor after it: a typed, pasted, dropped or
// committed text leaves the cursor right after itself. The text between from
// and the end of the part both share at the end was taken out (a selection).
// Empty when the change is not such an insertion.
std::optional<std::pair<qsizetype, qsizetype>> insertedRange(QStringView now, QStringView before, qsizetype to);

// What typing puts into a box besides the characters it shows.
struct Typing {
    bool tab = false;        // the Tab key types a tab instead of moving the focus
    bool lineBreaks = false; // Enter types a line break: a multi-line box
};

// What of a pasted, dropped or committed text typing could put in: the text
// without the characters no key types. Everything else stays.
QString typable(QStringView text, Typing typing);

// Whether the text holds at least one whole character.
bool holdsAWholeCharacter(QStringView text);

// What of a text fits into room units: its whole characters from the start
// up to the first one that does not fit. Halves of surrogate pairs on their
// own are dropped.
QString fitting(QStringView text, qsizetype room);

// The one rule for what of an input goes into a box that holds `length` of
// at most `maxLength` units, in place of `replaced` of them: what typing
// could put in (a CR LF pair as one line break, where the box takes line
// breaks), its whole characters up to the first that does not fit.
QString whatGoesIn(QString input, Typing typing, qsizetype maxLength, qsizetype length, qsizetype replaced);

// The text a key press puts into a box, if any: Enter and Shift+Enter a line
// break where the box takes one; any other key its text, unless Ctrl is held
// without Alt or the text holds a character no key types there. The paste
// keys put in nothing here: ClipboardPaste takes them.
std::optional<QString> textOfKey(const QKeyEvent *event, Typing typing);

// How many units of a box an input method's text replaces: the selection,
// which goes first, and the range the event names around the cursor in what
// is left.
qsizetype replacedByCommit(const QInputMethodEvent *event, qsizetype selectionStart, qsizetype selected,
                           qsizetype length);

} // namespace TextLimits::Rule
