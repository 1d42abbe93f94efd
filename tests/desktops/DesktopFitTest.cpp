// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The game on the desktops people use today: a plain X11 desktop, a Wayland
// session where Qt runs natively and draws its own frame, the same session
// through XWayland, whose window manager frames windows with drop shadows,
// and GNOME Shell and KDE Plasma (KWin, which draws the frames itself, and
// plasmashell's panel), natively and through XWayland. On each, straight
// after start-up, the screen must show the whole window with its frame on
// the screen, the field with the dog and the bone, and the whole credits
// line within 4 s; where the compositor gives its own account of the window
// (GNOME Shell, KWin), the frame it has must lie on the screen and clear of
// the panels, and the game's must be the only window offered to switch to.
// On a desktop that runs at a scale factor (with-desktop.sh --scale), the
// inside must show at that factor, 792 logical pixels as wide on the
// screen as the factor makes them, and every one-pixel line of the tiles,
// the memos, the boxes, the buttons and the slider's ticks must be on the
// screen. Run it through with-weston.sh, with-desktop.sh or
// tests/e2e/with-xvfb.sh.
#include "Desktop.h"
#include "GameSession.h"
#include "ScaledReading.h"
#include "ScreenReading.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// Run with this option and a file name, the program only saves a picture of
// its display's root window in that file.
constexpr const char* GrabRootOption = "--grab-root";

bool OnWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The desktop the test runs on, as the script that started it says.
QString Compositor()
{
    return qEnvironmentVariable("KUBRAZ_COMPOSITOR");
}

// The scale factor the desktop runs at, as with-desktop.sh reports it: a
// logical pixel of the game's window covers that many device pixels of the
// screenshots; 1 where none is set. A Wayland compositor hands a window its
// factor in 120ths (wp-fractional-scale-v1), and Qt draws at that: Mutter's
// 175 % on a 2560 x 1440 screen, 1.7582..., reaches the game as 211/120.
double Factor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("KUBRAZ_DESKTOP_SCALE").toDouble(&ok);
    if (!ok || factor <= 0)
        return 1;
    return OnWayland() && qEnvironmentVariable("QT_QPA_PLATFORM") == "wayland" ? qRound(factor * 120) / 120.0
                                                                                : factor;
}

// Takes a screenshot with weston's screenshooter.
QImage GrabWeston()
{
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

// The next screenshot GNOME Shell's watcher writes (twice a second) after
// this call.
QImage GrabGnome()
{
    const QString path = qEnvironmentVariable("KUBRAZ_WATCH_DIR") + "/screen.png";
    const QDateTime asked = QDateTime::currentDateTime();
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(path).lastModified() <= asked) {
        if (clock.elapsed() > 5000)
            throw std::runtime_error("GNOME Shell wrote no new screenshot within 5 s");
        QThread::msleep(50);
    }
    const QImage screen(path);
    if (screen.isNull())
        throw std::runtime_error("cannot read GNOME Shell's screenshot " + path.toStdString());
    return screen.convertToFormat(QImage::Format_RGB32);
}

// KWin's screen, from the root window of the X display on which KWin
// draws it: the root window is read by this program run once more on that
// display, since this run's own display (if any) is another.
QImage GrabKWin()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("screen.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", qEnvironmentVariable("KUBRAZ_SCREEN_DISPLAY"));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("XAUTHORITY");
    QProcess grabber;
    grabber.setProcessEnvironment(environment);
    grabber.start(QCoreApplication::applicationFilePath(), {GrabRootOption, path});
    if (!grabber.waitForFinished(10000)) {
        grabber.kill();
        grabber.waitForFinished(2000);
        throw std::runtime_error("reading KWin's screen did not finish within 10 s");
    }
    const QImage screen(path);
    if (grabber.exitCode() != 0 || screen.isNull())
        throw std::runtime_error("cannot read KWin's screen: " + grabber.readAllStandardError().toStdString());
    return screen.convertToFormat(QImage::Format_RGB32);
}

