// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

#include <algorithm>

namespace {

using Requests = std::vector<std::string>;

class ViewFailureTest : public GameTest {};

// A request that throws ends the tick or step right there: what happened
// before it stays (the dog may already have moved), the cursor has not
// advanced, and the exception reaches the caller. Done again, the operation
// executes the same slot.
TEST_F(ViewFailureTest, AFailedRequestEndsTheOperationAndKeepsWhatWasDone)
{
    struct Case {
        const char* behaviour;
        void (*operation)(TaskView&);
        const char* program;
        std::int32_t cursor, heading;
        const char* failingRequest;
        Requests requests;
        std::int32_t cursorAfter, dogRow, lost, command;
    };
    const Requests tickStart = {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(3)"};
    const Requests stepStart = {"SetCommentary(Stepping)", "SetTicking(off)",     "EraseAllPointers",
                                "ShowLostMessage(hidden)", "HidePrompt",          "RepaintTiles(shades)",
                                "ClearCommandColours",     "HighlightCommand(3)", "ReadCommand(3)"};
    auto after = [](const Requests& start, Requests rest) {
        Requests all = start;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // Slot 3 steps forward; the dog starts on (5, 3) facing `heading`, the
    // bone lies on (4, 5), and the command last executed was a turn.
    const Case cases[] = {
        {"a tick failing to highlight has not read the slot",
         RunTick,
         "--F",
         3,
         HeadingUp,
         "HighlightCommand",
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(3) !"},
         3,
         5,
         0,
         CmdTurnLeft},
        {"a tick failing to read the slot has not moved the dog", RunTick, "--F", 3, HeadingUp, "ReadCommand",
         after(tickStart, {"ReadCommand(3) !"}), 3, 5, 0, CmdTurnLeft},
        {"a tick failing to show the bone has moved the dog", RunTick, "--F", 3, HeadingUp, "ShowSprite",
         after(tickStart, {"ReadCommand(3)", "ShowSprite(4, 5, kost.bmp) !"}), 3, 4, 0, CmdStepForward},
        {"a tick failing to show the dog has moved it", RunTick, "--F", 3, HeadingUp, "ShowDog",
         after(tickStart, {"ReadCommand(3)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                           "ShowDog(4, 3, pes nahoru.bmp) !"}),
         3, 4, 0, CmdStepForward},
        {"a tick failing to move the pointer has done all else", RunTick, "--F", 3, HeadingUp, "DrawPointer",
         after(tickStart, {"ReadCommand(3)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                           "ShowDog(4, 3, pes nahoru.bmp)", "EraseAllPointers", "DrawPointer(4) !"}),
         3, 4, 0, CmdStepForward},
        {"a tick failing to show the message has already lost the dog", RunTick, "--F", 3, HeadingDown,
         "ShowLostMessage",
         after(tickStart, {"ReadCommand(3)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(shown) !"}), 3, 5, 1,
         CmdStepForward},

        {"a step failing to repaint has not read the slot",
         SingleStep,
         "--F",
         3,
         HeadingUp,
         "RepaintTiles",
         {"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers", "ShowLostMessage(hidden)", "HidePrompt",
          "RepaintTiles(shades) !"},
         3,
         5,
         0,
         CmdTurnLeft},
        {"a step failing to draw the pointer has moved the dog", SingleStep, "--F", 3, HeadingUp, "DrawPointer",
         after(stepStart, {"DrawPointer(4) !"}), 3, 4, 0, CmdStepForward},
        {"a step failing to show the dog has moved it", SingleStep, "--F", 3, HeadingUp, "ShowDog",
         after(stepStart, {"DrawPointer(4)", "ShowSprite(4, 5, kost.bmp)", "ShowDog(4, 3, pes nahoru.bmp) !"}), 3, 4, 0,
         CmdStepForward},
        {"a first step failing to stop the ticks has not begun",
         SingleStep,
         "F",
         0,
         HeadingUp,
         "SetTicking",
         {"SetCommentary(Stepping)", "SetTicking(off) !"},
         0,
         5,
         0,
         CmdTurnLeft},
        {"a first step failing to erase the pointer has already chosen slot 1",
         SingleStep,
         "F",
         0,
         HeadingUp,
         "EraseAllPointers",
         {"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers !"},
         1,
         5,
         0,
         CmdTurnLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        PlaceTask(3, 4, 5);
        SetProgram(c.program);
        TaskState.StepCursor = c.cursor;
        TaskState.Heading = c.heading;
        TaskState.CurrentCommand = CmdTurnLeft;
        view.Clear();
        view.FailOn(c.failingRequest);
        EXPECT_THROW(c.operation(view), ViewFailure);
        EXPECT_EQ(view.Log(), c.requests);
        EXPECT_EQ(TaskState.StepCursor, c.cursorAfter);
        EXPECT_EQ(TaskState.DogRow, c.dogRow);
        EXPECT_EQ(TaskState.DogCol, 3);
        EXPECT_EQ(TaskState.Heading, c.heading);
        EXPECT_EQ(TaskState.DogLost, c.lost);
        EXPECT_EQ(TaskState.CurrentCommand, c.command);

        view.NoFailures();
        const auto retry = Do(c.operation);
        const auto slot = "HighlightCommand(" + std::to_string(c.cursorAfter == 0 ? 1 : c.cursorAfter) + ")";
        EXPECT_NE(std::find(retry.begin(), retry.end(), slot), retry.end()) << "the retry executes the same slot";
    }
}

// Whether ticking is on, going by the requests that took effect.
bool Ticking(const RecordingView& view, bool before)
{
    for (const auto& request : view.Requests())
        if (request.name == "SetTicking" && !request.threw)
            before = request.args.at(0) != 0;
    return before;
}

// An operation that fails half-way can leave ticking on with no slot due:
// back to start or a new task after the cursor went to 0, a start after the
// run ended, or the last tick before it switched ticking off. The next tick
// then only switches ticking off, and so does a step after the run ended:
// neither reads, highlights nor changes anything.
TEST_F(ViewFailureTest, TicksAndStepsWithNoSlotDueSwitchLeftoverTickingOff)
{
    struct Case {
        const char* behaviour;
        std::int32_t ticksBefore; // automatic-run ticks before the failing operation
        void (*operation)(TaskView&);
        std::size_t failingIndex; // which request of the operation fails
        std::int32_t cursor;      // where the failure leaves the cursor
        void (*next)(TaskView&);  // the event that comes next
        Requests nextRequests;
    };
    const Requests tickOff = {"SetTicking(off)"};
    const Requests stepOff = {"SetCommentary(Stepping)", "SetTicking(off)"};
    const Case cases[] = {
        {"back to start failing to show the dog, then a tick", 2, RestartTask, 6, 0, RunTick, tickOff},
        {"back to start failing to stop the ticks, then a tick", 2, RestartTask, 8, 0, RunTick, tickOff},
        {"a new task failing to rebuild the tiles, then a tick", 2, NextTask, 3, 0, RunTick, tickOff},
        {"a new task failing to blank the program, then a tick", 2, NextTask, 8, 0, RunTick, tickOff},
        {"a start after the run ended failing to hide the prompt, then a tick", 16, StartRun, 2, 17, RunTick, tickOff},
        {"a start after the run ended failing to stop the ticks again, then a tick", 16, StartRun, 3, 17, RunTick,
         tickOff},
        {"the last tick failing to stop the ticks, then a tick", 15, RunTick, 8, 17, RunTick, tickOff},
        {"a start after the run ended failing to hide the prompt, then a step", 16, StartRun, 2, 17, SingleStep,
         stepOff},
        {"the last tick failing to stop the ticks, then a step", 15, RunTick, 8, 17, SingleStep, stepOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        PlaceTask(3, 4, 5);
        SetProgram("");
        view.Clear();
        StartRun(view);
        for (int k = 0; k < c.ticksBefore; ++k)
            RunTick(view);
        const bool tickingBefore = Ticking(view, false);
        view.Clear();
        view.FailAfter(c.failingIndex);
        EXPECT_THROW(c.operation(view), ViewFailure);
        ASSERT_EQ(TaskState.StepCursor, c.cursor);
        ASSERT_TRUE(Ticking(view, tickingBefore)) << "the failure must leave ticking on for this case to mean anything";

        const TTaskState state = TaskState;
        EXPECT_EQ(Do(c.next), c.nextRequests);
        EXPECT_EQ(TaskState, state);
    }
}

} // namespace
