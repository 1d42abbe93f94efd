// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Thousands of random clicks, key presses, wheel turns and drags over the
// real game window: on the buttons, into the command boxes and their
// lists, on the slider, into the memos and anywhere else in the client
// area. No picture is missing, so no error box may ever come up; afterwards
// the game still answers and a program written for the task on the screen
// still leads the dog to its bone.
//
// KUBRAZ_MONKEY_SEED repeats a run (the seed is printed at the start and in
// every failure); KUBRAZ_MONKEY_SECONDS sets how long the monkey plays. The screen at the end
// is kept in <build>/tests/robustness/screenshots.

#include "GameSession.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

namespace robustness {
namespace {

using e2e::Button;
using e2e::Cell;
using e2e::Command;
using e2e::Desktop;
using e2e::Entry;
using e2e::Snapshot;

// Keys a person might hit anywhere. Nothing with Alt or the Windows key:
// those belong to the window manager (Alt+F4 closes, Alt+Tab switches).
const char* const AnyKeys[] = {"Tab",    "shift+Tab", "space", "Return", "Escape", "Up",   "Down",
                               "Left",   "Right",     "Home",  "End",    "Prior",  "Next", "BackSpace",
                               "Delete", "k",         "o",     "1",      "ctrl+a"};
// What one types into a memo or a command box's text field.
const char* const TextKeys[] = {"k",      "r",      "o",      "t",      "space", "BackSpace", "Delete",    "Return",
                                "ctrl+a", "ctrl+z", "ctrl+c", "ctrl+v", "End",   "Home",      "shift+Left"};
const char* const ListKeys[] = {"Down", "Up", "Home", "End", "Prior", "Next", "Return", "Escape", "space"};
const char* const SliderKeys[] = {"Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next"};

class Monkey {
public:
    Monkey(std::uint64_t seed, QPoint origin) : random_(seed), origin_(origin) {}

    // One batch of actions as a single xdotool command line.
    QStringList Batch(int actions)
    {
        QStringList commands;
        for (int i = 0; i < actions; ++i) {
            Act(commands);
            commands << "sleep"
                     << "0.02";
        }
        return commands;
    }

    int Events() const { return events_; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Uniform(0, N - 1)];
    }

    void Move(QStringList& c, QPoint client)
    {
        c << "mousemove" << QString::number(origin_.x() + client.x()) << QString::number(origin_.y() + client.y());
        ++events_;
    }
    void Click(QStringList& c, QPoint client, int button = 1, int repeat = 1)
    {
        Move(c, client);
        // Two clicks 30 ms apart make a double click; xdotool would wait
        // 100 ms after each by itself.
        c << "click"
          << "--repeat" << QString::number(repeat) << "--delay"
          << "30" << QString::number(button);
        events_ += repeat;
    }
    void Keys(QStringList& c, const QStringList& keys)
    {
        c << "key"
          << "--delay"
          << "8" << keys;
        events_ += keys.size();
    }
    template <std::size_t N>
    QStringList SomeKeys(const char* const (&from)[N], int most)
    {
        QStringList keys;
        for (int n = Uniform(1, most); n > 0; --n)
            keys << Pick(from);
        return keys;
    }
    QPoint Inside(const QRect& r) { return {Uniform(r.left(), r.right()), Uniform(r.top(), r.bottom())}; }

    void Act(QStringList& c)
    {
        static constexpr Button Buttons[] = {Button::NewTask, Button::BackToStart, Button::Run, Button::Stop,
                                             Button::Step};
        // The client area without its lowest strip, which the screen may cut.
        const QRect client(0, 0, 792, 700);
        const QRect memo1(476, 51, 270, 336);
        const QRect memo2(25, 456, 721, 100);
        const int roll = Uniform(0, 99);
        if (roll < 18) {
            Click(c, Inside(client), 1, Uniform(1, 2));
        } else if (roll < 34) {
            Click(c, e2e::ButtonCentre(Pick(Buttons)) + QPoint(Uniform(-10, 10), Uniform(-10, 10)));
        } else if (roll < 54) {
            // A command box: its list opened with the arrow, or its field.
            const int slot = Uniform(1, e2e::SlotCount);
            if (Uniform(0, 1) == 0) {
                Click(c, e2e::CommandArrow(slot));
                Keys(c, SomeKeys(ListKeys, 3));
            } else {
                Click(c, Inside(e2e::CommandTextField(slot)));
                Keys(c, SomeKeys(TextKeys, 4));
            }
        } else if (roll < 66) {
            Click(c, Inside(e2e::Slider));
            if (Uniform(0, 2) == 0)
                Click(c, Inside(e2e::Slider), Uniform(4, 5), Uniform(1, 3)); // the wheel
            else
                Keys(c, SomeKeys(SliderKeys, 3));
        } else if (roll < 76) {
            Click(c, Inside(Uniform(0, 1) == 0 ? memo1 : memo2));
            Keys(c, SomeKeys(TextKeys, 5));
        } else if (roll < 90) {
            Keys(c, SomeKeys(AnyKeys, 3));
        } else if (roll < 94) {
            Click(c, Inside(client), Uniform(4, 5), Uniform(1, 3));
        } else if (roll < 97) {
            // A drag, as along the slider or across a memo's text.
            Move(c, Inside(Uniform(0, 1) == 0 ? e2e::Slider : client));
            c << "mousedown"
              << "1";
            Move(c, Inside(client));
            c << "mouseup"
              << "1";
            events_ += 2;
        } else {
            // A context menu, mostly left again with Escape.
            Click(c, Inside(client), 3);
            if (Uniform(0, 3) != 0)
                Keys(c, {"Escape"});
        }
    }

