#include "controls/trans_colour.h"

#include "platform/forms/FormSurface.h"

#include <QRegion>
#include <QWidget>

namespace {
// The shape being built: the client rectangle less the key pixels found so far.
QRegion gFormRgn;
// The one key pixel being removed.
QRegion gPixelRgn;

constexpr short LastShapedRow = 5;

bool sameColour(QRgb a, QRgb b) { return (a & RGB_MASK) == (b & RGB_MASK); }
} // namespace

void ApplyKeyColourRegion(QWidget *form, QRgb keyColour)
{
    gFormRgn = QRegion(0, 0, form->width(), form->height());
    for (short y = 0; y <= LastShapedRow; ++y) {
        // The width is read again for every pixel; x = width, one column past
        // the surface, is read too and never matches.
        for (int x = 0; x <= form->width(); ++x) {
            const std::optional<QRgb> colour = FormSurface::of(form).pixel(x, y);
            if (colour && sameColour(*colour, keyColour)) {
                gPixelRgn = QRegion(x, y, 1, 1);
                gFormRgn -= gPixelRgn;
                gPixelRgn = QRegion();
            }
        }
    }
    form->setMask(gFormRgn);
}
