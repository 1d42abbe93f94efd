// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Checks the committed pictures as the game and the window will read them:
//
//   bitmap_files_check <bitmaps dir>
//
// - each of the eleven BMP files is there, a plain uncompressed bitmap whose
//   header fields agree with each other and with the file's length;
// - the six sprites are 50 x 50, so a repaint of a tile covers them, and keep
//   the tile's 1-pixel black outline around a light background;
// - the five glyphs are 20 x 20; their transparent colour (the lower-left
//   pixel) is the background all round and occurs only in the background, that
//   is, every pixel of that colour is reached from the edge through pixels of
//   that colour, so no hole opens inside a drawing;
// - each icon is a PNG of its size, RGBA, with correct chunk checksums.
//
// Written without bmpgen's code, so a mistake in the generator shows here.
// Prints every problem and fails when there is one.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Running total of problems found in the whole run. Checks compare it before and after to learn
// whether they added any, and main turns a total above zero into a failing exit status.
int problems = 0;

// Reports and carries on, so one run can list the faults of several files. Whether to stop
// checking a file is left to the caller.
void problem(const std::string& file, const std::string& what)
{
    std::cerr << '"' << file << "\": " << what << '\n';
    ++problems;
}

// Gives nullopt when the file cannot be opened, which main reports as missing. An empty file that
// opens gives an empty vector instead, and the size tests at the start of the header checks turn
// it down.
std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian field by starting from its highest byte and shifting down to the lowest.
// The bytes 13 0B 00 00 (hex) give 0, 0, 0x0B, then 0x0B13, which is 2835. There is no bounds
// check: the caller must know that at + bytes lies within the data.
std::uint32_t le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

// The big-endian counterpart, for PNG fields. Each shifted byte is widened to 32 unsigned bits
// first, since a plain byte would be promoted to int and a shift by 24 could reach its sign bit.
// The caller must have four bytes at this position.
std::uint32_t be32(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
           d[at + 3];
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A bitmap read back into top-down pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    // Row 0 is the top row and x counts from the left. The coordinates are not checked, so callers
    // establish the picture's size first.
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Works in two rounds. The first tests each field by itself, the second tests the sizes and
// offsets derived from them, and only a file that passes both has its pixels decoded. Within a
// round every mismatch is reported before giving up. A result of nullopt means the reason has
// already been printed.
std::optional<Picture> checkBmpHeader(const std::string& name, const std::vector<std::uint8_t>& d)
{
    // Snapshot of the total, so that faults counted for earlier files do not stop this one.
    const std::size_t before = static_cast<std::size_t>(problems);
    // The two headers take 14 + 40 = 54 bytes, so this length makes all the fixed-offset reads
    // below stay inside the data.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') {
        problem(name, "not a bitmap (no \"BM\" header)");
        return std::nullopt;
    }
    const std::uint32_t fileSize = le(d, 2, 4);
    const std::uint32_t offBits = le(d, 10, 4);
    const std::uint32_t infoSize = le(d, 14, 4);
    // Width and height are signed in the format, where a negative height marks rows stored
    // top-down. The cast keeps that sign for the test below.
    const auto width = static_cast<std::int32_t>(le(d, 18, 4));
    const auto height = static_cast<std::int32_t>(le(d, 22, 4));
    const std::uint32_t planes = le(d, 26, 2);
    const std::uint32_t bits = le(d, 28, 2);
    const std::uint32_t compression = le(d, 30, 4);
    const std::uint32_t imageSize = le(d, 34, 4);
    const std::uint32_t xppm = le(d, 38, 4);
    const std::uint32_t yppm = le(d, 42, 4);
    const std::uint32_t coloursUsed = le(d, 46, 4);

    if (fileSize != d.size())
        problem(name,
                "bfSize " + std::to_string(fileSize) + " but the file has " + std::to_string(d.size()) + " bytes");
    if (le(d, 6, 4) != 0)
        problem(name, "reserved header fields are not 0");
    if (infoSize != 40)
        problem(name, "info header of " + std::to_string(infoSize) + " bytes, not a 40-byte BITMAPINFOHEADER");
    if (width <= 0 || height <= 0)
        problem(name, "width and height must be positive (rows stored bottom-up)");
    if (planes != 1)
        problem(name, "planes is " + std::to_string(planes));
    if (bits != 24 && bits != 8)
        problem(name, std::to_string(bits) + " bits per pixel; 24, or 8 with a palette");
    if (compression != 0)
        problem(name, "compressed (biCompression " + std::to_string(compression) + ")");
    if (xppm != 2835 || yppm != 2835)
        problem(name, "resolution is not 2835 pixels per metre");
    // The arithmetic below relies on a positive width and height and on 8 or 24 bits per pixel, so
    // it must not run on a header that failed.
    if (static_cast<std::size_t>(problems) != before)
        return std::nullopt;

    // In an 8-bit bitmap a colour count of 0 stands for the full 256 entries. A 24-bit one is
    // expected to have no palette at all.
    const std::uint32_t paletteEntries = bits == 8 ? (coloursUsed == 0 ? 256 : coloursUsed) : 0;
    // Rows are padded to a multiple of four bytes. A 50-pixel row at 24 bits has 150 bytes and
    // takes 152; a 20-pixel row has 60 and needs no padding.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits / 8 + 3) / 4 * 4;
    if (offBits != 54 + 4 * paletteEntries)
        problem(name, "bfOffBits " + std::to_string(offBits) + ", the headers end at " +
                          std::to_string(54 + 4 * paletteEntries));
    if (imageSize != stride * static_cast<std::uint32_t>(height))
        problem(name, "biSizeImage " + std::to_string(imageSize) + ", the rows take " +
                          std::to_string(stride * static_cast<std::uint32_t>(height)));
    // Added up in 64 bits, so that large header values cannot wrap round to the file's length.
    if (std::uint64_t{offBits} + std::uint64_t{stride} * static_cast<std::uint32_t>(height) != d.size())
        problem(name, "pixel data does not end where the file ends");
    if (static_cast<std::size_t>(problems) != before)
        return std::nullopt;

    Picture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first. For a 50 x 50 picture at 24 bits the top row, y =
        // 0, starts at 54 + 49 * 152 = 7502.
        const std::size_t row = offBits + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                const std::size_t at = row + 3 * static_cast<std::size_t>(x);
                // Colours are stored blue, green, red, hence the reversed indices. Palette entries
                // below have the same order, followed by a fourth byte that is ignored.
                p.pixels.push_back(Rgb{d[at + 2], d[at + 1], d[at]});
            } else {
                const std::uint8_t index = d[row + static_cast<std::size_t>(x)];
                // A palette may have fewer than 256 entries, and an index past its end would read
                // pixel data as a colour.
                if (index >= paletteEntries) {
                    problem(name, "pixel uses colour " + std::to_string(index) + " beyond the palette");
                    return std::nullopt;
                }
                const std::size_t at = 54 + 4 * std::size_t{index};
                p.pixels.push_back(Rgb{d[at + 2], d[at + 1], d[at]});
            }
        }
    }
    return p;
}

