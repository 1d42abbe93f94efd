// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

namespace {

// A guarded step looks only at the edge ahead: it moves the dog one tile in
// its heading or, at that edge, leaves it and marks it lost. A free step
// always moves and never touches the lost flag. Neither turns the dog.
TEST(CommandRules, StepsMoveInTheHeadingAndOnlyTheGuardedOneStopsAtTheEdge)
{
    struct Case {
        const char* behaviour;
        std::int32_t heading, row, col, lostBefore;
        std::int32_t guardedRow, guardedCol, guardedLost;
        std::int32_t freeRow, freeCol;
    };
    const Case cases[] = {
        {"down inside", HeadingDown, 3, 3, 0, 4, 3, 0, 4, 3},
        {"down at the bottom edge", HeadingDown, 5, 3, 0, 5, 3, 1, 6, 3},
        {"down at the top edge", HeadingDown, 1, 5, 0, 2, 5, 0, 2, 5},
        {"right inside", HeadingRight, 3, 3, 0, 3, 4, 0, 3, 4},
        {"right at the right edge", HeadingRight, 2, 5, 0, 2, 5, 1, 2, 6},
        {"right at the left edge", HeadingRight, 5, 1, 0, 5, 2, 0, 5, 2},
        {"up inside", HeadingUp, 3, 3, 0, 2, 3, 0, 2, 3},
        {"up at the top edge", HeadingUp, 1, 2, 0, 1, 2, 1, 0, 2},
        {"up at the bottom edge", HeadingUp, 5, 4, 0, 4, 4, 0, 4, 4},
        {"left inside", HeadingLeft, 3, 3, 0, 3, 2, 0, 3, 2},
        {"left at the left edge", HeadingLeft, 4, 1, 0, 4, 1, 1, 4, 0},
        {"left at the right edge", HeadingLeft, 1, 5, 0, 1, 4, 0, 1, 4},
        {"a lost dog stays lost after a move", HeadingUp, 5, 3, 1, 4, 3, 1, 4, 3},
        // Off the field after free steps: only the edge ahead counts.
        {"up from row 6", HeadingUp, 6, 2, 0, 5, 2, 0, 5, 2},
        {"down from row 6", HeadingDown, 6, 2, 0, 6, 2, 1, 7, 2},
        {"right along row 6", HeadingRight, 6, 2, 0, 6, 3, 0, 6, 3},
        {"left along row 6", HeadingLeft, 6, 2, 0, 6, 1, 0, 6, 1},
        {"left from column 0", HeadingLeft, 3, 0, 0, 3, 0, 1, 3, -1},
        {"right from column 0", HeadingRight, 3, 0, 0, 3, 1, 0, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        TaskState = TTaskState{};
        TaskState.Heading = c.heading;
        TaskState.DogRow = c.row;
        TaskState.DogCol = c.col;
        TaskState.DogLost = c.lostBefore;
        GuardedStep();
        EXPECT_EQ(TaskState.DogRow, c.guardedRow);
        EXPECT_EQ(TaskState.DogCol, c.guardedCol);
        EXPECT_EQ(TaskState.DogLost, c.guardedLost);
        EXPECT_EQ(TaskState.Heading, c.heading);

        TaskState.DogRow = c.row;
        TaskState.DogCol = c.col;
        TaskState.DogLost = c.lostBefore;
        FreeStep();
        EXPECT_EQ(TaskState.DogRow, c.freeRow);
        EXPECT_EQ(TaskState.DogCol, c.freeCol);
        EXPECT_EQ(TaskState.DogLost, c.lostBefore);
        EXPECT_EQ(TaskState.Heading, c.heading);
    }
}

// A left turn walks down, right, up, left and back to down, and moves
// nothing else.
TEST(CommandRules, LeftTurnWalksThroughTheFourHeadings)
{
    const std::int32_t next[] = {HeadingRight, HeadingUp, HeadingLeft, HeadingDown};
    for (std::int32_t heading = HeadingDown; heading <= HeadingLeft; ++heading) {
        TaskState = TTaskState{};
        TaskState.DogRow = 5;
        TaskState.DogCol = 2;
        TaskState.Heading = heading;
        TTaskState expected = TaskState;
        expected.Heading = next[heading];
        TurnLeft();
        EXPECT_EQ(TaskState, expected) << "from heading " << heading;
    }
}

} // namespace
