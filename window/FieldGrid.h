// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "Graphics.h"
#include "TaskState.h"
#include "TaskView.h"

#include <QTableView>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class FieldModel;
class FocusMarkDelegate;

// What a tile of the field shows, as far as a pupil can tell.
enum class TileContent {
    Empty,       // only its colour
    DogDown,     // the dog, looking down
    DogRight,    // the dog, looking right
    DogUp,       // the dog, looking up
    DogLeft,     // the dog, looking left
    Bone,        // the bone
    DogWithBone, // the dog holding the bone
    Other,       // a picture where the game has neither dog nor bone
};

// The colour the whole field was last painted in.
enum class FieldColour {
    RowShades, // each row its own grey: nothing decided yet
    Success,   // green: the dog found the bone
    Failure,   // red: the run ended without the bone
    Other,     // any other colour
};

// The field for the keyboard and for screen readers: a 5 x 5 grid lying
// over the tiles, one stop in the tab order. Its name and description
// state the task, the arrow keys move among its cells, and each cell says
// its row, its column and what the tile shows. It draws nothing but the
// mark on the current cell, and that only while it has the focus, so the
// field looks exactly as before to anyone who does not tab into it. Mouse
// clicks pass through it to the tiles.
//
// Where the dog and the bone are, which way the dog faces and whether it
// is lost it reads from the game state; from the board it learns only
// which tiles a picture shows on and the colour the field was painted in.
// A tile whose picture could not be read shows none, and neither does the
// grid: the pupil hears what a sighted pupil sees.
class FieldGrid : public QTableView {
public:
    FieldGrid(QWidget* parent, const TTaskState& state);
    ~FieldGrid() override;

    // Places the grid over tiles `tileSize` pixels wide whose origins lie
    // `pitch` pixels apart, the first one `pitch` pixels from the window's
    // corner.
    void Place(int tileSize, int rowPitch, int colPitch);

    // A picture now shows on a tile: the dog, the bone or both, whichever
    // the game state has there. Positions off the field are ignored.
    void ShowPicture(std::int32_t row, std::int32_t col);
    // Every tile painted over: no pictures, the field in one look.
    void PaintAll(FieldColour colour);

    // Where the dog is when no tile shows it (lost, or walked off the
    // field by single steps): a sentence asked for whenever the field's
    // description is made. Without it: "Pes není na poli."
    void SetAwayDog(std::function<std::string()> sentence) { awayDog_ = std::move(sentence); }

    TileContent Content(std::int32_t row, std::int32_t col) const;
    FieldColour Colour() const { return colour_; }

    // "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 2, sloupec 4."
    std::string TaskSentence() const;
    // "řádek 2, sloupec 4: kost"
    std::string TileText(std::int32_t row, std::int32_t col) const;
    // What the field's colour means, or nothing while it shows the row shades.
    std::string ColourSentence() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Publish();
    void ShrinkToNothing();

    const TTaskState& state_;
    std::array<std::array<bool, BoardSize>, BoardSize> pictured_{}; // a picture shows on the tile
    FieldColour colour_ = FieldColour::RowShades;
    FieldModel* model_;
    FocusMarkDelegate* mark_;
    int tileSize_ = 0;
    std::function<std::string()> awayDog_;
};

// Where the field's colour reads from a whole-field paint.
FieldColour FieldColourOf(TColor colour);
// How a heading is said: "dolů", "doprava", "nahoru", "doleva".
std::string HeadingWord(std::int32_t heading);
