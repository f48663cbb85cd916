#include "platform/forms/Values.h"

#include "platform/forms/RuntimeError.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cfenv>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {
QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.front();
}

RuntimeError typeMismatch() { return RuntimeError(RuntimeError::TypeMismatch, QStringLiteral("Type mismatch")); }
RuntimeError overflow() { return RuntimeError(RuntimeError::Overflow, QStringLiteral("Overflow")); }

using Spelling = QVarLengthArray<char, 64>;

// Spells text that follows the numeric grammar, with the given decimal
// separator, in C notation (sign, digits, point, exponent) ended by a NUL, on
// the stack for any text of ordinary length; returns false when the text does
// not follow the grammar.
bool cSpelling(const QString &text, QChar sep, Spelling &canonical)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i) == QChar(' '))
            ++i;
    };
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text.at(i) >= QChar('0') && text.at(i) <= QChar('9'))
            canonical.append(char(text.at(i++).unicode()));
        return i - start;
    };

    skipBlanks();
    if (i < n && (text.at(i) == QChar('+') || text.at(i) == QChar('-')))
        canonical.append(char(text.at(i++).unicode()));
    qsizetype mantissaDigits = digits();
    if (i < n && text.at(i) == sep) {
        ++i;
        canonical.append('.');
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text.at(i) == QChar('e') || text.at(i) == QChar('E'))) {
        ++i;
        canonical.append('e');
        if (i < n && (text.at(i) == QChar('+') || text.at(i) == QChar('-')))
            canonical.append(char(text.at(i++).unicode()));
        if (digits() == 0)
            return false;
    }
    skipBlanks();
    if (i != n)
        return false;
    canonical.append('\0');
    return true;
}

// Reads a C spelling; returns false for one past the range of a double.
bool spelledValue(const Spelling &canonical, double *out)
{
    // strtod follows the C library's numeric locale, which Qt sets from the
    // environment; the spelling always has a point, so it is read in the C
    // locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const double value = strtod_l(canonical.constData(), &end, cLocale);
    if (end != canonical.constData() + canonical.size() - 1 || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

// Reads text by the numeric grammar; returns false when it does not follow it.
bool parseNumber(const QString &text, QChar sep, double *out)
{
    Spelling canonical;
    double value = 0;
    if (!cSpelling(text, sep, canonical) || !spelledValue(canonical, &value))
        return false;
    if (out)
        *out = value;
    return true;
}

// The most digits after the point an exact decimal keeps: as many as 128 bits
// hold, which keeps its nearest double within the normal range.
constexpr int kMaxScale = 38;

// Multiplies by ten to the given power; false when the product does not fit.
bool scaleUp(Int128 &units, long power)
{
    for (long k = 0; k < power; ++k) {
        if (__builtin_mul_overflow(units, 10, &units))
            return false;
    }
    return true;
}

// The exact value of a C spelling as units and scale; false when it does not fit.
bool exactDecimal(const Spelling &canonical, Int128 *units, int *scale)
{
    const char *c = canonical.constData();
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-')
        ++c;
    Int128 n = 0;
    long s = 0;
    bool fraction = false;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c == '.') {
            fraction = true;
            continue;
        }
        if (__builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, *c - '0', &n))
            return false;
        if (fraction)
            ++s;
    }
    if (*c == 'e') {
        ++c;
        const bool down = *c == '-';
        if (*c == '+' || *c == '-')
            ++c;
        long power = 0;
        for (; *c != '\0'; ++c)
            power = std::min(power * 10 + (*c - '0'), 100000L); // far past any that fits
        s += down ? power : -power;
    }
    if (n == 0)
        s = 0;
    if (s < 0) {
        if (!scaleUp(n, -s))
            return false;
        s = 0;
    }
    if (s > kMaxScale)
        return false;
    *units = negative ? -n : n;
    *scale = int(s);
    return true;
}

