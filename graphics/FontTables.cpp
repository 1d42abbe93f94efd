// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FontTables.h"

#include <cmath>
#include <cstring>

namespace FontTables {

quint16 U16At(QByteArrayView data, qsizetype at)
{
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

quint32 U32At(QByteArrayView data, qsizetype at)
{
    return quint32(U16At(data, at)) << 16 | U16At(data, at + 2);
}

void SetU16At(QByteArray& data, qsizetype at, quint16 value)
{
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
    if (cell.unitsPerEm <= 0 || cell.ascent + cell.descent <= 0)
        return std::nullopt;
    return cell;
}

} // namespace FontTables
