#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

// The child that shows the glyph of the check box ("p", a picture box on a
// white ground) and of the option button ("p", an image that lets the
// control's background show through the glyph's transparent corners). It shows
// its picture unscaled from its top-left corner.
//
// Its place is kept in pixels of the control with a fractional part, because
// the controls lay it out in twips (-7 twips is a little less than half a
// pixel); it is shown at the nearest whole pixel, and a control reads the exact
// place back when it reports the glyph's left and top.
class GlyphBox : public QWidget
{
    Q_OBJECT
public:
    GlyphBox(QWidget *parent, std::optional<QColor> ground);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    double leftPx() const { return m_left; }
    double topPx() const { return m_top; }
    void setLeftPx(double left);
    void setTopPx(double top);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QPixmap m_picture;
    std::optional<QColor> m_ground;
    double m_left = 0;
    double m_top = 0;
};
