#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// Value conversions that the windows and controls share. Conversions that fail
// raise a RuntimeError with the usual numbers (13 type mismatch, 6 overflow,
// 94 invalid use of Null, 11 division by zero).

// Removes blanks (U+0020) at both ends; tabs and other white space stay.
QString Trim(const QString &text);

// Whether two texts are equal but for the case of ASCII letters, as the
// database's text comparisons ("collate nocase") take them: ABC is abc, but Ä
// is not ä.
bool equalIgnoringAsciiCase(QStringView a, QStringView b);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// roundHalfEven, then a 16-bit signed integer; out of range is an overflow.
int16_t toInt16(double value);

// Integer division that truncates toward zero (-7 \ 2 = -3).
int64_t intDiv(int64_t dividend, int64_t divisor);

// The numeric-text test: optional blanks around an optional sign, digits with
// at most one decimal separator of the user's locale, and an optional exponent.
// Blanks alone, letters and the empty text fail.
bool isNumeric(const QString &text);

// Text to number by the same rules as isNumeric.
double textToNumber(const QString &text);
// A stored value to a number: numbers directly, text by textToNumber, Null fails.
double valueToNumber(const QVariant &value);

__extension__ using Int128 = __int128;

// A number as read, with its exact decimal value where it has one: `units`
// times ten to the power of minus `scale` (12.50 is 1250 units of scale 2).
// A number whose digits do not fit 128 bits, or whose scale would pass 38, has
// only its double value.
struct DecimalNumber {
    double value = 0;
    bool exact = false;
    Int128 units = 0;
    int scale = 0;
};

// The two conversions above for many values in a row: the locale's decimal
// separator is looked up once, when the reader is made.
class NumberReader
{
public:
    NumberReader();
    double text(const QString &text) const;
    double value(const QVariant &value) const;
    // value(), with the exact decimal the text spells. A number stored as a
    // number counts as its shortest spelling (0.1, not the binary fraction).
    DecimalNumber decimal(const QVariant &value) const;

private:
    QChar m_separator;
};

// A running sum that stays the exact decimal sum of its amounts, so that
// 0.3 - 0.1 - 0.2 is 0, while every amount is exact and the sum fits 128
// bits; past that it is the double sum. The double sum is always kept: a sum
// that leaves the range of a double raises Overflow.
class DecimalSum
{
public:
    void add(const DecimalNumber &amount);
    void subtract(const DecimalNumber &amount);
    // The exact sum rounded to the nearest double, or the double sum.
    double value() const;

private:
    double m_double = 0;
    bool m_exact = true;
    Int128 m_units = 0;
    int m_scale = 0;
};

// The general number text: at most 15 significant digits, no grouping, no
// trailing zeros, the locale's decimal separator, exponent form (1E+15, 1E-05)
// outside the ordinary range.
QString numberText(double value);
