// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Reading BMP files: which files are pictures, what their pixels are, and
// how loading a file fails.
#include "Bitmap.h"
#include "BmpBuilder.h"
#include "SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Feeds BMP files, built in memory or written to a temporary directory, to the decoder and to the
// bitmap and picture classes, and compares the resulting pixels, error messages and change counts.
// The decoder tests run tables of cases: each case adjusts a description of a file, BuildBmp turns
// it into bytes, and Decode hands those to DecodeBitmap. The file tests share a fixture that owns
// the directory and load by name through TBitmap or TPicture. Colours here carry no alpha, while
// decoded pixels are opaque, so a comparison either masks the alpha off with PixelAt or adds
// 0xFF000000 to the expected value.
constexpr QRgb K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

using Rows = std::vector<std::vector<QRgb>>; // top row first, 0xRRGGBB

// Stores one row in file order: blue, green, red for each pixel, then the padding. The padding is
// not computed, so the caller has to bring the row to a multiple of four bytes: 3 pixels take 9
// bytes and need 3 more, 2 pixels take 6 and need 2.
std::vector<std::uint8_t> Rgb24(std::initializer_list<QRgb> pixels, int padding)
{
    std::vector<std::uint8_t> bytes;
    for (QRgb p : pixels) {
        bytes.push_back(std::uint8_t(p));
        bytes.push_back(std::uint8_t(p >> 8));
        bytes.push_back(std::uint8_t(p >> 16));
    }
    bytes.insert(bytes.end(), std::size_t(padding), 0);
    return bytes;
}

// The first argument is the row stored first, which is the bottom row of the picture unless the
// height is negative. It is taken by value, so the caller's own vector stays as it was.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint32_t> Greys16()
{
    std::vector<std::uint32_t> palette;
    // Multiplying by 0x111111 repeats the index in all six hex digits, so entry 8 is 0x888888 and
    // a wrong index shows up directly in the pixel value.
    for (std::uint32_t i = 0; i < 16; ++i)
        palette.push_back(i * 0x111111);
    return palette;
}

// An empty vector is passed on as size 0, with a data pointer that may be null.
QImage Decode(const std::vector<std::uint8_t>& bytes)
{
    return DecodeBitmap(bytes.data(), bytes.size());
}

// A valid 2 x 2 24-bit file, the starting point of most broken ones.
BmpFile Small24()
{
    BmpFile f;
    f.width = 2;
    f.height = 2;
    // The first stored row is the bottom one, so the picture shows blue and white above red and
    // green. With 16 bytes of pixels after 54 bytes of headers, the file is 70 bytes long.
    f.data = Concat(Rgb24({R, G}, 2), Rgb24({B, W}, 2));
    return f;
}

std::vector<std::uint8_t> Built(BmpFile f)
{
    return BuildBmp(f);
}

// A failed ASSERT_TRUE returns from this function only. The failure is recorded, but the calling
// test goes on without the file.
void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    // Truncate matters when a test writes the same name twice: without it, the tail of a longer
    // old file could remain.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// A 1 x 1 picture in one colour.
std::vector<std::uint8_t> OnePixel(QRgb colour)
{
    // The defaults of BmpFile already describe a 1 x 1 24-bit picture, so only the pixel row is
    // filled in.
    BmpFile f;
    f.data = Rgb24({colour}, 1);
    return BuildBmp(f);
}

// Drops the alpha byte, so the result compares directly with the colour constants above.
QRgb PixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Restores the current directory when a test changes it.
class CurrentDirectoryGuard {
public:
    // The destructor runs on every way out of the test body, including the early return of a
    // failed ASSERT. It also runs before the fixture removes its temporary directory, so the
    // process does not stay inside a deleted one.
    CurrentDirectoryGuard() : saved_(QDir::currentPath()) {}
    ~CurrentDirectoryGuard() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

} // namespace

