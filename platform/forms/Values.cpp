#include "platform/forms/Values.h"

#include "platform/forms/RuntimeError.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdio>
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

// Parses the numeric grammar; returns false when the text does not follow it.
bool parseNumber(const QString &text, double *out)
{
    const QChar sep = decimalSeparator();
    const qsizetype n = text.size();
    qsizetype i = 0;
    QByteArray canonical;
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

    char *end = nullptr;
    const double value = std::strtod(canonical.constData(), &end);
    if (end != canonical.constData() + canonical.size() || !std::isfinite(value))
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

bool isNumeric(const QString &text) { return parseNumber(text, nullptr); }

double textToNumber(const QString &text)
{
    double value = 0;
    if (!parseNumber(text, &value))
        throw typeMismatch();
    return value;
}

double valueToNumber(const QVariant &value)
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
        return textToNumber(value.toString());
    }
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    QString text = QString::fromLatin1(buffer);
    const QChar sep = decimalSeparator();
    if (sep != QChar('.'))
        text.replace(QChar('.'), sep);
    return text;
}
