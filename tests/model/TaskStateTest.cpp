// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

#include <array>

namespace {

// A task is drawn as dog column, then bone row counted up from row 4, then
// bone column, with bounds 5, 4 and 5.
TEST(TaskPlacement, DrawsDogColumnThenBoneRowThenBoneColumn)
{
    struct Case {
        std::vector<std::int32_t> draws;
        std::int32_t dogCol, boneRow, boneCol;
    };
    const Case cases[] = {
        {{2, 0, 4}, 3, 4, 5},
        {{0, 3, 0}, 1, 1, 1},
        {{4, 1, 2}, 5, 3, 3},
        {{1, 2, 3}, 2, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.draws));
        TaskState = TTaskState{};
        TaskState.CommandCount = CommandCount;
        ScriptedDraws draws(c.draws);
        NewTask();
        TTaskState expected{};
        expected.DogRow = 5;
        expected.DogCol = c.dogCol;
        expected.StartDogRow = 5;
        expected.StartDogCol = c.dogCol;
        expected.BoneRow = c.boneRow;
        expected.BoneCol = c.boneCol;
        expected.StartBoneRow = c.boneRow;
        expected.StartBoneCol = c.boneCol;
        expected.CommandCount = CommandCount;
        EXPECT_EQ(TaskState, expected);
        EXPECT_EQ(draws.Bounds(), (std::vector<std::int32_t>{5, 4, 5}));
        EXPECT_FALSE(DogOnBone());
    }
}

