// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// Reading the game back from a screenshot: where its window is, what each
// tile of the field shows, whether a command box holds text or is
// highlighted, whether the lost-dog message is up.

#include "WindowLayout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

std::string ToString(const Cell& cell);

// The sprite files the field shows, by the names the game loads them by.
inline const QString DogDownPicture = QStringLiteral("pes dolu.bmp");
inline const QString DogRightPicture = QStringLiteral("pes doprava.bmp");
inline const QString DogUpPicture = QStringLiteral("pes nahoru.bmp");
inline const QString DogLeftPicture = QStringLiteral("pes doleva.bmp");
inline const QString BonePicture = QStringLiteral("kost.bmp");
inline const QString GoalPicture = QStringLiteral("cil.bmp");

// The game's sprites as read from its bitmap files, to recognise them on
// the screen pixel for pixel (a sprite is drawn at its own size from the
// tile's top-left corner, unscaled).
class Pictures {
public:
    // Throws std::runtime_error when a file cannot be read.
    explicit Pictures(const QString& directory);

    // The name of the picture shown with its top-left corner at topLeft,
    // or an empty string when none of them is.
    QString Recognise(const QImage& screen, QPoint topLeft) const;

private:
    std::vector<std::pair<QString, QImage>> pictures_;
};

// What one tile shows.
struct Tile {
    enum class Look {
        Flat,    // one colour inside the black one-pixel outline
        Picture, // one of the game's sprites
        Other,   // anything else: half drawn, covered, a wrong picture
    };
    Look look = Look::Other;
    QRgb fill = 0;   // for Flat
    QString picture; // for Picture

    std::string Describe() const;
};

class Field {
public:
    Tile& At(int row, int col) { return tiles_[row - 1][col - 1]; }
    const Tile& At(int row, int col) const { return tiles_[row - 1][col - 1]; }

    // Cells whose tile shows the picture, in row then column order.
    std::vector<Cell> Showing(const QString& picture) const;
    // Cells showing the dog, whichever way it faces (not the dog on its bone).
    std::vector<Cell> Dogs() const;
    // True when every tile outside `except` is flat in the colour that
    // colourOfRow gives for its row.
    template <class ColourOfRow>
    bool FlatExcept(ColourOfRow colourOfRow, const std::vector<Cell>& except) const;

    // Five lines, one per row, for failure messages.
    std::string Describe() const;

private:
    std::array<std::array<Tile, BoardSize>, BoardSize> tiles_{};
};

// A screenshot together with where the game's client area lies in it.
class Snapshot {
public:
    Snapshot(QImage screen, QPoint clientOrigin);

    const QImage& Screen() const { return screen_; }
    QPoint ClientOrigin() const { return origin_; }
    QPoint ToScreen(QPoint client) const { return client + origin_; }
    QRgb Pixel(QPoint client) const;

    Field ReadField(const Pictures& pictures) const;
    // Whether dark text shows in the text field of a command box.
    bool CommandHasText(int slot) const;
    // Whether most of the box's text field shows the highlight colour.
    bool CommandHighlighted(int slot) const;
    // Whether the red lost-dog message shows above the field.
    bool LostMessageShown() const;

    // The field, the message and the boxes in words, for failure messages.
    std::string Describe(const Pictures& pictures) const;

private:
    int Count(QRect clientArea, bool (*test)(QRgb)) const;

    QImage screen_;
    QPoint origin_;
};

// Finds the game's client area on the screen by its field: 25 tiles on a
// 51-pixel grid, most of them framed in black with background-coloured gaps
// between them. Returns the client area's top-left corner.
std::optional<QPoint> FindClientOrigin(const QImage& screen);

// --- implementation of the template ---

template <class ColourOfRow>
bool Field::FlatExcept(ColourOfRow colourOfRow, const std::vector<Cell>& except) const
{
    for (int row = 1; row <= BoardSize; ++row) {
        for (int col = 1; col <= BoardSize; ++col) {
            bool skipped = false;
            for (const Cell& cell : except)
                skipped = skipped || cell == Cell{row, col};
            if (skipped)
                continue;
            const Tile& tile = At(row, col);
            if (tile.look != Tile::Look::Flat || tile.fill != colourOfRow(row))
                return false;
        }
    }
    return true;
}

} // namespace e2e