// Valid files of every supported layout decode to their own size and exact
// pixels, always as opaque 32-bit images.
TEST(BitmapDecode, ValidFilesDecodeToTheirPixels)
{
    struct Case {
        const char* name;
        BmpFile file;
        Rows expected;
    };
    // Each case starts from the BmpFile defaults, a 1 x 1 24-bit picture, and sets only what
    // differs.
    auto file = [](auto&& set) {
        BmpFile f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"24-bit, bottom row first", Small24(), {{B, W}, {R, G}}},
        {"24-bit, rows padded to four bytes",
         file([](BmpFile& f) {
             // Three pixels take 9 bytes, so 3 bytes of padding complete the row to 12.
             f.width = 3;
             f.data = Rgb24({R, G, B}, 3);
         }),
         {{R, G, B}}},
        {"24-bit, top row first",
         file([](BmpFile& f) {
             f.width = 2;
             // The negative height makes the first stored row the top one, so the data is in the
             // same order as the expected rows.
             f.height = -2;
             f.data = Concat(Rgb24({B, W}, 2), Rgb24({R, G}, 2));
         }),
         {{B, W}, {R, G}}},
        {"32-bit, fourth byte unused",
         file([](BmpFile& f) {
             f.width = 2;
             f.bitCount = 32;
             // The bytes of a pixel are blue, green, red and one unused: 30 20 10 AB reads as
             // 0x102030, and the AB must not show up in the result.
             f.data = {0x30, 0x20, 0x10, 0xAB, 0x00, 0x00, 0xFF, 0x00};
         }),
         {{0x102030, R}}},
        {"32-bit bit fields after a 40-byte header",
         file([](BmpFile& f) {
             f.bitCount = 32;
             f.compression = 3;
             // The masks put red in the second byte, green in the third and blue in the fourth.
             // The data reads as 0x33221100, which gives red 0x11, green 0x22 and blue 0x33; a
             // decoder that ignored the masks would get another colour.
             f.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
             f.data = {0x00, 0x11, 0x22, 0x33};
         }),
         {{0x112233}}},
        {"32-bit bit fields in a 52-byte header",
         file([](BmpFile& f) {
             // With this size BuildBmp puts the three masks inside the header, 40 + 12 = 52 bytes,
             // and nothing between the header and the pixels.
             f.headerSize = 52;
             f.bitCount = 32;
             f.compression = 3;
             f.masks = {0xFF0000, 0x00FF00, 0x0000FF};
             f.data = {0x01, 0x02, 0x03, 0x00};
         }),
         {{0x030201}}},
        {"32-bit bit fields with an alpha mask, alpha ignored",
         file([](BmpFile& f) {
             f.headerSize = 56;
             f.bitCount = 32;
             f.compression = 3;
             f.masks = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
             // The alpha byte is 0, which would mean fully transparent if it were honoured; the
             // loop below still expects an opaque pixel.
             f.data = {0x01, 0x02, 0x03, 0x00};
         }),
         {{0x030201}}},
        {"16-bit, five bits a channel",
         file([](BmpFile& f) {
             f.width = 4;
             f.bitCount = 16;
             // Little-endian words 0x7C00, 0x03E0, 0x001F and 0x4210. The last has 16 in each
             // channel, and 16 of 31 scaled to 255 is 131.6, rounded to 132 or 0x84.
             f.data = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42};
         }),
         {{R, G, B, 0x848484}}},
        {"16-bit 5-6-5 bit fields in a 124-byte header",
         file([](BmpFile& f) {
             f.headerSize = 124;
             f.width = 2;
             f.bitCount = 16;
             f.compression = 3;
             f.masks = {0xF800, 0x07E0, 0x001F};
             // The second word, 0x0410, has red 0, green 32 of 63 and blue 16 of 31. Scaled to 255
             // these are 0, 130 and 132, hence 0x008284: green has its own scale because it has
             // six bits.
             f.data = {0x00, 0xF8, 0x10, 0x04};
         }),
         {{R, 0x008284}}},
        {"24-bit in a 108-byte header",
         file([](BmpFile& f) {
             // This replaces the whole description, so the header size has to be set after it.
             f = Small24();
             f.headerSize = 108;
         }),
         {{B, W}, {R, G}}},
        {"8-bit with three colours used",
         file([](BmpFile& f) {
             f.width = 3;
             f.bitCount = 8;
             f.colourUsed = 3;
             f.palette = {R, G, B};
             // Three indices and one byte of padding; indices 2, 0, 1 pick blue, red, green.
             f.data = {2, 0, 1, 0};
         }),
         {{B, R, G}}},
        {"8-bit index past the used colours reads black",
         file([](BmpFile& f) {
             f.bitCount = 8;
             f.colourUsed = 2;
             f.palette = {R, G};
             // Index 5 has no entry in a table of two. The file is still accepted and the pixel
             // becomes black.
             f.data = {5, 0, 0, 0};
         }),
         {{K}}},
        {"4-bit with sixteen colours",
         file([](BmpFile& f) {
             f.width = 3;
             f.bitCount = 4;
             f.palette = Greys16();
             // The high half of a byte is the left pixel: 0x1F gives indices 1 and 15, and the
             // high half of 0x80 gives 8. The remaining half byte and two bytes are padding.
             f.data = {0x1F, 0x80, 0x00, 0x00};
         }),
         {{0x111111, 0xFFFFFF, 0x888888}}},
        {"1-bit across a byte boundary",
         file([](BmpFile& f) {
             f.width = 9;
             f.bitCount = 1;
             f.palette = {K, W};
             // The highest bit is the leftmost pixel, so the ninth pixel is the top bit of the
             // second byte.
             f.data = {0b10110001, 0b10000000, 0, 0};
         }),
         {{W, K, W, W, K, K, K, W, W}}},
        {"core header, 1-bit",
         file([](BmpFile& f) {
             // A core header stores width and height in 16 bits, and BuildBmp then writes palette
             // entries of three bytes instead of four.
             f.headerSize = 12;
             f.width = 3;
             f.height = 2;
             f.bitCount = 1;
             f.palette = {R, B};
             // Each 3-bit row is padded to four bytes. The bottom row comes first: 010 is red,
             // blue, red, and 101 above it is blue, red, blue.
             f.data = {0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0};
         }),
         {{B, R, B}, {R, B, R}}},
        {"core header, 24-bit",
         file([](BmpFile& f) {
             f.headerSize = 12;
             f.data = Rgb24({0x102030}, 1);
         }),
         {{0x102030}}},
        {"gap before the pixels and bytes after them",
         file([](BmpFile& f) {
             // The headers end at byte 54, so this leaves six zero bytes before the pixels, which
             // are found only by following the offset field.
             f.dataOffset = 14 + 40 + 6;
             f.data = Concat(Rgb24({G}, 1), {1, 2, 3, 4, 5});
         }),
         {{G}}},
        {"RLE8 runs and a literal; unset pixels take colour 0",
         file([](BmpFile& f) {
             f.width = 4;
             f.height = 2;
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 3;
             f.palette = {K, R, G};
             // Three pixels of colour 1, one of colour 2, end of line (0 0), then a literal of
             // three indices 2, 1, 2 with a byte to keep the length even, and end of bitmap (0 1).
             // The fourth pixel of the top row is never set.
             f.data = {3, 1, 1, 2, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1};
         }),
         {{G, R, G, K}, {R, R, R, G}}},
        {"RLE8 move skips pixels",
         file([](BmpFile& f) {
             f.width = 2;
             f.height = 3;
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 3;
             f.palette = {K, R, G};
             // After the run of two, the move 0 2 0 1 goes one row up without changing the column.
             // The end of line then leads to the third row, where one pixel is set, so the middle
             // row is skipped entirely.
             f.data = {2, 1, 0, 2, 0, 1, 0, 0, 1, 2, 0, 1};
         }),
         {{G, K}, {K, K}, {R, R}}},
        {"RLE4 run, move and literal",
         file([](BmpFile& f) {
             f.width = 5;
             f.height = 2;
             f.bitCount = 4;
             f.compression = 2;
             f.colourUsed = 4;
             f.palette = {K, R, G, B};
             // A run alternates the two halves of its byte: five pixels of 0x12 are 1, 2, 1, 2, 1.
             // On the next row the move goes one pixel right, and the literal takes three half
             // bytes, 2, 1 and 3, from 0x21 0x30. The first and last pixels of that row stay
             // colour 0.
             f.data = {5, 0x12, 0, 0, 0, 2, 1, 0, 0, 3, 0x21, 0x30, 0, 1};
         }),
         {{K, G, R, B, K}, {R, G, R, G, R}}},
    };
    for (const Case& c : cases) {
        QImage image;
        try {
            image = Decode(BuildBmp(c.file));
        } catch (const EInvalidGraphic&) {
            // A rejected case is recorded and the loop goes on, so one failure does not hide the
            // others.
            ADD_FAILURE() << c.name << ": rejected";
            continue;
        }
        // The size checks are fatal because the loops below index the expected rows with the
        // image's own width and height.
        ASSERT_EQ(image.height(), int(c.expected.size())) << c.name;
        ASSERT_EQ(image.width(), int(c.expected[0].size())) << c.name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.name;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                EXPECT_EQ(image.pixel(x, y), 0xFF000000u | c.expected[y][x]) << c.name << " at " << x << "," << y;
            }
        }
    }
}

