#pragma once

#include <QPixmap>

// A sprite cut into a grid of equal cells, numbered row by row from 0.
class PictureClip
{
public:
    PictureClip() = default;
    PictureClip(const QPixmap &picture, int rows, int cols);

    const QPixmap &picture() const { return m_picture; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int cellWidth() const;
    int cellHeight() const;

    // Cell n of the grid; an index outside it raises a RuntimeError (invalid argument).
    QPixmap GraphicCell(int n) const;

private:
    QPixmap m_picture;
    int m_rows = 1;
    int m_cols = 1;
};
