/*
 * Cuts a sprite cell into nine rectangles with one rule that serves both the cell and the
 * destination, and draws each source piece into its target, stretching without smoothing.
 */
#include "controls/NinePiece.h"

#include "platform/forms/PictureClip.h"

#include <QPainter>

namespace {
// One piece: its rectangle along each axis as (start, length) in terms of the
// full size s and the border b, for the destination and the source alike.
enum class Span { Start, Middle, End };

struct Piece {
    Span x;
    Span y;
};

constexpr Piece Pieces[9] = {
    {Span::Start, Span::Start}, {Span::End, Span::Start},  {Span::End, Span::End},
    {Span::Start, Span::End},   {Span::Middle, Span::Start}, {Span::End, Span::Middle},
    {Span::Start, Span::Middle}, {Span::Middle, Span::End}, {Span::Middle, Span::Middle},
};

QPair<int, int> span(Span which, int size, int border)
{
    switch (which) {
    case Span::Start: return {0, border};
    // For size 4 and border 3 the middle is (3, -2), which is empty and skipped, while start (0,
    // 3) and end (1, 3) overlap and the piece drawn later covers the earlier one.
    case Span::Middle: return {border, size - 2 * border};
    case Span::End: return {size - border, border};
    }
    // Reached only by a value outside the enum, which yields an empty span.
    return {0, 0};
}

QRect pieceRect(const Piece &piece, QSize size, int border)
{
    const auto [x, w] = span(piece.x, size.width(), border);
    const auto [y, h] = span(piece.y, size.height(), border);
    return QRect(x, y, w, h);
}
} // namespace

void drawNinePiece(QPainter &painter, const PictureClip &clip, short cell, QSize destination, int border)
{
    const QSize cellSize(clip.cellWidth(), clip.cellHeight());
    // save and restore leave the caller's render hints as they were.
    painter.save();
    // Off, so stretched edges repeat source pixels instead of blending them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Piece &piece : Pieces) {
        const QRect target = pieceRect(piece, destination, border);
        const QPixmap source = clip.GraphicCell(cell).copy(pieceRect(piece, cellSize, border));
        if (target.width() > 0 && target.height() > 0)
            painter.drawPixmap(target, source);
    }
    painter.restore();
}
