#pragma once

#include <QFont>
#include <QString>

// Maps the design's font names onto faces installed here: 宋体 to a serif CJK
// face, "MS Sans Serif" and "Trebuchet MS" to sans faces. Call once at start.
void installFontSubstitutes();

// A font of the design: family and size in points.
QFont designFont(const QString &family, double pointSize, bool bold = false);

// The font every window and most controls use: 宋体 9 pt.
QFont songTi9();
