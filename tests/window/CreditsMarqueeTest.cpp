// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The credits line: one character per tick on the window's surface near its
// bottom edge, placed from the window's outer size, a new shade of red per
// pass drawn from the shared generator.
//
// What the line must look like is worked out here from the line's own
// numbers and drawn with Qt's painter, not with the game's canvas: a fault in
// the canvas's text drawing or in the line's placing shows as a difference.
#include "WindowFixture.h"

#include "CreditsMarquee.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

// The line's place: the first character's cell begins 217 pixels left of
// the middle of the window's outer width (halved downwards), each next one
// 13 pixels further right; the cells' top lies 46 pixels above the bottom of
// the outer frame.
constexpr int FirstFromMiddle = 217;
constexpr int Pitch = 13;
constexpr int AboveBottom = 46;

// The line is typed in Courier New at 8 points, 11 pixels at 96 pixels per
// inch. Its character cell, as that face's own metrics give it at that size
// (the ascent and descent the face declares for Windows, 1705 and 615 of
// 2048 units, rounded; an advance of 1229 units): 7 pixels wide, 12 tall,
// the baseline 9 below the top.
constexpr int CellWidth = 7;
constexpr int CellHeight = 12;
constexpr int Baseline = 9;

// The window's colour, RGB(250, 250, 170).
const QColor Background(0xFA, 0xFA, 0xAA);

QFont LineFont()
{
    QFont font;
    // Where Courier New is missing its metric twin stands in.
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    return font;
}

// The desktop's text colour, which the first pass is typed in.
QColor DesktopTextColour()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// What the screen must look like after character `index` (1..32) is typed
// with its cell's top left corner at (x, y): the screen before, the cell
// filled with the window's colour and the glyph in the colour, cut to the
// cell.
QImage Typed(const QImage& before, std::int32_t index, int x, int y, const QColor& colour)
{
    QImage expected = before.convertToFormat(QImage::Format_ARGB32);
    const char32_t character = CreditsText[index - 1];
    const QRect cell(x, y, CellWidth, CellHeight);
    {
        QPainter painter(&expected);
        painter.fillRect(cell, Background);
        painter.setClipRect(cell);
        painter.setFont(LineFont());
        painter.setPen(colour);
        painter.drawText(QPoint(x, y + Baseline), QString::fromUcs4(&character, 1));
    }
    return expected.convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of the screen differ, for a failure's
// message: how many and the rectangle round them.
std::string Differences(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return "the sizes differ";
    int count = 0;
    QRect around;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) {
                ++count;
                around |= QRect(x, y, 1, 1);
            }
    return std::to_string(count) + " pixels differ, within x " + std::to_string(around.left()) + ".." +
           std::to_string(around.right()) + ", y " + std::to_string(around.top()) + ".." +
           std::to_string(around.bottom());
}

::testing::AssertionResult ScreenIs(const QImage& got, const QImage& want)
{
    if (got == want)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Differences(got, want);
}

// Whether the character cell at (x, y) shows a glyph in the colour: the
// glyphs are smoothed, so the pixel the glyph covers most (the one furthest
// from the window's colour in green, which none of the text colours has)
// must be near the colour on every channel (a thin glyph such as "!" covers
// no pixel fully).
::testing::AssertionResult GlyphInColour(const QImage& screen, int x, int y, const QColor& want)
{
    QColor inkiest = Background;
    for (int dy = 0; dy < CellHeight; ++dy)
        for (int dx = 0; dx < Pitch; ++dx) {
            const QColor pixel(screen.pixel(x + dx, y + dy));
            if (pixel.green() < inkiest.green())
                inkiest = pixel;
        }
    const int off = std::max({std::abs(inkiest.red() - want.red()), std::abs(inkiest.green() - want.green()),
                              std::abs(inkiest.blue() - want.blue())});
    if (off > 60)
        return ::testing::AssertionFailure() << "the glyph's darkest pixel is " << inkiest.name().toStdString()
                                             << ", the colour " << want.name().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

class CreditsTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // The test ticks the marquee itself.
        ASSERT_TRUE(Form1->Timer3->Enabled());
        ASSERT_EQ(Form1->Timer3->Interval(), 100);
        Form1->Timer3->SetEnabled(false);
        ShowWindow();
        // The window's colour as the screen shows it, where nothing is drawn.
        ASSERT_EQ(QColor(Screen().pixel(2, 2)), Background);
    }

    // Where character k's cell begins in the window as it is now.
    static int CellX(std::int32_t k) { return Form1->Width() / 2 - FirstFromMiddle + Pitch * (k - 1); }
    static int LineY() { return Form1->Height() - AboveBottom; }
};