// Anything that is not a complete, well-formed bitmap is refused with the
// same message, before any picture is made of it.
TEST(BitmapDecode, InvalidFilesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each case starts from the valid 2 x 2 file, including its 16 bytes of pixels, and changes
    // the fields under test.
    auto file = [](auto&& set) {
        BmpFile f = Small24();
        set(f);
        return BuildBmp(f);
    };
    // Changes a field after the file is built, so the rest of the layout stays as it was. Offset
    // 10 holds the position of the pixels and 14 the header size, where a value of 124 claims
    // bytes up to 138 in a file of 70.
    auto patched = [](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = BuildBmp(Small24());
        Patch32(bytes, at, value);
        return bytes;
    };
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const std::vector<std::uint8_t> valid = BuildBmp(Small24());
    std::vector<std::uint8_t> wrongSignature = valid;
    wrongSignature[1] = 'A';

    const Case cases[] = {
        {"empty", {}},
        {"signature only", {'B', 'M'}},
        {"wrong signature", wrongSignature},
        {"info header cut short", cut(valid, 14 + 20)},
        {"unknown header size", file([](BmpFile& f) { f.headerSize = 64; })},
        {"header larger than the file", patched(14, 124)},
        {"2 bits a pixel", file([](BmpFile& f) { f.bitCount = 2; })},
        {"0 bits a pixel", file([](BmpFile& f) { f.bitCount = 0; })},
        {"64 bits a pixel", file([](BmpFile& f) { f.bitCount = 64; })},
        {"core header with 32 bits a pixel", file([](BmpFile& f) {
             f.headerSize = 12;
             f.bitCount = 32;
         })},
        {"24-bit run-length", file([](BmpFile& f) { f.compression = 1; })},
        {"24-bit bit fields", file([](BmpFile& f) {
             f.compression = 3;
             f.masks = {0xFF0000, 0xFF00, 0xFF};
         })},
        {"JPEG inside", file([](BmpFile& f) { f.compression = 4; })},
        {"8-bit RLE4", file([](BmpFile& f) {
             f.bitCount = 8;
             f.compression = 2;
             f.palette = {R, G};
             f.colourUsed = 2;
             // The data is just an end marker, a complete stream, so the refusal has to come from
             // pairing RLE4 with 8-bit pixels.
             f.data = {0, 1};
         })},
        {"8-bit with 257 colours", file([](BmpFile& f) {
             f.bitCount = 8;
             f.colourUsed = 257;
             // All 257 entries are really present, so the count itself is what must be refused,
             // not a table that is too short.
             f.palette.assign(257, R);
             f.data.assign(8, 0);
         })},
        {"4-bit with 17 colours", file([](BmpFile& f) {
             f.bitCount = 4;
             f.colourUsed = 17;
             f.palette.assign(17, R);
             f.data.assign(8, 0);
         })},
        {"1-bit with 3 colours", file([](BmpFile& f) {
             f.bitCount = 1;
             f.colourUsed = 3;
             f.palette = {R, G, B};
             f.data.assign(8, 0);
         })},
        {"colour table shorter than declared", file([](BmpFile& f) {
             f.bitCount = 8; // no count given: 256 colours
             // A table of 256 entries would take 1024 bytes, far more than the 16 that follow the
             // headers.
             f.palette = {R, G};
             f.data.assign(8, 0);
         })},
        {"pixels start inside the colour table", file([](BmpFile& f) {
             f.bitCount = 8;
             f.colourUsed = 2;
             f.palette = {R, G};
             // The two entries end at byte 62 but the pixels are said to start at 58. The 12 bytes
             // of data keep enough bytes after that point, so the overlap is the only fault.
             f.dataOffset = 14 + 40 + 4;
             f.data.assign(12, 0);
         })},
        {"width 0", file([](BmpFile& f) { f.width = 0; })},
        {"width -1", file([](BmpFile& f) { f.width = -1; })},
        {"height 0", file([](BmpFile& f) { f.height = 0; })},
        {"height INT_MIN", file([](BmpFile& f) { f.height = INT_MIN; })},
        {"core header width 0", file([](BmpFile& f) {
             f.headerSize = 12;
             f.width = 0;
         })},
        {"width over the cap", file([](BmpFile& f) { f.width = MaxBitmapDimension + 1; })},
        {"top-down height over the cap", file([](BmpFile& f) { f.height = -(MaxBitmapDimension + 1); })},
        {"5000 x 5000 in 118 bytes", file([](BmpFile& f) {
             // Such a picture would need about 75 MB of pixels; the file has 54 bytes of headers
             // and 64 of data.
             f.width = 5000;
             f.height = 5000;
             f.data.assign(64, 0);
         })},
        {"4096 x 4096 in a small file", file([](BmpFile& f) {
             // Both dimensions are exactly at the cap and so allowed by themselves. The refusal
             // has to come from comparing the needed size with the 16 bytes present.
             f.width = MaxBitmapDimension;
             f.height = MaxBitmapDimension;
         })},
        {"pixels cut short by one byte", cut(valid, valid.size() - 1)},
        {"data offset past the end", patched(10, std::uint32_t(valid.size() + 1))},
        {"data offset at 4 GiB", patched(10, 0xFFFFFFFFu)},
        {"planes 0", file([](BmpFile& f) { f.planes = 0; })},
        {"bit field masks missing", file([](BmpFile& f) {
             f.bitCount = 16;
             f.compression = 3;
             // Without masks and data the file ends right after the 40-byte header, where the
             // masks should begin.
             f.data.clear();
         })},
        {"bit field mask not one run of bits", file([](BmpFile& f) {
             f.bitCount = 16;
             f.compression = 3;
             // Together the masks cover all 16 bits without overlap; only the gap inside 0xF00F is
             // wrong.
             f.masks = {0xF00F, 0x0F00, 0x00F0};
             f.data.assign(8, 0);
         })},
        {"bit field mask wider than the pixel", file([](BmpFile& f) {
             f.bitCount = 16;
             f.compression = 3;
             // The red mask uses bits 16 to 20, which a 16-bit pixel does not have.
             f.masks = {0x1F0000, 0x07E0, 0x001F};
             f.data.assign(8, 0);
         })},
        {"RLE8 without end marker", file([](BmpFile& f) {
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 2;
             f.palette = {R, G};
             // A run and an end of line, after which the data stops without the 0 1 that ends a
             // bitmap.
             f.data = {2, 1, 0, 0};
         })},
        {"RLE8 literal past the end", file([](BmpFile& f) {
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 2;
             f.palette = {R, G};
             // The literal announces five indices, but two bytes are left.
             f.data = {0, 5, 1, 1};
         })},
        {"RLE8 move cut short", file([](BmpFile& f) {
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 2;
             f.palette = {R, G};
             // A move needs two bytes, right and up, and only the first is there.
             f.data = {0, 2, 1};
         })},
        {"RLE8 top row first", file([](BmpFile& f) {
             f.height = -2;
             f.bitCount = 8;
             f.compression = 1;
             f.colourUsed = 2;
             f.palette = {R, G};
             // The stream is complete with its end marker, so only the negative height is at
             // fault.
             f.data = {2, 1, 0, 1};
         })},
    };
    for (const Case& c : cases) {
        try {
            Decode(c.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EInvalidGraphic& e) {
            // Only EInvalidGraphic is caught here; an exception of an unrelated type leaves the
            // loop and fails the test.
            EXPECT_EQ(e.Message(), "Bitmap image is not valid") << c.name;
        }
    }
}

// GoogleTest creates a new fixture object for each test, so each one has its own directory,
// removed with its contents when the object is destroyed.
class BitmapFile : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }
    std::string StdPath(const QString& name) const { return Path(name).toStdString(); }

    QTemporaryDir dir_;
};

