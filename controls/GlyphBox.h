#pragma once

#include "controls/PlacedChild.h"

#include <QPixmap>
#include <optional>

// The child that shows the glyph of the check box ("p", a picture box on a
// white ground) and of the option button ("p", an image that lets the
// control's background show through the glyph's transparent corners). It shows
// its picture unscaled from its top-left corner.
// The controls lay it out in twips (-7 twips is a little less than half a
// pixel), so its place is a PlacedChild's.
class GlyphBox : public PlacedChild
{
    Q_OBJECT
public:
    GlyphBox(QWidget *parent, std::optional<QColor> ground);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    std::optional<QColor> m_ground;
};