// The whole screen. On Wayland only the compositor sees it (an XWayland
// root window shows none of the windows), so the compositor takes it; on
// X11 the root window holds everything, frames too.
QImage GrabScreen()
{
    if (Compositor() == "gnome")
        return GrabGnome();
    if (Compositor() == "kwin")
        return GrabKWin();
    if (OnWayland())
        return GrabWeston();
    return Desktop::Grab();
}

// The game's window as the compositor itself has it: the frame round it
// (title bar included, whoever draws it) and the part of the screen that
// the panels leave free.
struct WindowAccount {
    QString kind; // wayland, x11, or unknown where the compositor does not say
    QRect frame;
    QRect buffer;
    int screen = -1; // the index of the screen the compositor has it on
    QRect workArea;  // of the first screen, or of the one the test starts the game on
    QRect screenStartedOn; // that one's geometry; empty where the report names no screens
    int screenStartedIndex = -1;
    QStringList listed; // the titles of the windows a user is offered to switch to
};

// The screen the pointer was on when the game started, as with-desktop.sh
// says: "X Y W H" in the compositor's pixels.
QRect StartScreen()
{
    const QStringList words = qEnvironmentVariable("KUBRAZ_START_SCREEN").split(' ');
    if (words.size() != 4)
        return {};
    return QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt());
}

std::string Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Whether the game has a window on the X display the test was given (none
// when it was given none).
bool GameWindowOnX11()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    QProcess search;
    search.start("xdotool", {"search", "--name", "Kubraz"});
    return search.waitForFinished(10000) && search.exitCode() == 0 &&
           !search.readAllStandardOutput().trimmed().isEmpty();
}

// Asks the compositor through the command with-desktop.sh names; nothing on
// a desktop that gives no account.
std::optional<WindowAccount> CompositorAccount()
{
    const QString command = qEnvironmentVariable("KUBRAZ_DESKTOP_REPORT");
    if (command.isEmpty())
        return std::nullopt;
    QProcess report;
    report.start(command, {});
    if (!report.waitForFinished(15000) || report.exitCode() != 0)
        throw std::runtime_error("the compositor's report failed: " + report.readAllStandardError().toStdString());
    auto rect = [](const QStringList& words, int at) {
        return QRect(words.value(at).toInt(), words.value(at + 1).toInt(), words.value(at + 2).toInt(),
                     words.value(at + 3).toInt());
    };
    std::optional<WindowAccount> game;
    QRect area;
    QRect startArea;
    QRect startScreen;
    int startIndex = -1;
    QStringList listed;
    const QRect wanted = StartScreen();
    const QStringList lines = QString::fromUtf8(report.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList words = line.split(' ');
        if (words.value(0) == "workarea")
            area = rect(words, 1);
        else if (words.value(0) == "screen" && words.value(2) == "geometry" && words.value(7) == "workarea" &&
                 rect(words, 3) == wanted) {
            startIndex = words.value(1).toInt();
            startScreen = rect(words, 3);
            startArea = rect(words, 8);
        } else if (words.value(0) == "listed")
            listed.append(line.section(' ', 1));
        else if (words.value(0) == "window" && words.value(2) == "frame" && words.value(7) == "buffer" &&
                 words.value(12) == "screen" && line.contains("Kubraz"))
            game = WindowAccount{words.value(1), rect(words, 3), rect(words, 8), words.value(13).toInt(), {}, {}, -1, {}};
    }
    if (!game || area.isEmpty())
        throw std::runtime_error("the compositor's report names no game window or no work area:\n" +
                                 lines.join('\n').toStdString());
    if (!wanted.isEmpty() && startArea.isEmpty())
        throw std::runtime_error("the compositor's report names no screen at " + Describe(wanted) + ":\n" +
                                 lines.join('\n').toStdString());
    // The screen the game was started on counts; without one named, the
    // first screen's.
    game->workArea = startArea.isEmpty() ? area : startArea;
    game->screenStartedOn = startScreen;
    game->screenStartedIndex = startIndex;
    game->listed = listed;
    return game;
}