// A file that cannot be opened or read gives "Cannot open file "<full
// path>". <system reason>", with the path made absolute and its dots folded.
TEST_F(BitmapFile, UnreadableFilesNameTheirFullPathAndTheSystemReason)
{
    // The folder has a .bmp name so that TPicture gets past its extension check and reaches the
    // attempt to read it.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
    WriteFile(Path("plain.bmp"), OnePixel(R));
    struct Case {
        std::string given;
        std::string fullPath;
        std::string reason;
    };
    // The third case goes through an existing folder and back with "..", and its message must show
    // the shortened path. The last one treats a regular file as a folder, which gives a different
    // system reason.
    const Case cases[] = {
        {StdPath("missing.bmp"), StdPath("missing.bmp"), "No such file or directory"},
        {StdPath("folder.bmp"), StdPath("folder.bmp"), "Is a directory"},
        {StdPath("folder.bmp/../missing.bmp"), StdPath("missing.bmp"), "No such file or directory"},
        {StdPath("plain.bmp/inner.bmp"), StdPath("plain.bmp/inner.bmp"), "Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string expected = "Cannot open file \"" + c.fullPath + "\". " + c.reason;
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile(c.given);
            ADD_FAILURE() << c.given << ": loaded";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), expected);
        }
        // TPicture must pass on the same error, with the same text, as the bitmap.
        TPicture picture;
        try {
            picture.LoadFromFile(c.given);
            ADD_FAILURE() << c.given << ": loaded";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), expected);
        }
    }
}

