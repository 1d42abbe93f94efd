// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The window at the scale factors a desktop offers between 1 and 2, read
// from its device pixels: it comes up at the factor asked for, not rounded;
// no line is lost (tile outlines, memo borders, the command boxes' and the
// buttons' frames, slider ticks, the pointer), each one-pixel line one or
// two device pixels wide and straight; the pictures are not smoothed; and
// the window, frame included, fits the screen's work area.
//
// One run per factor (see CMakeLists.txt), which names the factor it asks
// for with --factor=F: QT_SCALE_FACTOR as a user sets it, or, with
// --screen-dpi=N, a screen whose desktop asks for N dots per inch, as an X
// desktop's Xft.dpi does.
#include "WindowFixture.h"

#include "CreditsMarquee.h"
#include "EdgeCuts.h"
#include "TApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace edgecuts;

// The screen the test runs on, in device pixels (--screen=WxH): 1280 x 1024
// unless told, where at 1.5 a window of 1025 rows is one too tall.
int ScreenWidth = 1280;
int ScreenHeight = 1024;

// The factor the run asks for (--factor=F), from the run's own arguments.
double AskedFactor = 0;

// The scale factor variables as the run set them, before the application
// started.
QByteArray ScaleFactorSet;
QByteArray ScreenScaleFactorsSet;

std::string savedShots; // a folder to keep the grabs in, to look at; empty: none

class ScaleFactorTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        ShowWindow();
        dpr = Form1->devicePixelRatioF();
        ASSERT_GT(AskedFactor, 0) << "the run must say which factor it asks for (--factor=F)";
        ASSERT_DOUBLE_EQ(dpr, AskedFactor) << "the window is not at the factor asked for";
        const QPixmap grab = Form1->grab();
        ASSERT_DOUBLE_EQ(grab.devicePixelRatio(), AskedFactor);
        shot = grab.toImage().convertToFormat(QImage::Format_RGB32);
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

    // A one-pixel line of the window is one or two device pixels wide at a
    // fractional factor, never none and never three.
    ::testing::AssertionResult OneLogicalPixelWide(int width) const
    {
        if (width == int(std::floor(dpr)) || width == int(std::ceil(dpr)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << width << " device pixels at " << dpr;
    }

    void ExpectPointerAt(const QImage& screen, int y) const;

    double dpr = 1;
    QImage shot;
};

QRgb Rgb(TColor colour)
{
    return ToQColor(colour).rgb();
}

// The tile's one-pixel outline on each edge: a run of black across the
// edge at every cut, of the same width all along that edge (a straight
// line). Returns the widths met.
std::set<int> OutlineWidths(const QImage& shot, const QRect& tile, double dpr, const std::string& name)
{
    // From the gap round the tile, one device pixel of it, to well inside.
    const int inside = int(std::ceil(2 * dpr)) + 1;
    std::set<int> all;
    for (const EdgeCuts& edge : CutsAcrossEdges(tile, 1, inside)) {
        std::set<int> widths;
        for (const Cut& cut : edge.cuts) {
            const LineRun run = RunAlong(shot, cut, [](QRgb p) { return p == 0xFF000000u; });
            EXPECT_TRUE(run.together) << name << " " << edge.side << " outline is not one line";
            widths.insert(run.width);
        }
        EXPECT_EQ(widths.size(), 1u) << name << " " << edge.side << " outline is not straight: from "
                                     << *widths.begin() << " to " << *widths.rbegin();
        all.insert(widths.begin(), widths.end());
    }
    return all;
}

// Every tile, in its row shade or with a picture, keeps its outline on all
// four sides, one logical pixel wide; at 1.25 or 1.75 some tiles stand on
// odd logical pixels, whose edges fall inside a device pixel.
TEST_F(ScaleFactorTest, EveryTileKeepsItsOutlineAllRound)
{
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            const std::string name = "tile (" + std::to_string(row) + ", " + std::to_string(col) + ")";
            for (int width : OutlineWidths(shot, Device(Tiles[row][col]->geometry()), dpr, name))
                EXPECT_TRUE(OneLogicalPixelWide(width)) << name;
        }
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
// neither, straight along the edge and one logical pixel wide.
TEST_F(ScaleFactorTest, MemosKeepAllFourBorders)
{
    const QRgb background = Rgb(FormColour);
    const QRgb field = Rgb(clWhite);
    for (TMemo* memo : {Form1->Memo1, Form1->Memo2}) {
        const QRect r = Device(memo->geometry());
        // Two of the window's pixels either way of the edge: the border, and
        // no text, which keeps further in.
        const int reach = int(std::ceil(2 * dpr)) + 1;
        for (const EdgeCuts& edge : CutsAcrossEdges(r, reach, reach)) {
            const std::string name = memo->objectName().toStdString() + " " + edge.side;
            std::set<int> widths;
            for (const Cut& cut : edge.cuts) {
                const LineRun run = RunAlong(shot, cut, [&](QRgb p) { return p != background && p != field; });
                const QPoint at = cut.from + cut.step * reach;
                EXPECT_GE(run.width, 1) << name << " border lost near device (" << at.x() << ", " << at.y() << ")";
                EXPECT_TRUE(run.together) << name;
                widths.insert(run.width);
            }
            EXPECT_EQ(widths.size(), 1u) << name << " border is not straight";
            EXPECT_TRUE(OneLogicalPixelWide(*widths.rbegin())) << name;
        }
    }
}

// The frames Qt's style draws round the command boxes and the buttons stay
// on every side: the outermost device pixels of each control, in the
// middle of each edge, are the frame's, neither the window's colour showing
// through nor the white of a field reaching the edge.
TEST_F(ScaleFactorTest, BoxesAndButtonsKeepTheirFramesOnEverySide)
{
    const QRgb background = Rgb(FormColour);
    const QRgb field = Rgb(clWhite);
    std::vector<QWidget*> controls;
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        controls.push_back(CommandBoxes[k]);
    for (QWidget* button : {static_cast<QWidget*>(Form1->SpeedButton1), static_cast<QWidget*>(Form1->SpeedButton2),
                            static_cast<QWidget*>(Form1->SpeedButton3), static_cast<QWidget*>(Form1->SpeedButton4),
                            static_cast<QWidget*>(Form1->SpeedButton5)})
        controls.push_back(button);
    for (QWidget* control : controls) {
        const QRect r = Device(control->geometry());
        // The middle third of each edge, clear of rounded corners.
        const QRect middle(r.left() + r.width() / 3, r.top() + r.height() / 3, r.width() / 3, r.height() / 3);
        const std::string name = control->metaObject()->className() + std::string(" ") +
                                 control->accessibleName().toStdString() + " at " +
                                 std::to_string(control->x()) + "," + std::to_string(control->y());
        struct Side {
            const char* side;
            QPoint from;
            QPoint along;
            int length;
        };
        const Side sides[] = {{"left", {r.left(), middle.top()}, {0, 1}, middle.height()},
                              {"right", {r.right(), middle.top()}, {0, 1}, middle.height()},
                              {"top", {middle.left(), r.top()}, {1, 0}, middle.width()},
                              {"bottom", {middle.left(), r.bottom()}, {1, 0}, middle.width()}};
        for (const Side& side : sides) {
            int lost = 0;
            for (int i = 0; i < side.length; ++i) {
                const QRgb p = shot.pixel(side.from + side.along * i) | 0xFF000000u;
                lost += p == background || p == field;
            }
            EXPECT_EQ(lost, 0) << name << ": " << lost << " device pixels of the " << side.side << " edge lost";
        }
    }
}

// All eleven of the slider's ticks are there, each as wide as a one-pixel
// line: every row that crosses the ticks crosses eleven runs of ink, each
// one or two device pixels wide.
TEST_F(ScaleFactorTest, SliderKeepsAllElevenTicks)
{
    const QRect slider = Device(Form1->TrackBar1->geometry());
    const QRgb background = Rgb(FormColour);
    int tickRows = 0;
    std::set<int> widths;
    // The ticks lie in the slider's top band, above the captions under it.
    const int band = qRound(32 * dpr);
    for (int y = slider.top(); y < slider.top() + band; ++y) {
        const std::vector<int> runs =
            RunsAlongRow(shot, y, slider.left(), slider.right(), [&](QRgb p) { return p != background; });
        // A row through the ticks crosses nothing else: the groove and the
        // thumb lie above them.
        if (runs.size() < 9)
            continue;
        ++tickRows;
        EXPECT_EQ(runs.size(), 11u) << "device row " << y;
        widths.insert(runs.begin(), runs.end());
    }
    EXPECT_GE(tickRows, 1) << "no row crosses the ticks";
    for (int width : widths)
        EXPECT_TRUE(OneLogicalPixelWide(width)) << "a tick";
}

// The pointer the game draws on the window beside a command: each of its
// four strokes (stroke i, i pixels left of PointerX, sets the rows y - i to
// y + i - 1) is red on every device pixel of its logical pixels, and
// nothing beside it is red.
TEST_F(ScaleFactorTest, PointerIsWholeOnTheWindow)
{
    const std::int32_t y = PointerY(1);
    Form1->DrawPointer(PointerX, y);
    ExpectPointerAt(Form1->grab().toImage().convertToFormat(QImage::Format_RGB32), y);
}

void ScaleFactorTest::ExpectPointerAt(const QImage& screen, int y) const
{
    const QRgb red = Rgb(clRed);
    const QRect around = Device(QRect(PointerX - 6, y - 6, 8, 12));
    int wrong = 0;
    for (int dy = around.top(); dy <= around.bottom(); ++dy)
        for (int dx = around.left(); dx <= around.right(); ++dx) {
            // The logical pixel whose device pixels hold (dx, dy): edges
            // at round(k * factor).
            int lx = PointerX - 6;
            while (qRound((lx + 1) * dpr) <= dx)
                ++lx;
            int ly = y - 6;
            while (qRound((ly + 1) * dpr) <= dy)
                ++ly;
            const int i = PointerX - lx;
            const bool stroke = i >= 1 && i <= 4 && ly >= y - i && ly <= y + i - 1;
            const bool isRed = (screen.pixel(dx, dy) | 0xFF000000u) == red;
            if (stroke != isRed && ++wrong <= 5)
                ADD_FAILURE() << "device (" << dx << ", " << dy << ") of logical (" << lx << ", " << ly << ") is "
                              << (isRed ? "red" : "not red");
        }
    EXPECT_EQ(wrong, 0);
}

// Every repaint of the window while the credits line types, a cell 13
// pixels on from the last, has its edges on whole device pixels, as the
// window's own edges are. A cell at an odd pixel has an edge inside a device
// pixel at 1.5, and at most pixels at 1.25 or 1.75: each part of Qt that
// clears, copies or fills the repaint rounds that edge its own way, and
// under GNOME at 150 % one column beside a character came out black.
TEST_F(ScaleFactorTest, CreditsRepaintsLieOnWholeDevicePixels)
{
    struct Repaints : QObject {
        std::vector<QRect> rects;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                    rects.push_back(r);
            return false;
        }
    } repaints;
    // The window's first showing repainted, then only the credits line.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Form1->installEventFilter(&repaints);
    for (int step = 0; step < 32; ++step) {
        DrawCreditsStep();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    Form1->removeEventFilter(&repaints);
    ASSERT_FALSE(repaints.rects.empty()) << "the window did not repaint";
    auto whole = [this](int logical) { return std::abs(logical * dpr - std::round(logical * dpr)) < 1e-6; };
    // The window's own right and bottom edges lie where Qt puts them.
    const int right = Form1->ClientWidth();
    const int bottom = Form1->ClientHeight();
    int odd = 0;
    for (const QRect& r : repaints.rects)
        if (!whole(r.left()) || !whole(r.top()) || (r.left() + r.width() != right && !whole(r.left() + r.width())) ||
            (r.top() + r.height() != bottom && !whole(r.top() + r.height())))
            if (++odd <= 5)
                ADD_FAILURE() << "a repaint at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                              << " has an edge inside a device pixel at " << dpr;
    EXPECT_EQ(odd, 0) << "of " << repaints.rects.size() << " rectangles repainted";
}

// The window, frame included, spans the work area's height and not a
// device pixel more, and its width, 792 of its pixels, fits the screen.
TEST_F(ScaleFactorTest, WindowFitsTheScreen)
{
    const QRect area = Form1->screen()->availableGeometry();
    const QRect frame = Form1->frameGeometry();
    ASSERT_NEAR(Form1->screen()->geometry().height() * dpr, ScreenHeight, dpr) << "the screen the test set up";
    EXPECT_GE(frame.top() * dpr, area.top() * dpr);
    EXPECT_LE((frame.bottom() + 1) * dpr, ScreenHeight) << "frame " << frame.height() << " rows at " << dpr;
    // Not shorter either: it takes the work area's full height, less what
    // Qt's rounding to logical pixels leaves unknown (FractionalFit.h).
    EXPECT_GE((frame.bottom() + 1) * dpr, ScreenHeight - 2 * dpr);
    EXPECT_EQ(Form1->ClientWidth(), 792);
    EXPECT_LE((frame.right() + 1) * dpr, ScreenWidth);
}

// The factors a user sets are the user's: the program leaves them as they
// are, for itself and for whatever it starts.
TEST_F(ScaleFactorTest, FactorsSetByTheUserStayAsSet)
{
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), ScaleFactorSet);
    EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), ScreenScaleFactorsSet);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int screenDpi = 96;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--factor=", 9) == 0)
            AskedFactor = std::atof(argv[i] + 9);
        else if (std::strncmp(argv[i], "--screen-dpi=", 13) == 0)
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
    ScaleFactorSet = qgetenv("QT_SCALE_FACTOR");
    ScreenScaleFactorsSet = qgetenv("QT_SCREEN_SCALE_FACTORS");
    TApplication application;
    Application->Initialize(argc, argv);
    return RUN_ALL_TESTS();
}
