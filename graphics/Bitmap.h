// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// Pictures: bitmaps read from Windows BMP files and drawn on through a
// canvas, and the picture holder a TImage shows.

#include "Graphics.h"

#include <QImage>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// A picture of its own pixel size. LoadFromFile reads a Windows BMP file; it
// replaces the picture only when the whole file has been read and found valid,
// so a failed load leaves the previous picture in place.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Throws EFOpenError (missing or unreadable file) or EInvalidGraphic.
    void LoadFromFile(const std::string& fileName);

    bool Empty() const;
    int Width() const;
    int Height() const;
    void SetSize(int width, int height); // a fresh picture, white
    TCanvas& Canvas();
    const QImage& Image() const;

    std::function<void()> OnChange; // after loading, resizing, or drawing that changed a pixel

private:
    QImage image_;
    TCanvas canvas_;
};

// Decodes a Windows BMP held in memory; throws EInvalidGraphic for anything
// that is not a complete, valid bitmap. Shared by TBitmap and the fuzzer.
QImage DecodeBitmap(const unsigned char* data, std::size_t size);

// The largest width or height a bitmap file may declare. Our pictures are
// 50 x 50 at most; the cap keeps a tiny hostile file from making us allocate
// hundreds of megabytes.
inline constexpr int MaxBitmapDimension = 4096;

// A picture holder that picks the reader by the file's extension; only ".bmp"
// is known. It always holds exactly one bitmap.
class TPicture {
public:
    TPicture();
    // The bitmap reports its changes to this picture by address.
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Throws EFOpenError or EInvalidGraphic; the old bitmap stays on failure.
    void LoadFromFile(const std::string& fileName);
    TBitmap& Bitmap();

    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> bitmap_;
};