// Relative names are looked up in the current directory at the moment of
// each call.
TEST_F(BitmapFile, RelativeNamesFollowTheCurrentDirectory)
{
    const CurrentDirectoryGuard guard;
    ASSERT_TRUE(QDir(dir_.path()).mkdir("red"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("blue"));
    // Both folders hold the same file name in a different colour, so the pixel tells which folder
    // was used.
    WriteFile(Path("red/pes dolu.bmp"), OnePixel(R));
    WriteFile(Path("blue/pes dolu.bmp"), OnePixel(B));

    TPicture picture;
    ASSERT_TRUE(QDir::setCurrent(Path("red")));
    picture.LoadFromFile("pes dolu.bmp");
    EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 0, 0), R);

    // Changes the directory through the system call instead of QDir, so the load has to follow the
    // directory of the process itself.
    ASSERT_EQ(::chdir(StdPath("blue").c_str()), 0);
    picture.LoadFromFile("pes dolu.bmp");
    EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 0, 0), B);

    try {
        picture.LoadFromFile("kost.bmp");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const EFOpenError& e) {
        // The message shows the full path in the folder that is current now, although only a bare
        // name was given.
        EXPECT_EQ(e.Message(), "Cannot open file \"" + StdPath("blue/kost.bmp") + "\". No such file or directory");
    }
}

