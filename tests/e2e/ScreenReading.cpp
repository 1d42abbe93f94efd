// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "ScreenReading.h"

#include <QDir>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace e2e {

namespace {

// Colours compare as opaque RGB, whatever the alpha byte of their source.
QRgb Rgb(QRgb pixel)
{
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool Inside(const QImage& image, QPoint p)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.width() && p.y() < image.height();
}

bool PixelIs(const QImage& image, QPoint p, QRgb colour)
{
    return Inside(image, p) && Rgb(image.pixel(p)) == Rgb(colour);
}

std::string Hex(QRgb colour)
{
    std::ostringstream out;
    out << '(' << qRed(colour) << ',' << qGreen(colour) << ',' << qBlue(colour) << ')';
    return out.str();
}

// A flat tile: the outermost ring black, the 48 x 48 inside one colour.
std::optional<QRgb> FlatFill(const QImage& screen, QPoint topLeft)
{
    const QRect tile(topLeft, QSize(TileSize, TileSize));
    if (!Inside(screen, tile.topLeft()) || !Inside(screen, tile.bottomRight()))
        return std::nullopt;
    const QRgb fill = Rgb(screen.pixel(topLeft + QPoint(1, 1)));
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            const bool ring = x == 0 || y == 0 || x == TileSize - 1 || y == TileSize - 1;
            if (Rgb(screen.pixel(topLeft + QPoint(x, y))) != (ring ? Rgb(OutlineColour) : fill))
                return std::nullopt;
        }
    }
    return fill;
}

// A tile that looks like a framed field tile from its corners and the
// background around it; cheap enough to try at many places.
bool LooksFramed(const QImage& screen, QPoint t)
{
    const int last = TileSize - 1;
    return PixelIs(screen, t, OutlineColour) && PixelIs(screen, t + QPoint(last, 0), OutlineColour) &&
           PixelIs(screen, t + QPoint(0, last), OutlineColour) &&
           PixelIs(screen, t + QPoint(last, last), OutlineColour) &&
           PixelIs(screen, t + QPoint(-1, TileSize / 2), BackgroundColour) &&
           PixelIs(screen, t + QPoint(TileSize, TileSize / 2), BackgroundColour) &&
           PixelIs(screen, t + QPoint(TileSize / 2, -1), BackgroundColour) &&
           PixelIs(screen, t + QPoint(TileSize / 2, TileSize), BackgroundColour);
}

int FramedTiles(const QImage& screen, QPoint origin)
{
    int framed = 0;
    for (int row = 1; row <= BoardSize; ++row)
        for (int col = 1; col <= BoardSize; ++col)
            framed += LooksFramed(screen, origin + TileOrigin(row, col)) ? 1 : 0;
    return framed;
}

} // namespace

std::string ToString(const Cell& cell)
{
    return "(row " + std::to_string(cell.row) + ", col " + std::to_string(cell.col) + ")";
}

Pictures::Pictures(const QString& directory)
{
    for (const QString& name :
         {DogDownPicture, DogRightPicture, DogUpPicture, DogLeftPicture, BonePicture, GoalPicture}) {
        QImage picture(QDir(directory).filePath(name));
        if (picture.isNull())
            throw std::runtime_error("cannot read the picture " + QDir(directory).filePath(name).toStdString());
        pictures_.emplace_back(name, picture.convertToFormat(QImage::Format_RGB32));
    }
}

QString Pictures::Recognise(const QImage& screen, QPoint topLeft) const
{
    for (const auto& [name, picture] : pictures_) {
        // What a tile shows of a picture is cut off at the tile's size.
        const int width = std::min(picture.width(), TileSize);
        const int height = std::min(picture.height(), TileSize);
        if (!Inside(screen, topLeft) || !Inside(screen, topLeft + QPoint(width - 1, height - 1)))
            continue;
        bool same = true;
        for (int y = 0; y < height && same; ++y)
            for (int x = 0; x < width && same; ++x)
                same = Rgb(picture.pixel(x, y)) == Rgb(screen.pixel(topLeft + QPoint(x, y)));
        if (same)
            return name;
    }
    return {};
}

std::string Tile::Describe() const
{
    switch (look) {
    case Look::Flat:
        return "flat" + Hex(fill);
    case Look::Picture:
        return "[" + picture.toStdString() + "]";
    case Look::Other:
        break;
    }
    return "?";
}

std::vector<Cell> Field::Showing(const QString& picture) const
{
    std::vector<Cell> cells;
    for (int row = 1; row <= BoardSize; ++row)
        for (int col = 1; col <= BoardSize; ++col)
            if (At(row, col).look == Tile::Look::Picture && At(row, col).picture == picture)
                cells.push_back({row, col});
    return cells;
}