// The window's background, also where a panel's shadow falls lightly on
// it (Plasma's darkens the six rows above the panel by up to 17 levels);
// the credits line's characters and the frames differ far more.
bool Background(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(BackgroundColour)) + std::abs(qGreen(pixel) - qGreen(BackgroundColour)) +
               std::abs(qBlue(pixel) - qBlue(BackgroundColour)) <=
           48;
}

// Where the window's inside lies on the screen, in device pixels, read from
// its background: down the bare margin left of the field, and across below
// the commentary.
struct Inside {
    QPoint origin;   // top-left, found from the field
    QPoint farthest; // the last pixel of background to the right and downwards
};

Inside MeasureInside(const QImage& screen, QPoint origin, double factor)
{
    auto background = [&](int x, int y) {
        return x < screen.width() && y < screen.height() && Background(screen.pixel(x, y));
    };
    const ScaledWindow window(factor, origin);
    const QPoint resting = window.Device(RestingSpot);
    int bottom = resting.y();
    while (background(resting.x(), bottom + 1))
        ++bottom;
    // Below the commentary (its last row is 555) and above the credits
    // line, which comes up to row 557 where the inside is short.
    const int row = window.Device(QPoint(0, 556)).y();
    int right = resting.x();
    while (background(right + 1, row))
        ++right;
    return {origin, {right, bottom}};
}

// The characters of the credits line that show: runs of columns with
// something other than background on them, in the band between the
// commentary and the bottom of the inside. The characters stand 13 logical
// pixels apart and none is wider than 9, so each is a run of its own at any
// factor.
int CreditsCharactersShown(const QImage& screen, const Inside& inside, double factor)
{
    const int top = ScaledWindow(factor, inside.origin).Device(QPoint(0, 557)).y();
    int shown = 0;
    bool inRun = false;
    for (int x = inside.origin.x(); x <= inside.farthest.x(); ++x) {
        bool ink = false;
        for (int y = top; y <= inside.farthest.y() && !ink; ++y)
            ink = !Background(screen.pixel(x, y));
        if (ink && !inRun)
            ++shown;
        inRun = ink;
    }
    return shown;
}