// Every load reads the file again: a file changed between two loads gives
// the new picture.
TEST_F(BitmapFile, EveryLoadReadsTheFileAgain)
{
    const std::string name = StdPath("kost.bmp");
    TBitmap bitmap;
    WriteFile(Path("kost.bmp"), OnePixel(R));
    bitmap.LoadFromFile(name);
    EXPECT_EQ(PixelAt(bitmap.Image(), 0, 0), R);

    // The second file differs in both size and colour, so neither the old dimensions nor the old
    // pixels can pass.
    BmpFile larger;
    larger.width = 3;
    larger.data = Rgb24({G, G, B}, 3);
    WriteFile(Path("kost.bmp"), BuildBmp(larger));
    bitmap.LoadFromFile(name);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(PixelAt(bitmap.Image(), 2, 0), B);
}

// A failed load, for whatever reason, leaves the previous picture and
// reports no change.
TEST_F(BitmapFile, FailedLoadKeepsThePreviousPicture)
{
    WriteFile(Path("good.bmp"), Built(Small24()));
    // 64 zero bytes are longer than the two headers, but they lack the "BM" signature.
    WriteFile(Path("zeros.bmp"), std::vector<std::uint8_t>(64, 0));
    std::vector<std::uint8_t> truncated = BuildBmp(Small24());
    truncated.pop_back();
    WriteFile(Path("truncated.bmp"), truncated);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
    // Larger than any picture within the size cap could need: a valid
    // header followed by 80 MB of nothing (a sparse file, cheap to make).
    WriteFile(Path("huge.bmp"), Built(Small24()));
    ASSERT_TRUE(QFile::resize(Path("huge.bmp"), qint64(80) << 20));

    TPicture picture;
    picture.LoadFromFile(StdPath("good.bmp"));
    // A deep copy: it cannot change along with the picture if a failed load writes into the
    // existing pixels.
    const QImage before = picture.Bitmap().Image().copy();
    int changes = 0;
    // Attached after the successful load, so the count covers only the failing ones.
    picture.OnChange = [&] { ++changes; };

    const std::pair<const char*, std::string> failures[] = {
        {"missing.bmp", "Cannot open file \"" + StdPath("missing.bmp") + "\". No such file or directory"},
        {"folder.bmp", "Cannot open file \"" + StdPath("folder.bmp") + "\". Is a directory"},
        {"zeros.bmp", "Bitmap image is not valid"},
        {"truncated.bmp", "Bitmap image is not valid"},
        {"huge.bmp", "Bitmap image is not valid"},
        {"good.png", "Unknown picture file extension (.png)"},
    };
    // No good.png exists, so its message also shows that the extension is checked before the file
    // is looked for. The base class is caught because the failures throw different types.
    for (const auto& [name, message] : failures) {
        try {
            picture.LoadFromFile(StdPath(name));
            ADD_FAILURE() << name << ": loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_EQ(picture.Bitmap().Image(), before) << name;
    }
    EXPECT_EQ(changes, 0);
}

// The picture reader is chosen by the extension alone, before the file is
// opened: ".bmp" in any case is a bitmap, anything else is refused.
TEST_F(BitmapFile, PictureChoosesTheReaderByExtension)
{
    // None of these files is created. Opening one first would give an open error instead of the
    // expected message. Only the last extension counts, and it is shown as typed, so "PES.JPG"
    // gives "(.JPG)".
    const std::pair<const char*, const char*> unknown[] = {
        {"pes.png", "(.png)"}, {"pes", "()"}, {"pes.bmp.txt", "(.txt)"}, {"PES.JPG", "(.JPG)"}};
    for (const auto& [name, shown] : unknown) {
        TPicture picture;
        try {
            picture.LoadFromFile(StdPath(name));
            ADD_FAILURE() << name << ": loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), std::string("Unknown picture file extension ") + shown);
        }
    }
    for (const char* name : {"upper.BMP", "mixed.Bmp"}) {
        WriteFile(Path(name), OnePixel(G));
        TPicture picture;
        picture.LoadFromFile(StdPath(name));
        EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 0, 0), G) << name;
    }
}

