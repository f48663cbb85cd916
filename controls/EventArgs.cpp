/*
 * Turns Qt mouse buttons, modifiers and key events into the numbers the controls raise: bit sums
 * for buttons and for Shift, Ctrl and Alt, Windows virtual-key numbers for KeyCode, and the first
 * produced character for KeyAscii.
 */
#include "controls/EventArgs.h"

#include <QKeyEvent>

short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    // Each held button adds its own bit, so holding left and right gives 1 | 2 = 3.
    if (buttons & Qt::LeftButton)
        code |= vbLeftButton;
    if (buttons & Qt::RightButton)
        code |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        code |= vbMiddleButton;
    return code;
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

namespace {
// One row of the lookup table; a symbol and its shifted form share a number, as Key_Semicolon and
// Key_Colon both give 186.
struct KeyCodeEntry {
    int qtKey;
    short keyCode;
};

// Keys whose virtual-key number does not follow from a range below.
constexpr KeyCodeEntry FixedKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},     {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},     {Qt::Key_Up, 38},         {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},      {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
    {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},    {Qt::Key_Plus, 187},    {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190}, {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},    {Qt::Key_Question, 191}, {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
};

// Keypad keys have their own numbers: 96..105 for the digits, 106.. for the operators.
short keypadCode(int key)
{
    // Keypad digits count from 96: Key_7 with the keypad modifier gives 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return short(96 + key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Enter: return 13;
    // A 0 here lets keyCodeOf fall through to the main keyboard's mappings.
    default: return 0;
    }
}
} // namespace

short keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    // Keypad keys are tried first, since Qt reports keypad digits and operators with the same key
    // values as the main keyboard's.
    if (event->modifiers() & Qt::KeypadModifier) {
        if (const short code = keypadCode(key))
            return code;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key); // the same numbers as their upper-case characters
    // F keys count from 112: Key_F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + key - Qt::Key_F1);
    // The first matching row wins; a key in no range and no row gives 0.
    for (const KeyCodeEntry &entry : FixedKeys) {
        if (entry.qtKey == key)
            return entry.keyCode;
    }
    return 0;
}

short keyAsciiOf(const QKeyEvent *event)
{
    const QString text = event->text();
    // The first UTF-16 unit of the key's text, so 'a' gives 97.
    return text.isEmpty() ? short(0) : short(text.at(0).unicode());
}