// The first tick types character 1 in the desktop's text colour, and nothing
// else; it draws no random number.
TEST_F(CreditsTest, FirstTickTypesTheFirstCharacterInTheWindowsTextColour)
{
    ASSERT_EQ(CreditsText.size(), 32u);
    ASSERT_GT(LineY(), 556) << "the line must fall below the commentary to be seen";
    const QImage before = Screen();

    Form1->Timer3Timer();

    EXPECT_EQ(CreditsIndex, 1);
    EXPECT_EQ(DrawBounds().size(), 3u) << "only the task's three draws";
    const QImage after = Screen();
    EXPECT_TRUE(ScreenIs(after, Typed(before, 1, CellX(1), LineY(), DesktopTextColour())));
    EXPECT_TRUE(GlyphInColour(after, CellX(1), LineY(), DesktopTextColour()));
}

// The characters stand 13 pixels apart and come one per tick; the 33rd tick
// starts the second pass: it draws one number r, and character 1 comes again
// in RGB(r, 0, 0), from black for 0 to pure red for 255, over the first
// pass's character without a trace of it. One number per 32 ticks.
TEST_F(CreditsTest, EachPassAfterTheFirstDrawsOneShadeOfRed)
{
    struct Case {
        std::int32_t drawn;
        QColor colour;
    };
    const Case cases[] = {{0, QColor(0, 0, 0)}, {255, QColor(255, 0, 0)}, {128, QColor(128, 0, 0)}};
    for (std::int32_t tick = 1; tick <= 32; ++tick) {
        const QImage before = Screen();
        Form1->Timer3Timer();
        ASSERT_TRUE(ScreenIs(Screen(), Typed(before, tick, CellX(tick), LineY(), DesktopTextColour())))
            << "tick " << tick;
    }
    EXPECT_EQ(DrawBounds().size(), 3u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        ScriptDraws({c.drawn});
        const QImage before = Screen();
        Form1->Timer3Timer(); // the first character of a new pass
        EXPECT_EQ(CreditsIndex, 1);
        ASSERT_FALSE(DrawBounds().empty());
        EXPECT_EQ(DrawBounds().back(), 256);
        const QImage after = Screen();
        EXPECT_TRUE(ScreenIs(after, Typed(before, 1, CellX(1), LineY(), c.colour)));
        EXPECT_TRUE(GlyphInColour(after, CellX(1), LineY(), c.colour));

        const std::size_t draws = DrawBounds().size();
        for (std::int32_t tick = 2; tick <= 32; ++tick) {
            const QImage beforeTick = Screen();
            Form1->Timer3Timer();
            ASSERT_TRUE(ScreenIs(Screen(), Typed(beforeTick, tick, CellX(tick), LineY(), c.colour))) << "tick " << tick;
        }
        EXPECT_EQ(DrawBounds().size(), draws) << "no draw within a pass";
        EXPECT_EQ(CreditsIndex, 32);
        EXPECT_TRUE(GlyphInColour(Screen(), CellX(32), LineY(), c.colour));
    }
}

// With an odd outer width half of it is truncated: 809 gives 404, so the
// first character stands at x = 187.
TEST_F(CreditsTest, OddOuterWidthIsHalvedDownwards)
{
    Form1->SetClientWidth(809 - (Form1->Width() - Form1->ClientWidth()));
    ASSERT_EQ(Form1->Width(), 809);
    const QImage before = Screen();
    Form1->Timer3Timer();
    EXPECT_TRUE(ScreenIs(Screen(), Typed(before, 1, 187, LineY(), DesktopTextColour())));
}

// After a resize the next characters follow the new width and height; the
// resize repainted the window, so the ones typed before are gone.
TEST_F(CreditsTest, ResizeMovesTheFollowingCharacters)
{
    Form1->Timer3Timer();
    Form1->Timer3Timer();
    const int oldX = CellX(1);
    const int oldY = LineY();
    ASSERT_TRUE(GlyphInColour(Screen(), oldX, oldY, DesktopTextColour()));

    Form1->resize(Form1->ClientWidth() - 120, Form1->ClientHeight() - 30);
    const QImage before = Screen();
    Form1->Timer3Timer();

    ASSERT_NE(CellX(3), oldX + 2 * Pitch);
    ASSERT_NE(LineY(), oldY);
    EXPECT_TRUE(ScreenIs(Screen(), Typed(before, 3, CellX(3), LineY(), DesktopTextColour())));
    // Nothing is left where the first two characters stood.
    const QImage after = Screen();
    int stray = 0;
    for (int y = oldY; y < oldY + CellHeight; ++y)
        for (int x = oldX; x < oldX + 2 * Pitch; ++x)
            stray += x < after.width() && y < after.height() && QColor(after.pixel(x, y)) != Background;
    EXPECT_EQ(stray, 0);
}
