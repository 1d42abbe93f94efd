// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Drawing rules of the canvas, checked pixel by pixel on small images.
#include "Graphics.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor Background = RGBColor(250, 250, 170);
constexpr TColor PenColour = clBlue;
constexpr TColor BrushColour = RGBColor(0, 160, 130);

QImage MakeImage(int width, int height, TColor fill = Background, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(ToQColor(fill));
    return image;
}

// Pictures in text, one string per row: '.' background, '#' pen, 'o' brush.
std::vector<std::string> Picture(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = FromQColor(QColor(image.pixel(x, y)));
            row += c == Background ? '.' : c == PenColour ? '#' : c == BrushColour ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Joined(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

} // namespace

// A rectangle outlines x1..x2-1, y1..y2-1 with the pen and fills the inside
// with the brush; the right and bottom edges are left out, corners given in
// either order mean the same rectangle, and the image cuts it off.
TEST(CanvasRectangle, OutlinesWithPenFillsWithBrushAndLeavesOutRightAndBottomEdges)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<std::string> expected; // 7 x 6 image
    };
    const Case cases[] = {
        {"inside", 1, 1, 6, 5, {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
        {"whole image", 0, 0, 7, 6, {"#######", "#ooooo#", "#ooooo#", "#ooooo#", "#ooooo#", "#######"}},
        {"corners swapped", 6, 5, 1, 1, {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
        {"two by two has no inside", 2, 2, 4, 4, {".......", ".......", "..##...", "..##...", ".......", "......."}},
        {"one pixel", 3, 3, 4, 4, {".......", ".......", ".......", "...#...", ".......", "......."}},
        {"zero width draws nothing", 3, 1, 3, 5, {".......", ".......", ".......", ".......", ".......", "......."}},
        {"cut at top left", -2, -2, 3, 3, {"oo#....", "oo#....", "###....", ".......", ".......", "......."}},
        {"cut at bottom right", 4, 3, 20, 20, {".......", ".......", ".......", "....###", "....#oo", "....#oo"}},
        {"entirely outside", 8, 0, 12, 4, {".......", ".......", ".......", ".......", ".......", "......."}},
        {"far outside, no overflow",
         INT_MIN,
         INT_MIN,
         INT_MAX,
         INT_MAX,
         {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
    };
    for (const Case& c : cases) {
        QImage image = MakeImage(7, 6);
        TCanvas canvas(&image);
        canvas.Pen.Color = PenColour;
        canvas.Brush.Color = BrushColour;
        canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Joined(Picture(image)), Joined(c.expected)) << c.name;
    }
}

// A line runs from the pen position to (x, y) and leaves out its end point;
// the pen then stands at (x, y). A zero-length line sets nothing.
TEST(CanvasLine, LeavesOutTheEndPointAndMovesThePen)
{
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        std::vector<std::string> expected; // 6 x 5 image
    };
    const Case cases[] = {
        {"rightwards", 1, 1, 5, 1, {"......", ".####.", "......", "......", "......"}},
        {"leftwards", 5, 2, 1, 2, {"......", "......", "..####", "......", "......"}},
        {"downwards", 2, 0, 2, 3, {"..#...", "..#...", "..#...", "......", "......"}},
        {"upwards", 3, 4, 3, 1, {"......", "......", "...#..", "...#..", "...#.."}},
        {"diagonal", 0, 0, 4, 4, {"#.....", ".#....", "..#...", "...#..", "......"}},
        {"shallow", 0, 0, 5, 2, {"##....", "..##..", "....#.", "......", "......"}},
        {"steep upwards to the left", 4, 4, 2, 0, {"......", "..#...", "...#..", "...#..", "....#."}},
        {"zero length", 3, 3, 3, 3, {"......", "......", "......", "......", "......"}},
        {"starting outside", -3, 1, 3, 1, {"......", "###...", "......", "......", "......"}},
        {"to a far point", 1, 0, 1, INT_MAX, {".#....", ".#....", ".#....", ".#....", ".#...."}},
        {"from a far point", INT_MIN, 4, 2, 4, {"......", "......", "......", "......", "##...."}},
        {"entirely outside", -5, -1, 10, -1, {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        QImage image = MakeImage(6, 5);
        TCanvas canvas(&image);
        canvas.Pen.Color = PenColour;
        canvas.MoveTo(c.fromX, c.fromY);
        canvas.LineTo(c.toX, c.toY);
        EXPECT_EQ(Joined(Picture(image)), Joined(c.expected)) << c.name;
        EXPECT_EQ(canvas.PenX(), c.toX) << c.name;
        EXPECT_EQ(canvas.PenY(), c.toY) << c.name;
    }
}

// Lines drawn one after another from the pen position join without gaps
// and without setting their shared corner twice in a different colour.
TEST(CanvasLine, ContinuesFromWhereThePreviousLineEnded)
{
    QImage image = MakeImage(5, 4);
    TCanvas canvas(&image);
    canvas.Pen.Color = PenColour;
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 0);
    canvas.LineTo(4, 3);
    canvas.LineTo(0, 3);
    canvas.LineTo(0, 0);
    EXPECT_EQ(Joined(Picture(image)), Joined({"#####", "#...#", "#...#", "#####"}));
}

// The command pointer: five vertical strokes MoveTo(x-i, y-i),
// LineTo(x-i, y+i) for i = 0..4 set exactly 20 pixels, a solid triangle
// in columns x-4..x-1 whose columns are 8, 6, 4 and 2 pixels high.
TEST(CanvasLine, PointerStrokesSetExactlyTheTwentyPixelTriangle)
{
    const int x = 345;
    const int y = 63;
    // Column -> first and last row set, from the pointer table of the game.
    const std::pair<int, std::pair<int, int>> columns[] = {
        {341, {59, 66}}, {342, {60, 65}}, {343, {61, 64}}, {344, {62, 63}}};

    QImage image = MakeImage(400, 120);
    TCanvas canvas(&image);
    canvas.Pen.Color = clRed;
    for (int i = 0; i <= 4; ++i) {
        canvas.MoveTo(x - i, y - i);
        canvas.LineTo(x - i, y + i);
    }

    std::set<std::pair<int, int>> expected;
    for (const auto& [column, rows] : columns) {
        for (int row = rows.first; row <= rows.second; ++row)
            expected.insert({column, row});
    }
    ASSERT_EQ(expected.size(), 20u);

    int wrong = 0;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const TColor want = expected.count({px, py}) ? clRed : Background;
            const TColor got = FromQColor(QColor(image.pixel(px, py)));
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << px << "," << py << " is " << std::hex << got;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Text drawn with a solid brush first fills its whole cell, TextWidth x
// TextHeight from (x, y), in the brush colour; nothing outside the cell
// changes, and the pen moves to the end of the text.
TEST(CanvasText, FillsExactlyItsCellWithTheBrushColour)
{
    enum class Check {
        Border,   // the cell's outermost pixels are all brush
        NoTop,    // as Border, but accents may reach the cell's top row
        AllBrush, // only spaces: every pixel of the cell is brush
        Outside,  // glyphs may touch the cell's edge; only the outside is checked
    };
    struct Case {
        const char* name;
        std::string text;
        int x, y;
        bool bold;
        Check check;
    };
    const Case cases[] = {
        {"command text", " otočit doleva ", 5, 4, false, Check::Border},
        {"accented capitals", " ŽČŘŠÍ ", 20, 6, false, Check::NoTop},
        {"bold accented capitals", " ŽČŘŠÍ ", 20, 6, true, Check::NoTop},
        {"spaces only", "   ", 7, 3, false, Check::AllBrush},
        {"glyph fringe past the advance", "ŽČŘŠÍÁ", 5, 4, false, Check::Outside},
        {"cut at the right and bottom edges", "krok vpřed", 70, 30, false, Check::Outside},
        {"cut at the top left", "krok", -3, -2, false, Check::Outside},
    };
    for (const Case& c : cases) {
        QImage image = MakeImage(100, 40);
        TCanvas canvas(&image);
        canvas.Brush.Color = clYellow;
        canvas.Font.Color = clBlack;
        canvas.Font.Bold = c.bold;
        const int width = canvas.TextWidth(c.text);
        const int height = canvas.TextHeight(c.text);
        ASSERT_GT(width, 0) << c.name;
        ASSERT_GT(height, 0) << c.name;
        canvas.TextOut(c.x, c.y, c.text);

        const QRect cell = QRect(c.x, c.y, width, height) & image.rect();
        bool glyphSeen = false;
        int wrong = 0;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                const TColor got = FromQColor(QColor(image.pixel(px, py)));
                const bool inside = cell.contains(px, py);
                const bool sides = px == c.x || px == c.x + width - 1 || py == c.y + height - 1;
                const bool top = py == c.y;
                const bool mustBeBrush = inside && ((c.check == Check::Border && (sides || top)) ||
                                                    (c.check == Check::NoTop && sides) || c.check == Check::AllBrush);
                if (!inside && got != Background && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": outside pixel " << px << "," << py << " changed";
                if (mustBeBrush && got != clYellow && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": cell pixel " << px << "," << py << " is not brush";
                glyphSeen = glyphSeen || (inside && got != clYellow);
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(glyphSeen, c.check != Check::AllBrush) << c.name;
        EXPECT_EQ(canvas.PenX(), c.x + width) << c.name;
        EXPECT_EQ(canvas.PenY(), c.y) << c.name;
    }
}

// The text cell is tall enough for whole glyphs: accents on capitals are not
// cut off at the cell's top. Within the cell's columns, the text drawn by
// TextOut matches, row for row, the same text drawn with nothing cutting it.
TEST(CanvasText, CellHoldsWholeGlyphsOfAccentedCapitals)
{
    const std::string text = "ŽČŘŠÍÁ";
    for (const bool bold : {false, true}) {
        QImage drawn = MakeImage(120, 60, clYellow);
        TCanvas canvas(&drawn);
        canvas.Brush.Color = clYellow;
        canvas.Font.Color = clBlack;
        canvas.Font.Bold = bold;
        canvas.TextOut(10, 20, text);

        QImage free = MakeImage(120, 60, clYellow);
        {
            QPainter painter(&free);
            painter.setFont(canvas.Font.ToQFont());
            painter.setPen(Qt::black);
            painter.drawText(QPoint(10, 40), QString::fromStdString(text));
        }

        // Rows holding ink, bottom first; the baselines differ, so the
        // pictures are compared from their lowest ink row upwards.
        auto inkRows = [](const QImage& image) {
            std::vector<int> rows;
            for (int y = image.height() - 1; y >= 0; --y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != image.pixel(0, 0)) {
                        rows.push_back(y);
                        break;
                    }
                }
            }
            return rows;
        };
        const std::vector<int> drawnRows = inkRows(drawn);
        const std::vector<int> freeRows = inkRows(free);
        ASSERT_FALSE(freeRows.empty());
        ASSERT_EQ(drawnRows.size(), freeRows.size()) << "bold " << bold;
        const int right = 10 + canvas.TextWidth(text);
        for (std::size_t i = 0; i < freeRows.size(); ++i) {
            for (int x = 0; x < right; ++x) {
                EXPECT_EQ(drawn.pixel(x, drawnRows[i]), free.pixel(x, freeRows[i]))
                    << "bold " << bold << ", ink row " << i << ", x " << x;
            }
        }
    }
}

// Everything the canvas draws is opaque, also on an image with an alpha
// channel; pixels it does not touch keep their transparency.
TEST(CanvasPixels, DrawnPixelsAreOpaqueOnImagesWithAlpha)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    TCanvas canvas(&image);
    canvas.Brush.Color = BrushColour;
    canvas.Rectangle(0, 0, 4, 4);
    canvas.MoveTo(5, 0);
    canvas.LineTo(5, 4);
    canvas.SetPixel(7, 0, clRed);
    canvas.TextOut(10, 0, "ok");
    const QRect text(10, 0, canvas.TextWidth("ok"), canvas.TextHeight("ok"));

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool drawn =
                QRect(0, 0, 4, 4).contains(x, y) || (x == 5 && y < 4) || (x == 7 && y == 0) || text.contains(x, y);
            EXPECT_EQ(qAlpha(image.pixel(x, y)), drawn ? 255 : 0) << x << "," << y;
        }
    }
}

// OnChange follows every drawing call with the rectangle it touched, cut to
// the image; a call that sets no pixel reports an empty rectangle.
TEST(CanvasPixels, ReportsTheTouchedRectangleAfterEachDrawing)
{
    QImage image = MakeImage(10, 8);
    TCanvas canvas(&image);
    std::vector<QRect> reported;
    canvas.OnChange = [&](const QRect& r) { reported.push_back(r); };

    canvas.Rectangle(-2, 1, 4, 20);
    canvas.MoveTo(9, 7);
    canvas.LineTo(6, 4);
    canvas.SetPixel(3, 3, clRed);
    canvas.SetPixel(30, 3, clRed);
    canvas.LineTo(6, 4);
    canvas.TextOut(1, 1, "a");

    const std::vector<QRect> expected = {
        QRect(0, 1, 4, 7), QRect(7, 5, 3, 3),
        QRect(3, 3, 1, 1), QRect(),
        QRect(),           QRect(1, 1, canvas.TextWidth("a"), canvas.TextHeight("a")) & image.rect()};
    EXPECT_EQ(reported, expected);
    EXPECT_TRUE(reported[3].isEmpty());
}

// Drawing what the image shows already changes nothing and reports an empty
// rectangle; where part of a drawing is new, the part that changed is
// reported and drawn. In a 32-bit image with an alpha channel too, and also
// in one that shares its pixels with a copy, which keeps its own. TextOut
// always draws its text and reports its cell.
TEST(CanvasPixels, ReportsNothingWhereEveryPixelHoldsItsColourAlready)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage image = MakeImage(10, 8, Background, format);
        TCanvas canvas(&image);
        canvas.Rectangle(-2, 1, 4, 20);
        canvas.MoveTo(9, 7);
        canvas.LineTo(6, 4);
        canvas.SetPixel(1, 3, clRed);
        const QImage drawn = image.copy();
        const QImage shared = image;

        std::vector<QRect> reported;
        canvas.OnChange = [&](const QRect& r) { reported.push_back(r); };
        canvas.Rectangle(-2, 1, 4, 20); // the brush now fills over the red pixel
        canvas.Rectangle(-2, 1, 4, 20);
        canvas.MoveTo(9, 7);
        canvas.LineTo(6, 4);
        canvas.SetPixel(1, 3, canvas.Brush.Color);
        canvas.Brush.Color = clRed;
        canvas.Rectangle(-2, 1, 4, 20); // only the inside changes colour

        const std::vector<QRect> expected = {QRect(0, 2, 3, 6), QRect(), QRect(), QRect(), QRect(0, 2, 3, 6)};
        EXPECT_EQ(reported, expected) << format;
        EXPECT_EQ(shared, drawn) << format;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x < 3 && y >= 2;
                const TColor want = inside ? clRed : FromQColor(drawn.pixelColor(x, y));
                EXPECT_EQ(canvas.Pixel(x, y), want) << format << " " << x << "," << y;
            }

        // Text is drawn whether or not its cell had the brush colour.
        QImage page = MakeImage(40, 20, clRed, format);
        TCanvas writer(&page);
        writer.Brush.Color = clRed;
        QRect cell;
        writer.OnChange = [&](const QRect& r) { cell = r; };
        writer.TextOut(2, 2, "W");
        EXPECT_EQ(cell, QRect(2, 2, writer.TextWidth("W"), writer.TextHeight("W"))) << format;
        int ink = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                ink += writer.Pixel(x, y) != clRed;
        EXPECT_GT(ink, 0) << format;
    }
}

