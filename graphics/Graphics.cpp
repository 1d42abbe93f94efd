// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Graphics.h"

#include "FontTables.h"

#include <QGuiApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// Colours

namespace {

constexpr TColor PaletteFlag = 0x80000000;

QRgb OpaqueRgb(TColor colour)
{
    return ToQColor(colour).rgb() | 0xFF000000u;
}

} // namespace

QColor ToQColor(TColor colour)
{
    if (colour & PaletteFlag) {
        const QPalette palette = QGuiApplication::palette();
        switch (colour) {
        case clWindow:
            return palette.color(QPalette::Active, QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::Active, QPalette::WindowText);
        case clBtnFace:
            return palette.color(QPalette::Active, QPalette::Window);
        default:
            // The game names no other desktop colour; text colour is the
            // least surprising stand-in.
            return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

TColor FromQColor(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// ---------------------------------------------------------------------------
// Fonts

namespace {

bool IsMonospaceName(const std::string& name)
{
    return name == "Courier New" || name == "Courier";
}

// The first of `families` that the font database holds, or an empty name;
// the database's list of families is read once for each application.
QString FirstInstalled(const QStringList& families)
{
    static QPointer<QCoreApplication> readFor;
    static QStringList installed;
    if (readFor != QCoreApplication::instance() || readFor.isNull()) {
        installed = QFontDatabase::families();
        readFor = QCoreApplication::instance();
    }
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

} // namespace

int TFont::PixelHeight() const
{
    // Points to pixels at 96 per inch, rounded half away from zero.
    const long long scaled = static_cast<long long>(Size) * 96;
    const long long rounded = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
    return static_cast<int>(std::clamp<long long>(rounded, -INT_MAX, INT_MAX));
}

QFont TFont::ToQFont() const
{
    const QString name = QString::fromStdString(Name);
    // A face's substitutes (the desktop room puts one in place of a face
    // the system lacks) come before the generic fallbacks, which Qt would
    // otherwise try first.
    QStringList families = QStringList{name} + QFont::substitutes(name);
    QFont font;
    if (IsMonospaceName(Name)) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
        // Qt sets the text in the first of these that it has. Given a name
        // that is no face of its own ("Courier New" is one of fontconfig's
        // aliases), or a face with others after it, Qt sorts all the
        // system's faces for fallbacks when the font is first used, each
        // sort some 2 M instructions: twice here, at start-up. Named alone,
        // the face Qt would take costs no sort; the only text in it, the
        // credits line, has every character in it.
        if (const QString found = FirstInstalled(families); !found.isEmpty())
            families = QStringList{found};
        font.setStyleHint(QFont::Monospace);
    } else {
        // Narrow faces first: the command boxes are sized for the game's
        // face, and a wide fallback cuts their texts off.
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
        font.setStyleHint(QFont::SansSerif);
    }
    families.removeDuplicates();
    font.setFamilies(families);
    // Pixels, not points: the size must not depend on the display's DPI.
    font.setPixelSize(std::max(1, std::abs(PixelHeight())));
    font.setBold(Bold);
    return font;
}

// ---------------------------------------------------------------------------
// Canvas

TCanvas::TCanvas(QImage* surface) : surface_(surface) {}

void TCanvas::SetSurface(QImage* surface)
{
    surface_ = surface;
}

QImage* TCanvas::Surface() const
{
    return surface_;
}

int TCanvas::PenX() const
{
    return penX_;
}

int TCanvas::PenY() const
{
    return penY_;
}

void TCanvas::Changed(const QRect& area)
{
    if (OnChange)
        OnChange(area);
}

namespace {

bool HasSurface(const QImage* image)
{
    return image != nullptr && !image->isNull();
}

// Writes one pixel known to lie inside the image.
void PutPixel(QImage& image, int x, int y, QRgb rgb)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: // opaque, so the same bits
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
        break;
    default:
        image.setPixel(x, y, rgb);
        break;
    }
}

// Whether a pixel known to lie inside the image holds exactly these bits
// already. Read without asking for a writable pixel, which would make an
// image that shares its pixels with another copy them first. In other
// formats the pixel counts as different and is written.
bool Holds(const QImage& image, int x, int y, QRgb rgb)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] == rgb;
    default:
        return false;
    }
}

