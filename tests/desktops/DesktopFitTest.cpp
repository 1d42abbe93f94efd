// The game on the desktops people use today: a plain X11 desktop, a Wayland
// session where Qt runs natively and draws its own frame, and the same
// session through XWayland, whose window manager frames windows with drop
// shadows. On each, straight after start-up, the screen must show the whole
// window with its frame on the screen, the field with the dog and the bone,
// and the whole credits line within 4 s. Run it through with-weston.sh
// (natively or with --xwayland) or through tests/e2e/with-xvfb.sh.
#include "Desktop.h"
#include "GameSession.h"
#include "ScreenReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace e2e {
namespace {

bool OnWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The whole screen. On Wayland only the compositor sees it (an XWayland
// root window shows none of the windows), so weston's screenshooter takes
// it; on X11 the root window holds everything, frames too.
QImage GrabScreen()
{
    if (!OnWayland())
        return Desktop::Grab();
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start("weston-screenshooter", {});
    if (!shooter.waitForFinished(10000)) {
        shooter.kill();
        shooter.waitForFinished(2000);
        throw std::runtime_error("weston-screenshooter did not finish within 10 s");
    }
    const QStringList files = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
    if (shooter.exitCode() != 0 || files.size() != 1)
        throw std::runtime_error("weston-screenshooter took no picture: " +
                                 shooter.readAllStandardError().toStdString());
    return QImage(QDir(folder.path()).filePath(files.front())).convertToFormat(QImage::Format_RGB32);
}

// Where the window's inside lies on the screen, read from its background:
// down the bare margin left of the field, and across below the commentary.
struct Inside {
    QPoint origin;   // top-left, found from the field
    QPoint farthest; // the last pixel of background to the right and downwards
};

Inside MeasureInside(const QImage& screen, QPoint origin)
{
    auto background = [&](int x, int y) {
        return x < screen.width() && y < screen.height() && screen.pixel(x, y) == BackgroundColour;
    };
    int bottom = origin.y() + RestingSpot.y();
    while (background(origin.x() + RestingSpot.x(), bottom + 1))
        ++bottom;
    // Below the commentary (it ends at 556) and above the credits line.
    const int row = origin.y() + 600;
    int right = origin.x() + RestingSpot.x();
    while (background(right + 1, row))
        ++right;
    return {origin, {right, bottom}};
}

// The characters of the credits line that show: runs of columns with
// something other than background on them, in the band between the
// commentary and the bottom of the inside. The characters stand 13 pixels
// apart and none is wider than 9, so each is a run of its own.
int CreditsCharactersShown(const QImage& screen, const Inside& inside)
{
    const int top = inside.origin.y() + 557;
    int shown = 0;
    bool inRun = false;
    for (int x = inside.origin.x(); x <= inside.farthest.x(); ++x) {
        bool ink = false;
        for (int y = top; y <= inside.farthest.y() && !ink; ++y)
            ink = screen.pixel(x, y) != BackgroundColour;
        if (ink && !inRun)
            ++shown;
        inRun = ink;
    }
    return shown;
}

TEST(Desktop, WholeWindowFieldAndCreditsLineShowAfterStartUp)
{
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    GameProgram program(QStringLiteral(KUBRAZ_PROGRAM));
    QProcess& game = program.Process();

    // The window is in place once two looks in a row find it at the same
    // spot; the compositor or window manager may still move or size it at
    // first.
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    std::optional<QPoint> origin;
    std::optional<QPoint> previous;
    for (;;) {
        screen = GrabScreen();
        origin = FindClientOrigin(screen);
        if (origin && previous && *origin == *previous)
            break;
        previous = origin;
        ASSERT_EQ(game.state(), QProcess::Running) << "the game ended before its window showed";
        ASSERT_LT(clock.elapsed(), 20000) << "the game's field did not show within 20 s";
        game.waitForFinished(200);
    }
    const qint64 shownAt = clock.elapsed();

    // The whole credits line shows within 4 s of the window standing still.
    Inside inside = MeasureInside(screen, *origin);
    int shown = CreditsCharactersShown(screen, inside);
    while (shown < 28 && clock.elapsed() - shownAt < 4000) {
        game.waitForFinished(100);
        screen = GrabScreen();
        inside = MeasureInside(screen, *origin);
        shown = CreditsCharactersShown(screen, inside);
    }
    // Keep the screen the checks read, to look at afterwards.
    struct KeepScreen {
        const QImage& screen;
        ~KeepScreen()
        {
            const QString name = QString::fromLocal8Bit(qgetenv("KUBRAZ_DESKTOP_NAME"));
            const QString path = QStringLiteral(KUBRAZ_SCREENSHOTS "/") + (name.isEmpty() ? "desktop" : name) +
                                 (testing::Test::HasFailure() ? "-FAILED" : "") + ".png";
            QDir().mkpath(QStringLiteral(KUBRAZ_SCREENSHOTS));
            if (screen.save(path))
                std::printf("screenshot: %s\n", qPrintable(path));
        }
    } keep{screen};

    // The inside and at least one pixel of frame on every side of it lie on
    // the screen: the background stops short of each of the screen's edges.
    const QSize size = screen.size();
    EXPECT_GE(inside.origin.x(), 1) << "the inside starts at the screen's left edge";
    EXPECT_GE(inside.origin.y(), 1) << "the inside starts at the screen's top edge";
    EXPECT_LT(inside.farthest.x(), size.width() - 1)
        << "the inside runs to the screen's right edge at " << inside.farthest.x();
    EXPECT_LT(inside.farthest.y(), size.height() - 1)
        << "the inside runs off the screen's lower edge: its background reaches row " << inside.farthest.y() << " of "
        << size.height();
    EXPECT_EQ(inside.farthest.x() - inside.origin.x() + 1, 792) << "the inside is as wide as designed";

    // The field, with the dog facing down in the bottom row and the bone
    // above it, every other tile in the grey of its row.
    const Field field = Snapshot(screen, *origin).ReadField(pictures);
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    EXPECT_EQ(dogs[0].row, BoardSize) << field.Describe();
    EXPECT_LT(bones[0].row, BoardSize) << field.Describe();
    EXPECT_TRUE(field.FlatExcept(RowShade, {dogs[0], bones[0]})) << field.Describe();

    // "Kubraz 2026: naprogramuj si psa!" has 28 characters that are not
    // blanks.
    EXPECT_EQ(shown, 28) << "characters of the credits line seen within 4 s";
}

} // namespace
} // namespace e2e

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Reading PNG files and running programs needs no display; grabbing
    // the X root window does.
    if (e2e::OnWayland()) {
        QCoreApplication application(argc, argv);
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Run this through with-weston.sh or tests/e2e/with-xvfb.sh.\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
