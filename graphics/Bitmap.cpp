// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Bitmap.h"

#include "SysUtils.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------------------
// Reading BMP files
//
// Layout: a 14-byte file header ("BM", file size, reserved, offset of the
// pixel data), an info header whose first four bytes give its size, for
// 16/32-bit BI_BITFIELDS with the 40-byte header three colour masks, the
// colour table, and at the data offset the rows, bottom row first unless the
// height is negative, each padded to a multiple of four bytes. RLE-compressed
// 4- and 8-bit files hold a stream of runs instead of rows.
//
// Every size and offset comes from the file, so every one is checked against
// the bytes actually present before it is used, in 64-bit arithmetic.

namespace {

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;

// Little-endian fields of a byte buffer of known size.
class Bytes {
public:
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    bool Holds(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
    std::uint8_t U8(std::size_t at) const
    {
        if (!Holds(at, 1))
            Invalid();
        return data_[at];
    }
    std::uint16_t U16(std::size_t at) const
    {
        if (!Holds(at, 2))
            Invalid();
        return std::uint16_t(data_[at] | data_[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const
    {
        if (!Holds(at, 4))
            Invalid();
        return std::uint32_t(data_[at]) | std::uint32_t(data_[at + 1]) << 8 | std::uint32_t(data_[at + 2]) << 16 |
               std::uint32_t(data_[at + 3]) << 24;
    }
    std::int32_t I32(std::size_t at) const
    {
        const std::uint32_t u = U32(at);
        return u <= 0x7FFFFFFFu ? std::int32_t(u) : std::int32_t(-std::int64_t(~u) - 1);
    }
    const unsigned char* At(std::size_t at) const { return data_ + at; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

// One colour channel given by a bit mask: where it sits and how wide it is.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static Channel FromMask(std::uint32_t mask, int pixelBits)
    {
        Channel c;
        c.mask = mask;
        if (mask == 0)
            return c; // the channel is absent and reads as zero
        if (pixelBits < 32 && (mask >> pixelBits) != 0)
            Invalid(); // reaches beyond the pixel
        while (((mask >> c.shift) & 1u) == 0)
            ++c.shift;
        while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1u) != 0)
            ++c.bits;
        if (c.shift + c.bits < 32 && (mask >> (c.shift + c.bits)) != 0)
            Invalid(); // not one run of bits
        return c;
    }

    // The channel's value scaled to 0..255.
    int Level(std::uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8)
            return int(v >> (bits - 8));
        const std::uint32_t max = (1u << bits) - 1;
        return int((v * 255 + max / 2) / max);
    }
};

struct Header {
    std::uint32_t dataOffset = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // rows in the image, always positive
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colourCount = 0; // entries of the colour table
    std::size_t colourTableAt = 0;
    std::size_t colourEntrySize = 4;
    Channel red, green, blue;
};

Header ReadHeader(const Bytes& file)
{
    Header h;
    if (!file.Holds(0, FileHeaderSize + 4) || file.U8(0) != 'B' || file.U8(1) != 'M')
        Invalid();
    h.dataOffset = file.U32(10);
    h.headerSize = file.U32(14);
    switch (h.headerSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        break;
    default:
        Invalid();
    }
    if (!file.Holds(FileHeaderSize, h.headerSize))
        Invalid();

    std::uint16_t planes = 0;
    std::uint32_t colourUsed = 0;
    if (h.headerSize == CoreHeaderSize) {
        h.width = file.U16(18);
        h.height = file.U16(20);
        planes = file.U16(22);
        h.bitCount = file.U16(24);
        h.colourEntrySize = 3;
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
            Invalid();
    } else {
        h.width = file.I32(18);
        const std::int32_t height = file.I32(22);
        if (height == 0 || height == INT_MIN)
            Invalid();
        h.topDown = height < 0;
        h.height = h.topDown ? -std::int64_t(height) : height;
        planes = file.U16(26);
        h.bitCount = file.U16(28);
        h.compression = file.U32(30);
        colourUsed = file.U32(46);
    }
    if (planes != 1)
        Invalid();
    if (h.width <= 0 || h.height <= 0 || h.width > MaxBitmapDimension || h.height > MaxBitmapDimension)
        Invalid();

    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
        if (h.compression != BI_RGB && !(h.compression == BI_RLE8 && h.bitCount == 8) &&
            !(h.compression == BI_RLE4 && h.bitCount == 4))
            Invalid();
        // A compressed picture is always stored bottom row first.
        if (h.compression != BI_RGB && h.topDown)
            Invalid();
        break;
    case 16:
    case 32:
        if (h.compression != BI_RGB && h.compression != BI_BITFIELDS)
            Invalid();
        break;
    case 24:
        if (h.compression != BI_RGB)
            Invalid();
        break;
    default:
        Invalid();
    }

    // Colour masks: after a 40-byte header, inside the larger ones.
    std::size_t afterHeader = FileHeaderSize + h.headerSize;
    if (h.compression == BI_BITFIELDS) {
        std::size_t masksAt = FileHeaderSize + 40;
        if (h.headerSize == 40)
            afterHeader += 12;
        h.red = Channel::FromMask(file.U32(masksAt), h.bitCount);
        h.green = Channel::FromMask(file.U32(masksAt + 4), h.bitCount);
        h.blue = Channel::FromMask(file.U32(masksAt + 8), h.bitCount);
    } else if (h.bitCount == 16) {
        h.red = Channel::FromMask(0x7C00, 16);
        h.green = Channel::FromMask(0x03E0, 16);
        h.blue = Channel::FromMask(0x001F, 16);
    }

    // The colour table: as many entries as the header says are used, all
    // 2^bits when it says none; never more than the pixels can index.
    if (colourUsed > 256)
        Invalid();
    if (h.bitCount <= 8) {
        const std::uint32_t full = 1u << h.bitCount;
        if (colourUsed > full)
            Invalid();
        h.colourCount = colourUsed == 0 ? full : colourUsed;
    }
    h.colourTableAt = afterHeader;
    const std::uint64_t tableEnd = std::uint64_t(afterHeader) + std::uint64_t(h.colourCount) * h.colourEntrySize;
    if (tableEnd > file.Size() || tableEnd > h.dataOffset)
        Invalid();
    if (h.dataOffset > file.Size())
        Invalid();
    return h;
}

using Palette = std::array<QRgb, 256>;

Palette ReadPalette(const Bytes& file, const Header& h)
{
    Palette palette;
    palette.fill(qRgb(0, 0, 0)); // indices past the table's end read as black
    for (std::uint32_t i = 0; i < h.colourCount; ++i) {
        const std::size_t at = h.colourTableAt + std::size_t(i) * h.colourEntrySize;
        palette[i] = qRgb(file.U8(at + 2), file.U8(at + 1), file.U8(at));
    }
    return palette;
}

QImage MakeImage(const Header& h)
{
    QImage image(int(h.width), int(h.height), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

QRgb* Row(QImage& image, const Header& h, std::int64_t fileRow)
{
    const std::int64_t y = h.topDown ? fileRow : h.height - 1 - fileRow;
    return reinterpret_cast<QRgb*>(image.scanLine(int(y)));
}

QImage DecodeRows(const Bytes& file, const Header& h)
{
    const std::uint64_t stride = (std::uint64_t(h.width) * std::uint64_t(h.bitCount) + 31) / 32 * 4;
    if (!file.Holds(h.dataOffset, stride * std::uint64_t(h.height)))
        Invalid();

    const Palette palette = ReadPalette(file, h);
    QImage image = MakeImage(h);
    for (std::int64_t r = 0; r < h.height; ++r) {
        const unsigned char* src = file.At(std::size_t(h.dataOffset + stride * std::uint64_t(r)));
        QRgb* dst = Row(image, h, r);
        for (std::int64_t x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1:
                dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                dst[x] = palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 16: {
                const std::uint32_t v = std::uint32_t(src[2 * x]) | std::uint32_t(src[2 * x + 1]) << 8;
                dst[x] = qRgb(h.red.Level(v), h.green.Level(v), h.blue.Level(v));
                break;
            }
            case 24:
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 32: {
                const unsigned char* p = src + 4 * x;
                if (h.compression == BI_BITFIELDS) {
                    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                            std::uint32_t(p[3]) << 24;
                    dst[x] = qRgb(h.red.Level(v), h.green.Level(v), h.blue.Level(v));
                } else {
                    dst[x] = qRgb(p[2], p[1], p[0]); // the fourth byte is unused
                }
                break;
            }
            }
        }
    }
    return image;
}

// Run-length streams: pairs (count, index) repeat one index (RLE4: two
// alternating nibbles); (0, n >= 3) copies n literal indices padded to a
// 16-bit boundary; (0,0) ends a row, (0,1) ends the picture, (0,2,dx,dy)
// moves right and up. Pixels the stream never sets keep colour 0 of the
// table. Runs that reach past a row's end are cut there. A stream that
// ends without its end marker is not a complete bitmap.
QImage DecodeRunLength(const Bytes& file, const Header& h)
{
    const Palette palette = ReadPalette(file, h);
    QImage image = MakeImage(h);
    image.fill(palette[0]);

    const bool nibbles = h.compression == BI_RLE4;
    std::size_t at = h.dataOffset;
    std::int64_t x = 0;
    std::int64_t row = 0; // counted from the bottom

    auto put = [&](unsigned index) {
        if (row < h.height && x < h.width)
            Row(image, h, row)[x] = palette[index];
        ++x;
    };

    for (;;) {
        if (!file.Holds(at, 2))
            Invalid();
        const unsigned count = file.U8(at);
        const unsigned value = file.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value);
            continue;
        }
        switch (value) {
        case 0: // end of row
            x = 0;
            ++row;
            break;
        case 1: // end of picture
            return image;
        case 2: // move
            if (!file.Holds(at, 2))
                Invalid();
            x += file.U8(at);
            row += file.U8(at + 1);
            at += 2;
            break;
        default: { // literal run of `value` indices
            const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
            const std::size_t padded = (bytes + 1) / 2 * 2;
            if (!file.Holds(at, padded))
                Invalid();
            for (unsigned i = 0; i < value; ++i) {
                const unsigned byte = file.U8(at + (nibbles ? i / 2 : i));
                put(nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0xF) : byte);
            }
            at += padded;
            break;
        }
        }
        // Keep the counters small however long a hostile stream runs.
        x = std::min<std::int64_t>(x, h.width);
        row = std::min<std::int64_t>(row, h.height);
    }
}

} // namespace

