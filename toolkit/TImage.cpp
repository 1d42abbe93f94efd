// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TImage.h"

#include "PixelGrid.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : TControl<QWidget>(parent)
{
    // Where the picture does not reach, the parent's background shows: the
    // control paints only the picture's own pixels and never fills itself.
    setAutoFillBackground(false);
    picture_.OnChange = [this] {
        FollowPicture();
        Invalidate();
    };
}

TPicture& TImage::Picture()
{
    return picture_;
}

TCanvas& TImage::Canvas()
{
    // Drawing on a control that has no picture yet gives it a white picture
    // of the control's present size to draw on.
    TBitmap& bitmap = picture_.Bitmap();
    if (bitmap.Empty())
        bitmap.SetSize(Width(), Height());
    return bitmap.Canvas();
}

void TImage::FollowPicture()
{
    // A picture that covers the whole control hides the parent behind it.
    // Telling Qt so spares repainting the window under a tile each time the
    // tile changes, which is the whole field on every run tick. A smaller
    // picture, or one that is not opaque, lets the background show.
    const QImage& image = picture_.Bitmap().Image();
    const bool covers =
        !image.isNull() && !image.hasAlphaChannel() && image.width() >= width() && image.height() >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FollowPicture();
}

void TImage::paintEvent(QPaintEvent* event)
{
    const QImage& image = picture_.Bitmap().Image();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The picture's own pixels are shown as they are, opaque, at their own
    // size from the top-left corner; the widget's bounds cut them off.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // On a denser screen each of the picture's pixels becomes a block of
    // device pixels, unsmoothed: the pixel art stays crisp and every drawing
    // rule still holds in the window's own pixels. At a fractional scale
    // factor a block is one or two device pixels wide, its edges on the
    // device pixel boundaries nearest to the pixel's own (PixelGrid.h), so
    // the outline of a tile is never lost and the last device column of
    // the control is painted too.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DrawPixelsOnDeviceGrid(painter, QPoint(0, 0), image, image.rect());
}