// A picture starts empty; a load gives it the file's picture at the file's
// size, reports one change, and comes with a canvas in its defaults.
TEST_F(BitmapFile, PictureLoadReplacesTheBitmapAndStartsAFreshCanvas)
{
    BmpFile sprite;
    sprite.width = 3;
    sprite.height = 2;
    // The red row is stored first and is therefore the bottom one; the checks at (0, 0) and (2, 1)
    // tell the two rows apart.
    sprite.data = Concat(Rgb24({R, R, R}, 3), Rgb24({G, G, G}, 3));
    WriteFile(Path("sprite.bmp"), BuildBmp(sprite));

    TPicture picture;
    EXPECT_TRUE(picture.Bitmap().Empty());
    // A size and colours unlike the expected results, so the checks after the load fail if
    // anything of the old state survives.
    picture.Bitmap().SetSize(50, 50);
    picture.Bitmap().Canvas().Brush.Color = clRed;
    picture.Bitmap().Canvas().Pen.Color = clBlue;
    int changes = 0;
    // Attached after SetSize, which reports a change of its own, so that the load is the first one
    // counted.
    picture.OnChange = [&] { ++changes; };

    picture.LoadFromFile(StdPath("sprite.bmp"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Bitmap().Width(), 3);
    EXPECT_EQ(picture.Bitmap().Height(), 2);
    EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 0, 0), G);
    EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 2, 1), R);
    EXPECT_EQ(picture.Bitmap().Canvas().Brush.Color, clWhite);
    EXPECT_EQ(picture.Bitmap().Canvas().Pen.Color, clBlack);

    // Drawing on the loaded picture changes its pixels and is reported.
    picture.Bitmap().Canvas().SetPixel(1, 1, clBlue);
    EXPECT_EQ(PixelAt(picture.Bitmap().Image(), 1, 1), B);
    EXPECT_EQ(changes, 2);
}

