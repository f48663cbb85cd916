#pragma once

#include <QColor>

// Caption colours of the XP-style controls. Every control draws a disabled
// caption in the same grey; the command button's enabled caption is black,
// the other controls take theirs from their ForeColor.
inline const QColor DisabledCaptionColour(161, 161, 146);
inline const QColor ButtonCaptionColour(0, 0, 0);

inline QColor captionColour(bool enabled, const QColor &enabledColour = ButtonCaptionColour)
{
    return enabled ? enabledColour : DisabledCaptionColour;
}
