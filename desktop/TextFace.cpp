// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TextFace.h"

#include "FontTables.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The face the game was laid out in, regular and bold: Wine's Tahoma.
constexpr const char* GameFaceFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Where a release has no Wine fonts, Liberation Sans stands in: it has
// every letter of the game's texts, widths close enough to Tahoma's that
// the command boxes hold their words, and the program depends on it
// anyway. It is given the game's cell below, so that the layout holds, and
// a name of its own: a changed face must not pass for the desktop's own
// (Qt 6.11 keeps the desktop's face of a name it already knows), and the
// Liberation name is reserved to its makers' versions.
constexpr const char* StandInFaceFiles[] = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};

// The game's text cell, in 2048ths of an em, for the stand-in: Tahoma's
// cell is 11 + 2 pixels at 8 points and 16 + 3 at 12, whole pixels from its
// bitmap sizes. A face without bitmap sizes is laid out in fractions of a
// pixel, and Qt rounds a line's height up: one em above the baseline and
// 0.18 below give those same pixels at both sizes (12.98 and 18.88 rounded
// up) with the baseline where Tahoma's stands.
constexpr FontTables::WindowsCell GameCell{2048, 2048, 369};

// The stand-in's family and PostScript names; no longer than those they
// replace, so that each is written where the old one stood.
constexpr const char* StandInFamily = "Tahoma Stand-In";
constexpr std::pair<const char*, const char*> StandInNames[] = {{"Liberation Sans", StandInFamily},
                                                                {"LiberationSans", "TahomaStandIn"}};

// Far more than any of the files holds (140 to 420 KiB each); a larger
// file is not a face we know.
constexpr qint64 LargestFaceFile = qint64(16) << 20;

// The desktop the game was made for sets a line of text in the face's
// Windows cell (FontTables::WindowsCell): at 8 points 11 + 2 = 13 pixels,
// with room for the accents of capitals (the háček of Ě, the kroužek of Ů).
// The Linux copy of the face tells Qt two smaller cells instead: its
// "typographic" metrics, which it asks to be preferred, and, at the small
// sizes the game uses, the line metrics of its hand-tuned bitmap sizes
// (9 + 2 pixels at 8 points), which Qt takes over the outlines' whenever
// the size in use has one. With them a label was 11 pixels tall, cutting
// the accents of capitals off at its top, and memo lines stood 10 pixels
// apart. No setting of Qt's picks another cell, and every widget sizes its
// text by what Qt reports, so the face's own tables are set to the cell:
// typographic and Windows metrics, horizontal header, and each bitmap
// size's line metrics. The glyphs are untouched. Tahoma gets its own Windows cell; the
// stand-in gets the game's (GameCell), whose sides Qt rounds to the same
// pixels as Tahoma's.
void UseCell(QByteArray& font, bool ownCell)
{
    using namespace FontTables;
    const QByteArrayView file(font);
    const auto os2 = Find(file, "OS/2");
    const auto hhea = Find(file, "hhea");
    if (!os2 || os2->length < Offset::Os2WinDescent + 2)
        return;
    std::optional<WindowsCell> cell = WindowsCellOf(TableIn(file, "head"), file.sliced(os2->offset, os2->length));
    if (cell && !ownCell) {
        const int em = cell->unitsPerEm;
        cell = WindowsCell{em, int(std::lround(double(GameCell.ascent) * em / GameCell.unitsPerEm)),
                           int(std::lround(double(GameCell.descent) * em / GameCell.unitsPerEm))};
    }
    // The typographic fields are signed 16 bits.
    if (!cell || cell->ascent <= 0 || cell->ascent > 0x7FFF || cell->descent > 0x7FFF)
        return;

    SetU16At(font, os2->offset + Offset::Os2TypoAscender, quint16(cell->ascent));
    SetU16At(font, os2->offset + Offset::Os2TypoDescender, quint16(-cell->descent));
    SetU16At(font, os2->offset + Offset::Os2TypoLineGap, 0);
    // Qt reads the Windows fields of a face that does not ask for its
    // typographic ones (the stand-in does not).
    SetU16At(font, os2->offset + Offset::Os2WinAscent, quint16(cell->ascent));
    SetU16At(font, os2->offset + Offset::Os2WinDescent, quint16(cell->descent));
    if (hhea && hhea->length >= Offset::HheaLineGap + 2) {
        SetU16At(font, hhea->offset + Offset::HheaAscender, quint16(cell->ascent));
        SetU16At(font, hhea->offset + Offset::HheaDescender, quint16(-cell->descent));
        SetU16At(font, hhea->offset + Offset::HheaLineGap, 0);
    }

    // The bitmap sizes (EBLC): after an 8-byte header that counts them, one
    // 48-byte record each, with the horizontal line metrics (ascender,
    // descender: signed bytes, whole pixels) at 16 and 17 and the size in
    // pixels per em (ppemY) at 45.
    const auto eblc = Find(file, "EBLC");
    if (!eblc || eblc->length < 8)
        return;
    constexpr qsizetype SizeRecord = 48;
    const quint32 sizes = U32At(file, eblc->offset + 4);
    for (quint32 i = 0; i < sizes; ++i) {
        const qsizetype record = eblc->offset + 8 + SizeRecord * qsizetype(i);
        if (record + SizeRecord > font.size())
            return;
        const int ppem = quint8(font[record + 45]);
        const int ascent = cell->AscentAt(ppem);
        const int descent = cell->DescentAt(ppem);
        if (ascent > 127 || descent > 128)
            continue;
        font[record + 16] = char(ascent);
        font[record + 17] = char(-descent);
    }
}

