// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TextFace.h"

#include "FontTables.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>


namespace {

constexpr const char* FaceFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Far more than either file holds (about 140 KiB each); a larger file is
// not the face we know.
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
// text by what Qt reports, so the face's own tables are set to the Windows
// cell: typographic metrics, horizontal header, and each bitmap size's
// line metrics. The glyphs are untouched.
void UseWindowsCell(QByteArray& font)
{
    using namespace FontTables;
    const QByteArrayView file(font);
    const auto os2 = Find(file, "OS/2");
    const auto hhea = Find(file, "hhea");
    if (!os2 || os2->length < Offset::Os2WinDescent + 2)
        return;
    const std::optional<WindowsCell> cell =
        WindowsCellOf(TableIn(file, "head"), file.sliced(os2->offset, os2->length));
    // The typographic fields are signed 16 bits.
    if (!cell || cell->ascent <= 0 || cell->ascent > 0x7FFF || cell->descent > 0x7FFF)
        return;

    SetU16At(font, os2->offset + Offset::Os2TypoAscender, quint16(cell->ascent));
    SetU16At(font, os2->offset + Offset::Os2TypoDescender, quint16(-cell->descent));
    SetU16At(font, os2->offset + Offset::Os2TypoLineGap, 0);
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

QList<Registered>& RegisteredFaces()
{
    static QList<Registered> faces;
    return faces;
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

bool RegisterTextFace()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QList<Registered>& faces = RegisteredFaces();
    if (StillRegistered(faces))
        return true;
    faces.clear();
    for (const char* path : FaceFiles) {
        QByteArray font = ReadFaceFile(path);
        if (font.isEmpty())
            continue;
        UseWindowsCell(font);
        // Qt keeps (shares) the bytes for as long as the font is registered.
        const int id = QFontDatabase::addApplicationFontFromData(font);
        if (id >= 0)
            faces.append({id, QFontDatabase::applicationFontFamilies(id)});
    }
    return !faces.isEmpty();
}
