// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FontTables.h"

#include <cmath>
#include <cstring>

namespace FontTables {

quint16 U16At(QByteArrayView data, qsizetype at)
{
    // The quint8 casts keep a byte of 0x80 or more from being sign-extended where char is signed,
    // which would fill the high bits with ones. Bytes 0x08 0x00 give 2048.
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

quint32 U32At(QByteArrayView data, qsizetype at)
{
    return quint32(U16At(data, at)) << 16 | U16At(data, at + 2);
}

void SetU16At(QByteArray& data, qsizetype at, quint16 value)
{
    // Non-const indexing detaches the array first, so another QByteArray sharing these bytes keeps
    // its old value.
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

std::optional<Span> Find(QByteArrayView font, const char* tag)
{
    // The directory: a 12-byte header whose bytes 4-5 count the tables,
    // then one 16-byte record per table: tag, checksum, offset, length.
    if (font.size() < 12)
        return std::nullopt;
    const int tables = U16At(font, 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size())
            return std::nullopt;
        if (std::memcmp(font.data() + record, tag, 4) != 0)
            continue;
        const qsizetype offset = U32At(font, record + 8);
        const qsizetype length = U32At(font, record + 12);
        // The length is compared with the space left after the offset, which the first test has
        // already shown not to be negative.
        if (offset > font.size() || length > font.size() - offset)
            return std::nullopt;
        return Span{offset, length};
    }
    return std::nullopt;
}

QByteArrayView TableIn(QByteArrayView font, const char* tag)
{
    const std::optional<Span> span = Find(font, tag);
    if (!span)
        return {};
    return font.sliced(span->offset, span->length);
}

int WindowsCell::AscentAt(double pixels) const
{
    // Each side is rounded on its own: an ascent of 1854 on an em of 2048 at 16 pixels is 14.48,
    // so 14.
    return int(std::lround(ascent * pixels / unitsPerEm));
}

int WindowsCell::DescentAt(double pixels) const
{
    return int(std::lround(descent * pixels / unitsPerEm));
}

std::optional<WindowsCell> WindowsCellOf(QByteArrayView head, QByteArrayView os2)
{
    if (head.size() < Offset::HeadUnitsPerEm + 2 || os2.size() < Offset::Os2WinDescent + 2)
        return std::nullopt;
    const WindowsCell cell{U16At(head, Offset::HeadUnitsPerEm), U16At(os2, Offset::Os2WinAscent),
                           U16At(os2, Offset::Os2WinDescent)};
    // A zero em must stop here, because AscentAt and DescentAt divide by it.
    if (cell.unitsPerEm <= 0 || cell.ascent + cell.descent <= 0)
        return std::nullopt;
    return cell;
}

// The glyph of one character: a format-4 subtable of the character map
// (Unicode or Windows Unicode); 0 when there is none or the table is
// damaged.
int GlyphOf(QByteArrayView font, char16_t character)
{
    const QByteArrayView cmap = TableIn(font, "cmap");
    if (cmap.size() < 4)
        return 0;
    const int subtables = U16At(cmap, 2);
    for (int i = 0; i < subtables; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        if (record + 8 > cmap.size())
            return 0;
        const int platform = U16At(cmap, record);
        const qsizetype at = U32At(cmap, record + 4);
        // The size test has to come before the format is read, since U16At does no checking
        // itself.
        if ((platform != 0 && platform != 3) || at + 14 > cmap.size() || U16At(cmap, at) != 4)
            continue;
        const qsizetype length = U16At(cmap, at + 2);
        const qsizetype segments = U16At(cmap, at + 6) / 2;
        // Besides the 14 bytes before the end codes, a subtable holds four 2-byte arrays, one
        // entry per segment in each, and 2 bytes between the first two arrays: 16 + 8 * segments.
        if (at + length > cmap.size() || 16 + 8 * segments > length)
            continue;
        const qsizetype ends = at + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype rangeOffsets = deltas + 2 * segments;
        for (qsizetype s = 0; s < segments; ++s) {
            // Segments are sorted by end code, so the first one ending at or after the character
            // is the only one that can hold it. If it starts later, the search moves on to the
            // next subtable.
            if (character > U16At(cmap, ends + 2 * s))
                continue;
            const int start = U16At(cmap, starts + 2 * s);
            if (character < start)
                break;
            const int delta = U16At(cmap, deltas + 2 * s);
            const int rangeOffset = U16At(cmap, rangeOffsets + 2 * s);
            // The sum wraps at 16 bits, which lets a delta act as negative: character 65 with
            // delta 65507 gives 65572, which wraps to glyph 36.
            if (rangeOffset == 0)
                return (character + delta) & 0xFFFF;
            // The range offset counts bytes from its own entry, not from the start of the array,
            // hence the 2 * s. For s = 2, start 65, character 67 and offset 10, the glyph lies at
            // rangeOffsets + 18.
            const qsizetype glyphAt = rangeOffsets + 2 * s + rangeOffset + 2 * (character - start);
            if (glyphAt + 2 > at + length)
                return 0;
            const int glyph = U16At(cmap, glyphAt);
            // Glyph 0 means missing and must not have the delta added, or it would turn into some
            // other glyph.
            return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
        }
    }
    return 0;
}

std::optional<Span> GlyphIn(QByteArrayView font, int glyph)
{
    const QByteArrayView head = TableIn(font, "head");
    const auto loca = Find(font, "loca");
    const auto glyf = Find(font, "glyf");
    constexpr qsizetype IndexToLocFormat = 50;
    if (glyph <= 0 || head.size() < IndexToLocFormat + 2 || !loca || !glyf)
        return std::nullopt;
    // Each glyph's outline runs from its entry in the location table to the
    // next one's, in words (short format) or bytes (long format).
    const bool longOffsets = U16At(head, IndexToLocFormat) != 0;
    const qsizetype entry = loca->offset + qsizetype(glyph) * (longOffsets ? 4 : 2);
    // Both this entry and the next are read below, so room for two is required.
    if (entry + (longOffsets ? 8 : 4) > loca->offset + loca->length)
        return std::nullopt;
    // Short entries hold half the byte offset: 100 and 130 mean bytes 200 to 260, a length of 60.
    const qsizetype begin = longOffsets ? qsizetype(U32At(font, entry)) : 2 * qsizetype(U16At(font, entry));
    const qsizetype end = longOffsets ? qsizetype(U32At(font, entry + 4)) : 2 * qsizetype(U16At(font, entry + 2));
    if (begin >= end || end > glyf->length)
        return std::nullopt;
    // The entries count from the start of glyf; adding its offset makes the span count from the
    // start of the file.
    return Span{glyf->offset + begin, end - begin};
}

} // namespace FontTables
