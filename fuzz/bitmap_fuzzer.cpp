// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Feeds arbitrary bytes to the BMP reader the game loads every picture with.
// A file either decodes to a picture of exactly the size its header declares,
// or is refused with EInvalidGraphic("Bitmap image is not valid"). Anything
// else - another exception, a wrong size, a crash, a leak, a hang - is a bug
// the sanitizers or the checks below turn into a reported failure.
#include "Bitmap.h"
#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint32_t U16(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t U32(const std::uint8_t* p)
{
    return U16(p) | U16(p + 2) << 16;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bitmap_fuzzer: %s\n", what);
    std::abort();
}

// The size the header declares, read here independently of the reader:
// the 12-byte core header holds 16-bit fields, the others signed 32-bit ones
// with a negative height for top-down rows.
bool DeclaredSize(const std::uint8_t* data, std::size_t size, long long& width, long long& height)
{
    if (size < 26)
        return false;
    if (U32(data + 14) == 12) {
        width = U16(data + 18);
        height = U16(data + 20);
        return true;
    }
    width = std::int32_t(U32(data + 18));
    height = std::int32_t(U32(data + 22));
    if (height < 0)
        height = -height;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = DecodeBitmap(data, size);
        long long width = 0;
        long long height = 0;
        if (!DeclaredSize(data, size, width, height))
            Fail("a file too short for a header was accepted");
        if (image.isNull())
            Fail("an accepted file gave no picture");
        if (image.width() != width || image.height() != height)
            Fail("the picture's size is not the one the header declares");
        if (width > MaxBitmapDimension || height > MaxBitmapDimension)
            Fail("a picture beyond the size cap was accepted");
    } catch (const EInvalidGraphic& error) {
        if (error.Message() != "Bitmap image is not valid")
            Fail(("refused with another message: " + error.Message()).c_str());
    }
    // Any other exception escapes and ends the run as a crash.
    return 0;
}
