#include "controls/GlyphBox.h"

#include <QPainter>

GlyphBox::GlyphBox(QWidget *parent, std::optional<QColor> ground)
    : PlacedChild(parent), m_ground(ground)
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

void GlyphBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_ground)
        painter.fillRect(rect(), *m_ground);
    painter.drawPixmap(0, 0, m_picture);
}
