// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Closing the real game at any moment, the way a person closes a window on
// a desktop: right after it has come up, in the middle of an automatic
// run, and while an error box is open. Every time the program ends within
// a few seconds with exit code 0: no crash on the way out, no hang, and
// nothing a sanitizer build would report (run these with KUBRAZ_PROGRAM
// set to such a build to see that).

#include "Desktop.h"
#include "ScreenReading.h"
#include "WindowLayout.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>
#include <string>
#include <tuple>
#include <vector>

namespace robustness {
namespace {

using e2e::Desktop;

void ExpectCleanExit(GameProcess& game)
{
    ASSERT_TRUE(game.WaitForExit(10s)) << "the program still runs 10 s after it was closed";
    EXPECT_EQ(game.Process().exitStatus(), QProcess::NormalExit) << "the program crashed on its way out";
    EXPECT_EQ(game.Process().exitCode(), 0);
}

// Moves the pointer across the instructions and back to bare background,
// as a person reaching for the buttons would: leaving a text field is what
// makes Qt build the parts of itself that once crashed the program's exit.
void CrossTheInstructions(QPoint origin)
{
    Desktop::Xdotool({"mousemove", QString::number(origin.x() + 600), QString::number(origin.y() + 200), "sleep", "0.2",
                      "mousemove", QString::number(origin.x() + e2e::RestingSpot.x()),
                      QString::number(origin.y() + e2e::RestingSpot.y()), "sleep", "0.2"});
}

void Press(QPoint origin, e2e::Button button)
{
    Desktop::Click(origin + e2e::ButtonCentre(button));
    Desktop::MovePointer(origin + e2e::RestingSpot);
}

// The slider to its first position, 300 ms a command.
void FastestPace(QPoint origin)
{
    Desktop::Click(origin + QPoint(e2e::Slider.left() + 6, e2e::Slider.top() + 18));
    Desktop::Keys({"Home", "Right"});
}

enum class Closer { WindowManager, AltF4 };

class ClosingRightAfterStartUp : public testing::TestWithParam<Closer> {};

// As soon as the window manager has the window, before the first task has
// even settled on the screen.
TEST_P(ClosingRightAfterStartUp, EndsCleanly)
{
    GameProcess game;
    QString id;
    game.WaitFor([&] { return !(id = game.MainWindow()).isEmpty(); }, "the main window");
    if (GetParam() == Closer::WindowManager)
        RequestClose(id);
    else
        AltF4On(id);
    ExpectCleanExit(game);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingRightAfterStartUp, testing::Values(Closer::WindowManager, Closer::AltF4),
                         [](const testing::TestParamInfo<Closer>& info) {
                             return info.param == Closer::WindowManager ? "ByTheWindowManager" : "ByAltF4";
                         });

TEST(Closing, DuringAFastAutomaticRunEndsCleanly)
{
    GameProcess game;
    const QPoint origin = game.FindClientOrigin();
    CrossTheInstructions(origin);
    FastestPace(origin);
    Press(origin, e2e::Button::Run);
    game.WaitFor([&] { return e2e::Snapshot(Desktop::Grab(), origin).CommandHighlighted(3); },
                 "the run to reach slot 3");
    AltF4On(game.MainWindow());
    ExpectCleanExit(game);
}

// Logging out or shutting down ends the game with SIGTERM or SIGHUP in the
// middle of a run: it closes its window the normal way, stopping the run,
// rather than dying of the signal.
class ClosingBySignal : public testing::TestWithParam<int> {};

TEST_P(ClosingBySignal, DuringARunEndsCleanly)
{
    GameProcess game;
    const QPoint origin = game.FindClientOrigin();
    FastestPace(origin);
    Press(origin, e2e::Button::Run);
    game.WaitFor([&] { return e2e::Snapshot(Desktop::Grab(), origin).CommandHighlighted(2); },
                 "the run to reach slot 2");
    ASSERT_EQ(::kill(static_cast<pid_t>(game.Process().processId()), GetParam()), 0);
    ExpectCleanExit(game);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingBySignal, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "SIGTERM" : "SIGHUP";
                         });

// A picture goes missing during a run: the next tick opens an error box.
// The box blocks the window beneath it like any modal dialog, so the
// window manager's close request for the main window is refused and no
// second box comes. Alt+F4 closes the box, which is what has the focus;
// with the box gone the failed run stays stopped, and Alt+F4 then closes
// the game.
TEST(Closing, UnderAnErrorBoxTakesTheBoxFirstThenTheWindow)
{
    GameProcess game;
    const QPoint origin = game.FindClientOrigin();
    const QString main = game.MainWindow();
    CrossTheInstructions(origin);
    game.RemovePicture("kost.bmp");
    FastestPace(origin);
    Press(origin, e2e::Button::Run);
    game.WaitFor([&] { return game.Boxes().size() == 1; }, "the error box");

    RequestClose(main);
    QThread::msleep(1000);
    ASSERT_TRUE(game.Running()) << "exit code " << game.Process().exitCode();
    EXPECT_EQ(game.Boxes().size(), 1u);

    AltF4On(game.Boxes().front().id);
    game.WaitFor([&] { return game.Boxes().empty(); }, "the box to close");
    // Three ticks' time: the failed run must not come back with a new box.
    QThread::msleep(1000);
    EXPECT_TRUE(game.Boxes().empty());
    ASSERT_FALSE(game.MainWindow().isEmpty());

    AltF4On(main);
    ExpectCleanExit(game);
}

// With a button's picture missing the box comes up during start-up, before
// the main window shows. Closing it lets the window come up, and closing
// that ends the game.
TEST(Closing, TheStartUpErrorBoxThenTheWindowEndsCleanly)
{
    GameProcess game({"Spustit.bmp"});
    game.WaitFor([&] { return game.Boxes().size() == 1; }, "the error box at start-up");
    EXPECT_TRUE(game.MainWindow().isEmpty()) << "the window showed before start-up was over";

    AltF4On(game.Boxes().front().id);
    QString main;
    game.WaitFor([&] { return !(main = game.MainWindow()).isEmpty(); }, "the main window after the box");
    EXPECT_TRUE(game.Boxes().empty());
    AltF4On(main);
    ExpectCleanExit(game);
}

// Logging out can come while the game is still starting. Whatever moment
// the signal meets, the program ends with exit code 0 and no window comes
// up after it: not when the signal comes long before the window would
// show, not when the start-up error box is open (the box goes, and the
// half-built window must not follow it), and not, beyond the window that
// already shows, when start-up is over.
enum class StartUpMoment {
    Starting,    // the program has just begun to catch the signal
    UnderTheBox, // the start-up error box is open ("Spustit.bmp" missing)
    WindowShown, // the main window has just come up
};

// Whether the process now catches SIGTERM itself, by its signal mask in
// /proc rather than by guessing a time.
bool CatchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
    return false;
}