void checkSprite(const std::string& name, const Picture& p)
{
    // The wrong size ends the check, because the loops below index with fixed coordinates up to
    // 49.
    if (p.width != 50 || p.height != 50) {
        problem(name, "sprite is " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", not 50 x 50");
        return;
    }
    const Rgb black{0, 0, 0};
    // One index walks all four edges at once. The first break ends the check, so a missing outline
    // gives one message and not fifty.
    for (int i = 0; i < 50; ++i) {
        if (p.at(i, 0) != black || p.at(i, 49) != black || p.at(0, i) != black || p.at(49, i) != black) {
            problem(name, "the 1-pixel black outline of the tile is broken at " + std::to_string(i));
            return;
        }
    }
    // Just inside the outline's corners lies the sprite's background.
    for (const auto& [x, y] : {std::pair{1, 1}, {48, 1}, {1, 48}, {48, 48}}) {
        const Rgb c = p.at(x, y);
        // Light means an average of at least 160 over the three channels: (160, 160, 160) just
        // passes with 480, and so does a strong yellow of (255, 255, 0) with 510.
        if (c.r + c.g + c.b < 3 * 160)
            problem(name, "background at (" + std::to_string(x) + ", " + std::to_string(y) + ") is not light");
    }
}

void checkGlyph(const std::string& name, const Picture& p)
{
    if (p.width != 20 || p.height != 20) {
        problem(name, "glyph is " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", not 20 x 20");
        return;
    }
    const Rgb key = p.at(0, p.height - 1);
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {19, 19}})
        if (p.at(x, y) != key)
            problem(name, "corner (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is not the transparent colour of the lower-left pixel");

    // Flood the transparent colour in from the edge; what stays unreached lies
    // inside the drawing and would turn transparent on the button.
    std::vector<bool> reached(p.pixels.size(), false);
    // Pixels still to visit, used as a stack. Entries may repeat or lie outside the glyph; both
    // are sorted out when they are taken off.
    std::vector<std::pair<int, int>> todo;
    for (int i = 0; i < 20; ++i)
        for (const auto& [x, y] : {std::pair{i, 0}, {i, 19}, {0, i}, {19, i}})
            todo.emplace_back(x, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= 20 || y >= 20)
            continue;
        // Testing the mark before going on is what ends the flood: a pixel spreads to its
        // neighbours once at most. Only the four direct neighbours are followed, so background
        // that touches the outside just diagonally counts as enclosed.
        const std::size_t at = static_cast<std::size_t>(y) * 20 + x;
        if (reached[at] || p.at(x, y) != key)
            continue;
        reached[at] = true;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    int drawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            if (p.at(x, y) != key)
                ++drawn;
            else if (!reached[static_cast<std::size_t>(y) * 20 + x])
                problem(name, "the transparent colour appears inside the drawing at (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ")");
        }
    // 40 of the 400 pixels is a tenth of the glyph. A file of one flat colour passes the corner
    // and flood tests and is caught here.
    if (drawn < 40)
        problem(name, "hardly anything is drawn (" + std::to_string(drawn) + " pixels)");
}

