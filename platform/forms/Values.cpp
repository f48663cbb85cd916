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
#include <limits>

namespace {
QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.front();
}

RuntimeError typeMismatch() { return RuntimeError(RuntimeError::TypeMismatch, QStringLiteral("Type mismatch")); }
RuntimeError overflow() { return RuntimeError(RuntimeError::Overflow, QStringLiteral("Overflow")); }

// Parses the numeric grammar with the given decimal separator; returns false
// when the text does not follow it. The number is handed to strtod in its
// C spelling, built on the stack for any text of ordinary length.
bool parseNumber(const QString &text, QChar sep, double *out)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    QVarLengthArray<char, 64> canonical;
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
    // strtod follows the C library's numeric locale, which Qt sets from the
    // environment; the canonical text always has a point, so it is read in
    // the C locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const double value = strtod_l(canonical.constData(), &end, cLocale);
    if (end != canonical.constData() + canonical.size() - 1 || !std::isfinite(value))
        return false;
    if (out)
        *out = value;
    return true;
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
        return value.toDouble();
    default:
        return text(value.toString());
    }
}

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