class EndingBySignal : public testing::TestWithParam<std::tuple<int, StartUpMoment>> {};

TEST_P(EndingBySignal, DuringStartUpEndsWithoutShowingAWindow)
{
    const auto [signal, moment] = GetParam();
    MapWatch watch;
    GameProcess game(moment == StartUpMoment::UnderTheBox ? QStringList{"Spustit.bmp"} : QStringList{});
    const auto pid = game.Process().processId();
    switch (moment) {
    case StartUpMoment::Starting:
        // Looked for every millisecond: the signal should come as early as
        // the program can catch it, long before a window could show.
        for (int ms = 0; !CatchesSigterm(pid); ++ms) {
            ASSERT_LT(ms, 15000) << "the program does not catch SIGTERM";
            ASSERT_FALSE(game.Process().waitForFinished(1)) << "the program ended before it caught SIGTERM";
        }
        break;
    case StartUpMoment::UnderTheBox:
        game.WaitFor([&] { return game.Boxes().size() == 1; }, "the error box at start-up");
        ASSERT_TRUE(game.MainWindow().isEmpty()) << "the window showed before start-up was over";
        break;
    case StartUpMoment::WindowShown:
        game.WaitFor([&] { return !game.MainWindow().isEmpty(); }, "the main window");
        break;
    }
    const std::vector<ManagedWindow> before = watch.Shown();
    if (moment == StartUpMoment::Starting) {
        ASSERT_TRUE(before.empty()) << "a window showed before the signal; the case would test nothing";
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), signal), 0);

    ExpectCleanExit(game);
    const std::vector<ManagedWindow> after = watch.Shown();
    for (std::size_t i = before.size(); i < after.size(); ++i)
        ADD_FAILURE() << "window " << after[i].id.toStdString() << " \"" << after[i].title.toStdString()
                      << "\" showed after the signal";
}

INSTANTIATE_TEST_SUITE_P(Closing, EndingBySignal,
                         testing::Combine(testing::Values(SIGTERM, SIGHUP),
                                          testing::Values(StartUpMoment::Starting, StartUpMoment::UnderTheBox,
                                                          StartUpMoment::WindowShown)),
                         [](const testing::TestParamInfo<std::tuple<int, StartUpMoment>>& info) {
                             // (No structured binding: its comma would split the macro's arguments.)
                             const int signal = std::get<0>(info.param);
                             const StartUpMoment moment = std::get<1>(info.param);
                             const char* when = moment == StartUpMoment::Starting      ? "Starting"
                                                : moment == StartUpMoment::UnderTheBox ? "UnderTheStartUpErrorBox"
                                                                                       : "RightAfterTheWindowShows";
                             return std::string(signal == SIGTERM ? "SIGTERM" : "SIGHUP") + when;
                         });

} // namespace
} // namespace robustness