// Pixel reads back what SetPixel wrote and reads black off the image.
TEST(CanvasPixels, PixelReadsBackSetPixelAndBlackOutsideTheImage)
{
    QImage image = MakeImage(3, 3);
    TCanvas canvas(&image);
    canvas.SetPixel(1, 2, RGBColor(1, 2, 3));
    canvas.SetPixel(-1, 0, clRed); // off the image: ignored
    EXPECT_EQ(canvas.Pixel(1, 2), RGBColor(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(0, 0), Background);
    EXPECT_EQ(canvas.Pixel(3, 0), clBlack);
    EXPECT_EQ(canvas.Pixel(0, -1), clBlack);
}

// Desktop colours come from the application's palette; plain colour values
// are 0x00BBGGRR and survive the trip through QColor.
TEST(CanvasColours, PaletteColoursFollowTheApplicationPaletteAndPlainColoursRoundTrip)
{
    const QPalette palette = QApplication::palette();
    const std::pair<TColor, QPalette::ColorRole> desktop[] = {
        {clWindow, QPalette::Base}, {clWindowText, QPalette::WindowText}, {clBtnFace, QPalette::Window}};
    for (const auto& [colour, role] : desktop)
        EXPECT_EQ(ToQColor(colour), palette.color(QPalette::Active, role)) << std::hex << colour;

    const std::pair<TColor, QColor> plain[] = {{clRed, QColor(255, 0, 0)},
                                               {clBlue, QColor(0, 0, 255)},
                                               {clYellow, QColor(255, 255, 0)},
                                               {0x00AAFAFA, QColor(250, 250, 170)},
                                               {0x0082A000, QColor(0, 160, 130)}};
    for (const auto& [colour, qt] : plain) {
        EXPECT_EQ(ToQColor(colour), qt) << std::hex << colour;
        EXPECT_EQ(FromQColor(qt), colour) << std::hex << colour;
    }
}

// Sizes in points become pixels at 96 per inch, rounded to the nearest.
TEST(CanvasFonts, PointSizesBecomePixelsAtNinetySixPerInch)
{
    const std::pair<int, int> sizes[] = {{8, 11}, {12, 16}, {9, 12}, {10, 13}, {7, 9}, {11, 15}, {24, 32}};
    for (const auto& [points, pixels] : sizes) {
        TFont font;
        font.Size = points;
        EXPECT_EQ(font.PixelHeight(), pixels) << points << " pt";
        EXPECT_EQ(QFontInfo(font.ToQFont()).pixelSize(), pixels) << points << " pt";
    }
}

// Faces the desktop lacks fall back to a narrow sans face (the command
// boxes are sized for a narrow one), a typewriter face to a monospaced one,
// and boldness carries over.
TEST(CanvasFonts, MissingFacesFallBackToNarrowOrMonospacedFaces)
{
    TFont unknown;
    unknown.Name = "No Such Face Anywhere";
    EXPECT_EQ(QFontInfo(unknown.ToQFont()).family(), QStringLiteral("Liberation Sans"));

    TFont typewriter;
    typewriter.Name = "Courier New";
    EXPECT_TRUE(QFontInfo(typewriter.ToQFont()).fixedPitch());

    TFont bold;
    bold.Bold = true;
    EXPECT_TRUE(QFontInfo(bold.ToQFont()).bold());
}

// The game's face resolves to the metric-compatible face that Debian's Wine
// fonts ship, regular and bold, where that face is installed.
TEST(CanvasFonts, GameFaceResolvesToTheInstalledMetricCompatibleFace)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    for (const bool bold : {false, true}) {
        TFont font;
        font.Bold = bold;
        const QFontInfo info(font.ToQFont());
        EXPECT_EQ(info.family(), QStringLiteral("Tahoma")) << "bold " << bold;
        EXPECT_EQ(info.bold(), bold);
    }
}
