/*
 * Shows a pixmap unscaled from its top-left corner over an optional solid ground, and keeps a
 * fractional place that is moved to the nearest whole pixel.
 */
#include "controls/GlyphBox.h"

#include <QPainter>
#include <cmath>

GlyphBox::GlyphBox(QWidget *parent, std::optional<QColor> ground)
    : QWidget(parent), m_ground(ground)
{
    setObjectName(QStringLiteral("p"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void GlyphBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void GlyphBox::setLeftPx(double left)
{
    m_left = left;
    place();
}

void GlyphBox::setTopPx(double top)
{
    m_top = top;
    place();
}

// Halves round upward: 3.5 lands on 4 and -3.5 on -3.
void GlyphBox::place() { move(int(std::floor(m_left + 0.5)), int(std::floor(m_top + 0.5))); }

void GlyphBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_ground)
        painter.fillRect(rect(), *m_ground);
    painter.drawPixmap(0, 0, m_picture);
}
