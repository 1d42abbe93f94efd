// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// Reading a TrueType (OpenType) font: where its tables lie in the file, and
// the few fields the game takes from them. Every field is big-endian, and
// every read is checked against the bytes it comes from, so a short or
// damaged file gives "not there" rather than a read past its end.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace FontTables {

// Where one table lies in a whole font file, in bytes from its start.
struct Span {
    qsizetype offset = 0;
    qsizetype length = 0;
};

// The table named `tag` (four characters, such as "OS/2"), when the file's
// table directory lists it and it lies wholly inside the file.
std::optional<Span> Find(QByteArrayView font, const char* tag);

// The bytes of that table, as a view into `font`; empty when it is missing.
QByteArrayView TableIn(QByteArrayView font, const char* tag);

// Big-endian fields; `at` plus the field's size must lie inside `data`.
quint16 U16At(QByteArrayView data, qsizetype at);
quint32 U32At(QByteArrayView data, qsizetype at);
void SetU16At(QByteArray& data, qsizetype at, quint16 value);

// The glyph a character map (a format-4 subtable, Unicode or Windows
// Unicode) gives `character`; 0 when there is none or the map is damaged.
int GlyphOf(QByteArrayView font, char16_t character);

// Where the outline of `glyph` lies in the file (glyf, found through loca);
// nothing for an empty outline, glyph 0 or a damaged table.
std::optional<Span> GlyphIn(QByteArrayView font, int glyph);

// The face's "Windows" cell, in font units: winAscent above the baseline
// and winDescent below it (OS/2), on an em of unitsPerEm (head). The
// desktop the game was made for sets a line of text in this cell, each
// side rounded to whole pixels at the size in use, with no gap between
// lines.
struct WindowsCell {
    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0;

    // One side of the cell in whole pixels at a size of `pixels` per em.
    int AscentAt(double pixels) const;
    int DescentAt(double pixels) const;
};

// The cell from a face's head and OS/2 tables; nothing when either is too
// short or the cell is empty.
std::optional<WindowsCell> WindowsCellOf(QByteArrayView head, QByteArrayView os2);

// Offsets of the fields read above and of those the desktop room rewrites.
namespace Offset {
inline constexpr qsizetype HeadUnitsPerEm = 18;
inline constexpr qsizetype Os2TypoAscender = 68;
inline constexpr qsizetype Os2TypoDescender = 70;
inline constexpr qsizetype Os2TypoLineGap = 72;
inline constexpr qsizetype Os2WinAscent = 74;
inline constexpr qsizetype Os2WinDescent = 76;
inline constexpr qsizetype HheaAscender = 4;
inline constexpr qsizetype HheaDescender = 6;
inline constexpr qsizetype HheaLineGap = 8;
} // namespace Offset

} // namespace FontTables
