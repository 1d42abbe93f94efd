// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The game window as the pupil gets it: the real TForm1 on Qt's offscreen
// platform, started in a folder of its own that holds copies of the
// pictures, with the random draws scripted and errors recorded instead of
// shown in a modal box.

#include "TForm1.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One error as the application would have shown it in its box.
struct ReportedError {
    std::string title;
    std::string message;
};

// What the whole field shows: each row in its own shade (a grey of level
// 200 - 20 x row, darker downwards), or one colour.
struct FieldLook {
    std::optional<TColor> colour; // empty: the row shades
};
inline constexpr FieldLook RowShades{};
// Green when the dog has found the bone, red when a run ended elsewhere.
inline constexpr FieldLook AllSuccess{RGBColor(0, 160, 130)};
inline constexpr FieldLook AllFailure{RGBColor(255, 50, 50)};

// A picture file shown on a tile.
struct SpriteAt {
    std::int32_t row;
    std::int32_t col;
    const char* file;
};

// The colours of the command boxes.
struct BoxColours {
    enum Kind { Untouched, AllWhite, OneYellow } kind = Untouched;
    std::int32_t yellowSlot = 0; // for OneYellow
};

// Prepares the folder, the draws and the error reporter; the window is
// opened by each test (so a test can break a picture first).
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window as the program does: the components, then
    // FormCreate through the application's dispatch. The draws place the
    // first task; the usual ones put the dog on (5, 3) and the bone on (4, 5).
    void OpenWindow(const std::vector<std::int32_t>& draws = {2, 0, 4});
    // Shows it and lets the first showing settle (placement, first paint),
    // so that later drawings on its surface stay until the test looks.
    void ShowWindow();
    // Closes the window (FormClose runs) without deleting it.
    void CloseWindow();
    // The next case of a table: the window closed and a new one opened and
    // shown on the usual task, with no errors recorded.
    void ReopenWindow();

    // Draws that Random serves from now on, in order.
    void ScriptDraws(const std::vector<std::int32_t>& draws);
    // The bound of every draw made so far.
    const std::vector<std::int32_t>& DrawBounds() const { return bounds_; }

    std::filesystem::path PathOf(const std::string& file) const { return folder_ / file; }
    void RemovePicture(const std::string& file);
    void BreakPicture(const std::string& file); // garbage bytes instead of a bitmap
    // The message a missing picture gives.
    std::string CannotOpenMessage(const std::string& file) const;

    // The program in the boxes: one character per slot from slot 1, F step
    // forward, L turn left, . the blank item; slots not reached keep
    // nothing selected.
    void SetProgram(const std::string& program);

    // What the window shows right now, as exact colours.
    QImage Screen() const;

    std::vector<ReportedError> errors;

private:
    std::filesystem::path folder_;
    std::filesystem::path oldCwd_;
    std::vector<std::int32_t> script_;
    std::size_t nextDraw_ = 0;
    std::vector<std::int32_t> bounds_;
};

// The usual test: the window open with the dog on (5, 3) and the bone on
// (4, 5).
class GameWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        OpenWindow();
    }
};

// Pixel helpers over a Screen() image.
TColor PixelAt(const QImage& screen, int x, int y);

// Every pixel of tile (row, col): the black outline around the colour, or
// exactly the picture of the file.
::testing::AssertionResult TileShowsColour(const QImage& screen, std::int32_t row, std::int32_t col, TColor colour);
::testing::AssertionResult TileShowsPicture(const QImage& screen, std::int32_t row, std::int32_t col,
                                            const QImage& picture);

// The whole field: every tile in the look, except the ones holding a
// sprite, and the one-pixel grid lines in the window's colour.
void ExpectBoard(const QImage& screen, FieldLook look, const std::vector<SpriteAt>& sprites);

// The picture a file in the current folder holds, decoded by the toolkit.
QImage Decoded(const std::string& file);

// The strip left of the command boxes: the red pointer beside `slot` and the
// window's colour everywhere else (no slot: no pointer at all).
void ExpectPointer(const QImage& screen, std::optional<std::int32_t> slot);

// The colour of command box k as it shows in its text field.
TColor BoxFieldColour(const QImage& screen, std::int32_t k);
void ExpectBoxColours(const QImage& screen, BoxColours colours);

// How many image controls the window holds: the tiles and Image1. A tile
// that was hidden instead of freed still counts.
int ImagesOnTheForm();

// Whether a pixel shows ink on the background: antialiasing leaves the odd
// pixel a shade or two off the background, which nobody can see.
bool Visible(QRgb pixel, QRgb background);

// The baselines of the text a memo shows, in rows of its viewport's pixels
// (device pixels).
std::vector<int> MemoBaselines(TMemo* memo);

// The lines of a memo.
std::vector<std::string> MemoLines(TMemo* memo);
std::vector<std::string> CommentaryText(Commentary text);