std::vector<Cell> Field::Dogs() const
{
    std::vector<Cell> dogs;
    for (const QString& picture : {DogDownPicture, DogRightPicture, DogUpPicture, DogLeftPicture})
        for (const Cell& cell : Showing(picture))
            dogs.push_back(cell);
    return dogs;
}

std::string Field::Describe() const
{
    std::ostringstream out;
    for (int row = 1; row <= BoardSize; ++row) {
        out << "  row " << row << ':';
        for (int col = 1; col <= BoardSize; ++col)
            out << ' ' << At(row, col).Describe();
        out << '\n';
    }
    return out.str();
}

Snapshot::Snapshot(QImage screen, QPoint clientOrigin) : screen_(std::move(screen)), origin_(clientOrigin) {}

QRgb Snapshot::Pixel(QPoint client) const
{
    const QPoint p = ToScreen(client);
    return Inside(screen_, p) ? Rgb(screen_.pixel(p)) : 0;
}

Field Snapshot::ReadField(const Pictures& pictures) const
{
    Field field;
    for (int row = 1; row <= BoardSize; ++row) {
        for (int col = 1; col <= BoardSize; ++col) {
            Tile& tile = field.At(row, col);
            const QPoint topLeft = ToScreen(TileOrigin(row, col));
            if (const auto fill = FlatFill(screen_, topLeft)) {
                tile.look = Tile::Look::Flat;
                tile.fill = *fill;
            } else if (const QString name = pictures.Recognise(screen_, topLeft); !name.isEmpty()) {
                tile.look = Tile::Look::Picture;
                tile.picture = name;
            }
        }
    }
    return field;
}

int Snapshot::Count(QRect clientArea, bool (*test)(QRgb)) const
{
    int count = 0;
    for (int y = clientArea.top(); y <= clientArea.bottom(); ++y)
        for (int x = clientArea.left(); x <= clientArea.right(); ++x)
            count += test(Pixel({x, y})) ? 1 : 0;
    return count;
}

bool Snapshot::CommandHasText(int slot) const
{
    // Glyphs in the platform's text colour; the field itself is light in
    // every colour the game gives it.
    const int ink = Count(CommandTextField(slot), [](QRgb p) {
        return std::max({qRed(p), qGreen(p), qBlue(p)}) < 110;
    });
    return ink >= 8;
}

bool Snapshot::CommandHighlighted(int slot) const
{
    const QRect field = CommandTextField(slot);
    const int yellow = Count(field, [](QRgb p) { return p == Rgb(HighlightColour); });
    return yellow * 2 >= field.width() * field.height();
}

bool Snapshot::LostMessageShown() const
{
    // Bold red text: its glyphs' cores are pure red, the antialiased edges
    // blend into the background.
    const int red = Count(LostMessageArea, [](QRgb p) { return qRed(p) >= 180 && qGreen(p) <= 80 && qBlue(p) <= 80; });
    return red >= 30;
}

std::string Snapshot::Describe(const Pictures& pictures) const
{
    std::string text = "the field:\n" + ReadField(pictures).Describe();
    text += std::string("the lost message is ") + (LostMessageShown() ? "shown" : "hidden") + "\n";
    std::string withText;
    std::string highlighted;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (CommandHasText(slot))
            withText += " " + std::to_string(slot);
        if (CommandHighlighted(slot))
            highlighted += " " + std::to_string(slot);
    }
    text += "slots with text:" + (withText.empty() ? std::string(" none") : withText) + "\n";
    text += "highlighted slots:" + (highlighted.empty() ? std::string(" none") : highlighted) + "\n";
    return text;
}

std::optional<QPoint> FindClientOrigin(const QImage& screen)
{
    // Every tile's top-left corner is a black pixel with background to its
    // left and above it; each such pixel proposes an origin for each of the
    // 25 places it could be.
    std::set<std::pair<int, int>> candidates;
    for (int y = 1; y < screen.height(); ++y) {
        for (int x = 1; x < screen.width(); ++x) {
            if (Rgb(screen.pixel(x, y)) != Rgb(OutlineColour) || Rgb(screen.pixel(x - 1, y)) != Rgb(BackgroundColour) ||
                Rgb(screen.pixel(x, y - 1)) != Rgb(BackgroundColour))
                continue;
            for (int row = 1; row <= BoardSize; ++row)
                for (int col = 1; col <= BoardSize; ++col)
                    candidates.insert({x - TilePitch * col, y - TilePitch * row});
        }
    }
    // The true origin frames every flat tile; an origin off by a whole
    // tile frames at most the 20 that still overlap the field. Sprites
    // hide the frame of at most two tiles.
    std::optional<QPoint> best;
    int bestFramed = 20;
    for (const auto& [x, y] : candidates) {
        const int framed = FramedTiles(screen, {x, y});
        if (framed > bestFramed) {
            bestFramed = framed;
            best = QPoint(x, y);
        }
    }
    return best;
}

} // namespace e2e
