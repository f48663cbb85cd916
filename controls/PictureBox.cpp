/*
 * Keeps a persistent image surface that paintPicture draws onto and paintEvent copies to the
 * screen; painting and resizing both bring the surface to the widget's size with the back colour.
 */
#include "controls/PictureBox.h"

#include "platform/forms/FormSurface.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent, const QColor &backColor)
    : QWidget(parent)
    , m_backColor(backColor)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintPicture(const QImage &picture, const QRectF &destination, const QRectF &source)
{
    m_surface = resizedSurface(m_surface, size(), m_backColor);
    // An empty destination still resizes the surface but draws nothing and schedules no repaint.
    if (destination.width() <= 0 || destination.height() <= 0)
        return;
    QPainter painter(&m_surface);
    painter.drawImage(destination, picture, source);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_surface);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    m_surface = resizedSurface(m_surface, size(), m_backColor);
}