// How far the ring of the stand-in's bold "Ů" is lowered, in 2048ths of
// an em: onto the top of its U, where the game's face has it. FreeType
// 2.14's auto-hinter, which sets the stand-in at the game's sizes, keeps a
// pixel clear between an accent and its letter when the hinted accent
// stands less than a pixel above it, and Liberation Sans Bold's ring stands
// a third of a pixel above the U at 8 points: lifted, it reaches 12 pixels
// above the baseline at 8 points and 17 at 12, a pixel more than the cell
// holds (the ring is three pixels tall, the U eight and twelve). No hinting
// Qt offers keeps it in the cell: FreeType's own hints of the face put it
// as high, and without hints the descenders need a third pixel below. A
// ring that reaches into its U is left where the hints put it, touching the
// U as FreeType 2.12 and 2.13 put it; 70 to 90 do that at both sizes with
// 2.12, 2.13 and 2.14, in Liberation Sans 1.07 and 2.1. The other accents
// of the Czech capitals, and every accent of the regular face, stand inside
// the cell with 2.14's pixel clear.
constexpr int RingLowering = 80;

// Lowers the ring of a bold face's "Ů" by RingLowering (see there). The
// glyph is a composite in both versions of Liberation Sans: the U, and the
// ring above it at an offset of its own, which is all that changes. A face
// laid out otherwise is left as it is.
void SeatRingOnU(QByteArray& font)
{
    using namespace FontTables;
    const QByteArrayView file(font);
    const QByteArrayView head = TableIn(file, "head");
    constexpr qsizetype MacStyle = 44;
    if (head.size() < MacStyle + 2 || (U16At(head, MacStyle) & 1) == 0)
        return;
    const auto outline = GlyphIn(file, GlyphOf(file, u'\u016E'));
    if (!outline || outline->length < 10)
        return;
    const qsizetype at = outline->offset;
    const qsizetype last = outline->offset + outline->length;
    if (qint16(U16At(file, at)) >= 0)
        return; // not a composite
    // The components: flags, glyph, the offset (words or bytes), then a
    // scale of 0, 2, 4 or 8 bytes; a flag says whether another follows.
    constexpr int Words = 0x0001, XyValues = 0x0002, Scale = 0x0008, More = 0x0020, XyScale = 0x0040, TwoByTwo = 0x0080;
    const int em = U16At(head, Offset::HeadUnitsPerEm);
    qsizetype component = at + 10;
    for (;;) {
        if (component + 4 > last)
            return;
        const int flags = U16At(file, component);
        const qsizetype offset = component + 4;
        const qsizetype scale = offset + ((flags & Words) ? 4 : 2);
        if ((flags & (Words | XyValues)) == (Words | XyValues) && scale <= last) {
            const int dy = qint16(U16At(file, offset + 2));
            // The accent is the component set above the letter.
            if (dy > 0) {
                const int lowered = dy - int(std::lround(double(RingLowering) * em / 2048));
                SetU16At(font, offset + 2, quint16(qint16(lowered)));
                return;
            }
        }
        if ((flags & More) == 0)
            return;
        component = scale + ((flags & Scale) ? 2 : (flags & XyScale) ? 4 : (flags & TwoByTwo) ? 8 : 0);
    }
}

