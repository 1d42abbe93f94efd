#pragma once

#include "Graphics.h"
#include "TaskView.h"

#include <QTableView>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class FieldModel;

// What a tile of the field shows, as far as a pupil can tell.
enum class TileContent {
    Empty,       // only its colour
    DogDown,     // the dog, looking down
    DogRight,    // the dog, looking right
    DogUp,       // the dog, looking up
    DogLeft,     // the dog, looking left
    Bone,        // the bone
    DogWithBone, // the dog holding the bone
    Other,       // a picture the game does not know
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
// It learns what the tiles show from the same requests that draw them.
class FieldGrid : public QTableView {
public:
    explicit FieldGrid(QWidget* parent);
    ~FieldGrid() override;

    // Places the grid over tiles whose origins lie `pitch` pixels apart,
    // the first one `pitch` pixels from the window's corner.
    void Place(int rowPitch, int colPitch);

    // A picture file shown on a tile; positions off the field are ignored.
    void ShowFile(std::int32_t row, std::int32_t col, const std::string& file);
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

    std::array<std::array<TileContent, 5>, 5> tiles_{};
    FieldColour colour_ = FieldColour::RowShades;
    FieldModel* model_;
    std::function<std::string()> awayDog_;
};

// Where the field's colour reads from a whole-field paint.
FieldColour FieldColourOf(TColor colour);
// How a heading is said: "dolů", "doprava", "nahoru", "doleva".
std::string HeadingWord(std::int32_t heading);
