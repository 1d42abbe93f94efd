// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The window on a screen of twice the usual density (Qt's scale factor 2):
// the layout stays in the window's logical pixels, and the pictures the game
// draws itself are shown at twice their size, pixel for pixel, as crisp
// blocks rather than smoothed.
#include "WindowFixture.h"

#include "TApplication.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace {

constexpr int Scale = 2;

class HighDpiTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        ShowWindow();
        ASSERT_EQ(Form1->devicePixelRatio(), Scale) << "the test must run with QT_SCALE_FACTOR=2";
    }
};

// A device-pixel image of a widget; each logical pixel is Scale x Scale of it.
QImage DevicePixels(QWidget* widget)
{
    const QPixmap pixmap = widget->grab();
    EXPECT_EQ(pixmap.devicePixelRatio(), Scale);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// Every device pixel of `image` is the logical pixel it lies in, taken from
// `logical`, a picture of the logical size.
::testing::AssertionResult ShowsEachPixelAsABlock(const QImage& image, const QImage& logical)
{
    if (image.size() != logical.size() * Scale)
        return ::testing::AssertionFailure() << "device size " << image.width() << "x" << image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != (logical.pixel(x / Scale, y / Scale) | 0xFF000000u))
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// A tile as the game draws it: the black one-pixel outline around its colour.
QImage FlatTile(TColor colour)
{
    QImage tile(TileSize, TileSize, QImage::Format_RGB32);
    tile.fill(Qt::black);
    for (int y = 1; y < TileSize - 1; ++y)
        for (int x = 1; x < TileSize - 1; ++x)
            tile.setPixel(x, y, ToQColor(colour).rgb());
    return tile;
}

// Every control stands where it stands at the usual density, in logical
// pixels, and has the same size.
TEST_F(HighDpiTest, LayoutStaysInLogicalPixels)
{
    const TForm1& f = *Form1;
    struct Placement {
        QWidget* control;
        QRect geometry;
    };
    std::vector<Placement> placements = {
        {f.Memo1, {476, 51, 270, 336}},
        {f.Memo2, {25, 456, 721, 100}},
        {f.TrackBar1, {214, 358, 97, 45}},
        {f.SpeedButton4, {48, 351, 28, 28}},
        {f.SpeedButton3, {76, 351, 28, 28}},
        {f.SpeedButton1, {104, 351, 28, 28}},
        {f.SpeedButton2, {132, 351, 28, 28}},
        {f.SpeedButton5, {160, 351, 28, 28}},
        {f.Label1, {476, 8, f.Label1->width(), f.Label1->height()}},
        {f.Label6, {218, 393, f.Label6->width(), f.Label6->height()}},
        {f.Label7, {293, 393, f.Label7->width(), f.Label7->height()}},
        {f.Label9, {25, 436, f.Label9->width(), f.Label9->height()}},
    };
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            placements.push_back({Tiles[row][col], {51 * col, 51 * row, 50, 50}});
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        placements.push_back({CommandBoxes[k], {350, 21 * k + 30, 85, 20}});
    for (const Placement& p : placements)
        EXPECT_EQ(p.control->geometry(), p.geometry)
            << p.control->metaObject()->className() << " " << p.control->objectName().toStdString();
    EXPECT_EQ(Form1->ClientWidth(), 792);
}

// A tile in its row shade and a tile with a sprite: 100 x 100 device pixels,
// each of the tile's pixels a 2 x 2 block, the outline two device pixels
// wide and not a pixel blurred.
TEST_F(HighDpiTest, TilesShowEveryPixelAsATwoByTwoBlock)
{
    EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixels(Tiles[2][4]), FlatTile(RGBColor(160, 160, 160))));
    EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixels(Tiles[5][3]), Decoded("pes dolu.bmp")));
    EXPECT_TRUE(ShowsEachPixelAsABlock(DevicePixels(Tiles[4][5]), Decoded("kost.bmp")));
}

// What the game draws on the window itself, the pointer beside a command,
// is doubled the same way: its 20 pixels become 80 device pixels.
TEST_F(HighDpiTest, PointerOnTheWindowIsDoubledPixelForPixel)
{
    Form1->DrawPointer(1);
    // Slot 1's pointer: its tip right of column 344, its middle row 63.
    constexpr int tipX = 345;
    constexpr int middle = 63;
    const QImage screen = DevicePixels(Form1);
    const QRect strip(336, 55, 14, 16); // logical pixels around the pointer of slot 1
    QImage logical(strip.size(), QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const int lx = strip.left() + x;
            const int ly = strip.top() + y;
            const int i = tipX - lx; // stroke i sets rows middle - i .. middle + i - 1
            const bool red = i >= 1 && i <= 4 && ly >= middle - i && ly <= middle + i - 1;
            logical.setPixel(x, y, ToQColor(red ? clRed : FormColour).rgb());
        }
    EXPECT_TRUE(ShowsEachPixelAsABlock(screen.copy(QRect(strip.topLeft() * Scale, strip.size() * Scale)), logical));
}

// The lines of both memos, wrapped or not, stand one 8-point cell, 13
// logical pixels, apart: 26 rows of device pixels, and where a paragraph
// is a single blank, one cell more.
TEST_F(HighDpiTest, MemoLinesStandOneTextCellApart)
{
    Form1->SetCommentary(Commentary::BackAtStart);
    for (TMemo* memo : {Form1->Memo1, Form1->Memo2}) {
        const std::vector<int> baselines = MemoBaselines(memo);
        ASSERT_GE(baselines.size(), 5u) << memo->AccessibleName();
        for (std::size_t i = 1; i < baselines.size(); ++i) {
            const int step = baselines[i] - baselines[i - 1];
            EXPECT_TRUE(step == 13 * Scale || step == 2 * 13 * Scale)
                << memo->AccessibleName() << " line " << i + 1 << ": " << step << " rows below the one before";
        }
    }
}

// Where the text of a label or a box ends when drawn at device density with
// nothing to stop it, in logical pixels from its left edge.
int InkWidth(const QString& text, const QFont& font)
{
    QImage image(QSize(400, 60) * Scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(Scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                right = std::max(right, x);
    return (right + Scale) / Scale;
}

// No text is cut: every caption, drawn at the higher density, ends within
// its label, and the longest command within a box's text field.
TEST_F(HighDpiTest, NoTextIsCut)
{
    const TForm1& f = *Form1;
    for (TLabel* label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label7, f.Label8, f.Label9})
        EXPECT_LE(InkWidth(label->text(), label->font()), label->width()) << label->Caption();
    QLineEdit* field = CommandBoxes[1]->lineEdit();
    // The field keeps a margin of two pixels before its text.
    EXPECT_LE(InkWidth("otočit doleva", field->font()) + 2, field->width());
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "2", 1);
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    Application->Initialize(argc, argv);
    return RUN_ALL_TESTS();
}
