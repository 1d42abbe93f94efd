// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "PixelGrid.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool Whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

// Only scaling and moving, as Qt paints widgets: anything else (a turned
// or mirrored painter) is drawn as Qt draws it.
bool ScalesAndMoves(const QTransform& t)
{
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
}

// Every logical pixel edge lands on a device pixel edge already.
bool OnTheGrid(const QTransform& t)
{
    return Whole(t.m11()) && Whole(t.m22()) && Whole(t.dx()) && Whole(t.dy());
}

// The device pixel boundary nearest to a logical edge; qRound, as Qt rounds
// a widget's edges.
int Edge(qreal scale, qreal offset, int logical)
{
    return qRound(scale * logical + offset);
}

// The world transform under which the painter's coordinates are its
// device's pixels: the device transform is the world transform followed by
// what the painter adds itself (the widget's place in the window, the
// device pixel ratio).
QTransform DevicePixels(const QPainter& painter)
{
    const QTransform added = painter.worldTransform().inverted() * painter.deviceTransform();
    return added.inverted();
}

// Draws a picture whose pixels are device pixels with its top-left corner
// on the device pixel `at`.
void DrawDevicePicture(QPainter& painter, const QPoint& at, const QImage& picture)
{
    painter.save();
    painter.setWorldTransform(DevicePixels(painter));
    painter.drawImage(at, picture);
    painter.restore();
}

bool ThirtyTwoBits(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QRect DeviceRect(const QPainter& painter, const QRect& r)
{
    const QTransform t = painter.deviceTransform();
    if (!ScalesAndMoves(t))
        return t.mapRect(r);
    const int left = Edge(t.m11(), t.dx(), r.left());
    const int top = Edge(t.m22(), t.dy(), r.top());
    const int right = Edge(t.m11(), t.dx(), r.left() + r.width());
    const int bottom = Edge(t.m22(), t.dy(), r.top() + r.height());
    return QRect(left, top, right - left, bottom - top);
}

void PaintOnDeviceGrid(QPainter& painter, const QRect& r, const std::function<void(QPainter&)>& draw)
{
    const QTransform t = painter.deviceTransform();
    if (r.isEmpty() || OnTheGrid(t) || !ScalesAndMoves(t)) {
        draw(painter);
        return;
    }
    // Drawn pixel for pixel as on a screen of the usual density, where the
    // style puts each line on whole pixels, and then shown as pixel art.
    // Stretched to the device instead, the style's strokes along the right
    // and bottom edges landed a device pixel inside, under the child widget
    // there, and the outermost device pixels stayed unpainted.
    QImage picture(r.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter logical(&picture);
        logical.setRenderHints(painter.renderHints());
        logical.setFont(painter.font());
        logical.setPen(painter.pen());
        logical.setBrush(painter.brush());
        logical.setLayoutDirection(painter.layoutDirection());
        logical.translate(-r.topLeft());
        draw(logical);
    }
    DrawPixelsOnDeviceGrid(painter, r.topLeft(), picture, picture.rect());
}

void DrawPixelsOnDeviceGrid(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source)
{
    const QRect part = source & image.rect();
    if (part.isEmpty())
        return;
    const QTransform t = painter.deviceTransform();
    if (OnTheGrid(t) || !ScalesAndMoves(t)) {
        painter.drawImage(QRect(at + part.topLeft(), part.size()), image, part);
        return;
    }
    // The device pixel boundaries of the part's columns and rows.
    auto edges = [](qreal scale, qreal offset, int from, int count) {
        std::vector<int> result(std::size_t(count) + 1);
        for (int i = 0; i <= count; ++i)
            result[std::size_t(i)] = Edge(scale, offset, from + i);
        return result;
    };
    const std::vector<int> xs = edges(t.m11(), t.dx(), at.x() + part.left(), part.width());
    const std::vector<int> ys = edges(t.m22(), t.dy(), at.y() + part.top(), part.height());
    const QRect device(QPoint(xs.front(), ys.front()), QPoint(xs.back() - 1, ys.back() - 1));
    if (device.isEmpty())
        return;

    const QImage pixels = ThirtyTwoBits(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage picture(device.size(), pixels.format());
    // Which column of the image each device column shows.
    std::vector<int> column(std::size_t(device.width()));
    for (int k = 0; k < part.width(); ++k)
        for (int x = xs[std::size_t(k)]; x < xs[std::size_t(k) + 1]; ++x)
            column[std::size_t(x - device.left())] = part.left() + k;
    const std::size_t rowBytes = std::size_t(device.width()) * sizeof(QRgb);
    for (int k = 0; k < part.height(); ++k) {
        const int first = ys[std::size_t(k)] - device.top();
        const int end = ys[std::size_t(k) + 1] - device.top();
        if (first >= end)
            continue;
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(part.top() + k));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(first));
        for (std::size_t x = 0; x < column.size(); ++x)
            to[x] = from[column[x]];
        for (int y = first + 1; y < end; ++y)
            std::memcpy(picture.scanLine(y), to, rowBytes);
    }
    DrawDevicePicture(painter, device.topLeft(), picture);
}
