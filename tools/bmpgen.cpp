// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// bmpgen: turns the text pixel art in bitmaps/src into the game's pictures.
//
//   bmpgen <srcdir> <outdir>
//
// Every file "<name>.txt" under <srcdir> becomes "<name>" under <outdir>, at
// the same relative path: "pes dolu.bmp.txt" -> "pes dolu.bmp",
// "icons/kubraz-32.png.txt" -> "icons/kubraz-32.png". A name ending in .bmp is
// written as an uncompressed 24-bit Windows bitmap, one ending in .png as an
// RGBA PNG. Output depends only on the sources: no dates, no file order from
// the directory listing.
//
// A source is a list of lines; blank lines and lines starting with '#' are
// ignored. Either it draws a picture itself:
//
//   size 50 50
//   colour K #000000  outline     (one character, its colour, a free comment)
//   colour - none                 (fully transparent; PNG only)
//   pixels
//   KKKK...                       (exactly <height> rows of <width> characters)
//
// or it starts from another picture and changes it:
//
//   from pes doprava.bmp          (the picture of "pes doprava.bmp.txt")
//   flip horizontal               (or: flip vertical)
//   scale 8                       (every pixel becomes an 8 x 8 block)
//
// The changes are applied in the order they are written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads text picture sources under one folder and writes each as a BMP or PNG file. main gathers
// the output names, sorts them and asks Sources for one picture after another; Sources parses a
// source when it is first needed and keeps the result, so a picture named by several "from" lines
// is built once. The finished Image goes to EncodeBmp or to EncodePng, which packs its rows
// through DeflateFixed and adds the checksums PNG and zlib require. A mistake in a source throws
// SourceError through the whole chain up to main, which reports it and stops; pictures written
// before that stay on disk.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Whoever fills an Image must leave exactly width * height entries in pixels, because At and the
// encoders index by that product.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // row by row, top row first

    // No range check here: callers keep 0 <= x < width and 0 <= y < height. The cast makes the
    // product a size_t before it can overflow an int.
    Rgba At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// An error in a source file, reported as "file:line: message".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const fs::path& file, int line, const std::string& message)
{
    std::ostringstream text;
    text << file.generic_string();
    if (line > 0)
        text << ':' << line;
    text << ": " << message;
    throw SourceError(text.str());
}