// Whether every pixel of [left, right) x [top, bottom), inside a 32-bit
// image, holds exactly these bits already.
bool AllHold(const QImage& image, long long left, long long top, long long right, long long bottom, QRgb rgb)
{
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    const std::size_t width = std::size_t(right - left);
    const auto row = [&](long long y) { return reinterpret_cast<const QRgb*>(bits + stride * y) + left; };
    const auto other = [rgb](QRgb pixel) { return pixel != rgb; };
    // A wide row is compared with the first as a whole; a narrow one (a
    // side of an outline) pixel by pixel.
    constexpr std::size_t Narrow = 8;
    const QRgb* const first = row(top);
    if (std::find_if(first, first + width, other) != first + width)
        return false;
    for (long long y = top + 1; y < bottom; ++y) {
        const QRgb* const pixels = row(y);
        if (width <= Narrow ? std::find_if(pixels, pixels + width, other) != pixels + width
                            : std::memcmp(pixels, first, width * sizeof(QRgb)) != 0)
            return false;
    }
    return true;
}

// The part of [x1, x2) x [y1, y2) that lies on the image, as [left, right)
// x [top, bottom). Coordinates are 64-bit so that far-away rectangles cannot
// overflow.
struct Clipped {
    long long left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
};

Clipped ClipTo(const QImage& image, long long x1, long long y1, long long x2, long long y2)
{
    return {std::max<long long>(x1, 0), std::max<long long>(y1, 0), std::min<long long>(x2, image.width()),
            std::min<long long>(y2, image.height())};
}

// Formats whose rows hold one QRgb a pixel, read and written directly.
bool HasRgbRows(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Fills the part of [x1, x2) x [y1, y2) that lies on the image; returns that
// part.
QRect FillClipped(QImage& image, long long x1, long long y1, long long x2, long long y2, QRgb rgb)
{
    const Clipped part = ClipTo(image, x1, y1, x2, y2);
    if (part.Empty())
        return QRect();
    const auto [left, top, right, bottom] = part;
    if (HasRgbRows(image.format())) {
        // Rows straight from the pixel buffer: asking the image for every
        // pixel (it checks each time whether it must copy itself) made
        // painting the field the dearest part of a run tick. The first row
        // is filled pixel by pixel and copied to the others.
        uchar* const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        QRgb* const first = reinterpret_cast<QRgb*>(bits + stride * top) + left;
        const std::size_t width = std::size_t(right - left);
        std::fill(first, first + width, rgb);
        for (long long y = top + 1; y < bottom; ++y)
            std::memcpy(reinterpret_cast<QRgb*>(bits + stride * y) + left, first, width * sizeof(QRgb));
    } else {
        for (long long y = top; y < bottom; ++y) {
            for (long long x = left; x < right; ++x)
                PutPixel(image, int(x), int(y), rgb);
        }
    }
    return QRect(QPoint(int(left), int(top)), QPoint(int(right - 1), int(bottom - 1)));
}

// FillClipped, except that a part whose every pixel holds the colour
// already is left alone and nothing is returned. A run paints every tile of
// the field on every tick, most of them in the colour they have: reporting
// no change spares their repaint, and a picture that shares its pixels with
// another copy is not copied.
QRect FillWhereChanged(QImage& image, long long x1, long long y1, long long x2, long long y2, QRgb rgb)
{
    const Clipped part = ClipTo(image, x1, y1, x2, y2);
    if (part.Empty() ||
        (HasRgbRows(image.format()) && AllHold(image, part.left, part.top, part.right, part.bottom, rgb)))
        return QRect();
    return FillClipped(image, x1, y1, x2, y2, rgb);
}

// Products of two coordinate differences need more than 64 bits.
__extension__ typedef __int128 Wide;

} // namespace

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    const int x0 = penX_;
    const int y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (!HasSurface(surface_)) {
        Changed(QRect());
        return;
    }

    // Step along the longer axis; the pixel on the shorter axis after k
    // steps is the true line position rounded, halves away from the start.
    // The end point itself is left out, so a line of length n sets n pixels
    // and lines joined end to start never set a pixel twice. Only the steps
    // whose long-axis coordinate lies on the image are visited, so a line to
    // a far-away point costs no more than one across the image.
    const long long dx = static_cast<long long>(x) - x0;
    const long long dy = static_cast<long long>(y) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (major == 0) {
        Changed(QRect());
        return;
    }
    const long long minorDelta = xMajor ? dy : dx;
    const long long majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const long long majorLimit = xMajor ? surface_->width() : surface_->height();
    const long long minorLimit = xMajor ? surface_->height() : surface_->width();

    // Steps k in [0, major) whose long-axis coordinate start + sign*k is in [0, limit).
    long long kFirst = 0;
    long long kEnd = major;
    if (majorSign > 0) {
        kFirst = std::max(kFirst, -majorStart);
        kEnd = std::min(kEnd, majorLimit - majorStart);
    } else {
        kFirst = std::max(kFirst, majorStart - (majorLimit - 1));
        kEnd = std::min(kEnd, majorStart + 1);
    }

    const QRgb rgb = OpaqueRgb(Pen.Color);
    QRect touched;
    for (long long k = kFirst; k < kEnd; ++k) {
        const Wide offset = (Wide(2) * k * std::llabs(minorDelta) + major) / (Wide(2) * major);
        const long long minor =
            minorStart + (minorDelta < 0 ? -static_cast<long long>(offset) : static_cast<long long>(offset));
        if (minor < 0 || minor >= minorLimit)
            continue;
        const long long along = majorStart + majorSign * k;
        const int px = int(xMajor ? along : minor);
        const int py = int(xMajor ? minor : along);
        // The run erases all sixteen pointer places on every tick; a pixel
        // erased already is no change.
        if (Holds(*surface_, px, py, rgb))
            continue;
        PutPixel(*surface_, px, py, rgb);
        touched |= QRect(px, py, 1, 1);
    }
    Changed(touched);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!HasSurface(surface_)) {
        Changed(QRect());
        return;
    }
    // The rectangle covers x1..x2-1 and y1..y2-1; corners given in either
    // order mean the same rectangle.
    long long left = std::min(x1, x2), right = std::max(x1, x2);
    long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom) {
        Changed(QRect());
        return;
    }
    const QRgb pen = OpaqueRgb(Pen.Color);
    const QRgb brush = OpaqueRgb(Brush.Color);
    QRect touched;
    touched |= FillWhereChanged(*surface_, left, top, right, top + 1, pen);       // top edge
    touched |= FillWhereChanged(*surface_, left, bottom - 1, right, bottom, pen); // bottom edge
    touched |= FillWhereChanged(*surface_, left, top, left + 1, bottom, pen);     // left edge
    touched |= FillWhereChanged(*surface_, right - 1, top, right, bottom, pen);   // right edge
    touched |= FillWhereChanged(*surface_, left + 1, top + 1, right - 1, bottom - 1, brush);
    Changed(touched);
}

