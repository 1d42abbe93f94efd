// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The field on the screen: 25 framed tiles in their row shades or one colour
// for all, the grid between them, the pictures of the dog and the bone, and
// the tile controls as they are replaced and freed.
#include "WindowFixture.h"

#include "TApplication.h"

#include <QPointer>

#include <filesystem>
#include <vector>

namespace {

using TilePointers = std::vector<QPointer<TImage>>;

TilePointers AllTiles()
{
    TilePointers tiles;
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            tiles.emplace_back(Tiles[row][col]);
    return tiles;
}

} // namespace

// Right after start-up every tile shows its row's shade in a black outline,
// except the dog's (facing down) and the bone's; the grid shows the window.
TEST_F(GameWindowTest, StartUpFieldShowsRowShadesWithDogAndBone)
{
    ShowWindow();
    const QImage screen = Screen();
    ExpectBoard(screen, RowShades, {{5, 3, "pes dolu.bmp"}, {4, 5, "kost.bmp"}});
    // The shades themselves, darker row by row.
    const TColor shades[] = {0x00B4B4B4, 0x00A0A0A0, 0x008C8C8C, 0x00787878, 0x00646464};
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        EXPECT_EQ(PixelAt(screen, 51 + 25, 51 * row + 25), shades[row - 1]) << "row " << row;
}

// A repaint wipes every picture off the field: all tiles green when the dog
// stands on the bone (also the far ones), else each row in its shade.
TEST_F(GameWindowTest, RepaintTilesShadesRowsOrTurnsAllGreenWithTheDogOnTheBone)
{
    struct Case {
        const char* name;
        std::int32_t dogRow;
        std::int32_t dogCol;
        FieldLook look;
    };
    const Case cases[] = {
        {"dog at its start", 5, 3, RowShades},
        {"dog next to the bone", 4, 4, RowShades},
        {"dog on the bone", 4, 5, AllSuccess},
        {"dog off the field", 6, 3, RowShades},
    };
    ShowWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->ShowSprite(4, 5, "kost.bmp");
        Form1->ShowSprite(2, 1, "cil.bmp");
        TaskState.DogRow = c.dogRow;
        TaskState.DogCol = c.dogCol;
        RemovePicture("kost.bmp"); // a repaint reads no file
        Form1->RepaintTiles();
        ExpectBoard(Screen(), c.look, {});
        std::filesystem::copy_file(std::filesystem::path(KUBRAZ_BITMAPS) / "kost.bmp", PathOf("kost.bmp"));
    }
    EXPECT_TRUE(errors.empty());
}

// PaintAllTiles gives every tile the one colour and wipes every picture.
TEST_F(GameWindowTest, PaintAllTilesColoursEveryTileAlike)
{
    ShowWindow();
    for (const TColor colour : {SuccessColour, FailureColour}) {
        SCOPED_TRACE(colour);
        Form1->ShowSprite(5, 3, "pes dolu.bmp");
        Form1->ShowSprite(4, 5, "kost.bmp");
        Form1->PaintAllTiles(colour);
        ExpectBoard(Screen(), FieldLook{colour}, {});
    }
}

