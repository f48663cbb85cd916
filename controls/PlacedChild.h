#pragma once

#include <QWidget>

// A child of a control whose place the control computes in its own scale
// (twips, or half pixels when it centres): the place is kept in pixels of the
// parent with a fractional part and shown at the nearest whole pixel, and the
// control reads the exact place back when it reports the child's left and top.
class PlacedChild : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    double leftPx() const { return m_left; }
    double topPx() const { return m_top; }
    void setLeftPx(double left);
    void setTopPx(double top);

private:
    void place();

    double m_left = 0;
    double m_top = 0;
};
