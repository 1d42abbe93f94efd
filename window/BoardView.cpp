// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The field: 5 x 5 image tiles in their row shades, with the dog and the
// bone shown as pictures read from the current directory.
#include "TForm1.h"

TImage* Tiles[BoardSize + 1][BoardSize + 1] = {};

TColor RowShade(std::int32_t r)
{
    // The level wraps at 8 bits like the byte it is stored in.
    const TColor level = TColor(ShadeBase - ShadeStep * r) & 0xFF;
    return level | level << 8 | level << 16;
}

void TForm1::PaintTile(TImage* tile, TColor colour)
{
    TCanvas& canvas = tile->Canvas();
    canvas.Brush.Color = colour;
    canvas.Rectangle(0, 0, TileSize, TileSize);
}

void TForm1::CreateTile(std::int32_t row, std::int32_t col)
{
    auto* tile = new TImage(this);
    Tiles[row][col] = tile;
    tile->SetTop(row * RowPitch);
    tile->SetLeft(col * ColPitch);
    tile->SetWidth(TileSize);
    tile->SetHeight(TileSize);
    tile->SetVisible(true);
    PaintTile(tile, RowShade(row));
}

void TForm1::FreeTiles()
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            delete Tiles[row][col];
            Tiles[row][col] = nullptr;
        }
}

void TForm1::CreateTilesAndCommandBoxes()
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            CreateTile(row, col);
    // Created between the buttons and the boxes, the grid is the tab stop
    // between them; over the tiles, it can mark the focused one. Only when
    // a screen reader is already active (see TForm1::Field).
    if (Speech != nullptr)
        MakeField();
    for (std::int32_t k = 1; k <= TaskState.CommandCount; ++k)
        CreateCommandBox(k);
}

void TForm1::FreeTilesAndCommandBoxes()
{
    FreeTiles();
    delete Field;
    Field = nullptr;
    for (std::int32_t k = 1; k <= TaskState.CommandCount; ++k) {
        delete CommandBoxes[k];
        CommandBoxes[k] = nullptr;
    }
}

void TForm1::RebuildTiles()
{
    FreeTiles();
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            CreateTile(row, col);
    // The new tiles lie over the grid; its focus mark belongs on top.
    if (Field != nullptr)
        Field->raise();
    FieldPainted(FieldColour::RowShades);
}

void TForm1::RepaintTiles()
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            PaintTile(Tiles[row][col], DogOnBone() ? SuccessColour : RowShade(row));
    FieldPainted(DogOnBone() ? FieldColour::Success : FieldColour::RowShades);
}

void TForm1::PaintAllTiles(TColor colour)
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            PaintTile(Tiles[row][col], colour);
    FieldPainted(FieldColourOf(colour));
}

void TForm1::ShowSprite(std::int32_t row, std::int32_t col, const std::string& file)
{
    if (!OnField(row, col))
        return;
    Tiles[row][col]->Picture().LoadFromFile(file);
    FieldShowsPicture(row, col);
}

void TForm1::ShowDog()
{
    ShowSprite(TaskState.DogRow, TaskState.DogCol, DogSprite(TaskState.Heading));
}

void TForm1::FieldShowsPicture(std::int32_t row, std::int32_t col)
{
    if (Field != nullptr)
        Field->ShowPicture(row, col);
    else if (OnField(row, col))
        unseenField_.pictured[(row - 1) * BoardSize + col - 1] = true;
}

void TForm1::FieldPainted(FieldColour colour)
{
    if (Field != nullptr) {
        Field->PaintAll(colour);
    } else {
        unseenField_.pictured.fill(false);
        unseenField_.colour = colour;
    }
}
