#pragma once

#include <QImage>
#include <QObject>
#include <optional>

class QWidget;

// image resized to size: what it held stays at the top left, new parts show fill.
// A persistent surface follows the size of what it stands for this way.
QImage resizedSurface(const QImage &image, const QSize &size, const QColor &fill);

// A form's persistent drawing surface: what code paints on the form itself
// (not on its controls) is kept in an image the size of the form's client area
// and shown behind the form's controls. Reading a pixel reads that image, so a
// picture painted under controls that cover it can still be read back.
//
//   FormSurface &surface = FormSurface::of(form);   // made on first use
//   surface.Cls();
//   surface.paintPicture(picture, QRectF(0, 0, 5, 29), QRectF(0, 0, 5, 29));
//   std::optional<QRgb> c = surface.pixel(0, 0);    // nullopt outside the surface
class FormSurface : public QObject
{
    Q_OBJECT
public:
    static FormSurface &of(QWidget *form);

    // Clears the surface to the form's background colour.
    void Cls();
    // Copies the source rectangle of picture onto the destination rectangle,
    // stretched where the sizes differ, pixel for pixel where they do not.
    void paintPicture(const QImage &picture, const QRectF &destination, const QRectF &source);
    std::optional<QRgb> pixel(int x, int y) const;
    const QImage &image() const { return m_image; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FormSurface(QWidget *form);
    void fitToForm();

    QWidget *m_form;
    QImage m_image;
};
