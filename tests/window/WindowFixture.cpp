// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "WindowFixture.h"

#include "CommentaryAndHints.h"
#include "CreditsMarquee.h"
#include "Language.h"
#include "Random.h"
#include "TApplication.h"
#include "TaskState.h"
#include "TextFace.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

void WindowFixture::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "kubraz-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    folder_ = pattern;
    for (const auto& entry : fs::directory_iterator(KUBRAZ_BITMAPS)) {
        if (entry.is_regular_file() && entry.path().extension() == ".bmp")
            fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    oldCwd_ = fs::current_path();
    fs::current_path(folder_);

    // The desktop's language and the game's face, as the program sets them
    // up at start-up; test programs with a main of their own may not have
    // done so.
    InstallLanguage();
    RegisterTextFace();

    Application->SetErrorReporter([this](const std::string& title, const std::string& message) {
        errors.push_back({title, message});
    });
    TaskState = TTaskState{};
    CreditsIndex = 0;
    SetRandomSource([this](std::int32_t n) -> std::int32_t {
        bounds_.push_back(n);
        if (nextDraw_ >= script_.size()) {
            ADD_FAILURE() << "a draw (bound " << n << ") that the test did not script";
            return 0;
        }
        return script_[nextDraw_++];
    });
}

void WindowFixture::TearDown()
{
    EXPECT_EQ(nextDraw_, script_.size()) << "scripted draws that nothing drew";
    if (Form1 != nullptr) {
        CloseWindow();
        delete Form1;
        Form1 = nullptr;
    }
    SetRandomSource({});
    Application->SetErrorReporter({});
    TaskState = TTaskState{};
    CreditsIndex = 0;
    if (!oldCwd_.empty())
        fs::current_path(oldCwd_);
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

void WindowFixture::OpenWindow(const std::vector<std::int32_t>& draws)
{
    ScriptDraws(draws);
    Form1 = new TForm1();
    Form1->AfterConstruction();
}

void WindowFixture::ShowWindow()
{
    Form1->show();
    // The first paint asks for the window to be placed once more; let that
    // happen now rather than in the middle of a test. Only posted events:
    // no timer may tick here.
    (void)Form1->grab();
    QCoreApplication::sendPostedEvents();
}

void WindowFixture::CloseWindow()
{
    Form1->close();
}

void WindowFixture::ReopenWindow()
{
    if (Form1 != nullptr) {
        CloseWindow();
        delete Form1;
        Form1 = nullptr;
    }
    TaskState = TTaskState{};
    CreditsIndex = 0;
    errors.clear();
    OpenWindow();
    ShowWindow();
}

void WindowFixture::ScriptDraws(const std::vector<std::int32_t>& draws)
{
    script_.insert(script_.end(), draws.begin(), draws.end());
}

void WindowFixture::RemovePicture(const std::string& file)
{
    ASSERT_TRUE(fs::remove(folder_ / file)) << file;
}

void WindowFixture::BreakPicture(const std::string& file)
{
    std::ofstream out(folder_ / file, std::ios::binary | std::ios::trunc);
    out << "this is no picture, just some bytes\x01\x02\x03";
}

std::string WindowFixture::CannotOpenMessage(const std::string& file) const
{
    return "Cannot open file \"" + (fs::current_path() / file).string() + "\". No such file or directory";
}

void WindowFixture::SetProgram(const std::string& program)
{
    for (std::size_t i = 0; i < program.size(); ++i) {
        const int code = program[i] == 'F' ? CmdStepForward : program[i] == 'L' ? CmdTurnLeft : CmdNone;
        CommandBoxes[i + 1]->SetItemIndex(code);
    }
}

QImage WindowFixture::Screen() const
{
    return Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Decoded(const std::string& file)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(file);
    return bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

TColor PixelAt(const QImage& screen, int x, int y)
{
    return FromQColor(QColor(screen.pixel(x, y)));
}

namespace {

std::string Hex(TColor colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

// A tile is 50 x 50 pixels, one pixel of the window between neighbours.
constexpr int Tile = 50;

} // namespace

::testing::AssertionResult TileShowsColour(const QImage& screen, std::int32_t row, std::int32_t col, TColor colour)
{
    const int left = 51 * col;
    const int top = 51 * row;
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            const bool outline = x == 0 || y == 0 || x == Tile - 1 || y == Tile - 1;
            const TColor want = outline ? clBlack : colour;
            const TColor got = PixelAt(screen, left + x, top + y);
            if (got != want)
                return ::testing::AssertionFailure() << "tile (" << row << ", " << col << ") pixel (" << x << ", " << y
                                                     << ") is " << Hex(got) << ", expected " << Hex(want);
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TileShowsPicture(const QImage& screen, std::int32_t row, std::int32_t col,
                                            const QImage& picture)
{
    if (picture.width() != Tile || picture.height() != Tile)
        return ::testing::AssertionFailure() << "the picture is not of tile size";
    const int left = 51 * col;
    const int top = 51 * row;
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            const TColor want = FromQColor(QColor(picture.pixel(x, y)));
            const TColor got = PixelAt(screen, left + x, top + y);
            if (got != want)
                return ::testing::AssertionFailure() << "tile (" << row << ", " << col << ") pixel (" << x << ", " << y
                                                     << ") is " << Hex(got) << ", the picture has " << Hex(want);
        }
    return ::testing::AssertionSuccess();
}

void ExpectBoard(const QImage& screen, FieldLook look, const std::vector<SpriteAt>& sprites)
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            const SpriteAt* sprite = nullptr;
            for (const SpriteAt& s : sprites)
                if (s.row == row && s.col == col)
                    sprite = &s;
            if (sprite != nullptr) {
                EXPECT_TRUE(TileShowsPicture(screen, row, col, Decoded(sprite->file))) << sprite->file;
            } else {
                const int grey = 200 - 20 * row;
                EXPECT_TRUE(TileShowsColour(screen, row, col, look.colour.value_or(RGBColor(grey, grey, grey))));
            }
        }
    // The gaps between and around the tiles: one pixel of the window's
    // colour, columns x = 51c + 50 and rows y = 51r + 50.
    int wrongGap = 0;
    for (int k = 0; k <= BoardSize; ++k)
        for (int along = 51; along <= 305; ++along) {
            wrongGap += PixelAt(screen, 51 * k + 50, along) != FormColour;
            wrongGap += PixelAt(screen, along, 51 * k + 50) != FormColour;
        }
    EXPECT_EQ(wrongGap, 0) << "pixels of the grid lines not in the window's colour";
}

void ExpectPointer(const QImage& screen, std::optional<std::int32_t> slot)
{
    // For slot k the triangle's columns 341..344 cover, from the widest,
    // rows y-4..y+3, y-3..y+2, y-2..y+1 and y-1..y with y = 21k + 42.
    struct Column {
        int x;
        int above; // first row, relative to y
        int below; // last row, relative to y
    };
    static constexpr Column Triangle[] = {{341, -4, 3}, {342, -3, 2}, {343, -2, 1}, {344, -1, 0}};
    const int middle = slot ? 21 * *slot + 42 : 0;
    int wrong = 0;
    std::string first;
    for (int x = 336; x <= 349; ++x)
        for (int y = 51; y <= 30 + 21 * CommandCount + 20; ++y) {
            bool red = false;
            if (slot)
                for (const Column& c : Triangle)
                    red = red || (x == c.x && y >= middle + c.above && y <= middle + c.below);
            const TColor want = red ? clRed : FormColour;
            const TColor got = PixelAt(screen, x, y);
            if (got != want) {
                if (wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(got) + ", expected " +
                            Hex(want);
            }
        }
    EXPECT_EQ(wrong, 0) << "pointer strip for slot " << (slot ? std::to_string(*slot) : "none") << ": first " << first;
}

TColor BoxFieldColour(const QImage& screen, std::int32_t k)
{
    // Inside the text field, right of any text and left of the arrow.
    const QLineEdit* field = CommandBoxes[k]->lineEdit();
    const QRect area = field->geometry();
    const QPoint at = CommandBoxes[k]->mapTo(Form1, QPoint(area.right() - 2, area.center().y()));
    return PixelAt(screen, at.x(), at.y());
}

void ExpectBoxColours(const QImage& screen, BoxColours colours)
{
    for (std::int32_t k = 1; k <= CommandCount; ++k) {
        TColor want = clWindow;
        if (colours.kind == BoxColours::AllWhite)
            want = clWhite;
        else if (colours.kind == BoxColours::OneYellow)
            want = k == colours.yellowSlot ? clYellow : clWhite;
        EXPECT_EQ(CommandBoxes[k]->Color(), want) << "box " << k;
        if (colours.kind != BoxColours::Untouched) {
            EXPECT_EQ(BoxFieldColour(screen, k), want) << "box " << k << " on the screen";
        }
    }
}

int ImagesOnTheForm()
{
    return int(Form1->findChildren<TImage*>(Qt::FindDirectChildrenOnly).size());
}

std::vector<std::string> MemoLines(TMemo* memo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < memo->Lines().Count(); ++i)
        lines.push_back(memo->Lines()[i]);
    return lines;
}

std::vector<std::string> CommentaryText(Commentary text)
{
    std::vector<std::string> lines;
    return CommentaryLines(text);
}

// Whether a pixel shows ink on the background: antialiasing leaves the odd
// pixel a shade or two off the background, which nobody can see.
bool Visible(QRgb pixel, QRgb background)
{
    return std::abs(qRed(pixel) - qRed(background)) > 32 || std::abs(qGreen(pixel) - qGreen(background)) > 32 ||
           std::abs(qBlue(pixel) - qBlue(background)) > 32;
}

namespace {

// The baselines of the text in a memo as shown, from how many pixels of
// each row show ink. The letters of a line fill the rows of its x-height
// about evenly and all end on its baseline; below it only descenders and
// commas go on, and above it only ascenders and accents, so glyphs without
// ascenders do not move it. A baseline is the last of six rows (the
// x-height at 8 points, half of it at twice the density) that all hold
// ink, at least half as full as the fullest of them, and its ink thins to
// less than a third in the row under it.
std::vector<int> Baselines(const QImage& image, QRgb background)
{
    constexpr int XHeight = 6;
    std::vector<int> ink(image.height(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Visible(image.pixel(x, y), background))
                ++ink[y];
    std::vector<int> baselines;
    for (int y = XHeight; y + 1 < image.height(); ++y) {
        const auto first = ink.begin() + y - XHeight + 1;
        const auto last = ink.begin() + y + 1;
        const bool filled = std::find(first, last, 0) == last;
        if (filled && ink[y] >= 4 && 2 * ink[y] >= *std::max_element(first, last) && 3 * ink[y + 1] < ink[y])
            baselines.push_back(y);
    }
    return baselines;
}

} // namespace

std::vector<int> MemoBaselines(TMemo* memo)
{
    const QImage image = memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = image.pixel(image.width() - 2, image.height() - 2);
    return Baselines(image, base);
}
