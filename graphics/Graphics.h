// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;
class QColor;
class QFont;
class QRect;

// Colour values are 32 bits laid out 0x00BBGGRR. Values with the top bit set
// name a colour of the desktop's palette instead (window background, text...).
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clWindow = 0x80000005;     // background of edit fields
inline constexpr TColor clWindowText = 0x80000008; // text of windows and labels
inline constexpr TColor clBtnFace = 0x8000000F;    // face of dialogs and buttons

inline constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}

// The colour as Qt sees it; palette colours are looked up in the
// application's palette.
QColor ToQColor(TColor colour);
// The colour value of a pixel or a plain QColor (never a palette colour).
TColor FromQColor(const QColor& colour);

struct TPen {
    TColor Color = clBlack; // always one pixel wide and solid
};

struct TBrush {
    TColor Color = clWhite; // always a solid fill
};

// A font as the game sets it: face, size in points at 96 pixels per inch,
// bold or regular, colour.
struct TFont {
    std::string Name = "Tahoma";
    int Size = 8;
    bool Bold = false;
    TColor Color = clWindowText;

    // Height of the characters in pixels: Size points at 96 pixels per inch.
    int PixelHeight() const;
    // The Qt font, with narrow fallbacks when the face is not installed.
    // The game's own face is made known to Qt once at start-up, by the
    // desktop room (RegisterTextFace), not here.
    QFont ToQFont() const;

    bool operator==(const TFont&) const = default;
};

// Drawing on an image that belongs to someone else (a bitmap, a window's
// surface), with the classic pixel rules:
// - Rectangle(x1, y1, x2, y2) outlines with the pen and fills with the brush;
//   the right and bottom edges x2 and y2 are left out.
// - LineTo draws from the pen position to (x, y) and leaves out the end point.
// - TextOut fills the text's cell with the brush colour behind the glyphs.
// After drawing, OnChange is told which rectangle of the image changed: an
// empty one when the drawing found every pixel it sets holding that colour
// already (TextOut always reports its whole cell).
class TCanvas {
public:
    explicit TCanvas(QImage* surface = nullptr);

    TPen Pen;
    TBrush Brush;
    TFont Font;
    std::function<void(const QRect&)> OnChange;

    void SetSurface(QImage* surface);
    QImage* Surface() const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text); // UTF-8
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    TColor Pixel(int x, int y) const; // clBlack outside the image
    void SetPixel(int x, int y, TColor colour);

    int PenX() const;
    int PenY() const;

private:
    void Changed(const QRect& area);

    QImage* surface_;
    int penX_ = 0;
    int penY_ = 0;
};