// Each entry sets its own fields and leaves the rest: start-up also sets the
// command count but not the lost flag; a new task clears the flag but keeps
// the command count; back to start draws nothing and keeps the start fields.
// None of them touches the command being executed.
TEST(TaskPlacement, EachEntrySetsOnlyItsOwnFields)
{
    // A state in which every field differs from what any entry would write.
    TTaskState dirty{};
    dirty.StepCursor = 9;
    dirty.DogRow = 7;
    dirty.DogCol = -2;
    dirty.StartDogRow = 5;
    dirty.StartDogCol = 4;
    dirty.Heading = HeadingLeft;
    dirty.BoneRow = 3; // off its start tile, which no operation allows, so restoring it shows
    dirty.BoneCol = 4;
    dirty.StartBoneRow = 2;
    dirty.StartBoneCol = 1;
    dirty.CurrentCommand = CmdTurnLeft;
    dirty.DogLost = 1;
    dirty.CommandCount = 11;

    // What the draws 2, 0, 4 place: dog (5, 3), bone (4, 5).
    TTaskState placed = dirty;
    placed.StepCursor = 0;
    placed.Heading = HeadingDown;
    placed.DogRow = placed.StartDogRow = 5;
    placed.DogCol = placed.StartDogCol = 3;
    placed.BoneRow = placed.StartBoneRow = 4;
    placed.BoneCol = placed.StartBoneCol = 5;

    TTaskState atStartUp = placed;
    atStartUp.CommandCount = CommandCount;
    TTaskState newTask = placed;
    newTask.DogLost = 0;
    TTaskState backToStart = dirty;
    backToStart.StepCursor = 0;
    backToStart.Heading = HeadingDown;
    backToStart.DogLost = 0;
    backToStart.DogRow = 5;
    backToStart.DogCol = 4;
    backToStart.BoneRow = 2;
    backToStart.BoneCol = 1;

    struct Case {
        const char* entry;
        void (*apply)();
        std::size_t draws;
        TTaskState expected;
    };
    const Case cases[] = {
        {"start-up", InitTaskState, 3, atStartUp},
        {"NewTask", NewTask, 3, newTask},
        {"BackToStart", BackToStart, 0, backToStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TaskState = dirty;
        ScriptedDraws draws({2, 0, 4});
        c.apply();
        EXPECT_EQ(TaskState, c.expected);
        EXPECT_EQ(draws.Bounds().size(), c.draws);
    }
}

class BackToStartTest : public GameTest {};

// Whatever the dog did, back to start puts it on its starting tile facing
// down with nothing executed and no lost flag; the bone stays and no draw
// is made.
TEST_F(BackToStartTest, RestoresTheStartingPositionAfterAnyMoves)
{
    struct Case {
        const char* moves; // G guarded step, F free step, L left turn
    };
    const Case cases[] = {
        {"LGGLG"},     // right twice, then up
        {"G"},         // refused at the bottom edge: lost
        {"LLGLGG"},    // up, then left twice
        {"FF"},        // two free steps off the bottom of the field
        {"LLLFFFFLG"}, // off the left edge, then a guarded step
        {"GLLGGGGGG"}, // lost, then up to the top edge and lost again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        PlaceTask(4, 2, 1);
        TaskState.StepCursor = 7;
        for (const char* m = c.moves; *m != '\0'; ++m) {
            if (*m == 'G')
                GuardedStep();
            else if (*m == 'F')
                FreeStep();
            else
                TurnLeft();
        }
        const TTaskState moved = TaskState;
        ScriptedDraws draws({});
        BackToStart();
        TTaskState expected = moved;
        expected.StepCursor = 0;
        expected.DogRow = 5;
        expected.DogCol = 4;
        expected.Heading = HeadingDown;
        expected.DogLost = 0;
        EXPECT_EQ(TaskState, expected);
        EXPECT_TRUE(draws.Bounds().empty());
    }
}

// Only rows and columns 1..5 are on the field.
TEST(Positions, OnFieldOnlyWithinRowsAndColumnsOneToFive)
{
    struct Case {
        std::int32_t row, col;
        bool on;
    };
    const Case cases[] = {
        {0, 3, false}, {6, 3, false}, {3, 0, false}, {3, 6, false}, {-1, -1, false},
        {1, 1, true},  {5, 5, true},  {1, 5, true},  {5, 1, true},  {3, 3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnField(c.row, c.col), c.on) << c.row << ", " << c.col;
}

// The dog is on the bone only when both row and column agree.
TEST(Positions, DogOnBoneNeedsRowAndColumnAlike)
{
    struct Case {
        std::int32_t dogRow, dogCol;
        bool onBone;
    };
    const Case cases[] = {{3, 2, true}, {3, 4, false}, {5, 2, false}, {2, 3, false}};
    for (const auto& c : cases) {
        TaskState.BoneRow = 3;
        TaskState.BoneCol = 2;
        TaskState.DogRow = c.dogRow;
        TaskState.DogCol = c.dogCol;
        EXPECT_EQ(DogOnBone(), c.onBone) << c.dogRow << ", " << c.dogCol;
    }
}

// Each heading has its own picture of the dog.
TEST(Positions, DogSpriteFollowsTheHeading)
{
    const std::array<const char*, 4> files = {"pes dolu.bmp", "pes doprava.bmp", "pes nahoru.bmp", "pes doleva.bmp"};
    for (std::int32_t heading = HeadingDown; heading <= HeadingLeft; ++heading)
        EXPECT_STREQ(DogSprite(heading), files[static_cast<std::size_t>(heading)]) << heading;
}

// The generator's draws stay within 0..n-1 and every value comes up about
// equally often; with no script the real generator answers again.
TEST(RandomDraws, CoverEveryValueEvenly)
{
    SetRandomSource({});
    for (std::int32_t n : {1, 4, 5, 7}) {
        SCOPED_TRACE(n);
        constexpr int PerValue = 20000;
        std::vector<int> counts(static_cast<std::size_t>(n));
        for (int i = 0; i < PerValue * n; ++i) {
            const auto draw = Random(n);
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, n);
            ++counts[static_cast<std::size_t>(draw)];
        }
        for (int count : counts) {
            EXPECT_GT(count, PerValue * 97 / 100);
            EXPECT_LT(count, PerValue * 103 / 100);
        }
    }
}

// A script replaces the generator until it is taken away again.
TEST(RandomDraws, ScriptReplacesTheGeneratorUntilRemoved)
{
    SetRandomSource([](std::int32_t n) { return n - 1; });
    EXPECT_EQ(Random(5), 4);
    EXPECT_EQ(Random(4), 3);
    SetRandomSource({});
    bool anyOther = false;
    for (int i = 0; i < 50 && !anyOther; ++i)
        anyOther = Random(1000) != 999;
    EXPECT_TRUE(anyOther);
}

} // namespace
