#pragma once

#include <QImage>
#include <QWidget>

// A picture box with a persistent surface: what is painted on it is kept in an
// image and shown until it is painted over; nothing else repaints it. A new
// or grown part of the surface shows the back colour.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent, const QColor &backColor);

    // Copies the source rectangle of picture onto the destination rectangle,
    // stretched where the sizes differ, pixel for pixel where they do not.
    void paintPicture(const QImage &picture, const QRectF &destination, const QRectF &source);
    const QImage &surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_backColor;
    QImage m_surface;
};
