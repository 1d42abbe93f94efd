// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TSpeedButton.h"

#include "PixelGrid.h"
#include "TApplication.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The glyph with every pixel of its lower-left pixel's colour made
// transparent, so the button face shows through there.
QImage MaskedGlyph(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

// The greyed picture of a disabled button: the glyph's shape, pure white
// counting as background, drawn as if etched into the face - a dark grey
// shape over a white copy one pixel down and to the right.
QImage GreyedGlyph(const QImage& masked)
{
    constexpr QRgb Shadow = qRgb(128, 128, 128);
    constexpr QRgb Highlight = qRgb(255, 255, 255);
    // Row by row: asking the images for each pixel was most of what
    // loading a glyph cost.
    const QImage shape = masked.convertToFormat(QImage::Format_ARGB32);
    QImage image(shape.width() + 1, shape.height() + 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    auto inShape = [](QRgb pixel) { return qAlpha(pixel) != 0 && (pixel & RGB_MASK) != (Highlight & RGB_MASK); };
    for (int y = 0; y < shape.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        auto* below = reinterpret_cast<QRgb*>(image.scanLine(y + 1));
        for (int x = 0; x < shape.width(); ++x)
            if (inShape(from[x]))
                below[x + 1] = Highlight;
    }
    for (int y = 0; y < shape.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            if (inShape(from[x]))
                row[x] = Shadow;
    }
    return image;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : TControl<QAbstractButton>(parent)
{
    // Mouse moves arrive without a button held, too; the face lights up
    // under the mouse. Tab reaches the button, but a click leaves the focus
    // where it was, so a pupil can type in a box and click without losing
    // their place.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // A disabled widget gets no mouse events, so a disabled button cannot
    // be clicked.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        const std::function<void()> handler = OnClick; // may be replaced while it runs
        Application->Dispatch(handler);
    });
}

void TSpeedButton::LoadGlyph(const std::string& fileName)
{
    glyph_.LoadFromFile(fileName);
    if (glyph_.Empty()) {
        glyphPixmap_ = QPixmap();
        greyedPixmap_ = QPixmap();
    } else {
        const QImage masked = MaskedGlyph(glyph_.Image());
        glyphPixmap_ = QPixmap::fromImage(masked);
        greyedPixmap_ = QPixmap::fromImage(GreyedGlyph(masked));
    }
    update();
}

const TBitmap& TSpeedButton::Glyph() const
{
    return glyph_;
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    // On whole device pixels (PixelGrid.h): at a fractional scale factor
    // the bevel's outer lines stay, and the glyph's pixels are blocks of
    // one or two device pixels, as the tiles' pictures are.
    QPainter widgetPainter(this);
    PaintOnDeviceGrid(widgetPainter, rect(), [this](QPainter& painter) { PaintFace(painter); });
}

void TSpeedButton::PaintFace(QPainter& painter) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    if (hasFocus())
        DrawFocusMark(painter);

    const QPixmap& glyph = isEnabled() ? glyphPixmap_ : greyedPixmap_;
    if (glyph.isNull())
        return;
    // Centred on the face as the enabled glyph is, whichever is drawn; a
    // pressed button shows it one pixel down and to the right.
    const QSize size = glyphPixmap_.size();
    QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        origin += QPoint(1, 1);
    painter.drawPixmap(origin, glyph);
}

void TSpeedButton::DrawFocusMark(QPainter& painter) const
{
    // A dotted black ring two pixels inside the edge: between the bevel and
    // a glyph of up to 22 x 22, visible on any face colour we use.
    const QRect ring = rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
    if (ring.width() < 1 || ring.height() < 1)
        return;
    // Every other pixel, as on a chessboard, so the dots run on evenly
    // round the corners.
    auto dot = [&](int x, int y) {
        if ((x - ring.left() + y - ring.top()) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::black);
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        dot(x, ring.top());
        dot(x, ring.bottom());
    }
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        dot(ring.left(), y);
        dot(ring.right(), y);
    }
}

void TSpeedButton::keyPressEvent(QKeyEvent* event)
{
    // Space presses the button as Qt does (down on press, click on
    // release); Enter clicks it at once. Held keys repeat nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    const std::function<void()> handler = OnMouseMove; // may be replaced while it runs
    Application->Dispatch(handler);
}

QSize TSpeedButton::sizeHint() const
{
    return QSize(23, 22);
}