// Adds units of a scale to an exact sum, bringing both to the finer scale;
// false when the sum no longer fits.
bool addExact(Int128 &sum, int &sumScale, Int128 units, int scale)
{
    if (scale > sumScale) {
        if (!scaleUp(sum, scale - sumScale))
            return false;
        sumScale = scale;
    } else if (!scaleUp(units, sumScale - scale)) {
        return false;
    }
    return !__builtin_add_overflow(sum, units, &sum);
}

// The double nearest to an exact decimal, read from its spelling.
double nearestDouble(Int128 units, int scale)
{
    __extension__ using UInt128 = unsigned __int128;
    UInt128 magnitude = units < 0 ? -UInt128(units) : UInt128(units);
    char digits[40];
    int count = 0;
    do {
        digits[count++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    char text[48];
    char *p = text;
    if (units < 0)
        *p++ = '-';
    p = std::reverse_copy(digits, digits + count, p);
    *p++ = 'e';
    p = std::to_chars(p, std::end(text), -scale).ptr;
    double value = 0;
    std::from_chars(text, p, value);
    return value;
}

// Whether a stored value is a number, taken as it is, rather than text to
// read. Null is neither and raises.
bool isStoredNumber(const QVariant &value)
{
    if (value.isNull())
        throw RuntimeError(94, QStringLiteral("Invalid use of Null"));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}
} // namespace

QString Trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QChar(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QChar(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool equalIgnoringAsciiCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const auto folded = [](QChar c) { return c.unicode() < 0x80 ? c.toLower() : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a.at(i)) != folded(b.at(i)))
            return false;
    }
    return true;
}

double roundHalfEven(double value)
{
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}

int16_t toInt16(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max()))
        throw overflow();
    return static_cast<int16_t>(rounded);
}

int64_t intDiv(int64_t dividend, int64_t divisor)
{
    if (divisor == 0)
        throw RuntimeError(11, QStringLiteral("Division by zero"));
    return dividend / divisor; // C++ division truncates toward zero
}

NumberReader::NumberReader() : m_separator(decimalSeparator()) {}

double NumberReader::text(const QString &text) const
{
    double value = 0;
    if (!parseNumber(text, m_separator, &value))
        throw typeMismatch();
    return value;
}

double NumberReader::value(const QVariant &value) const
{
    return isStoredNumber(value) ? value.toDouble() : text(value.toString());
}

DecimalNumber NumberReader::decimal(const QVariant &value) const
{
    DecimalNumber number;
    Spelling canonical;
    if (isStoredNumber(value)) {
        // A stored number's text is its shortest spelling with a point.
        number.value = value.toDouble();
        number.exact = cSpelling(value.toString(), QChar('.'), canonical)
                       && exactDecimal(canonical, &number.units, &number.scale);
        return number;
    }
    if (!cSpelling(value.toString(), m_separator, canonical) || !spelledValue(canonical, &number.value))
        throw typeMismatch();
    number.exact = exactDecimal(canonical, &number.units, &number.scale);
    return number;
}

void DecimalSum::add(const DecimalNumber &amount)
{
    const double result = m_double + amount.value;
    if (!std::isfinite(result))
        throw overflow();
    m_double = result;
    m_exact = m_exact && amount.exact && addExact(m_units, m_scale, amount.units, amount.scale);
}

void DecimalSum::subtract(const DecimalNumber &amount)
{
    DecimalNumber negated = amount;
    negated.value = -amount.value;
    negated.units = -amount.units;
    add(negated);
}

double DecimalSum::value() const { return m_exact ? nearestDouble(m_units, m_scale) : m_double; }

bool isNumeric(const QString &text) { return parseNumber(text, decimalSeparator(), nullptr); }

double textToNumber(const QString &text) { return NumberReader().text(text); }

double valueToNumber(const QVariant &value) { return NumberReader().value(value); }

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Spelt as "%.15G" does in the C locale, whatever the C library's own
    // numeric locale is.
    char buffer[40];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::transform(buffer, r.ptr, buffer, [](char c) { return c == 'e' ? 'E' : c; });
    QString text = QString::fromLatin1(buffer, r.ptr - buffer);
    const QChar sep = decimalSeparator();
    if (sep != QChar('.'))
        text.replace(QChar('.'), sep);
    return text;
}