// The dog's picture follows its heading; a dog off the field loads nothing
// and leaves every tile as it was.
TEST_F(GameWindowTest, ShowDogDrawsTheHeadingsPictureOnlyOnTheField)
{
    struct Case {
        std::int32_t heading;
        std::int32_t row;
        std::int32_t col;
        const char* file; // nullptr: nothing may change
    };
    const Case cases[] = {
        {HeadingDown, 2, 2, "pes dolu.bmp"}, {HeadingRight, 3, 4, "pes doprava.bmp"},
        {HeadingUp, 1, 5, "pes nahoru.bmp"}, {HeadingLeft, 5, 1, "pes doleva.bmp"},
        {HeadingDown, 6, 3, nullptr},        {HeadingUp, 0, 3, nullptr},
        {HeadingLeft, 3, 0, nullptr},        {HeadingRight, 3, 6, nullptr},
    };
    ShowWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        Form1->RepaintTiles();
        const QImage before = Screen();
        TaskState.Heading = c.heading;
        TaskState.DogRow = c.row;
        TaskState.DogCol = c.col;
        Form1->ShowDog();
        if (c.file != nullptr) {
            ExpectBoard(Screen(), RowShades, {{c.row, c.col, c.file}});
        } else {
            EXPECT_EQ(Screen(), before);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Every show reads the file again, in the folder current at that moment.
TEST_F(GameWindowTest, ShowSpriteReadsTheFileAgainEveryTime)
{
    ShowWindow();
    Form1->ShowSprite(3, 3, "kost.bmp");
    ExpectBoard(Screen(), RowShades, {{5, 3, "pes dolu.bmp"}, {4, 5, "kost.bmp"}, {3, 3, "kost.bmp"}});

    // The same name now holds another picture.
    std::filesystem::remove(PathOf("kost.bmp"));
    std::filesystem::copy_file(PathOf("cil.bmp"), PathOf("kost.bmp"));
    Form1->ShowSprite(3, 3, "kost.bmp");
    EXPECT_TRUE(TileShowsPicture(Screen(), 3, 3, Decoded("cil.bmp")));

    // Another current folder, where the name holds the dog facing left.
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path other = here / "other";
    std::filesystem::create_directory(other);
    std::filesystem::copy_file(PathOf("pes doleva.bmp"), other / "kost.bmp");
    std::filesystem::current_path(other);
    Form1->ShowSprite(3, 3, "kost.bmp");
    std::filesystem::current_path(here);
    EXPECT_TRUE(TileShowsPicture(Screen(), 3, 3, Decoded("pes doleva.bmp")));
}

// A picture that cannot be read ends the step at its load with one error
// naming it; the tile keeps what it showed (here the shade the step's
// repaint put over the bone) and the dog is not drawn.
TEST_F(GameWindowTest, UnreadableBoneEndsTheStepAndLeavesTheTileAsItWas)
{
    struct Case {
        const char* name;
        bool missing; // else garbage bytes
    };
    const Case cases[] = {{"missing", true}, {"not a bitmap", false}};
    ShowWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        Form1->SpeedButton3Click(); // back to the start, both pictures shown
        if (c.missing)
            RemovePicture("kost.bmp");
        else
            BreakPicture("kost.bmp");

        Application->Dispatch([] { Form1->SpeedButton5Click(); });

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].title, Application->Title());
        EXPECT_EQ(errors[0].message, c.missing ? CannotOpenMessage("kost.bmp") : "Bitmap image is not valid");
        ExpectBoard(Screen(), RowShades, {});
        EXPECT_EQ(TaskState.StepCursor, 1) << "the slot is executed again on the next press";
        std::filesystem::remove(PathOf("kost.bmp"));
        std::filesystem::copy_file(std::filesystem::path(KUBRAZ_BITMAPS) / "kost.bmp", PathOf("kost.bmp"));
    }
}

// RebuildTiles after a failed run: 25 new controls replace the old ones,
// which are gone, and the field is fresh, without pictures.
TEST_F(GameWindowTest, RebuildTilesReplacesAllTwentyFiveTilesByFreshOnes)
{
    ShowWindow();
    Form1->PaintAllTiles(FailureColour);
    Form1->ShowSprite(4, 5, "kost.bmp");
    Form1->ShowSprite(5, 3, "pes dolu.bmp");
    const TilePointers old = AllTiles();
    EXPECT_EQ(ImagesOnTheForm(), 25 + 1) << "the tiles and Image1";

    Form1->RebuildTiles();

    EXPECT_EQ(ImagesOnTheForm(), 25 + 1);
    for (std::size_t i = 0; i < old.size(); ++i)
        EXPECT_TRUE(old[i].isNull()) << "old tile " << i << " is still alive";
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            ASSERT_NE(Tiles[row][col], nullptr);
            EXPECT_EQ(Tiles[row][col]->parentWidget(), Form1);
            EXPECT_EQ(Tiles[row][col]->geometry(), QRect(51 * col, 51 * row, 50, 50));
            EXPECT_EQ(Tiles[row][col]->Picture().Bitmap().Width(), 50);
            EXPECT_EQ(Tiles[row][col]->Picture().Bitmap().Height(), 50);
        }
    ExpectBoard(Screen(), RowShades, {});
}

// Closing the window frees the 25 tiles and the 16 boxes, also in the
// middle of an automatic run, which then ticks no more.
TEST_F(GameWindowTest, ClosingFreesTilesAndBoxesAndEndsTheRun)
{
    ShowWindow();
    Form1->SpeedButton1Click();
    Form1->Timer1Timer();
    ASSERT_TRUE(Form1->Timer1->Enabled());
    const TilePointers tiles = AllTiles();
    std::vector<QPointer<TComboBox>> boxes;
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        boxes.emplace_back(CommandBoxes[k]);

    CloseWindow();

    for (const auto& tile : tiles)
        EXPECT_TRUE(tile.isNull());
    for (const auto& box : boxes)
        EXPECT_TRUE(box.isNull());
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            EXPECT_EQ(Tiles[row][col], nullptr);
    for (std::int32_t k = 1; k <= MaxCommands; ++k)
        EXPECT_EQ(CommandBoxes[k], nullptr);
    EXPECT_EQ(ImagesOnTheForm(), 1) << "only Image1 is left";
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_TRUE(errors.empty());
}
