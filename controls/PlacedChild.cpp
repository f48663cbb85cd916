/*
 * Stores a fractional place and moves the widget to it rounded, halves upward.
 */
#include "controls/PlacedChild.h"

#include <cmath>

void PlacedChild::setLeftPx(double left)
{
    m_left = left;
    place();
}

void PlacedChild::setTopPx(double top)
{
    m_top = top;
    place();
}

void PlacedChild::place() { move(int(std::floor(m_left + 0.5)), int(std::floor(m_top + 0.5))); }
