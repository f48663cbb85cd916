#pragma once

#include <QRgb>

class QWidget;

// Shapes a form's window by a key colour: every pixel of the key colour in the
// top six rows of the form's drawing surface (see FormSurface) is cut out of
// the window, the rest of the client rectangle stays. The window frame paints
// its rounded caption corners there in the key colour, which rounds the
// window's top corners. The form's scale must be pixels.
void ApplyKeyColourRegion(QWidget *form, QRgb keyColour);
