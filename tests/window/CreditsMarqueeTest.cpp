// The credits line: one character per tick on the window's surface near its
// bottom edge, placed from the window's outer size, a new shade of red per
// pass drawn from the shared generator.
#include "WindowFixture.h"

#include "CreditsMarquee.h"

#include <QFontMetrics>

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

std::string Utf8(char32_t character)
{
    return QString::fromUcs4(&character, 1).toStdString();
}

// The font the line is typed in: Courier New in the window's size and
// style, in the given colour.
TFont CreditsFont(TColor colour)
{
    TFont font = Form1->Font();
    font.Name = "Courier New";
    font.Color = colour;
    return font;
}

// What the screen must look like after one more character: the screen
// before, with the character typed at (x, y) in the colour over an opaque
// cell in the window's colour.
QImage WithCharacter(const QImage& before, std::int32_t index, int x, int y, TColor colour)
{
    QImage expected = before.convertToFormat(QImage::Format_ARGB32);
    TCanvas canvas(&expected);
    canvas.Font = CreditsFont(colour);
    canvas.Brush.Color = FormColour;
    canvas.TextOut(x, y, Utf8(CreditsText[index - 1]));
    return expected.convertToFormat(QImage::Format_RGB32);
}

// Whether the character cell at (x, y) shows a glyph in the colour: the
// glyphs are smoothed, so the pixel the glyph covers most (the one furthest
// from the window's colour in green, which none of the text colours has)
// must be near the colour on every channel (a thin glyph such as "!" covers
// no pixel fully).
::testing::AssertionResult GlyphInColour(const QImage& screen, int x, int y, TColor colour)
{
    const QFontMetrics metrics(CreditsFont(colour).ToQFont());
    QColor inkiest(ToQColor(FormColour));
    for (int dy = 0; dy < metrics.height(); ++dy)
        for (int dx = 0; dx < 13; ++dx) {
            const QColor pixel(screen.pixel(x + dx, y + dy));
            if (pixel.green() < inkiest.green())
                inkiest = pixel;
        }
    const QColor want = ToQColor(colour);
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
    }

    static int FirstX() { return Form1->Width() / 2 - 217; }
    static int LineY() { return Form1->Height() - 46; }
};

// The first tick types character 1 at x = (Width div 2) - 217, y = Height - 46
// in the window's font colour, and nothing else; it draws no random number.
TEST_F(CreditsTest, FirstTickTypesTheFirstCharacterInTheWindowsTextColour)
{
    ASSERT_EQ(CreditsText.size(), 32u);
    ASSERT_GT(LineY(), 556) << "the line must fall below the commentary to be seen";
    const QImage before = Screen();

    Form1->Timer3Timer();

    EXPECT_EQ(CreditsIndex, 1);
    EXPECT_EQ(DrawBounds().size(), 3u) << "only the task's three draws";
    const QImage after = Screen();
    EXPECT_EQ(after, WithCharacter(before, 1, FirstX(), LineY(), Form1->Font().Color));
    EXPECT_TRUE(GlyphInColour(after, FirstX(), LineY(), clWindowText));
    EXPECT_EQ(Form1->Canvas().Font.Name, "Courier New");
}

// The characters stand 13 pixels apart; the 33rd tick starts the second
// pass: it draws one number r, and character 1 comes again in RGB(r, 0, 0),
// from black for 0 to pure red for 255. One number per 32 ticks.
TEST_F(CreditsTest, EachPassAfterTheFirstDrawsOneShadeOfRed)
{
    struct Case {
        std::int32_t drawn;
        TColor colour;
    };
    const Case cases[] = {{0, clBlack}, {255, clRed}, {128, RGBColor(128, 0, 0)}};
    for (std::int32_t tick = 1; tick <= 32; ++tick) {
        const QImage before = Screen();
        Form1->Timer3Timer();
        ASSERT_EQ(Screen(), WithCharacter(before, tick, FirstX() + 13 * (tick - 1), LineY(), Form1->Font().Color))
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
        EXPECT_EQ(after, WithCharacter(before, 1, FirstX(), LineY(), c.colour));
        EXPECT_TRUE(GlyphInColour(after, FirstX(), LineY(), c.colour));

        const std::size_t draws = DrawBounds().size();
        for (std::int32_t tick = 2; tick <= 32; ++tick)
            Form1->Timer3Timer();
        EXPECT_EQ(DrawBounds().size(), draws) << "no draw within a pass";
        EXPECT_EQ(CreditsIndex, 32);
        // The last character of the pass in the same shade.
        const int lastX = FirstX() + 13 * 31;
        EXPECT_TRUE(GlyphInColour(Screen(), lastX, LineY(), c.colour));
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
    EXPECT_EQ(Screen(), WithCharacter(before, 1, 187, LineY(), Form1->Font().Color));
}

// After a resize the next characters follow the new width and height; the
// resize repainted the window, so the ones typed before are gone.
TEST_F(CreditsTest, ResizeMovesTheFollowingCharacters)
{
    Form1->Timer3Timer();
    Form1->Timer3Timer();
    const int oldX = FirstX();
    const int oldY = LineY();
    ASSERT_TRUE(GlyphInColour(Screen(), oldX, oldY, clWindowText));

    Form1->resize(Form1->ClientWidth() - 120, Form1->ClientHeight() - 30);
    const QImage before = Screen();
    Form1->Timer3Timer();

    const int newX = Form1->Width() / 2 - 230 + 13 * 3;
    ASSERT_NE(newX, oldX + 26);
    EXPECT_EQ(Screen(), WithCharacter(before, 3, newX, Form1->Height() - 46, Form1->Font().Color));
    // Nothing is left where the first two characters stood.
    const QImage after = Screen();
    int stray = 0;
    for (int y = oldY; y < oldY + 15; ++y)
        for (int x = oldX; x < oldX + 26; ++x)
            stray += x < after.width() && y < after.height() && PixelAt(after, x, y) != FormColour;
    EXPECT_EQ(stray, 0);
}
