// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Every picture the game reads, broken in every way a file can be broken:
// the game reports exactly one error with the right message, keeps what the
// tile or button showed, stops the handler at that load and goes on running.
#include "WindowFixture.h"

#include "BmpBuilder.h"
#include "CommentaryAndHints.h"
#include "TApplication.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

enum class Fault {
    Missing,
    Directory,
    Empty,
    SignatureOnly,
    HeaderCut,
    UnsupportedBitDepth,
    PaletteOver256,
    WidthZero,
    WidthNegative,
    HeightZero,
    HeightIntMin,
    PixelsCut,
    DataOffsetPastEnd,
    HugeInTinyFile,
    NamedPipe,
    Socket,
    Device,
};

constexpr Fault AllFaults[] = {
    Fault::Missing,
    Fault::Directory,
    Fault::Empty,
    Fault::SignatureOnly,
    Fault::HeaderCut,
    Fault::UnsupportedBitDepth,
    Fault::PaletteOver256,
    Fault::WidthZero,
    Fault::WidthNegative,
    Fault::HeightZero,
    Fault::HeightIntMin,
    Fault::PixelsCut,
    Fault::DataOffsetPastEnd,
    Fault::HugeInTinyFile,
    Fault::NamedPipe,
    Fault::Socket,
    Fault::Device,
};

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Missing:
        return "Missing";
    case Fault::Directory:
        return "Directory";
    case Fault::Empty:
        return "Empty";
    case Fault::SignatureOnly:
        return "SignatureOnly";
    case Fault::HeaderCut:
        return "HeaderCut";
    case Fault::UnsupportedBitDepth:
        return "UnsupportedBitDepth";
    case Fault::PaletteOver256:
        return "PaletteOver256";
    case Fault::WidthZero:
        return "WidthZero";
    case Fault::WidthNegative:
        return "WidthNegative";
    case Fault::HeightZero:
        return "HeightZero";
    case Fault::HeightIntMin:
        return "HeightIntMin";
    case Fault::PixelsCut:
        return "PixelsCut";
    case Fault::DataOffsetPastEnd:
        return "DataOffsetPastEnd";
    case Fault::HugeInTinyFile:
        return "HugeInTinyFile";
    case Fault::NamedPipe:
        return "NamedPipe";
    case Fault::Socket:
        return "Socket";
    case Fault::Device:
        return "Device";
    }
    return "?";
}

void PrintTo(Fault fault, std::ostream* out)
{
    *out << FaultName(fault);
}

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::int32_t I32At(const Bytes& bytes, std::size_t at)
{
    return std::int32_t(std::uint32_t(bytes.at(at)) | std::uint32_t(bytes.at(at + 1)) << 8 |
                        std::uint32_t(bytes.at(at + 2)) << 16 | std::uint32_t(bytes.at(at + 3)) << 24);
}

// Offsets of the header fields the faults change.
constexpr std::size_t DataOffsetField = 10;
constexpr std::size_t WidthField = 18;
constexpr std::size_t HeightField = 22;
constexpr std::size_t BitCountField = 28;

// Replaces the picture in `path` by its broken form. Most faults start from
// the picture's own bytes, so each file is broken in its own way.
void Break(const fs::path& path, Fault fault)
{
    const Bytes good = ReadBytes(path);
    ASSERT_GT(good.size(), 54u) << path;
    Bytes bad = good;
    switch (fault) {
    case Fault::Missing:
        fs::remove(path);
        return;
    case Fault::Directory:
        fs::remove(path);
        fs::create_directory(path);
        return;
    case Fault::Empty:
        bad.clear();
        break;
    case Fault::SignatureOnly:
        bad = {'B', 'M'};
        break;
    case Fault::HeaderCut:
        bad.resize(14 + 20); // half the 40-byte info header
        break;
    case Fault::UnsupportedBitDepth:
        bad[BitCountField] = 2;
        bad[BitCountField + 1] = 0;
        break;
    case Fault::PaletteOver256: {
        // A complete 8-bit picture of the same size whose colour table
        // claims 257 entries, and holds them.
        BmpFile f;
        f.width = I32At(good, WidthField);
        f.height = I32At(good, HeightField);
        f.bitCount = 8;
        f.colourUsed = 257;
        f.palette.assign(257, 0x808080);
        const std::size_t stride = (std::size_t(f.width) + 3) / 4 * 4;
        f.data.assign(stride * std::size_t(f.height), 0);
        bad = BuildBmp(f);
        break;
    }
    case Fault::WidthZero:
        Patch32(bad, WidthField, 0);
        break;
    case Fault::WidthNegative:
        Patch32(bad, WidthField, std::uint32_t(-I32At(good, WidthField)));
        break;
    case Fault::HeightZero:
        Patch32(bad, HeightField, 0);
        break;
    case Fault::HeightIntMin:
        Patch32(bad, HeightField, std::uint32_t(INT_MIN));
        break;
    case Fault::PixelsCut:
        bad.resize(54 + (good.size() - 54) / 2);
        break;
    case Fault::DataOffsetPastEnd:
        Patch32(bad, DataOffsetField, std::uint32_t(good.size() + 1));
        break;
    case Fault::HugeInTinyFile:
        // 5000 x 5000 at 24 bits would be 75 MB of pixels; the file is 118 bytes.
        bad.resize(118);
        Patch32(bad, WidthField, 5000);
        Patch32(bad, HeightField, 5000);
        break;
    case Fault::NamedPipe:
        // Nobody ever writes into it: opening it to read waits for a writer.
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
        return;
    case Fault::Socket: {
        // A socket stays in the folder after its listener has gone.
        fs::remove(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path) << path;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(bound, 0) << std::strerror(error);
        return;
    }
    case Fault::Device:
        // A link to a device: reading it gives no picture, or never ends.
        fs::remove(path);
        fs::create_symlink("/dev/null", path);
        return;
    }
    WriteBytes(path, bad);
}

