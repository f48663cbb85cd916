#pragma once

#include <QSize>

class PictureClip;
class QPainter;

// Paints a sprite cell over a whole destination of the given size as a nine-piece
// frame: the four corners (border x border pixels) copied as they are, the four
// edges stretched along their length and the centre stretched both ways. The
// cell is fetched from the picture clip anew for each of the nine pieces, in the
// order corners (top-left, top-right, bottom-right, bottom-left), then edges
// (top, right, left, bottom), then centre. With the command button's 18 x 21
// cells and a 3-pixel border the pieces are:
//
//   top-left 0,0,3,3 <- 0,0,3,3          top edge 3,0,W-6,3 <- 3,0,12,3
//   top-right W-3,0,3,3 <- 15,0,3,3      right edge W-3,3,3,H-6 <- 15,3,3,15
//   bottom-right W-3,H-3,3,3 <- 15,18    left edge 0,3,3,H-6 <- 0,3,3,15
//   bottom-left 0,H-3,3,3 <- 0,18        bottom edge 3,H-3,W-6,3 <- 3,18,12,3
//                                        centre 3,3,W-6,H-6 <- 3,3,12,15
//
// Stretching repeats pixels (no filtering), so every colour drawn is one of
// the cell's.
// A piece whose destination has no area (a control narrower or lower than
// twice the border) is left out.
void drawNinePiece(QPainter &painter, const PictureClip &clip, short cell, QSize destination, int border = 3);
