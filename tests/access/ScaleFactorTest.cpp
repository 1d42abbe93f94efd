// The window at the scale factors a desktop offers between 1 and 2, read
// from its device pixels: a line that is one pixel wide in the window's
// own pixels comes out equally wide wherever it is (tile outlines, slider
// ticks, memo borders), no border is lost, the pictures are not smoothed,
// and the window, frame included, fits the screen's work area.
//
// One run per factor (see CMakeLists.txt): QT_SCALE_FACTOR as a user sets
// it, or, with --screen-dpi=N, a screen whose desktop asks for N dots per
// inch, as an X desktop's fractional scaling does.
#include "WindowFixture.h"

#include "TApplication.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// The screen the test runs on, in device pixels (--screen=WxH): 1280 x 1024
// unless told, where at 1.5 a window of 1025 rows is one too tall.
int ScreenWidth = 1280;
int ScreenHeight = 1024;

std::string savedShots; // a folder to keep the grabs in, to look at; empty: none

class ScaleFactorTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        ShowWindow();
        dpr = Form1->devicePixelRatioF();
        shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!savedShots.empty())
            shot.save(QString::fromStdString(savedShots) + "/window-" + QString::number(dpr) + ".png");
    }

    // A rectangle of the window's own pixels in device pixels of the grab.
    QRect Device(const QRect& r) const
    {
        const int left = qRound(r.left() * dpr);
        const int top = qRound(r.top() * dpr);
        return QRect(QPoint(left, top), QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
    }

    double dpr = 1;
    QImage shot;
};

QRgb Rgb(TColor colour)
{
    return ToQColor(colour).rgb();
}

// One cut across an edge: the device pixels from `from`, `length` steps in
// direction `step`.
struct Cut {
    QPoint from;
    QPoint step;
    int length;
};

// How many pixels of the cut `belongs` claims, and whether they lie
// together (a line is one run, not scattered dots).
struct LineRun {
    int width = 0;
    bool together = true;
};

template <class Pred>
LineRun RunAlong(const QImage& image, const Cut& cut, Pred belongs)
{
    LineRun run;
    int first = -1;
    int last = -1;
    for (int i = 0; i < cut.length; ++i) {
        const QPoint p = cut.from + cut.step * i;
        if (!image.rect().contains(p) || !belongs(image.pixel(p) | 0xFF000000u))
            continue;
        ++run.width;
        if (first < 0)
            first = i;
        last = i;
    }
    run.together = run.width == 0 || last - first + 1 == run.width;
    return run;
}

// Cuts across each of the four edges of `r` (device pixels), at `n` places
// spread over the middle of each edge, reaching `outside` pixels out of the
// rectangle and `inside` pixels into it.
struct EdgeCuts {
    const char* side;
    std::vector<Cut> cuts;
};

std::vector<EdgeCuts> CutsAcrossEdges(const QRect& r, int outside, int inside, int n = 12)
{
    std::vector<EdgeCuts> edges = {{"left", {}}, {"right", {}}, {"top", {}}, {"bottom", {}}};
    const int length = outside + inside;
    for (int i = 1; i <= n; ++i) {
        const int x = r.left() + r.width() * i / (n + 1);
        const int y = r.top() + r.height() * i / (n + 1);
        edges[0].cuts.push_back({{r.left() - outside, y}, {1, 0}, length});
        edges[1].cuts.push_back({{r.right() + outside, y}, {-1, 0}, length});
        edges[2].cuts.push_back({{x, r.top() - outside}, {0, 1}, length});
        edges[3].cuts.push_back({{x, r.bottom() + outside}, {0, -1}, length});
    }
    return edges;
}

// The width, in device pixels, of the one-pixel outline of a tile: the run
// of black across its edge, the same at every cut of every edge.
int OutlineWidth(const QImage& shot, const QRect& tile, double dpr)
{
    // From the gap round the tile, one device pixel of it, to well inside.
    const int inside = int(std::ceil(2 * dpr)) + 1;
    std::set<int> widths;
    for (const EdgeCuts& edge : CutsAcrossEdges(tile, 1, inside)) {
        for (const Cut& cut : edge.cuts) {
            const LineRun run = RunAlong(shot, cut, [](QRgb p) { return p == 0xFF000000u; });
            EXPECT_TRUE(run.together) << edge.side << " outline is not one line";
            widths.insert(run.width);
        }
    }
    EXPECT_EQ(widths.size(), 1u) << "outline widths differ: from " << *widths.begin() << " to " << *widths.rbegin();
    return *widths.begin();
}

// The one-pixel lines: the outline of a tile in its row shade and of a tile
// with a picture are one width, all the way round, the width the design's
// one pixel has.
TEST_F(ScaleFactorTest, TileOutlinesAreOneWidthAllRound)
{
    const int plain = OutlineWidth(shot, Device(Tiles[2][4]->geometry()), dpr);
    const int withDog = OutlineWidth(shot, Device(Tiles[5][3]->geometry()), dpr);
    EXPECT_EQ(plain, withDog);
    EXPECT_GE(plain, 1);
}