// SetSize makes a fresh white picture of that size and reports the change;
// the bitmap's canvas draws on that picture.
TEST(Bitmap, SetSizeMakesAFreshWhitePictureTheCanvasDrawsOn)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.SetSize(4, 3);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(bitmap.Width(), 4);
    ASSERT_EQ(bitmap.Height(), 3);
    // The whole value is compared here, alpha included, so the fresh picture has to be opaque as
    // well as white.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bitmap.Image().pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }

    bitmap.Canvas().Brush.Color = clYellow;
    bitmap.Canvas().Rectangle(0, 0, 4, 3);
    // One more than before: setting the brush colour reports nothing, and the whole rectangle,
    // outline and fill, counts as one change.
    EXPECT_EQ(changes, 2);
    // The corner lies on the outline, drawn in the default black pen, and (1, 1) lies inside it,
    // filled by the yellow brush.
    EXPECT_EQ(PixelAt(bitmap.Image(), 0, 0), K);
    EXPECT_EQ(PixelAt(bitmap.Image(), 1, 1), 0xFFFF00u);

    // The corner was black a moment ago, so white here shows that the old drawing is not carried
    // over into the new size.
    bitmap.SetSize(2, 2);
    EXPECT_EQ(PixelAt(bitmap.Image(), 0, 0), W);
}
