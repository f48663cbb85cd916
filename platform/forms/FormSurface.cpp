#include "platform/forms/FormSurface.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

QImage resizedSurface(const QImage &image, const QSize &size, const QColor &fill)
{
    if (image.size() == size)
        return image;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(fill);
    if (!image.isNull())
        QPainter(&resized).drawImage(0, 0, image);
    return resized;
}

FormSurface &FormSurface::of(QWidget *form)
{
    if (auto *surface = form->findChild<FormSurface *>(QString(), Qt::FindDirectChildrenOnly))
        return *surface;
    return *new FormSurface(form);
}

FormSurface::FormSurface(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    Cls();
    form->installEventFilter(this);
}

void FormSurface::Cls()
{
    m_image = QImage(m_form->size(), QImage::Format_RGB32);
    m_image.fill(m_form->palette().color(QPalette::Window));
    m_form->update();
}

void FormSurface::fitToForm()
{
    m_image = resizedSurface(m_image, m_form->size(), m_form->palette().color(QPalette::Window));
}

void FormSurface::paintPicture(const QImage &picture, const QRectF &destination, const QRectF &source)
{
    fitToForm();
    QPainter painter(&m_image);
    painter.drawImage(destination, picture, source);
    m_form->update(destination.toAlignedRect());
}

std::optional<QRgb> FormSurface::pixel(int x, int y) const
{
    if (!m_image.rect().contains(x, y))
        return std::nullopt;
    return m_image.pixel(x, y);
}

bool FormSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        fitToForm();
    if (watched == m_form && event->type() == QEvent::Paint)
        QPainter(m_form).drawImage(0, 0, m_image); // the form's own painting and its controls follow
    return false;
}