// The pictures are shown unsmoothed: every device pixel of a tile with a
// picture has one of the picture's own colours, none blended from two.
TEST_F(ScaleFactorTest, PicturesAreNotSmoothed)
{
    for (const SpriteAt& sprite : {SpriteAt{5, 3, "pes dolu.bmp"}, SpriteAt{4, 5, "kost.bmp"}}) {
        const QImage picture = Decoded(sprite.file);
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y) | 0xFF000000u);
        const QRect tile = Device(Tiles[sprite.row][sprite.col]->geometry());
        int blended = 0;
        for (int y = tile.top(); y <= tile.bottom(); ++y)
            for (int x = tile.left(); x <= tile.right(); ++x)
                blended += colours.count(shot.pixel(x, y) | 0xFF000000u) == 0;
        EXPECT_EQ(blended, 0) << sprite.file << ": device pixels of colours the picture does not have";
    }
}

// Both memos keep all four borders: across every edge, between the
// window's colour outside and the white field inside, lies a line of
// neither, and it is equally wide on every edge of both memos.
TEST_F(ScaleFactorTest, MemosKeepAllFourBorders)
{
    const QRgb background = Rgb(FormColour);
    const QRgb field = Rgb(clWhite);
    std::set<int> widths;
    for (TMemo* memo : {Form1->Memo1, Form1->Memo2}) {
        const QRect r = Device(memo->geometry());
        // Two of the window's pixels either way of the edge: the border, and
        // no text, which keeps further in.
        const int reach = int(std::ceil(2 * dpr)) + 1;
        for (const EdgeCuts& edge : CutsAcrossEdges(r, reach, reach)) {
            for (const Cut& cut : edge.cuts) {
                const LineRun run = RunAlong(shot, cut, [&](QRgb p) { return p != background && p != field; });
                const QPoint at = cut.from + cut.step * reach;
                EXPECT_GE(run.width, 1) << memo->objectName().toStdString() << " " << edge.side
                                        << " border lost near device (" << at.x() << ", " << at.y() << ")";
                EXPECT_TRUE(run.together) << memo->objectName().toStdString() << " " << edge.side;
                widths.insert(run.width);
            }
        }
    }
    EXPECT_EQ(widths.size(), 1u) << "border widths differ: from " << *widths.begin() << " to " << *widths.rbegin();
}

// The slider's eleven ticks are equally wide, each as wide as a one-pixel
// line: in every row that crosses the ticks, eleven runs of the same width.
TEST_F(ScaleFactorTest, SliderTicksAreOneWidth)
{
    const QRect slider = Device(Form1->TrackBar1->geometry());
    const QRgb background = Rgb(FormColour);
    int tickRows = 0;
    std::set<int> widths;
    // The ticks lie in the slider's top band, above the captions under it.
    const int band = qRound(32 * dpr);
    for (int y = slider.top(); y < slider.top() + band; ++y) {
        std::vector<int> runs;
        int run = 0;
        for (int x = slider.left(); x <= slider.right() + 1; ++x) {
            const bool ink = x <= slider.right() && (shot.pixel(x, y) | 0xFF000000u) != background;
            if (ink) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        // A row through the ticks crosses nothing else: the groove and the
        // thumb lie above them.
        if (runs.size() < 9)
            continue;
        ++tickRows;
        EXPECT_EQ(runs.size(), 11u) << "device row " << y;
        widths.insert(runs.begin(), runs.end());
    }
    EXPECT_GE(tickRows, 1) << "no row crosses the ticks";
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.size(), 1u) << "tick widths differ: from " << *widths.begin() << " to " << *widths.rbegin();
    EXPECT_EQ(*widths.begin(), OutlineWidth(shot, Device(Tiles[2][4]->geometry()), dpr));
}

// The window, frame included, spans the work area's height and not a
// device pixel more.
TEST_F(ScaleFactorTest, WindowIsNoTallerThanTheScreen)
{
    const QRect area = Form1->screen()->availableGeometry();
    const QRect frame = Form1->frameGeometry();
    ASSERT_NEAR(Form1->screen()->geometry().height() * dpr, ScreenHeight, dpr) << "the screen the test set up";
    EXPECT_GE(frame.top() * dpr, area.top() * dpr);
    EXPECT_LE((frame.bottom() + 1) * dpr, ScreenHeight) << "frame " << frame.height() << " rows at " << dpr;
    // Not shorter either: it takes the work area's full height.
    EXPECT_GE((frame.bottom() + 1) * dpr, ScreenHeight - dpr);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int screenDpi = 96;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen-dpi=", 13) == 0)
            screenDpi = std::atoi(argv[i] + 13);
        else if (std::sscanf(argv[i], "--screen=%dx%d", &ScreenWidth, &ScreenHeight) == 2)
            continue;
        else if (std::strncmp(argv[i], "--keep-shots=", 13) == 0)
            savedShots = argv[i] + 13;
    }
    // Qt's offscreen screen, made the size of a real one, with a frame
    // round its windows and the desktop's dots per inch.
    QTemporaryFile config(QDir::tempPath() + "/kubraz-screen-XXXXXX.json");
    if (!config.open())
        return 2;
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "Screen", "x": 0, "y": 0,)"
                                R"( "width": %1, "height": %2, "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(ScreenWidth)
                     .arg(ScreenHeight)
                     .arg(screenDpi)
                     .toUtf8());
    config.close();
    const QByteArray platform = "offscreen:configfile=" + config.fileName().toLocal8Bit();
    setenv("QT_QPA_PLATFORM", platform.constData(), 1);
    TApplication application;
    Application->Initialize(argc, argv);
    return RUN_ALL_TESTS();
}