// CRC-32 of the PNG chunks, bit by bit (ISO 3309, reflected, 0xEDB88320).
std::uint32_t crc32(const std::vector<std::uint8_t>& d, std::size_t from, std::size_t count)
{
    // Starting from all ones and inverting at the end are both part of the PNG checksum. In the
    // inner loop, 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the
    // polynomial is applied without a branch.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= d[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void checkPng(const std::string& name, const std::vector<std::uint8_t>& d, std::uint32_t size)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The shortest length that can hold the signature (8), an IHDR chunk (12 + 13) and an empty
    // IEND chunk (12).
    if (d.size() < 8 + 25 + 12 || !std::equal(std::begin(signature), std::end(signature), d.begin())) {
        problem(name, "not a PNG file");
        return;
    }
    std::size_t at = 8;
    std::vector<std::string> types;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes are the
    // least it can take. An IHDR at 8 with length 13 has its type at 12, data at 16 and CRC at 29,
    // and the next chunk starts at 33.
    while (at + 12 <= d.size()) {
        const std::uint32_t length = be32(d, at);
        if (at + 12 + length > d.size()) {
            problem(name, "chunk runs past the end of the file");
            return;
        }
        const std::string type(d.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               d.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers the type and the data but not the length field. A mismatch is reported
        // and the walk goes on, since the length still leads to the next chunk.
        if (crc32(d, at + 4, 4 + length) != be32(d, at + 8 + length))
            problem(name, "wrong CRC in chunk " + type);
        if (type == "IHDR") {
            if (be32(d, at + 8) != size || be32(d, at + 12) != size)
                problem(name, "icon is not " + std::to_string(size) + " x " + std::to_string(size));
            // These two header bytes are the bit depth and the colour type, where 6 means RGB with
            // alpha.
            if (d[at + 16] != 8 || d[at + 17] != 6)
                problem(name, "not 8-bit RGBA");
        }
        // The first two bytes of a zlib stream, read as a big-endian number, must divide by 31,
        // and the low four bits of the first must be 8 for deflate. 78 9C (hex) is 30876 = 31 *
        // 996 and passes.
        if (type == "IDAT" && (length < 2 || ((d[at + 8] << 8) | d[at + 9]) % 31 != 0 || (d[at + 8] & 0x0F) != 8))
            problem(name, "IDAT does not start with a zlib deflate header");
        types.push_back(type);
        at += 12 + length;
    }
    // The walk stops when fewer than 12 bytes remain, so a short leftover shows up as a position
    // before the end.
    if (at != d.size())
        problem(name, "bytes after the last chunk");
    if (types.empty() || types.front() != "IHDR" || types.back() != "IEND")
        problem(name, "chunks must run from IHDR to IEND");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: bitmap_files_check <bitmaps dir>\n";
        return 2;
    }
    const fs::path dir = argv[1];

    const char* const sprites[] = {"pes dolu.bmp",   "pes doprava.bmp", "pes nahoru.bmp",
                                   "pes doleva.bmp", "kost.bmp",        "cil.bmp"};
    const char* const glyphs[] = {"Pocatek.bmp", "KrokZpet.bmp", "Spustit.bmp", "Zastavit.bmp", "KrokVpred.bmp"};

    for (const bool sprite : {true, false}) {
        // Both choices are made into vectors because the two arrays differ in length and the
        // conditional needs one common type.
        for (const char* name : sprite ? std::vector(std::begin(sprites), std::end(sprites))
                                       : std::vector(std::begin(glyphs), std::end(glyphs))) {
            const auto bytes = readFile(dir / name);
            if (!bytes) {
                problem(name, "missing");
                continue;
            }
            const auto picture = checkBmpHeader(name, *bytes);
            // The reason was already reported while decoding, so nothing is added here.
            if (!picture)
                continue;
            if (sprite)
                checkSprite(name, *picture);
            else
                checkGlyph(name, *picture);
        }
    }

    for (const std::uint32_t size : {16u, 24u, 32u, 48u, 256u}) {
        const std::string name = "icons/kubraz-" + std::to_string(size) + ".png";
        const auto bytes = readFile(dir / name);
        if (!bytes)
            problem(name, "missing");
        else
            checkPng(name, *bytes, size);
    }

    // Exit status 1 means faulty pictures, and 2, above, a wrong command line.
    if (problems > 0) {
        std::cerr << problems << " problem(s) in " << dir.generic_string() << '\n';
        return 1;
    }
    std::cout << "11 bitmaps and 5 icons in " << dir.generic_string() << " are well formed\n";
    return 0;
}
