#pragma once

#include <QString>
#include <QStringView>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The one rule of every box that takes typed text.
//
// A box's length limit counts UTF-16 code units, as the boxes of the platform
// the windows were designed on did: a character of the basic plane takes one
// place, a character outside it (an emoji, a CJK character written as a
// surrogate pair) takes two, a combining mark one of its own and a line break
// one. What is typed, pasted, dropped or committed by an input method goes in
// up to the last whole character that fits; the rest of it is refused. So a
// character never goes in by halves, typing into a full box changes nothing,
// and a paste puts in only what fits. Halves of surrogate pairs that arrive on
// their own (pasted from elsewhere) are dropped: a box only ever holds valid
// Unicode text, so the text it gives to a statement or to the password hashing
// means exactly what the user sees. What the user puts in by other ways than
// typing (a paste, a drop, an input method) goes in without the control
// characters that no key types (a NUL, an escape; a tab where the Tab key
// moves the focus); its line breaks stay as the box takes them.
namespace TextLimits {

// Whether the text is valid Unicode: no half of a surrogate pair on its own.
bool isValidText(QStringView text);

// Whether the text holds a control character or an invisible one that a paste
// can bring along: a tab, a line break or a NUL, a line or paragraph separator,
// a zero-width space, a byte-order mark, a change of writing direction (the
// Unicode categories Cc, Cf, Zl and Zp). With them a new name could look like
// another one, so a new name holds none.
bool holdsControlCharacter(QStringView text);

// The text without the white space at its ends: every character of the Unicode
// White_Space property (the blank, tabs and line breaks, the no-break space,
// the ideographic space that full-width input types, the other typographic
// spaces). A new name is trimmed so: one that only looks blank is empty, and
// one that only looks like another name is that name.
QString trimWhiteSpace(QStringView text);

// A single-line box: at most maxLength units, whole characters only.
void limitLength(QLineEdit *box, int maxLength);
// A multi-line box: the same rule. Input it refuses, wholly or in part, never
// enters its undo history. A paste reads the clipboard once, as below.
void limitLength(QPlainTextEdit *box, int maxLength);
// A multi-line box without a limit: a paste (its keys, its menu's paste item,
// the middle button) reads the clipboard once and puts in what it read, so
// the text that goes in is the text read, and an empty clipboard pastes
// nothing.
void readClipboardOncePerPaste(QPlainTextEdit *box);
// A single-line box without a limit still holds valid text only, and takes
// input by the rule of every box.
void keepValidText(QLineEdit *box);
// The same for the text field of a list that also takes typed text, whose
// input comes to the list first, the keys and an input method's text and its
// menu key included.
void keepValidText(QComboBox *list);

} // namespace TextLimits