// Strips spaces and tabs only; a text made of nothing else comes back empty, which Load treats as
// a blank line.
std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// The word must be followed by a blank or by the end of the line: "size 50 50" and a bare "size"
// match "size", "sizes 50" does not. A bare word thus reaches its own branch in Load and gets that
// branch's message.
bool StartsWithWord(const std::string& line, std::string_view word)
{
    return line.size() >= word.size() && line.compare(0, word.size(), word) == 0 &&
           (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

// Reads a whole number within low..high, both ends included, or fails with the line it stands on.
int ParseCount(const std::string& text, const fs::path& file, int line, int low, int high)
{
    std::size_t used = 0;
    int value = 0;
    try {
        // stoi throws both when there are no digits and when the number does not fit an int;
        // either becomes an ordinary source error.
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        Fail(file, line, "expected a number, found \"" + text + "\"");
    }
    // stoi stops quietly at the first character it cannot use. For "50x" it returns 50 with used
    // at 2 of 3 characters, so this comparison is what rejects the text.
    if (used != text.size())
        Fail(file, line, "expected a number, found \"" + text + "\"");
    if (value < low || value > high)
        Fail(file, line, "number " + text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two hex digits make one channel: "#1e90ff" gives digits 1,14, 9,0, 15,15 and so 30, 144, 255
// with alpha 255. "none" is the one way to get alpha 0.
Rgba ParseColour(const std::string& text, const fs::path& file, int line)
{
    if (text == "none")
        return Rgba{0, 0, 0, 0};
    if (text.size() != 7 || text[0] != '#')
        Fail(file, line, "a colour is #rrggbb or none, not \"" + text + "\"");
    std::array<int, 6> d{};
    for (int i = 0; i < 6; ++i) {
        d[i] = HexDigit(text[i + 1]);
        if (d[i] < 0)
            Fail(file, line, "a colour is #rrggbb or none, not \"" + text + "\"");
    }
    return Rgba{static_cast<std::uint8_t>(d[0] * 16 + d[1]), static_cast<std::uint8_t>(d[2] * 16 + d[3]),
                static_cast<std::uint8_t>(d[4] * 16 + d[5]), 255};
}

// Builds pictures on demand and owns them. References handed out by Picture stay valid while more
// pictures are added, since a std::map does not move its elements; a vector or another container
// that relocates would break the callers.
class Sources {
public:
    explicit Sources(fs::path root) : root_(std::move(root)) {}

    // The picture that the source for output name `name` describes.
    const Image& Picture(const std::string& name)
    {
        if (const auto done = made_.find(name); done != made_.end())
            return done->second;
        if (inProgress_.contains(name))
            throw SourceError(SourcePath(name).generic_string() + ": \"from\" goes round in a circle");
        // The set holds the names on the current chain of "from" lines. If a.bmp starts from b.bmp
        // and b.bmp from a.bmp, the second request for a.bmp finds its own name here and fails
        // instead of recursing without end.
        inProgress_.insert(name);
        Image image = Load(name);
        inProgress_.erase(name);
        return made_.emplace(name, std::move(image)).first->second;
    }

    // Names are taken relative to the root, also those in a "from" line: a source in icons/ that
    // builds on its neighbour must still write "icons/" in front.
    fs::path SourcePath(const std::string& name) const { return root_ / (name + ".txt"); }

private:
    // Runs through the lines once, in order, each command acting on the picture as it stands at
    // that point. May come back into Picture, and so into itself, through "from".
    Image Load(const std::string& name)
    {
        const fs::path file = SourcePath(name);
        std::ifstream in(file, std::ios::binary);
        if (!in)
            Fail(file, 0, "cannot open the source");

        // The lines are collected first so that "pixels" can take the rows after it by index. The
        // file is opened as binary and a trailing '\r' dropped here, so both kinds of line ending
        // give the same rows on any platform.
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            lines.push_back(l);
        }

        Image image;
        bool haveImage = false;
        int declaredWidth = 0, declaredHeight = 0;
        std::map<char, Rgba> palette;

        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            // Only commands are trimmed. Pixel rows are read from lines[i] as they are, because a
            // space may be a character of the row.
            const std::string line = Trim(lines[i]);
            if (line.empty() || line[0] == '#')
                continue;

            if (StartsWithWord(line, "size")) {
                std::istringstream words(line.substr(4));
                // The third word exists to catch surplus text: "size 50 50 8" fills extra and is
                // refused.
                std::string w, h, extra;
                words >> w >> h >> extra;
                if (w.empty() || h.empty() || !extra.empty())
                    Fail(file, lineNo, "write: size <width> <height>");
                declaredWidth = ParseCount(w, file, lineNo, 1, 4096);
                declaredHeight = ParseCount(h, file, lineNo, 1, 4096);
            } else if (StartsWithWord(line, "colour")) {
                const std::string rest = Trim(line.substr(6));
                // The shortest text let through is a character, a blank and one more character;
                // ParseColour then judges the value. As rest is trimmed, a space or tab can never
                // be the key.
                if (rest.size() < 3 || (rest[1] != ' ' && rest[1] != '\t'))
                    Fail(file, lineNo, "write: colour <one character> #rrggbb [comment]");
                const char key = rest[0];
                if (key == '#')
                    Fail(file, lineNo, "'#' starts a comment and cannot stand for a colour");
                // Reads the first word after the key as the colour and ignores what follows, which
                // leaves room for the free comment.
                std::istringstream words(rest.substr(2));
                std::string value;
                words >> value;
                if (palette.contains(key))
                    Fail(file, lineNo, std::string("colour '") + key + "' is given twice");
                palette[key] = ParseColour(value, file, lineNo);
            } else if (line == "pixels") {
                if (haveImage)
                    Fail(file, lineNo, "the picture is already there");
                // ParseCount allows no size below 1, so 0 can only mean that no "size" line has
                // come yet.
                if (declaredWidth == 0)
                    Fail(file, lineNo, "\"size\" must come before \"pixels\"");
                image.width = declaredWidth;
                image.height = declaredHeight;
                image.pixels.reserve(static_cast<std::size_t>(declaredWidth) * declaredHeight);
                // Moves the outer loop's i along with the rows, so parsing resumes after the last
                // one. Nothing is skipped in here: a blank line counts as a row of the wrong
                // length, and a '#' has no colour because the palette refuses it.
                for (int y = 0; y < declaredHeight; ++y) {
                    ++i;
                    const int rowNo = static_cast<int>(i) + 1;
                    if (i >= lines.size())
                        Fail(file, rowNo - 1,
                             "the picture ends after " + std::to_string(y) + " of " + std::to_string(declaredHeight) +
                                 " rows");
                    const std::string& row = lines[i];
                    if (static_cast<int>(row.size()) != declaredWidth)
                        Fail(file, rowNo,
                             "row " + std::to_string(y + 1) + " has " + std::to_string(row.size()) +
                                 " characters, the size says " + std::to_string(declaredWidth));
                    for (int x = 0; x < declaredWidth; ++x) {
                        const auto colour = palette.find(row[x]);
                        if (colour == palette.end())
                            Fail(file, rowNo,
                                 std::string("character '") + row[x] + "' in column " + std::to_string(x + 1) +
                                     " has no colour");
                        image.pixels.push_back(colour->second);
                    }
                }
                haveImage = true;
            } else if (StartsWithWord(line, "from")) {
                if (haveImage)
                    Fail(file, lineNo, "\"from\" must come first");
                // Takes a copy, so the flips and scales below leave the stored original as it was
                // for other sources. The other file's palette and size do not come along.
                image = Picture(Trim(line.substr(4)));
                haveImage = true;
            } else if (StartsWithWord(line, "flip")) {
                if (!haveImage)
                    Fail(file, lineNo, "nothing to flip yet");
                const std::string how = Trim(line.substr(4));
                if (how != "horizontal" && how != "vertical")
                    Fail(file, lineNo, "write: flip horizontal, or: flip vertical");
                // Reads from image and writes to a copy; done in place, the second half of a row
                // would read pixels already overwritten. In a row 3 wide, horizontal flipping
                // fills x = 0 from 2, 1 from 1 and 2 from 0.
                Image flipped = image;
                for (int y = 0; y < image.height; ++y)
                    for (int x = 0; x < image.width; ++x) {
                        const int sx = how == "horizontal" ? image.width - 1 - x : x;
                        const int sy = how == "vertical" ? image.height - 1 - y : y;
                        flipped.pixels[static_cast<std::size_t>(y) * image.width + x] = image.At(sx, sy);
                    }
                image = std::move(flipped);
            } else if (StartsWithWord(line, "scale")) {
                if (!haveImage)
                    Fail(file, lineNo, "nothing to scale yet");
                const int factor = ParseCount(Trim(line.substr(5)), file, lineNo, 1, 64);
                Image scaled;
                scaled.width = image.width * factor;
                scaled.height = image.height * factor;
                scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
                // Integer division picks the source pixel: with factor 3, x = 0..2 read column 0
                // and x = 3..5 column 1. Going row by row keeps push_back in the order At expects.
                for (int y = 0; y < scaled.height; ++y)
                    for (int x = 0; x < scaled.width; ++x)
                        scaled.pixels.push_back(image.At(x / factor, y / factor));
                image = std::move(scaled);
            } else {
                Fail(file, lineNo, "cannot read \"" + line + "\"");
            }
        }
        // Reached by a source that has only comments, sizes or colours.
        if (!haveImage)
            Fail(file, 0, "no \"pixels\" and no \"from\": there is no picture");
        return image;
    }

    fs::path root_;
    std::map<std::string, Image> made_;
    std::set<std::string> inProgress_;
};

// ---------------------------------------------------------------- output bytes

class Bytes {
public:
    // Keeps the low eight bits and drops the rest, so wider values must be split by the caller.
    void U8(unsigned v) { data.push_back(static_cast<std::uint8_t>(v)); }
    void Le16(unsigned v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    // Least significant byte first, as BMP wants it: 0x12345678 goes out as 78 56 34 12.
    void Le32(std::uint32_t v)
    {
        Le16(v & 0xFFFF);
        Le16(v >> 16);
    }
    // Most significant byte first, for PNG fields and the zlib checksum: 0x12345678 goes out as 12
    // 34 56 78.
    void Be32(std::uint32_t v)
    {
        U8(v >> 24);
        U8((v >> 16) & 0xFF);
        U8((v >> 8) & 0xFF);
        U8(v & 0xFF);
    }
    void Append(const std::vector<std::uint8_t>& more) { data.insert(data.end(), more.begin(), more.end()); }
    void Append(std::string_view text) { data.insert(data.end(), text.begin(), text.end()); }

    std::vector<std::uint8_t> data;
};

// Uncompressed 24-bit bitmap: BITMAPFILEHEADER, BITMAPINFOHEADER, then the rows
// from the bottom up, each padded with zeros to a multiple of four bytes.
std::vector<std::uint8_t> EncodeBmp(const Image& image, const fs::path& source)
{
    constexpr std::uint32_t FileHeaderSize = 14;
    constexpr std::uint32_t InfoHeaderSize = 40;
    constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dpi
    // Rounds the row up to a multiple of four bytes: a width of 50 needs 150 bytes, and (150 + 3)
    // / 4 * 4 is 152. The sizes in the header and the padding loop below both depend on this
    // value.
    const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(image.height);
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;

    Bytes out;
    out.Append("BM");
    out.Le32(offset + imageSize); // bfSize
    out.Le16(0);                  // bfReserved1
    out.Le16(0);                  // bfReserved2
    out.Le32(offset);             // bfOffBits

    out.Le32(InfoHeaderSize);
    out.Le32(static_cast<std::uint32_t>(image.width));
    out.Le32(static_cast<std::uint32_t>(image.height)); // positive: bottom-up
    out.Le16(1);                                        // planes
    out.Le16(24);                                       // bits per pixel
    out.Le32(0);                                        // BI_RGB
    out.Le32(imageSize);
    out.Le32(PixelsPerMetre);
    out.Le32(PixelsPerMetre);
    out.Le32(0); // colours used
    out.Le32(0); // colours important

    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = image.At(x, y);
            // A 24-bit pixel has no place for alpha, so a transparent pixel stops the run rather
            // than turning black. The source path is passed in for this message alone.
            if (p.a != 255)
                Fail(source, 0, "a bitmap has no transparency; \"none\" is for PNG pictures only");
            // BMP stores the channels as blue, green, red.
            out.U8(p.b);
            out.U8(p.g);
            out.U8(p.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < stride; ++pad)
            out.U8(0);
    }
    return out.data;
}

// The CRC that PNG uses, one table lookup per byte. The value is inverted on entry and again on
// exit, so passing an earlier result as crc continues it over more data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    // Built on the first call and kept; entry n is the effect of shifting the byte n through eight
    // bit steps.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// a sums the bytes starting from 1, b sums the successive values of a. The single byte 97 gives a
// = 98 and b = 98, so 0x00620062. Reducing at each step keeps both below 65521, and so within 16
// bits each.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Writes a deflate stream least significant bit first, as RFC 1951 asks.
class BitWriter {
public:
    // Takes the low count bits of value, lowest first; a count of 0 writes nothing, which the
    // length and distance codes without extra bits rely on.
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    // Huffman codes go out most significant bit first.
    void Code(std::uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((value >> i) & 1);
    }
    // Call once, after the last bit: an unfinished byte goes out with zeros in its unused high
    // bits, and the buffer is moved away to the caller.
    std::vector<std::uint8_t> Finish()
    {
        if (used_ > 0)
            out_.push_back(current_);
        used_ = 0;
        current_ = 0;
        return std::move(out_);
    }

private:
    void Bit(std::uint32_t b)
    {
        // used_ is the number of bits already in current_, 0 to 7, so the first bit lands in bit
        // 0. Writing 1, 1, 0 leaves current_ at 3.
        current_ |= static_cast<std::uint8_t>(b << used_);
        if (++used_ == 8) {
            out_.push_back(current_);
            used_ = 0;
            current_ = 0;
        }
    }
    std::vector<std::uint8_t> out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// One deflate block with the fixed Huffman codes and a plain greedy LZ77 search.
// Pixel art has long runs, so this keeps the 256-pixel icon small without the
// bookkeeping of dynamic codes.
std::vector<std::uint8_t> DeflateFixed(const std::vector<std::uint8_t>& in)
{
    // The lengths and distances here are limits of the deflate format itself. MaxChain is the
    // exception: it bounds how many earlier places are tried, so changing it trades speed against
    // size while the stream stays valid.
    constexpr int MinMatch = 3;
    constexpr int MaxMatch = 258;
    constexpr std::size_t Window = 32768;
    constexpr int MaxChain = 128;
    constexpr std::array<int, 29> LengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    constexpr std::array<int, 30> DistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    constexpr std::array<int, 30> DistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

    BitWriter w;
    w.Bits(1, 1); // last block
    w.Bits(1, 2); // fixed Huffman codes

    // Writes a symbol with its fixed code, whose length depends on the range it falls in. Values
    // below 256 are literal bytes, 256 ends the block, and higher ones stand for match lengths:
    // 269 goes out as 13 in 7 bits.
    const auto symbol = [&w](int s) {
        if (s < 144)
            w.Code(0x30 + s, 8);
        else if (s < 256)
            w.Code(0x190 + (s - 144), 9);
        else if (s < 280)
            w.Code(s - 256, 7);
        else
            w.Code(0xC0 + (s - 280), 8);
    };

    constexpr std::size_t HashSize = 1 << 15;
    // head gives the latest position for a hash, and previous[i] the one before i with the same
    // hash; -1 ends the chain. Following them visits candidates from the nearest to the farthest.
    std::vector<std::int64_t> head(HashSize, -1);
    std::vector<std::int64_t> previous(in.size(), -1);
    // Reads three bytes from i on, so both users first check that i + MinMatch stays within the
    // input. Different bytes may share a hash; that costs time only, since the search compares the
    // bytes themselves.
    const auto hashAt = [&in](std::size_t i) {
        return ((static_cast<std::size_t>(in[i]) << 10) ^ (static_cast<std::size_t>(in[i + 1]) << 5) ^ in[i + 2]) &
               (HashSize - 1);
    };
    const auto insert = [&](std::size_t i) {
        if (i + MinMatch <= in.size()) {
            const std::size_t h = hashAt(i);
            previous[i] = head[h];
            head[h] = static_cast<std::int64_t>(i);
        }
    };

    std::size_t i = 0;
    while (i < in.size()) {
        int bestLength = 0;
        std::size_t bestDistance = 0;
        if (i + MinMatch <= in.size()) {
            // Keeps the comparison below from running past the end of the input, and the match
            // within what one length code can express.
            const std::size_t limit = std::min<std::size_t>(MaxMatch, in.size() - i);
            std::int64_t candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && chain < MaxChain; ++chain) {
                const auto c = static_cast<std::size_t>(candidate);
                // Candidates only get older along the chain, so once one is too far back, the rest
                // are too. A distance of exactly 32768 is still allowed.
                if (i - c > Window)
                    break;
                std::size_t length = 0;
                // The match may run on past i into the bytes it is copying, which deflate permits.
                // A hundred equal bytes thus become one literal and one match of length 99 at
                // distance 1.
                while (length < limit && in[c + length] == in[i + length])
                    ++length;
                // Strictly longer, so among equal lengths the nearest wins, and a nearer distance
                // never takes more extra bits.
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = i - c;
                    if (length == limit)
                        break;
                }
                candidate = previous[c];
            }
        }
        if (bestLength >= MinMatch) {
            // Finds the last base not above the length and sends the remainder as extra bits.
            // Length 20 gives index 12 with base 19, so symbol 269 and then 1 in two bits.
            int code = 0;
            while (code + 1 < 29 && LengthBase[code + 1] <= bestLength)
                ++code;
            symbol(257 + code);
            w.Bits(static_cast<std::uint32_t>(bestLength - LengthBase[code]), LengthExtra[code]);
            // The same for the distance, whose codes are five bits each: 200 gives index 15 with
            // base 193, then 7 in six bits.
            int dist = 0;
            while (dist + 1 < 30 && DistBase[dist + 1] <= static_cast<int>(bestDistance))
                ++dist;
            w.Code(static_cast<std::uint32_t>(dist), 5);
            w.Bits(static_cast<std::uint32_t>(bestDistance - DistBase[dist]), DistExtra[dist]);
            // Enters the positions inside the match as well, so that later matches can begin at
            // any of them. This has to happen before i moves on.
            for (int k = 0; k < bestLength; ++k)
                insert(i + k);
            i += static_cast<std::size_t>(bestLength);
        } else {
            symbol(in[i]);
            insert(i);
            ++i;
        }
    }
    // A decoder recognises the end of the block by this symbol, so it is needed even when the
    // input is empty.
    symbol(256); // end of block
    return w.Finish();
}

// The length counts the body alone, while the CRC covers the type and the body; that is why the
// two are joined before the checksum is taken.
void PngChunk(Bytes& out, std::string_view type, const std::vector<std::uint8_t>& body)
{
    out.Be32(static_cast<std::uint32_t>(body.size()));
    Bytes typed;
    typed.Append(type);
    typed.Append(body);
    out.Append(typed.data);
    out.Be32(Crc32(typed.data.data(), typed.data.size()));
}

// RGBA PNG, 8 bits a channel, no filtering, one zlib stream in one IDAT chunk.
std::vector<std::uint8_t> EncodePng(const Image& image)
{
    Bytes out;
    // The hex escape ends at "P", which is no hex digit; a letter from A to F there would be
    // swallowed into it.
    out.Append(std::string_view("\x89PNG\r\n\x1a\n", 8));

    Bytes header;
    header.Be32(static_cast<std::uint32_t>(image.width));
    header.Be32(static_cast<std::uint32_t>(image.height));
    header.U8(8); // bits per channel
    header.U8(6); // RGBA
    header.U8(0); // deflate
    header.U8(0); // filter method
    header.U8(0); // not interlaced
    PngChunk(out, "IHDR", header.data);

    std::vector<std::uint8_t> raw;
    // Each row takes a filter byte and four bytes per pixel: a 32 x 32 picture makes 32 * (1 +
    // 128) = 4128 bytes.
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + 4 * static_cast<std::size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < image.width; ++x) {
            Rgba p = image.At(x, y);
            // Gives fully transparent pixels one form, four zero bytes, whatever colour they
            // carry, so they also make long runs for DeflateFixed.
            if (p.a == 0)
                p = Rgba{0, 0, 0, 0};
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    Bytes zlib;
    zlib.U8(0x78); // deflate, 32 KiB window
    zlib.U8(0x01); // fastest; 0x7801 is a multiple of 31
    zlib.Append(DeflateFixed(raw));
    // The checksum is of the bytes before compression, and zlib puts it after the deflate data.
    zlib.Be32(Adler32(raw));
    PngChunk(out, "IDAT", zlib.data);
    PngChunk(out, "IEND", {});
    return out.data;
}

bool EndsWith(const std::string& s, std::string_view end)
{
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Returns 0 when all pictures were written, 1 after an error in the sources or the file system,
// and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: bmpgen <srcdir> <outdir>\n"
                     "Writes every picture described under <srcdir> into <outdir>.\n";
        return 2;
    }
    const fs::path srcDir = argv[1];
    const fs::path outDir = argv[2];

    try {
        if (!fs::is_directory(srcDir))
            throw SourceError(srcDir.generic_string() + ": not a directory");

        // Output names, relative to srcDir, in a fixed order.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(srcDir)) {
            if (!entry.is_regular_file())
                continue;
            // Forward slashes on every platform, so the names sort alike and match what a "from"
            // line writes.
            const std::string relative = fs::relative(entry.path(), srcDir).generic_string();
            // A source with another ending is not written out itself, yet a "from" line can still
            // use it: "from base" reads base.txt.
            if (EndsWith(relative, ".bmp.txt") || EndsWith(relative, ".png.txt"))
                names.push_back(relative.substr(0, relative.size() - 4));
        }
        // Besides the order of work, this settles which error is reported when several sources
        // have one.
        std::sort(names.begin(), names.end());
        if (names.empty())
            throw SourceError(srcDir.generic_string() + ": no *.bmp.txt or *.png.txt sources");

        Sources sources(srcDir);
        for (const std::string& name : names) {
            const Image& image = sources.Picture(name);
            const auto bytes = EndsWith(name, ".bmp") ? EncodeBmp(image, sources.SourcePath(name)) : EncodePng(image);
            const fs::path target = outDir / fs::path(name);
            // The output folder mirrors the source folder, so subfolders such as icons/ may have
            // to be made first.
            fs::create_directories(target.parent_path());
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closing flushes what is still buffered, and a failure there shows in the stream's
            // state. Tested before the close, a full disk could go unnoticed.
            out.close();
            if (!out)
                throw SourceError(target.generic_string() + ": cannot write");
        }
        std::cout << "bmpgen: wrote " << names.size() << " pictures into " << outDir.generic_string() << '\n';
    } catch (const SourceError& e) {
        std::cerr << "bmpgen: " << e.what() << '\n';
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::cerr << "bmpgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
