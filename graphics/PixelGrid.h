// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QRect>

#include <functional>

class QImage;
class QPainter;

// Drawing that keeps every one-pixel line at a scale factor between whole
// numbers (1.25, 1.5, 1.75).
//
// Qt gives each widget the device pixels between its edges, each edge
// rounded to the nearest device pixel boundary in the window, and clips the
// widget's drawing to them. Qt's style strokes a frame along the widget's
// outermost logical pixels, and where those begin or end inside a device
// pixel the stroke lands beside them: the memos' frames were drawn a
// device pixel inside their right or bottom edge, under the text area, or
// outside their top or left edge, clipped away, and whole sides vanished.
// Pictures Qt scales at such a factor are sampled from wherever the part
// being repainted begins, so a repaint of part of them may put a pixel on
// other device pixels than a repaint of the whole did.
//
// Here every logical pixel edge goes to the nearest device pixel boundary,
// the rule Qt uses for the widgets' edges: a logical pixel covers one or two
// whole device pixels, never none, and a widget's drawing covers exactly
// the device pixels Qt gave it. At a whole factor, and at 1, the drawing is
// Qt's own, unchanged.

// The device pixels the painter puts the logical rectangle `r` on, each
// edge rounded to the nearest device pixel boundary.
QRect DeviceRect(const QPainter& painter, const QRect& r);

// Calls `draw` with a painter in the coordinates of `painter` that draws
// the rectangle `r` one logical pixel to one pixel, as at the usual
// density, and shows the result as DrawPixelsOnDeviceGrid shows a picture:
// drawing that keeps within `r` (a widget's style frame, its bevel, its
// ticks) covers exactly DeviceRect(r) and loses no line at its edges.
void PaintOnDeviceGrid(QPainter& painter, const QRect& r, const std::function<void(QPainter&)>& draw);

// Draws the part `source` of `image` with the image's top-left pixel at the
// logical point `at`, one image pixel to one logical pixel: each image pixel
// fills the device pixels between its rounded edges, unsmoothed, so that
// pixel art stays crisp and the same pixel covers the same device pixels
// whichever part of the image is drawn.
void DrawPixelsOnDeviceGrid(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source);
