// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The real game program on an X display of its own, played through the
// mouse and the keyboard and read back from the screen. Run it through
// with-xvfb.sh, which provides the display and a window manager.

#include "GameSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace e2e {
namespace {

// The task as the field shows it before anything has run: the dog facing
// down somewhere in row 5, the bone in rows 1 to 4, every other tile in the
// grey of its row.
struct Task {
    Cell dog;
    Cell bone;
};

std::optional<Task> TaskOnScreen(const Field& field)
{
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    if (dogs.size() != 1 || bones.size() != 1 || dogs[0].row != BoardSize || bones[0].row >= BoardSize)
        return std::nullopt;
    if (!field.FlatExcept(RowShade, {dogs[0], bones[0]}))
        return std::nullopt;
    return Task{dogs[0], bones[0]};
}

class EndToEnd : public testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameSession>(); }

    void TearDown() override
    {
        // Keep what the screen showed at the end, to look at after a failure.
        Desktop::KeepScreen(QStringLiteral(KUBRAZ_SCREENSHOTS),
                            testing::UnitTest::GetInstance()->current_test_info()->name(), HasFailure());
        game.reset();
    }

    Field ReadField(const Snapshot& s) const { return s.ReadField(game->GamePictures()); }

    Task CurrentTask()
    {
        const Snapshot s = Look();
        const Field field = ReadField(s);
        const std::optional<Task> task = TaskOnScreen(field);
        if (!task)
            throw std::runtime_error("no task on the screen; the field shows\n" + field.Describe());
        return *task;
    }

    Snapshot Look() const { return game->Look(); }

    std::unique_ptr<GameSession> game;
};

TEST_F(EndToEnd, StartsAtTheLeftEdgeWithTheDogInRowFiveAndTheBoneAbove)
{
    const Snapshot s = Look();

    // The window stands against the left edge of the screen, its client
    // area right inside the window manager's frame, and reaches down to the
    // bottom of the screen: the background runs down the margin left of the
    // field to within a frame's width of the screen's lower edge.
    EXPECT_LE(s.ClientOrigin().x(), 10) << "client area starts at x " << s.ClientOrigin().x();
    int y = RestingSpot.y();
    while (s.ToScreen({RestingSpot.x(), y + 1}).y() < s.Screen().height() &&
           s.Pixel({RestingSpot.x(), y + 1}) == BackgroundColour)
        ++y;
    const int clientBottom = s.ToScreen({0, y}).y();
    EXPECT_GE(clientBottom, s.Screen().height() - 10) << "the window's background ends at screen row " << clientBottom;

    const Field field = ReadField(s);
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    EXPECT_EQ(dogs[0].row, 5) << field.Describe();
    EXPECT_LE(bones[0].row, 4) << field.Describe();
    EXPECT_TRUE(field.FlatExcept(RowShade, {dogs[0], bones[0]})) << field.Describe();

    EXPECT_FALSE(s.LostMessageShown());
    for (int slot = 1; slot <= SlotCount; ++slot) {
        EXPECT_FALSE(s.CommandHasText(slot)) << "slot " << slot;
        EXPECT_FALSE(s.CommandHighlighted(slot)) << "slot " << slot;
    }
}

TEST_F(EndToEnd, ProgramThatLeadsTheDogToTheBoneTurnsTheFieldGreenAndStaysUntilNewTask)
{
    const Task task = CurrentTask();
    const std::vector<Command> route = PlanRoute(task.dog, task.bone);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        game->EnterCommand(slot, route[i], slot % 2 == 1 ? Entry::FromList : Entry::Typing);
    }
    game->SetSlider(1);
    game->Press(Button::Run);

    auto found = [&](const Snapshot& s) {
        const Field field = ReadField(s);
        return field.Showing(GoalPicture) == std::vector<Cell>{task.bone} &&
               field.FlatExcept([](int) { return SuccessColour; }, {task.bone});
    };
    game->WaitUntil(found, "the whole field green with the dog holding the bone at " + ToString(task.bone));

    // The rest of the program is blank: the dog stays on the bone to the
    // last slot, and the field stays green.
    const Snapshot end = game->WaitUntil([](const Snapshot& s) { return s.CommandHighlighted(SlotCount); },
                                         "the run to reach the last slot");
    EXPECT_TRUE(found(end)) << end.Describe(game->GamePictures());
    EXPECT_FALSE(end.LostMessageShown());

    // Back to the start: the same task again, the program kept.
    game->Press(Button::BackToStart);
    game->WaitUntil(
        [&](const Snapshot& s) {
            const std::optional<Task> again = TaskOnScreen(ReadField(s));
            return again && again->dog == task.dog && again->bone == task.bone;
        },
        "the dog back on " + ToString(task.dog) + " and the bone on " + ToString(task.bone));
    const Snapshot back = Look();
    for (int slot = 1; slot <= static_cast<int>(route.size()); ++slot)
        EXPECT_TRUE(back.CommandHasText(slot)) << "slot " << slot << " lost its command";

    // A new task: a fresh field and a blank program, nothing highlighted.
    game->Press(Button::NewTask);
    game->WaitUntil(
        [&](const Snapshot& s) {
            for (int slot = 1; slot <= SlotCount; ++slot)
                if (s.CommandHasText(slot) || s.CommandHighlighted(slot))
                    return false;
            return TaskOnScreen(ReadField(s)).has_value();
        },
        "a new task with every command box blank");
}

TEST_F(EndToEnd, StepOffTheFieldLosesTheDogAndTheRunEndsRed)
{
    const Task task = CurrentTask();
    // Facing down in the bottom row, the first step leads off the field.
    game->EnterCommand(1, Command::StepForward, Entry::FromList);
    ASSERT_FALSE(Look().LostMessageShown());
    game->SetSlider(1);
    game->Press(Button::Run);

    // The refused step takes the dog off the field; the bone stays, and
    // so it goes on through the blank slots.
    game->WaitUntil(
        [&](const Snapshot& s) {
            const Field field = ReadField(s);
            return s.LostMessageShown() && field.Showing(BonePicture) == std::vector<Cell>{task.bone} &&
                   field.FlatExcept(RowShade, {task.bone});
        },
        "the lost message, the dog gone and only the bone on the field");

    // After the last slot the whole field turns red around the bone.
    game->WaitUntil(
        [&](const Snapshot& s) {
            const Field field = ReadField(s);
            return s.CommandHighlighted(SlotCount) && s.LostMessageShown() &&
                   field.Showing(BonePicture) == std::vector<Cell>{task.bone} &&
                   field.FlatExcept([](int) { return FailureColour; }, {task.bone});
        },
        "the run to end on the last slot with the whole field red, only the bone on it and the lost message");
}

TEST_F(EndToEnd, ClosingTheWindowDuringARunEndsTheProgramCleanly)
{
    // An empty program runs its 16 slots at the start-up pace of one a
    // second; close as soon as the run is under way.
    game->Press(Button::Run);
    game->WaitUntil([](const Snapshot& s) { return s.CommandHighlighted(1); }, "the run to execute slot 1");
    game->CloseWithAltF4();

    ASSERT_TRUE(game->WaitForExit(10s)) << "the program still runs 10 s after Alt+F4";
    EXPECT_EQ(game->Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game->Process().exitCode(), 0);
}

} // namespace
} // namespace e2e
