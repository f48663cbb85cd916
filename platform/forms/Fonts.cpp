#include "platform/forms/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
QString firstInstalled(const QStringList &candidates)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &name : candidates) {
        if (families.contains(name, Qt::CaseInsensitive))
            return name;
    }
    // When no candidate is installed the last one, a generic family name, is used anyway.
    return candidates.last();
}
} // namespace

void installFontSubstitutes()
{
    // A Ming face with half-width Latin letters keeps the design's text widths.
    const QString serifCjk = firstInstalled({QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                                             QStringLiteral("Noto Sans CJK SC"), QStringLiteral("serif")});
    const QString sansCjk = firstInstalled({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
    const QString sans = firstInstalled({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), sansCjk});

    // Qt tries the substitutes in list order, so the sans CJK face serves only where the serif one
    // lacks a glyph.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serifCjk, sansCjk});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {serifCjk, sansCjk});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {sans, sansCjk});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"), {sans, sansCjk});
}

QFont designFont(const QString &family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont songTi9() { return designFont(QStringLiteral("宋体"), 9); }