TEST(Desktop, WholeWindowFieldAndCreditsLineShowAfterStartUp)
{
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    const double factor = Factor();
    // The field found at the factor; at 1 by the reading the other
    // end-to-end tests use.
    auto findOrigin = [factor](const QImage& screen) {
        return factor == 1 ? FindClientOrigin(screen) : FindScaledClientOrigin(screen, factor);
    };
    GameProgram program(QStringLiteral(KUBRAZ_PROGRAM));
    QProcess& game = program.Process();

    // Where the panels come only once the game's window shows
    // (with-desktop.sh --panels-late), the window is looked at once they
    // are in place: it must fit the work area they leave.
    const QString panelsReady = qEnvironmentVariable("KUBRAZ_PANELS_READY");
    if (!panelsReady.isEmpty()) {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(panelsReady)) {
            ASSERT_EQ(game.state(), QProcess::Running) << "the game ended before the panels came";
            ASSERT_LT(waited.elapsed(), 60000) << "the panels did not come within 60 s of the game's start";
            game.waitForFinished(100);
        }
        std::printf("the panels came %lld ms after the game started\n", static_cast<long long>(waited.elapsed()));
    }

    // The window is in place once two looks in a row find it at the same
    // spot and of the same size; the compositor or window manager may still
    // move or size it at first (a frame that comes late makes the window
    // shorter, without moving the field).
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    // Keep the screen the checks read (the last one looked at, if the window never
    // stood still), to look at afterwards.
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
    std::optional<QPoint> origin;
    std::optional<QPoint> previous;
    QPoint farthest;
    QPoint previousFarthest;
    for (;;) {
        screen = GrabScreen();
        origin = findOrigin(screen);
        if (origin)
            farthest = MeasureInside(screen, *origin, factor).farthest;
        if (origin && previous && *origin == *previous && farthest == previousFarthest)
            break;
        previous = origin;
        previousFarthest = farthest;
        ASSERT_EQ(game.state(), QProcess::Running) << "the game ended before its window showed";
        ASSERT_LT(clock.elapsed(), 20000) << "the game's field did not show within 20 s";
        game.waitForFinished(200);
    }
    const qint64 shownAt = clock.elapsed();

    // The whole credits line shows within 4 s of the window standing still.
    Inside inside = MeasureInside(screen, *origin, factor);
    int shown = CreditsCharactersShown(screen, inside, factor);
    while (shown < 28 && clock.elapsed() - shownAt < 4000) {
        game.waitForFinished(100);
        screen = GrabScreen();
        inside = MeasureInside(screen, *origin, factor);
        shown = CreditsCharactersShown(screen, inside, factor);
    }

    const QSize size = screen.size();
    const QRect insideSeen(inside.origin, inside.farthest);
    // As wide as designed, at the factor the desktop asks for: 792 logical
    // pixels, less than a device pixel off at each edge, which the window's
    // place and its frame's sides put on device pixels.
    EXPECT_NEAR(insideSeen.width(), 792 * factor, factor == 1 ? 0 : 1.99)
        << "the inside is not 792 logical pixels wide at " << factor;
    // The compositor counts in logical pixels, the screenshot in device
    // pixels: the screen and the inside in the compositor's pixels, each
    // edge as far out as rounding may put it.
    auto logical = [factor](const QRect& device) {
        return QRect(QPoint(int(std::floor(device.left() / factor)), int(std::floor(device.top() / factor))),
                     QPoint(int(std::ceil((device.right() + 1) / factor)) - 1,
                            int(std::ceil((device.bottom() + 1) / factor)) - 1));
    };
    auto onScreen = [factor](const QRect& r) {
        return QRect(qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
                     qRound(r.height() * factor));
    };
    if (const std::optional<WindowAccount> account = CompositorAccount()) {
        // The compositor tells where the window and the panels are: the
        // whole frame, title bar included, lies on the screen and in the
        // work area, and the inside seen on the screen lies in the frame,
        // below its top edge.
        std::printf("compositor: %s window, frame %s, buffer %s, work area %s; inside on the screen %s\n",
                    qPrintable(account->kind), Describe(account->frame).c_str(), Describe(account->buffer).c_str(),
                    Describe(account->workArea).c_str(), Describe(insideSeen).c_str());
        std::printf("at %g, device pixels: screen %dx%d, frame %s, work area %s, inside %s\n", factor, size.width(),
                    size.height(), Describe(onScreen(account->frame)).c_str(),
                    Describe(onScreen(account->workArea)).c_str(), Describe(insideSeen).c_str());
        const bool meantX11 = qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb";
        if (account->kind == "unknown")
            EXPECT_EQ(GameWindowOnX11(), meantX11) << "the game runs on another platform than the test meant";
        else
            EXPECT_EQ(account->kind, meantX11 ? "x11" : "wayland")
                << "the game runs on another platform than the test meant";
        EXPECT_TRUE(logical(QRect(QPoint(0, 0), size)).contains(account->frame))
            << "the frame " << Describe(account->frame) << " runs off the screen";
        EXPECT_TRUE(account->workArea.contains(account->frame))
            << "the frame " << Describe(account->frame) << " runs under a panel: the work area is "
            << Describe(account->workArea);
        if (!account->screenStartedOn.isEmpty()) {
            // On the screen the game was started on, as tall as the work
            // area the panels leave there: a window sized for another
            // screen falls short of it or runs off it.
            EXPECT_EQ(account->screen, account->screenStartedIndex)
                << "the window is on screen " << account->screen << ", not on the one it was started on, "
                << Describe(account->screenStartedOn);
            EXPECT_NEAR(account->frame.height(), account->workArea.height(), 2)
                << "the frame " << Describe(account->frame) << " is not as tall as the work area "
                << Describe(account->workArea);
        }
        EXPECT_TRUE(onScreen(account->frame).contains(insideSeen))
            << "the inside seen on the screen, " << Describe(insideSeen) << ", is not all in the frame "
            << Describe(onScreen(account->frame)) << " (device pixels)";
        EXPECT_GT(insideSeen.top(), onScreen(account->frame).top()) << "no title bar above the inside";
        // The window the game asks the compositor's bounds with is never
        // shown, nor offered in the task bar or the window switcher: the
        // game's own window is the only one there.
        EXPECT_EQ(account->listed.size(), 1) << "windows offered: " << account->listed.join(" | ").toStdString();
        EXPECT_TRUE(account->listed.value(0).contains("Kubraz"))
            << "windows offered: " << account->listed.join(" | ").toStdString();
    } else {
        // Elsewhere, the inside and at least one pixel of frame on every
        // side of it lie on the screen: the background stops short of each
        // of the screen's edges.
        EXPECT_GE(inside.origin.x(), 1) << "the inside starts at the screen's left edge";
        EXPECT_GE(inside.origin.y(), 1) << "the inside starts at the screen's top edge";
        EXPECT_LT(inside.farthest.x(), size.width() - 1)
            << "the inside runs to the screen's right edge at " << inside.farthest.x();
        EXPECT_LT(inside.farthest.y(), size.height() - 1)
            << "the inside runs off the screen's lower edge: its background reaches row " << inside.farthest.y()
            << " of " << size.height();
    }

    // Every one-pixel line is on the screen, one logical pixel wide.
    const ScaledWindow window(factor, *origin);
    int flatTiles = 0;
    std::vector<std::string> faults = TileOutlineFaults(screen, window, flatTiles);
    EXPECT_EQ(flatTiles, BoardSize * BoardSize - 2) << "tiles in their row's grey, all but the dog's and the bone's";
    for (auto check : {MemoBorderFaults, ControlFrameFaults, SliderTickFaults}) {
        const std::vector<std::string> more = check(screen, window);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i)
        ADD_FAILURE() << faults[i];
    std::printf("lines: %zu faults in the tiles' outlines (%d flat tiles), the memos' borders, the boxes' and "
                "buttons' frames and the slider's ticks\n",
                faults.size(), flatTiles);
    if (factor != 1) {
        // The pictures are read pixel for pixel at the usual density only.
        EXPECT_EQ(shown, 28) << "characters of the credits line seen within 4 s";
        return;
    }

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
    if (argc == 3 && std::strcmp(argv[1], e2e::GrabRootOption) == 0) {
        QGuiApplication application(argc, argv);
        return e2e::Desktop::Grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    // Qt takes a fractional factor from a Wayland compositor from 6.8 on
    // (wp-fractional-scale-v1); before, it rounds it to a whole one, and the
    // window can show at no factor between 1 and 2. KUBRAZ_SCALE_WANTED names
    // the factor the test is meant for, before any desktop is started.
    const double wanted = qEnvironmentVariable("KUBRAZ_SCALE_WANTED").toDouble();
    if (wanted > 0 && wanted != std::floor(wanted) && QT_VERSION_CHECK(6, 8, 0) > [] {
            const QStringList parts = QString::fromLatin1(qVersion()).split('.');
            return QT_VERSION_CHECK(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
        }()) {
        std::printf("SKIPPED: Qt %s takes only whole scale factors from a Wayland compositor; a fractional "
                    "one (%g) needs Qt 6.8\n",
                    qVersion(), wanted);
        return 77;
    }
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
