// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// Builds BMP files byte by byte for the tests, so that every header field can
// be set to a valid or a broken value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BmpFile {
    std::uint32_t headerSize = 40; // 12 (core), 40, 52, 56, 108 or 124
    std::int32_t width = 1;
    std::int32_t height = 1; // negative: top row first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t colourUsed = 0;
    std::vector<std::uint32_t> masks;        // red, green, blue: after a 40-byte header, else inside it
    std::vector<std::uint32_t> palette;      // 0xRRGGBB each
    std::vector<std::uint8_t> data;          // the pixel rows as stored, padding included
    std::optional<std::uint32_t> dataOffset; // default: right after the colour table;
                                             // a larger one leaves a gap, a smaller one
                                             // only changes the field
};

inline std::vector<std::uint8_t> BuildBmp(const BmpFile& f)
{
    std::vector<std::uint8_t> out;
    auto u8 = [&](std::uint32_t v) { out.push_back(std::uint8_t(v)); };
    auto u16 = [&](std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v);
        u16(v >> 16);
    };

    const bool core = f.headerSize == 12;
    const std::uint32_t maskBytes = f.headerSize == 40 ? std::uint32_t(f.masks.size() * 4) : 0;
    const std::uint32_t entryBytes = core ? 3 : 4;
    const std::uint32_t tableEnd = 14 + f.headerSize + maskBytes + std::uint32_t(f.palette.size()) * entryBytes;
    const std::uint32_t offset = f.dataOffset.value_or(tableEnd);

    u8('B');
    u8('M');
    u32(std::uint32_t(offset + f.data.size())); // file size
    u32(0);                                     // reserved
    u32(offset);

    const std::size_t headerStart = out.size();
    u32(f.headerSize);
    if (core) {
        u16(std::uint32_t(f.width));
        u16(std::uint32_t(f.height));
        u16(f.planes);
        u16(f.bitCount);
    } else {
        u32(std::uint32_t(f.width));
        u32(std::uint32_t(f.height));
        u16(f.planes);
        u16(f.bitCount);
        u32(f.compression);
        u32(std::uint32_t(f.data.size())); // image size
        u32(3780);                         // 96 pixels per inch, as pixels per metre
        u32(3780);
        u32(f.colourUsed);
        u32(0); // colours important
        if (f.headerSize > 40) {
            for (std::uint32_t mask : f.masks)
                u32(mask);
        }
    }
    out.resize(headerStart + f.headerSize, 0); // the rest of a larger header
    if (f.headerSize == 40) {
        for (std::uint32_t mask : f.masks)
            u32(mask);
    }
    for (std::uint32_t colour : f.palette) {
        u8(colour);       // blue
        u8(colour >> 8);  // green
        u8(colour >> 16); // red
        if (!core)
            u8(0);
    }
    if (out.size() < offset)
        out.resize(offset, 0); // a gap before the pixels
    out.insert(out.end(), f.data.begin(), f.data.end());
    return out;
}

// Overwrites a little-endian 32-bit field of a built file.
inline void Patch32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = std::uint8_t(value >> (8 * i));
}