namespace {

// The cell of a line of text: how far it reaches above and below the
// baseline. Taken from the face's own Windows cell (FontTables::WindowsCell)
// where it has one: that is what the game's texts were laid out with, and it
// leaves room for the accents of Czech capitals, which the typographic
// ascent Qt reports for some faces cuts off.
struct TextCell {
    int ascent = 0;
    int descent = 0;
};

TextCell CellOf(const QFont& font)
{
    static QHash<QString, TextCell> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return found.value();

    const QFontMetrics metrics(font);
    TextCell cell{metrics.ascent(), metrics.descent()};
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        const QByteArray head = raw.fontTable("head");
        const QByteArray os2 = raw.fontTable("OS/2");
        if (const auto windows = FontTables::WindowsCellOf(head, os2)) {
            cell.ascent = windows->AscentAt(raw.pixelSize());
            cell.descent = windows->DescentAt(raw.pixelSize());
        }
    }
    known.insert(key, cell);
    return cell;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

int TCanvas::TextWidth(const std::string& text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(FromUtf8(text));
}

int TCanvas::TextHeight(const std::string&) const
{
    const TextCell cell = CellOf(Font.ToQFont());
    return cell.ascent + cell.descent;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const QFont font = Font.ToQFont();
    const QString string = FromUtf8(text);
    const TextCell metrics = CellOf(font);
    const int width = QFontMetrics(font).horizontalAdvance(string);
    const int height = metrics.ascent + metrics.descent;
    penX_ = int(std::clamp<long long>(static_cast<long long>(x) + width, INT_MIN, INT_MAX));
    penY_ = y;
    if (!HasSurface(surface_)) {
        Changed(QRect());
        return;
    }

    // The cell behind the text is filled solid, so text drawn over a
    // previous text leaves no trace of it. The glyphs are kept inside the
    // cell too (an antialiased fringe can reach a pixel past the advance),
    // so the rectangle reported as changed is the whole truth.
    const QRect cell = FillClipped(*surface_, x, y, static_cast<long long>(x) + width,
                                   static_cast<long long>(y) + height, OpaqueRgb(Brush.Color));
    if (!cell.isEmpty()) {
        QPainter painter(surface_);
        painter.setClipRect(cell);
        painter.setFont(font);
        painter.setPen(ToQColor(Font.Color));
        painter.drawText(QPoint(x, y + metrics.ascent), string);
    }
    Changed(cell);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!HasSurface(surface_) || !surface_->rect().contains(x, y))
        return clBlack;
    return FromQColor(QColor(surface_->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor colour)
{
    if (!HasSurface(surface_) || !surface_->rect().contains(x, y)) {
        Changed(QRect());
        return;
    }
    const QRgb rgb = OpaqueRgb(colour);
    if (Holds(*surface_, x, y, rgb)) {
        Changed(QRect());
        return;
    }
    PutPixel(*surface_, x, y, rgb);
    Changed(QRect(x, y, 1, 1));
}