// The game names the file by its full path from the current directory.
std::string ExpectedMessage(const std::string& file, Fault fault)
{
    const fs::path path = fs::current_path() / file;
    switch (fault) {
    case Fault::Missing:
        return "Cannot open file \"" + path.string() + "\". No such file or directory";
    case Fault::Directory:
        return "Cannot open file \"" + path.string() + "\". Is a directory";
    case Fault::NamedPipe:
    case Fault::Socket:
    case Fault::Device:
        // Refused at once, by the system's reason for a file that is no
        // place to read a picture from.
        return "Cannot open file \"" + path.string() + "\". No such device or address";
    default:
        return "Bitmap image is not valid";
    }
}

// A case's name: what is broken (letters and digits only) and how.
std::string TestName(const std::string& what, Fault fault)
{
    std::string name;
    for (char c : what)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + FaultName(fault);
}

std::string WithoutExtension(const std::string& file)
{
    return file.substr(0, file.size() - 4); // ".bmp"
}

// The glyphs in the order start-up loads them, with their buttons.
struct Glyph {
    const char* file;
    TSpeedButton* TForm1::*button;
};

constexpr Glyph Glyphs[] = {
    {"Pocatek.bmp", &TForm1::SpeedButton4},   {"KrokZpet.bmp", &TForm1::SpeedButton3},
    {"Spustit.bmp", &TForm1::SpeedButton1},   {"Zastavit.bmp", &TForm1::SpeedButton2},
    {"KrokVpred.bmp", &TForm1::SpeedButton5},
};

// A sprite and an automatic run whose tick `failingTick` is the first to
// show it. The usual task has the dog on (5, 3) facing down and the bone on
// (4, 5). The tick ends at the failing load: what it did before stays, the
// cursor stays on that slot and nothing after the load is drawn.
struct Sprite {
    const char* name;
    const char* file;
    const char* program; // as WindowFixture::SetProgram writes it
    std::int32_t failingTick;
    std::int32_t heading; // after the failing tick
    std::int32_t dogRow;
    std::int32_t dogCol;
    FieldLook field;             // as the tick's repaint left it
    std::vector<SpriteAt> shown; // sprites still showing after the failure
};

const std::vector<Sprite>& Sprites()
{
    static const std::vector<Sprite> sprites = {
        // The bone is the first picture every tick reads.
        {"kost", "kost.bmp", "L", 1, HeadingRight, 5, 3, RowShades, {}},
        // A step before it stays made: the dog has left (5, 3), and the
        // tile it left holds no dog.
        {"kost after a step", "kost.bmp", "LF", 2, HeadingRight, 5, 4, RowShades, {}},
        // The dog is drawn after the bone.
        {"pes dolu", "pes dolu.bmp", ".", 1, HeadingDown, 5, 3, RowShades, {{4, 5, "kost.bmp"}}},
        {"pes doprava", "pes doprava.bmp", "L", 1, HeadingRight, 5, 3, RowShades, {{4, 5, "kost.bmp"}}},
        {"pes nahoru", "pes nahoru.bmp", "LL", 2, HeadingUp, 5, 3, RowShades, {{4, 5, "kost.bmp"}}},
        {"pes doleva", "pes doleva.bmp", "LLL", 3, HeadingLeft, 5, 3, RowShades, {{4, 5, "kost.bmp"}}},
        // Right, two steps, up, a step onto the bone: the field turns green
        // and the goal picture is due on the bone's tile.
        {"cil", "cil.bmp", "LFFLF", 5, HeadingUp, 4, 5, AllSuccess, {}},
    };
    return sprites;
}

// Failure messages name the picture.
void PrintTo(const Glyph& glyph, std::ostream* out)
{
    *out << glyph.file;
}

class BadGlyphTest : public WindowFixture, public ::testing::WithParamInterface<std::tuple<Glyph, Fault>> {};