    std::mt19937_64 random_;
    QPoint origin_;
    int events_ = 0;
};

std::uint64_t SeedFromEnvironment()
{
    bool given = false;
    const std::uint64_t seed = qEnvironmentVariable("KUBRAZ_MONKEY_SEED").toULongLong(&given);
    return given ? seed : std::random_device{}();
}

int SecondsFromEnvironment()
{
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("KUBRAZ_MONKEY_SECONDS", &given);
    return given && seconds > 0 ? seconds : 90;
}

// The task as the field shows it before anything runs.
std::optional<std::pair<Cell, Cell>> TaskOnScreen(const e2e::Field& field)
{
    const std::vector<Cell> dogs = field.Showing(e2e::DogDownPicture);
    const std::vector<Cell> bones = field.Showing(e2e::BonePicture);
    if (dogs.size() != 1 || bones.size() != 1 || dogs[0].row != e2e::BoardSize || bones[0].row >= e2e::BoardSize)
        return std::nullopt;
    if (!field.FlatExcept(e2e::RowShade, {dogs[0], bones[0]}))
        return std::nullopt;
    return std::pair{dogs[0], bones[0]};
}

class Monkeying : public testing::Test {
protected:
    void SetUp() override { session = std::make_unique<e2e::GameSession>(); }

    void TearDown() override
    {
        // What the screen showed at the end, to look at after a failure.
        Desktop::KeepScreen(QStringLiteral(KUBRAZ_SCREENSHOTS), "monkey", HasFailure());
        session.reset();
    }

    std::unique_ptr<e2e::GameSession> session;
};

TEST_F(Monkeying, RandomInputNeverShowsAnErrorAndLeavesTheGameSolvable)
{
    const std::uint64_t seed = SeedFromEnvironment();
    const int seconds = SecondsFromEnvironment();
    std::printf("monkey seed %llu, %d s (KUBRAZ_MONKEY_SEED repeats it)\n", static_cast<unsigned long long>(seed),
                seconds);
    std::fflush(stdout);
    SCOPED_TRACE("monkey seed " + std::to_string(seed));

    e2e::GameSession& game = *session;
    const QPoint origin = game.Look().ClientOrigin();
    const qint64 pid = game.Process().processId();
    // The game's windows that the window manager has: the main window, and
    // any error box.
    auto windows = [pid] {
        QStringList titles;
        for (const ManagedWindow& w : ManagedWindows())
            if (w.pid == pid)
                titles << w.title;
        return titles.join(" | ").toStdString();
    };
    const std::string mainOnly = MainTitle.toStdString();

    Monkey monkey(seed, origin);
    QElapsedTimer clock;
    clock.start();
    int batches = 0;
    while (clock.elapsed() < seconds * 1000) {
        Desktop::Xdotool(monkey.Batch(50));
        ++batches;
        // The state of the process is only brought up to date by a wait.
        ASSERT_FALSE(game.WaitForExit(0ms)) << "the game ended after " << monkey.Events() << " events: "
                                            << (game.Process().exitStatus() == QProcess::CrashExit
                                                    ? std::string("it crashed")
                                                    : "exit code " + std::to_string(game.Process().exitCode()));
        ASSERT_EQ(windows(), mainOnly) << "after " << monkey.Events() << " events";
    }
    std::printf("monkey: %d input events in %d batches over %lld ms\n", monkey.Events(), batches,
                static_cast<long long>(clock.elapsed()));

    // Leave whatever list or menu the monkey left open.
    Desktop::Keys({"Escape"});
    game.Click(e2e::RestingSpot);
    game.Click(e2e::RestingSpot);

    // Still answering: a command goes into slot 1, and a new task clears it
    // and puts a fresh task on the field.
    game.EnterCommand(1, Command::TurnLeft, Entry::FromList);
    game.Press(Button::NewTask);
    const Snapshot fresh = game.WaitUntil(
        [&](const Snapshot& s) {
            for (int slot = 1; slot <= e2e::SlotCount; ++slot)
                if (s.CommandHasText(slot) || s.CommandHighlighted(slot))
                    return false;
            return TaskOnScreen(s.ReadField(game.GamePictures())).has_value();
        },
        "a new task with every command box blank", 10s);

    // Still solvable: the program for the task on the screen finds the bone.
    const auto [dog, bone] = *TaskOnScreen(fresh.ReadField(game.GamePictures()));
    const std::vector<Command> route = e2e::PlanRoute(dog, bone);
    for (std::size_t i = 0; i < route.size(); ++i)
        game.EnterCommand(static_cast<int>(i) + 1, route[i], i % 2 == 0 ? Entry::FromList : Entry::Typing);
    game.SetSlider(1);
    game.Press(Button::Run);
    game.WaitUntil(
        [&](const Snapshot& s) {
            const e2e::Field field = s.ReadField(game.GamePictures());
            return field.Showing(e2e::GoalPicture) == std::vector<Cell>{bone} &&
                   field.FlatExcept([](int) { return e2e::SuccessColour; }, {bone});
        },
        "the whole field green with the dog holding the bone at " + e2e::ToString(bone));
    EXPECT_EQ(windows(), mainOnly);
}

} // namespace
} // namespace robustness
