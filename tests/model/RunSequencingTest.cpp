// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

namespace {

using Requests = std::vector<std::string>;

// The five TaskState fields that a case sets beforehand and compares afterwards. Cursor 0 means
// nothing has run yet, 1 to 16 is the slot that runs next, and 17 means the run has ended. Cases
// fill the struct by position, so {2, 6, 3, U, 0} is cursor 2, row 6, column 3, facing up, not
// lost. All members share one type, so reordering them would change the meaning of every row
// without a compile error.
struct Situation {
    std::int32_t cursor, dogRow, dogCol, heading, lost;
};

// Writes straight into the global state, so a case can begin in the middle of a task without
// playing the moves that lead there. Bone position, starting tile and program stay as they are, so
// PlaceTask and SetProgram have to supply those.
void Enter(const Situation& s)
{
    TaskState.StepCursor = s.cursor;
    TaskState.DogRow = s.dogRow;
    TaskState.DogCol = s.dogCol;
    TaskState.Heading = s.heading;
    TaskState.DogLost = s.lost;
}

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others. A failure is
// reported at a line in here and not at the call, which is why the table loops set a SCOPED_TRACE
// before calling it.
void ExpectSituation(const Situation& s)
{
    EXPECT_EQ(TaskState.StepCursor, s.cursor);
    EXPECT_EQ(TaskState.DogRow, s.dogRow);
    EXPECT_EQ(TaskState.DogCol, s.dogCol);
    EXPECT_EQ(TaskState.Heading, s.heading);
    EXPECT_EQ(TaskState.DogLost, s.lost);
}

// A left turn goes from D to R to U to L and back to D, so two turns from the start face the dog
// up. These constants are headings; the letters F and L inside program strings are commands, step
// forward and turn left.
constexpr auto D = HeadingDown;
constexpr auto R = HeadingRight;
constexpr auto U = HeadingUp;
constexpr auto L = HeadingLeft;

// Adds nothing to GameTest and serves as the suite name that TEST_F needs. The fixture is built
// once per test and not once per table row, so each row has to set up its own task, program and
// situation.
class OneOperation : public GameTest {};

// Each operation, from a given moment of a task with the dog starting on
// (5, 3) and the bone on (4, 5), makes exactly these requests in this order
// and leaves cursor, dog and lost flag so.
TEST_F(OneOperation, MakesItsRequestsInOrderAndMovesTheState)
{
    struct Case {
        const char* behaviour;
        // Characters fill the slots from 1 upwards, so the F in "---F" is slot 4, which is what
        // cursor 4 executes. The string may be shorter than the 16 slots; those beyond its end do
        // nothing when their turn comes.
        const char* program;
        Situation before;
        // A plain function pointer lets one table mix all the operations, and lets the loop
        // recognise NextTask by comparing addresses.
        void (*operation)(TaskView&);
        // Compared as a whole vector, so an extra, missing or swapped request fails the case.
        Requests requests;
        // A step refused during a run leaves row and column alone and sets lost: (5, 3) facing
        // down stays (5, 3) with lost 1. A single step is not refused, so the same start ends on
        // (6, 3) with lost 0. Being off the field is therefore not the same as being lost: in a
        // run the dog also moves from (6, 3) to (6, 4) with lost still 0.
        Situation after;
    };
    // What a single step requests before it executes its slot, when the dog is not on the bone.
    // Two rows below spell their list out instead: starting on the bone repaints with success
    // rather than shades, and at cursor 17 the step ends after the first two requests.
    const Requests stepStart = {"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers",
                                "ShowLostMessage(hidden)", "HidePrompt",      "RepaintTiles(shades)",
                                "ClearCommandColours"};
    // Appends to a copy, so stepStart stays unchanged for the next row.
    auto stepping = [&](Requests rest) {
        Requests all = stepStart;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // The first repaint of a tick depends on where the dog stood before the slot ran. With "---F"
    // and cursor 4 the dog is on (5, 5), so the tick opens with shades; the step to (4, 5) reaches
    // the bone, adds the success repaint and moves the pointer to 5. The next row starts on the
    // bone, so it opens with success and stays green although the dog walks on to (3, 5). For slot
    // 16, TickRequests gets a last list of verdict requests only where the dog ends off the bone.
    const Case cases[] = {
        {"StartRun from the start points at slot 1 and starts ticking",
         "",
         {0, 5, 3, D, 0},
         StartRun,
         {"DrawPointer(1)", "ShowLostMessage(hidden)", "SetTicking(on)", "HidePrompt", "SetCommentary(Running)",
          "SetRunEnabled(off)"},
         {1, 5, 3, D, 0}},
        {"StartRun resumes a paused run where it stopped",
         "",
         {6, 4, 3, U, 1},
         StartRun,
         {"ShowLostMessage(hidden)", "SetTicking(on)", "HidePrompt", "SetCommentary(Running)", "SetRunEnabled(off)"},
         {6, 4, 3, U, 1}},
        {"StartRun with only slot 16 left ticks on",
         "",
         {16, 5, 3, D, 0},
         StartRun,
         {"ShowLostMessage(hidden)", "SetTicking(on)", "HidePrompt", "SetCommentary(Running)", "SetRunEnabled(off)"},
         {16, 5, 3, D, 0}},
        {"StartRun after the run has ended switches ticking off again at once",
         "",
         {17, 5, 3, D, 0},
         StartRun,
         {"ShowLostMessage(hidden)", "SetTicking(on)", "HidePrompt", "SetTicking(off)", "SetCommentary(Running)",
          "SetRunEnabled(off)"},
         {17, 5, 3, D, 0}},

        {"a tick with slot 1 stepping forward at the bottom edge loses the dog",
         "F",
         {1, 5, 3, D, 0},
         RunTick,
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(1)", "ReadCommand(1)",
          "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(shown)", "EraseAllPointers", "DrawPointer(2)"},
         {2, 5, 3, D, 1}},
        {"a tick reaching the bone turns the field green",
         "---F",
         {4, 5, 5, U, 0},
         RunTick,
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(4)", "ReadCommand(4)",
          "ShowSprite(4, 5, kost.bmp)", "RepaintTiles(success)", "ShowSprite(4, 5, cil.bmp)", "EraseAllPointers",
          "DrawPointer(5)"},
         {5, 4, 5, U, 0}},
        {"a tick leaving the bone keeps that tick green",
         "----F",
         {5, 4, 5, U, 0},
         RunTick,
         {"RepaintTiles(success)", "ClearCommandColours", "HighlightCommand(5)", "ReadCommand(5)",
          "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(3, 5, pes nahoru.bmp)", "EraseAllPointers",
          "DrawPointer(6)"},
         {6, 3, 5, U, 0}},
        {"a lost dog reaching the bone leaves the message alone",
         "---F",
         {4, 5, 5, U, 1},
         RunTick,
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(4)", "ReadCommand(4)",
          "ShowSprite(4, 5, kost.bmp)", "RepaintTiles(success)", "ShowSprite(4, 5, cil.bmp)", "EraseAllPointers",
          "DrawPointer(5)"},
         {5, 4, 5, U, 1}},
        {"a blank slot takes its turn and does nothing",
         "-.",
         {2, 5, 3, R, 0},
         RunTick,
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(2)", "ReadCommand(2)",
          "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(5, 3, pes doprava.bmp)", "EraseAllPointers",
          "DrawPointer(3)"},
         {3, 5, 3, R, 0}},
        {"a slot with an unknown code takes its turn and does nothing",
         "F7",
         {2, 5, 3, R, 0},
         RunTick,
         {"RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(2)", "ReadCommand(2)",
          "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(5, 3, pes doprava.bmp)", "EraseAllPointers",
          "DrawPointer(3)"},
         {3, 5, 3, R, 0}},
        {"the last tick ends the run red with bone and dog",
         "",
         {16, 5, 3, D, 0},
         RunTick,
         TickRequests(16, "RepaintTiles(shades)",
                      {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(5, 3, pes dolu.bmp)"},
                      {"PaintAllTiles(Failure)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                       "ShowDog(5, 3, pes dolu.bmp)"}),
         {17, 5, 3, D, 0}},
        {"the last tick with a lost dog ends red with the message and no dog",
         "",
         {16, 5, 3, D, 1},
         RunTick,
         TickRequests(16, "RepaintTiles(shades)", {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(shown)"},
                      {"PaintAllTiles(Failure)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(shown)"}),
         {17, 5, 3, D, 1}},
        {"the last tick with the dog off the field ends red with the bone only",
         "",
         {16, 6, 3, D, 0},
         RunTick,
         TickRequests(16, "RepaintTiles(shades)", {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)"},
                      {"PaintAllTiles(Failure)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)"}),
         {17, 6, 3, D, 0}},
        {"slot 16 reaching the bone ends the run green with no verdict painted",
         "---------------F",
         {16, 5, 5, U, 0},
         RunTick,
         TickRequests(16, "RepaintTiles(shades)",
                      {"ShowSprite(4, 5, kost.bmp)", "RepaintTiles(success)", "ShowSprite(4, 5, cil.bmp)"}),
         {17, 4, 5, U, 0}},
        {"slot 16 leaving the bone turns the field red at once",
         "---------------F",
         {16, 4, 5, U, 0},
         RunTick,
         TickRequests(16, "RepaintTiles(success)",
                      {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(3, 5, pes nahoru.bmp)"},
                      {"PaintAllTiles(Failure)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                       "ShowDog(3, 5, pes nahoru.bmp)"}),
         {17, 3, 5, U, 0}},

        // A dog that single steps took to row 6, then run automatically.
        {"from row 6 facing up the run brings the dog back and draws it",
         "-F",
         {2, 6, 3, U, 0},
         RunTick,
         TickRequests(2, "RepaintTiles(shades)",
                      {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(5, 3, pes nahoru.bmp)"}),
         {3, 5, 3, U, 0}},
        {"from row 6 facing down the run refuses the step and loses the dog",
         "-F",
         {2, 6, 3, D, 0},
         RunTick,
         TickRequests(2, "RepaintTiles(shades)", {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(shown)"}),
         {3, 6, 3, D, 1}},
        {"along row 6 to the right the dog moves unseen and is not lost",
         "-F",
         {2, 6, 3, R, 0},
         RunTick,
         TickRequests(2, "RepaintTiles(shades)", {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)"}),
         {3, 6, 4, R, 0}},
        {"along row 6 to the left the dog moves unseen and is not lost",
         "-F",
         {2, 6, 3, L, 0},
         RunTick,
         TickRequests(2, "RepaintTiles(shades)", {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)"}),
         {3, 6, 2, L, 0}},

        {"a single step with slot 1 stepping forward walks the dog off the field unseen",
         "F",
         {0, 5, 3, D, 0},
         SingleStep,
         stepping({"HighlightCommand(1)", "ReadCommand(1)", "DrawPointer(2)", "ShowSprite(4, 5, kost.bmp)"}),
         {2, 6, 3, D, 0}},
        {"a single step onto the bone paints the field green",
         "--F",
         {3, 5, 5, U, 0},
         SingleStep,
         stepping({"HighlightCommand(3)", "ReadCommand(3)", "DrawPointer(4)", "ShowSprite(4, 5, kost.bmp)",
                   "PaintAllTiles(Success)", "ShowSprite(4, 5, cil.bmp)"}),
         {4, 4, 5, U, 0}},
        {"a single step draws a dog that the run had lost",
         "----L",
         {5, 5, 3, D, 1},
         SingleStep,
         stepping({"HighlightCommand(5)", "ReadCommand(5)", "DrawPointer(6)", "ShowSprite(4, 5, kost.bmp)",
                   "ShowDog(5, 3, pes doprava.bmp)"}),
         {6, 5, 3, R, 1}},
        {"a single step off the bone leaves that step's field green",
         "F",
         {1, 4, 5, L, 0},
         SingleStep,
         {"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers", "ShowLostMessage(hidden)", "HidePrompt",
          "RepaintTiles(success)", "ClearCommandColours", "HighlightCommand(1)", "ReadCommand(1)", "DrawPointer(2)",
          "ShowSprite(4, 5, kost.bmp)", "ShowDog(4, 4, pes doleva.bmp)"},
         {2, 4, 4, L, 0}},
        {"stepping slot 16 again turns the dog again with no pointer",
         "---------------L",
         {16, 5, 3, R, 0},
         SingleStep,
         stepping({"HighlightCommand(16)", "ReadCommand(16)", "ShowSprite(4, 5, kost.bmp)",
                   "ShowDog(5, 3, pes nahoru.bmp)"}),
         {16, 5, 3, U, 0}},
        {"stepping slot 16 again moves the dog one tile further",
         "---------------F",
         {16, 3, 3, U, 0},
         SingleStep,
         stepping({"HighlightCommand(16)", "ReadCommand(16)", "ShowSprite(4, 5, kost.bmp)",
                   "ShowDog(2, 3, pes nahoru.bmp)"}),
         {16, 2, 3, U, 0}},
        {"a single step after the run has ended only changes the commentary and keeps ticking off",
         "F",
         {17, 5, 3, D, 1},
         SingleStep,
         {"SetCommentary(Stepping)", "SetTicking(off)"},
         {17, 5, 3, D, 1}},

        {"StopRun with slots left enables Run",
         "",
         {15, 5, 3, D, 0},
         StopRun,
         {"SetCommentary(Stopped)", "SetTicking(off)", "SetRunEnabled(on)"},
         {15, 5, 3, D, 0}},
        {"StopRun before anything ran enables Run",
         "",
         {0, 5, 3, D, 0},
         StopRun,
         {"SetCommentary(Stopped)", "SetTicking(off)", "SetRunEnabled(on)"},
         {0, 5, 3, D, 0}},
        {"StopRun with only slot 16 left leaves Run alone",
         "",
         {16, 5, 3, D, 0},
         StopRun,
         {"SetCommentary(Stopped)", "SetTicking(off)"},
         {16, 5, 3, D, 0}},
        {"StopRun after the run has ended leaves Run alone",
         "",
         {17, 2, 2, R, 1},
         StopRun,
         {"SetCommentary(Stopped)", "SetTicking(off)"},
         {17, 2, 2, R, 1}},

        {"RestartTask puts dog and bone back, erases the pointer and stops ticking last",
         "F",
         {9, 2, 4, L, 1},
         RestartTask,
         {"SetCommentary(BackAtStart)", "SetRunEnabled(on)", "ShowLostMessage(hidden)", "RebuildTiles",
          "ClearCommandColours", "EraseAllPointers", "ShowSprite(5, 3, pes dolu.bmp)", "ShowSprite(4, 5, kost.bmp)",
          "SetTicking(off)"},
         {0, 5, 3, D, 0}},
        // The script below draws the task: dog (5, 1), bone (1, 1).
        {"NextTask places a new task, erases the pointer, blanks the program and stops ticking last",
         "F",
         {17, 2, 4, L, 1},
         NextTask,
         {"SetCommentary(Intro)", "SetRunEnabled(on)", "ShowLostMessage(hidden)", "RebuildTiles", "ClearCommandColours",
          "EraseAllPointers", "ShowSprite(5, 1, pes dolu.bmp)", "ShowSprite(1, 1, kost.bmp)", "ResetCommands",
          "SetTicking(off)"},
         {0, 5, 1, D, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Has to come before Enter, which overwrites cursor, dog, heading and lost flag but not
        // the bone on (4, 5) or the starting tile (5, 3) that RestartTask goes back to.
        PlaceTask(3, 4, 5);
        SetProgram(c.program);
        Enter(c.before);
        // The script gives NextTask dog column 0 + 1 = 1, bone row 4 - 3 = 1 and bone column 0 + 1
        // = 1. It is in place for every row, so a draw made by another operation would show up in
        // Bounds. It is created after PlaceTask so that the setup is not counted.
        ScriptedDraws draws({0, 3, 0});
        // Do runs the operation and hands back its requests, so the state may be compared only
        // after this line.
        EXPECT_EQ(Do(c.operation), c.requests);
        ExpectSituation(c.after);
        // NextTask draws three numbers: dog column, bone row and bone column. The other operations
        // must leave the random source alone.
        EXPECT_EQ(draws.Bounds().size(), c.operation == NextTask ? 3u : 0u);
    }
}

// The tests of this suite chain several operations on one task, so the order of calls in their
// bodies is part of what they check.
class AutomaticRun : public GameTest {};

// A whole automatic run: the highlight and the pointer walk down the 16
// slots, every tick repaints the field and shows the bone and the dog
// again, and the last tick ends the run with its verdict.
TEST_F(AutomaticRun, EveryTickShowsWhatTheDogDidAndTheLastGivesTheVerdict)
{
    // A stretch of ticks that make the same requests apart from their slot number. Ticks count
    // from 1 and toTick is included, so {4, 16, ...} stands for 13 ticks.
    struct Phase {
        std::int32_t fromTick, toTick;
        std::string repaint;
        Requests board;
    };
    // The dog starts on row 5, so only its column is given. An empty verdict means that the run
    // ends on the bone and the field simply stays green.
    struct Case {
        const char* behaviour;
        std::int32_t dogCol, boneRow, boneCol;
        const char* program;
        std::vector<Phase> phases;
        Requests verdict;
        Situation end;
    };
    const std::string shades = "RepaintTiles(shades)";
    const std::string success = "RepaintTiles(success)";
    // Fits only the cases with the bone on (4, 1). It holds no ShowLostMessage request, so a dog
    // that was lost earlier reaches the bone with its message still showing.
    const Requests onBone = {"ShowSprite(4, 1, kost.bmp)", "RepaintTiles(success)", "ShowSprite(4, 1, cil.bmp)"};
    // Only for a dog that is on the field, off the bone and not lost. A lost dog gets the bone and
    // the shown message instead, with no ShowDog.
    auto dogAt = [](const char* bone, const char* dog) { return Requests{bone, "ShowLostMessage(hidden)", dog}; };
    const char* bone45 = "ShowSprite(4, 5, kost.bmp)";
    const char* bone41 = "ShowSprite(4, 1, kost.bmp)";
    // A phase ends where the dog's tile or picture, or the opening repaint, changes. In "LLFF"
    // from (5, 1), ticks 1 and 2 turn the dog right and up, tick 3 steps onto the bone at (4, 1),
    // tick 4 opens green and walks on to (3, 1), and tick 5 is back to shades. In
    // "LLFL.L-L7L......" the dog is on the bone after tick 3 and turns left in slots 4, 6, 8 and
    // 10, a full circle, so it ends facing up as it arrived.
    const Case cases[] = {
        {"an empty program never moves the dog and ends red",
         3,
         4,
         5,
         "................",
         {{1, 16, shades, dogAt(bone45, "ShowDog(5, 3, pes dolu.bmp)")}},
         {"PaintAllTiles(Failure)", bone45, "ShowLostMessage(hidden)", "ShowDog(5, 3, pes dolu.bmp)"},
         {17, 5, 3, D, 0}},
        {"a program with nothing selected never moves the dog and ends red",
         3,
         4,
         5,
         "",
         {{1, 16, shades, dogAt(bone45, "ShowDog(5, 3, pes dolu.bmp)")}},
         {"PaintAllTiles(Failure)", bone45, "ShowLostMessage(hidden)", "ShowDog(5, 3, pes dolu.bmp)"},
         {17, 5, 3, D, 0}},
        {"a first step off the bottom edge loses the dog for the whole run",
         3,
         4,
         5,
         "F",
         {{1, 16, shades, {bone45, "ShowLostMessage(shown)"}}},
         {"PaintAllTiles(Failure)", bone45, "ShowLostMessage(shown)"},
         {17, 5, 3, D, 1}},
        {"a run ending next to the bone ends red",
         4,
         4,
         5,
         "LF",
         {{1, 1, shades, dogAt(bone45, "ShowDog(5, 4, pes doprava.bmp)")},
          {2, 16, shades, dogAt(bone45, "ShowDog(5, 5, pes doprava.bmp)")}},
         {"PaintAllTiles(Failure)", bone45, "ShowLostMessage(hidden)", "ShowDog(5, 5, pes doprava.bmp)"},
         {17, 5, 5, R, 0}},
        {"reaching the bone early, then only turns and blanks, stays green",
         1,
         4,
         1,
         "LLFL.L-L7L......",
         {{1, 1, shades, dogAt(bone41, "ShowDog(5, 1, pes doprava.bmp)")},
          {2, 2, shades, dogAt(bone41, "ShowDog(5, 1, pes nahoru.bmp)")},
          {3, 3, shades, onBone},
          {4, 16, success, onBone}},
         {},
         {17, 4, 1, U, 0}},
        {"leaving the bone keeps that tick green and restores the shades next tick",
         1,
         4,
         1,
         "LLFF",
         {{1, 1, shades, dogAt(bone41, "ShowDog(5, 1, pes doprava.bmp)")},
          {2, 2, shades, dogAt(bone41, "ShowDog(5, 1, pes nahoru.bmp)")},
          {3, 3, shades, onBone},
          {4, 4, success, dogAt(bone41, "ShowDog(3, 1, pes nahoru.bmp)")},
          {5, 16, shades, dogAt(bone41, "ShowDog(3, 1, pes nahoru.bmp)")}},
         {"PaintAllTiles(Failure)", bone41, "ShowLostMessage(hidden)", "ShowDog(3, 1, pes nahoru.bmp)"},
         {17, 3, 1, U, 0}},
        {"reaching the bone with slot 16 ends green",
         1,
         4,
         1,
         "-------------LLF",
         {{1, 13, shades, dogAt(bone41, "ShowDog(5, 1, pes dolu.bmp)")},
          {14, 14, shades, dogAt(bone41, "ShowDog(5, 1, pes doprava.bmp)")},
          {15, 15, shades, dogAt(bone41, "ShowDog(5, 1, pes nahoru.bmp)")},
          {16, 16, shades, onBone}},
         {},
         {17, 4, 1, U, 0}},
        {"leaving the bone with slot 16 ends red at once",
         1,
         4,
         1,
         "------------LLFF",
         {{1, 12, shades, dogAt(bone41, "ShowDog(5, 1, pes dolu.bmp)")},
          {13, 13, shades, dogAt(bone41, "ShowDog(5, 1, pes doprava.bmp)")},
          {14, 14, shades, dogAt(bone41, "ShowDog(5, 1, pes nahoru.bmp)")},
          {15, 15, shades, onBone},
          {16, 16, success, dogAt(bone41, "ShowDog(3, 1, pes nahoru.bmp)")}},
         {"PaintAllTiles(Failure)", bone41, "ShowLostMessage(hidden)", "ShowDog(3, 1, pes nahoru.bmp)"},
         {17, 3, 1, U, 0}},
        {"a lost dog that later reaches the bone ends green with the message still up",
         1,
         4,
         1,
         "FLLF",
         {{1, 3, shades, {bone41, "ShowLostMessage(shown)"}}, {4, 4, shades, onBone}, {5, 16, success, onBone}},
         {},
         {17, 4, 1, U, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        PlaceTask(c.dogCol, c.boneRow, c.boneCol);
        SetProgram(c.program);
        // Moves the cursor from 0 to 1, so that the first tick executes slot 1. Its requests are
        // covered by the OneOperation table and are not compared here.
        StartRun(view);
        const auto ticks = TickToEnd();
        // ASSERT and not EXPECT, because the loop below indexes ticks up to 15 and a shorter
        // vector would be read past its end.
        ASSERT_EQ(ticks.size(), 16u);
        // Counts the ticks compared, so a mistake in a table row cannot leave some of them
        // unchecked unnoticed: a gap makes the sum smaller than 16 and an overlap makes it larger.
        std::int32_t covered = 0;
        for (const auto& phase : c.phases) {
            for (std::int32_t k = phase.fromTick; k <= phase.toTick; ++k) {
                SCOPED_TRACE("tick " + std::to_string(k));
                // The vector counts from 0 and ticks from 1, hence k - 1. The verdict is passed
                // for every k, although it belongs to tick 16 alone.
                EXPECT_EQ(ticks[static_cast<std::size_t>(k - 1)],
                          TickRequests(k, phase.repaint, phase.board, c.verdict));
                ++covered;
            }
        }
        EXPECT_EQ(covered, 16) << "the phases of the case must cover every tick";
        ExpectSituation(c.end);
    }
}

// The program is read at the moment a slot executes, so changing a slot
// that has not run yet changes what it does, whether the run is paused or
// still ticking.
TEST_F(AutomaticRun, ASlotChangedBeforeItRunsTakesEffect)
{
    struct Case {
        const char* behaviour;
        bool pause;
    };
    const Case cases[] = {{"while running", false}, {"while paused", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The second pass needs a fresh task, since the first one leaves the cursor on 4 and the
        // dog on (4, 3).
        PlaceTask(3, 4, 5);
        SetProgram("LLL");
        StartRun(view);
        RunTick(view);
        RunTick(view); // the dog now faces up; slot 3 would turn it left
        // Stopping leaves the cursor on 3. As it is not 0, the StartRun below resumes at slot 3
        // instead of going back to slot 1, so both cases expect the same tick.
        if (c.pause)
            StopRun(view);
        // Index 2 is slot 3, the next to run. If the tick still used the old command, the dog
        // would turn left on (5, 3); with the new one it steps up to (4, 3).
        view.Program()[2] = CmdStepForward;
        if (c.pause)
            StartRun(view);
        EXPECT_EQ(Do(RunTick), TickRequests(3, "RepaintTiles(shades)",
                                            {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                                             "ShowDog(4, 3, pes nahoru.bmp)"}));
        ExpectSituation({4, 4, 3, U, 0});
    }
}

// Stopping after the 15th tick cannot resume the run, but the last slot can
// still be stepped, as often as the pupil likes.
TEST_F(AutomaticRun, StoppedBeforeTheLastSlotOnlyStepsRemain)
{
    // There is no PlaceTask here: the expected requests rely on the fixture's own task, with the
    // dog on (5, 3) and the bone on (4, 5).
    SetProgram("---------------L");
    StartRun(view);
    // Fifteen ticks take the cursor from 1 to 16. That is the first value at which StopRun no
    // longer asks for SetRunEnabled(on); at 15 it still does.
    for (int k = 1; k <= 15; ++k)
        RunTick(view);
    EXPECT_EQ(Do(StopRun), (Requests{"SetCommentary(Stopped)", "SetTicking(off)"}));
    // The order is that of two left turns from facing down. Each pass executes slot 16 again,
    // because a single step leaves the cursor on 16 instead of moving it to 17, and so no
    // DrawPointer is expected.
    for (std::int32_t heading : {R, U}) {
        SCOPED_TRACE(heading);
        EXPECT_EQ(Do(SingleStep),
                  (Requests{"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers", "ShowLostMessage(hidden)",
                            "HidePrompt", "RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(16)",
                            "ReadCommand(16)", "ShowSprite(4, 5, kost.bmp)",
                            "ShowDog(5, 3, " + std::string(DogSprite(heading)) + ")"}));
        ExpectSituation({16, 5, 3, heading, 0});
    }
}

// Single stepping to the end leaves the cursor on slot 16; Run from there
// executes slot 16 once more and ends the run with its verdict.
TEST_F(AutomaticRun, RunAfterSteppingThroughEverySlotRepeatsSlotSixteenAndEnds)
{
    SetProgram("LLLLLLLLLLLLLLLL");
    // The first step starts from cursor 0, executes slot 1 and leaves the cursor on 2. The
    // fifteenth brings it to 16, and the sixteenth executes slot 16 without moving it on. Sixteen
    // left turns are four full circles, so the dog faces down again.
    for (int k = 1; k <= 16; ++k)
        SingleStep(view);
    ExpectSituation({16, 5, 3, D, 0});
    // The cursor is already past 0, so this start draws no pointer.
    EXPECT_EQ(Do(StartRun), (Requests{"ShowLostMessage(hidden)", "SetTicking(on)", "HidePrompt",
                                      "SetCommentary(Running)", "SetRunEnabled(off)"}));
    // The seventeenth left turn, from down to right, proves that slot 16 ran again. Unlike a
    // single step, the tick moves the cursor to 17 and so brings the verdict, red because the dog
    // is on (5, 3) and not on the bone.
    EXPECT_EQ(Do(RunTick),
              TickRequests(16, "RepaintTiles(shades)",
                           {"ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)", "ShowDog(5, 3, pes doprava.bmp)"},
                           {"PaintAllTiles(Failure)", "ShowSprite(4, 5, kost.bmp)", "ShowLostMessage(hidden)",
                            "ShowDog(5, 3, pes doprava.bmp)"}));
    ExpectSituation({17, 5, 3, R, 0});
}

// Step during a run stops the ticks and executes the next slot by hand,
// walking the dog where the run would have refused; Run stays disabled
// until Stop enables it.
TEST_F(AutomaticRun, StepDuringARunTakesOverWithAFreeStep)
{
    SetProgram(".F");
    StartRun(view);
    // Slot 1 is blank, so this tick only moves the cursor to 2, and the F in slot 2 is left for
    // the single step.
    RunTick(view);
    // The list has no ShowDog, since the step takes the dog to row 6, and no SetRunEnabled, which
    // is why Run is still disabled afterwards.
    EXPECT_EQ(Do(SingleStep),
              (Requests{"SetCommentary(Stepping)", "SetTicking(off)", "EraseAllPointers", "ShowLostMessage(hidden)",
                        "HidePrompt", "RepaintTiles(shades)", "ClearCommandColours", "HighlightCommand(2)",
                        "ReadCommand(2)", "DrawPointer(3)", "ShowSprite(4, 5, kost.bmp)"}));
    ExpectSituation({3, 6, 3, D, 0});
    // Cursor 3 leaves slots for a run, so Stop enables Run here, unlike at cursor 16.
    EXPECT_EQ(Do(StopRun), (Requests{"SetCommentary(Stopped)", "SetTicking(off)", "SetRunEnabled(on)"}));
}

// Back to start keeps the pupil's program; a new task blanks every slot.
TEST_F(AutomaticRun, RestartKeepsTheProgramAndNextTaskBlanksIt)
{
    struct Case {
        const char* behaviour;
        void (*operation)(TaskView&);
        std::int32_t slotAfter;
    };
    const Case cases[] = {{"RestartTask", RestartTask, CmdStepForward}, {"NextTask", NextTask, CmdNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Filled anew for each case, as the operation may blank it. With a command in all 16
        // slots, one that was wrongly kept or wrongly cleared shows up.
        SetProgram("FFFFFFFFFFFFFFFF");
        // Called directly and not through Do, because only the program matters here. NextTask may
        // draw any task, so no script is needed.
        c.operation(view);
        for (std::int32_t code : view.Program())
            EXPECT_EQ(code, c.slotAfter);
    }
}

} // namespace