// A glyph is read once, at start-up: a bad one ends start-up at its load.
// The steps before the glyphs were done (the buttons sized and placed, the
// field, the command boxes, Memo1 in its place); the glyphs before it are on
// their buttons, the failing button and those after it keep their empty
// face, and nothing after the glyphs was done (the instructions are not
// filled in, the commentary and the titles are not moved). The window still
// opens, its buttons work and their hints come.
TEST_P(BadGlyphTest, StartUpEndsAtTheLoadAndTheGameRunsOn)
{
    const auto [glyph, fault] = GetParam();
    Break(PathOf(glyph.file), fault);
    if (HasFatalFailure())
        return;
    const TForm1 design; // the controls as stored, before any start-up step

    OpenWindow();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, Application->Title());
    EXPECT_EQ(errors[0].message, ExpectedMessage(glyph.file, fault));

    bool beforeFailing = true;
    for (const Glyph& g : Glyphs) {
        beforeFailing = beforeFailing && g.file != glyph.file;
        const TBitmap& shown = (Form1->*g.button)->Glyph();
        if (beforeFailing) {
            EXPECT_EQ(shown.Image().convertToFormat(QImage::Format_RGB32), Decoded(g.file)) << g.file;
        } else {
            EXPECT_TRUE(shown.Empty()) << g.file;
        }
        EXPECT_EQ((Form1->*g.button)->size(), QSize(28, 28)) << g.file;
        EXPECT_EQ((Form1->*g.button)->y(), 351) << g.file;
    }
    EXPECT_EQ(Form1->Memo1->geometry(), QRect(476, 51, 270, 336));
    EXPECT_NE(Tiles[5][3], nullptr);
    EXPECT_NE(CommandBoxes[16], nullptr);
    EXPECT_EQ(MemoLines(Form1->Memo1), MemoLines(design.Memo1)) << "no instructions";
    EXPECT_EQ(Form1->Label9->pos(), design.Label9->pos());
    EXPECT_EQ(Form1->Memo2->geometry(), design.Memo2->geometry());
    EXPECT_EQ(Form1->Label1->pos(), design.Label1->pos());
    EXPECT_EQ(Form1->Label2->pos(), design.Label2->pos());
    EXPECT_EQ(Form1->Label3->pos(), design.Label3->pos());

    // Alive: the window shows, the field is there, and a press is handled.
    ShowWindow();
    EXPECT_TRUE(Form1->isVisible());
    ExpectBoard(Screen(), RowShades, {{5, 3, "pes dolu.bmp"}, {4, 5, "kost.bmp"}});
    Form1->SpeedButton4MouseMove();
    EXPECT_EQ(Form1->SpeedButton4->Hint(), NewTaskHint);
    Form1->SpeedButton5->click();
    EXPECT_EQ(MemoLines(Form1->Memo2), CommentaryText(Commentary::Stepping));
    EXPECT_EQ(TaskState.StepCursor, 2);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryGlyphEveryFault, BadGlyphTest,
                         ::testing::Combine(::testing::ValuesIn(Glyphs), ::testing::ValuesIn(AllFaults)),
                         [](const auto& info) {
                             return TestName(WithoutExtension(std::get<0>(info.param).file), std::get<1>(info.param));
                         });

void PrintTo(const Sprite& sprite, std::ostream* out)
{
    *out << sprite.name;
}

class BadSpriteTest : public WindowFixture, public ::testing::WithParamInterface<std::tuple<Sprite, Fault>> {};

// A sprite is read each time it is shown: a bad one ends the tick at its
// load. The tile keeps the picture it had (as the tick's repaint left it),
// the cursor stays on the slot, the run stops instead of failing again on
// every tick, and the game takes the next press.
TEST_P(BadSpriteTest, TickEndsAtTheLoadAndTheRunStops)
{
    const auto [sprite, fault] = GetParam();
    OpenWindow();
    ShowWindow();
    SetProgram(sprite.program);
    Form1->SpeedButton1->click();
    for (std::int32_t tick = 1; tick < sprite.failingTick; ++tick)
        Application->Dispatch([] { Form1->Timer1Timer(); });
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(TaskState.StepCursor, sprite.failingTick);
    Break(PathOf(sprite.file), fault);
    if (HasFatalFailure())
        return;

    Application->Dispatch([] { Form1->Timer1Timer(); });

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, Application->Title());
    EXPECT_EQ(errors[0].message, ExpectedMessage(sprite.file, fault));
    EXPECT_EQ(TaskState.StepCursor, sprite.failingTick);
    EXPECT_EQ(TaskState.Heading, sprite.heading);
    EXPECT_EQ(TaskState.DogRow, sprite.dogRow);
    EXPECT_EQ(TaskState.DogCol, sprite.dogCol);
    EXPECT_FALSE(Form1->Timer1->Enabled()) << "the run goes on failing";
    ExpectBoard(Screen(), sprite.field, sprite.shown);

    // Alive: Stop is handled and lets the pupil run again.
    Form1->SpeedButton2->click();
    EXPECT_EQ(MemoLines(Form1->Memo2), CommentaryText(Commentary::Stopped));
    EXPECT_TRUE(Form1->SpeedButton1->Enabled());
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EverySpriteEveryFault, BadSpriteTest,
                         ::testing::Combine(::testing::ValuesIn(Sprites()), ::testing::ValuesIn(AllFaults)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