// Renames the face: in each family, full and PostScript name of its name
// table, every `from` of StandInNames becomes its `to`. A name is written in
// place, with its new length; names that share their bytes are read before
// any is written. Names in encodings other than UTF-16 (Windows, Unicode)
// and Latin (Macintosh) are left as they are.
void RenameStandIn(QByteArray& font)
{
    using namespace FontTables;
    const auto name = Find(QByteArrayView(font), "name");
    if (!name || name->length < 6)
        return;
    const QByteArrayView table = QByteArrayView(font).sliced(name->offset, name->length);
    const int count = U16At(table, 2);
    const qsizetype strings = U16At(table, 4);
    struct Rewrite {
        qsizetype record;
        qsizetype at;
        QByteArray bytes;
    };
    QList<Rewrite> rewrites;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (record + 12 > table.size())
            break;
        const int platform = U16At(table, record);
        const int nameId = U16At(table, record + 6);
        const qsizetype length = U16At(table, record + 8);
        const qsizetype at = strings + U16At(table, record + 10);
        const bool wide = platform == 0 || platform == 3;
        if ((nameId != 1 && nameId != 4 && nameId != 6 && nameId != 16) || (!wide && platform != 1) ||
            at + length > table.size())
            continue;
        const QByteArrayView bytes = table.sliced(at, length);
        QString text;
        if (wide) {
            for (qsizetype c = 0; c + 1 < bytes.size(); c += 2)
                text += QChar(U16At(bytes, c));
        } else {
            text = QString::fromLatin1(bytes);
        }
        QString renamed = text;
        for (const auto& [from, to] : StandInNames)
            renamed.replace(QLatin1StringView(from), QLatin1StringView(to));
        if (renamed == text)
            continue;
        QByteArray written;
        for (const QChar c : renamed) {
            if (wide)
                written.append(char(c.unicode() >> 8));
            written.append(char(c.unicode() & 0xFF));
        }
        if (written.size() <= length)
            rewrites.append({record, at, written});
    }
    for (const Rewrite& rewrite : rewrites) {
        font.replace(name->offset + rewrite.at, rewrite.bytes.size(), rewrite.bytes);
        SetU16At(font, name->offset + rewrite.record + 8, quint16(rewrite.bytes.size()));
    }
}

// A face file, whole, in memory of our own; empty when it cannot be read.
QByteArray ReadFaceFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const qint64 size = file.size();
    if (size <= 0 || size > LargestFaceFile)
        return {};
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    if (file.read(data.data(), size) != size)
        return {};
    return data;
}

// The faces registered, by the id Qt gave each and the families it found.
struct Registered {
    int id;
    QStringList families;
};

struct RegisteredFaces {
    bool standIn = false;
    QList<Registered> faces;
};

RegisteredFaces& Faces()
{
    static RegisteredFaces registered;
    return registered;
}

// Qt forgets the application's fonts when the application goes; a later
// application may hand the same ids to other fonts.
bool StillRegistered(const QList<Registered>& faces)
{
    if (faces.isEmpty())
        return false;
    for (const Registered& face : faces) {
        if (QFontDatabase::applicationFontFamilies(face.id) != face.families)
            return false;
    }
    return true;
}

} // namespace

namespace {

bool Register(bool standIn)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    RegisteredFaces& registered = Faces();
    QList<Registered>& faces = registered.faces;
    if (StillRegistered(faces)) {
        if (registered.standIn || !standIn)
            return true;
        for (const Registered& face : faces)
            QFontDatabase::removeApplicationFont(face.id);
    }
    faces.clear();
    registered.standIn = standIn;
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
    const auto registerFaces = [&faces](const auto& paths, bool gameFace) {
        for (const char* path : paths) {
            QByteArray font = ReadFaceFile(path);
            if (font.isEmpty())
                continue;
            UseCell(font, gameFace);
            if (!gameFace) {
                SeatRingOnU(font);
                RenameStandIn(font);
            }
            // Qt keeps (shares) the bytes for as long as the font is
            // registered.
            const int id = QFontDatabase::addApplicationFontFromData(font);
            if (id >= 0)
                faces.append({id, QFontDatabase::applicationFontFamilies(id)});
        }
    };
    if (!standIn)
        registerFaces(GameFaceFiles, true);
    if (faces.isEmpty()) {
        registerFaces(StandInFaceFiles, false);
        registered.standIn = true;
        // The texts ask for Tahoma.
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromLatin1(StandInFamily));
        // Qt tries a font's own fallbacks before the substitutes of the
        // face it names, and the application's font (the error box's, the
        // hints') was made before the stand-in was known: it names Tahoma
        // and then Liberation Sans, and got Liberation Sans in that face's
        // own cell, 9.95 + 2.33 pixels at 8 points. Its lines stood 12 or
        // 13 pixels apart, and the first had 10 rows above its baseline,
        // where FreeType 2.14 puts the carons of capitals 11 rows up. The
        // stand-in goes right after Tahoma, as in the fonts made from now
        // on.
        QFont font = QGuiApplication::font();
        QStringList families = font.families();
        const qsizetype tahoma = families.indexOf(QStringLiteral("Tahoma"));
        if (tahoma >= 0 && !families.contains(QLatin1StringView(StandInFamily))) {
            families.insert(tahoma + 1, QString::fromLatin1(StandInFamily));
            font.setFamilies(families);
            QGuiApplication::setFont(font);
        }
    }
    return !faces.isEmpty();
}

} // namespace

bool RegisterTextFace()
{
    return Register(false);
}

bool RegisterStandInTextFace()
{
    return Register(true);
}