QImage DecodeBitmap(const unsigned char* data, std::size_t size)
{
    if (data == nullptr)
        Invalid();
    const Bytes file(data, size);
    const Header h = ReadHeader(file);
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4)
        return DecodeRunLength(file, h);
    return DecodeRows(file, h);
}

// ---------------------------------------------------------------------------
// TBitmap

namespace {

// The largest file we read: a picture at the size cap, 32 bits a pixel,
// with room to spare for headers and a colour table. Anything longer is not
// one of our pictures, and reading it whole could exhaust memory.
constexpr std::uint64_t MaxFileBytes = std::uint64_t(MaxBitmapDimension) * MaxBitmapDimension * 4 + (1u << 20);

[[noreturn]] void CannotOpen(const std::string& fullPath, int error)
{
    throw EFOpenError("Cannot open file \"" + fullPath + "\". " + std::strerror(error));
}

// The name as an absolute path; relative names count from the current
// directory at the moment of the call. Dots are folded away textually, so a
// symbolic link in the path stays as the caller wrote it.
std::string FullPath(const std::string& fileName)
{
    // A plain name in the current directory, as the game names its
    // pictures, has nothing to fold: the kernel gives the directory without
    // dots or doubled separators. The library's path code, which a start-up
    // would otherwise map for this alone (some 190 KiB of libstdc++'s
    // pages), is left to other names.
    if (fileName.find('/') == std::string::npos && !fileName.empty() && fileName != "." && fileName != "..") {
        if (char* directory = ::getcwd(nullptr, 0)) {
            std::string path = directory;
            std::free(directory);
            if (path.back() != '/')
                path += '/';
            return path + fileName;
        }
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(fileName), error);
    if (error)
        path = std::filesystem::path(fileName);
    return path.lexically_normal().string();
}

// The extension as the library's path gives it: from the last dot of the
// last component on, unless that dot begins it; none for "." and "..".
std::string Extension(const std::string& fileName)
{
    const std::string name = fileName.substr(fileName.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (name == "." || name == ".." || dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::vector<unsigned char> ReadWholeFile(const std::string& fullPath)
{
    // Opening must not wait: a named pipe that nobody writes into would
    // hold the game (and its start-up) for ever. Non-blocking opening does
    // not wait, and no device may become the game's terminal.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        CannotOpen(fullPath, errno);

    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    // Only a regular file can hold a picture. Some systems let a directory
    // be opened for reading; a pipe, a socket or a device never ends or
    // gives what was not stored, so each is refused before anything is
    // read, with the reason the system gives for a socket.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        CannotOpen(fullPath, errno);
    if (S_ISDIR(info.st_mode))
        CannotOpen(fullPath, EISDIR);
    if (!S_ISREG(info.st_mode))
        CannotOpen(fullPath, ENXIO);

    std::vector<unsigned char> bytes;
    if (std::uint64_t(info.st_size) > MaxFileBytes)
        Invalid();
    bytes.reserve(std::size_t(info.st_size));
    unsigned char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            CannotOpen(fullPath, errno);
        }
        if (got == 0)
            break;
        if (bytes.size() + std::size_t(got) > MaxFileBytes)
            Invalid();
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

} // namespace

TBitmap::TBitmap() : canvas_(&image_)
{
    canvas_.OnChange = [this](const QRect& area) {
        if (OnChange && !area.isEmpty())
            OnChange();
    };
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    const std::string fullPath = FullPath(fileName);
    const std::vector<unsigned char> bytes = ReadWholeFile(fullPath);
    QImage decoded = DecodeBitmap(bytes.data(), bytes.size());
    image_ = std::move(decoded);
    if (OnChange)
        OnChange();
}

bool TBitmap::Empty() const
{
    return image_.isNull() || image_.width() == 0 || image_.height() == 0;
}

int TBitmap::Width() const
{
    return image_.width();
}

int TBitmap::Height() const
{
    return image_.height();
}

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        image_ = QImage();
    } else {
        QImage fresh(width, height, QImage::Format_RGB32);
        if (fresh.isNull())
            throw std::bad_alloc();
        fresh.fill(qRgb(255, 255, 255));
        image_ = std::move(fresh);
    }
    if (OnChange)
        OnChange();
}

TCanvas& TBitmap::Canvas()
{
    return canvas_;
}

const QImage& TBitmap::Image() const
{
    return image_;
}

// ---------------------------------------------------------------------------
// TPicture

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>())
{
    bitmap_->OnChange = [this] {
        if (OnChange)
            OnChange();
    };
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    // The reader is chosen by the name alone, before the file is opened.
    const std::string extension = Extension(fileName);
    std::string lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    if (lower != ".bmp")
        throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");

    // The bitmap keeps its previous picture when the load fails. A loaded
    // picture comes with a fresh canvas: pen, brush, font and pen position
    // start from their defaults again, as drawing on a new picture would.
    bitmap_->LoadFromFile(fileName);
    TCanvas& canvas = bitmap_->Canvas();
    canvas.Pen = TPen{};
    canvas.Brush = TBrush{};
    canvas.Font = TFont{};
    canvas.MoveTo(0, 0);
}

TBitmap& TPicture::Bitmap()
{
    return *bitmap_;
}
