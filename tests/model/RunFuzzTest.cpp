// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <sstream>
#include <utility>

namespace {

enum class Event { StartRun, RunTick, StopRun, SingleStep, RestartTask, NextTask, ChangeSlot };

const char* EventName(Event e)
{
    switch (e) {
    case Event::StartRun:
        return "StartRun";
    case Event::RunTick:
        return "RunTick";
    case Event::StopRun:
        return "StopRun";
    case Event::SingleStep:
        return "SingleStep";
    case Event::RestartTask:
        return "RestartTask";
    case Event::NextTask:
        return "NextTask";
    case Event::ChangeSlot:
        return "ChangeSlot";
    }
    return "?";
}

void (*Operation(Event e))(TaskView&)
{
    switch (e) {
    case Event::StartRun:
        return StartRun;
    case Event::RunTick:
        return RunTick;
    case Event::StopRun:
        return StopRun;
    case Event::SingleStep:
        return SingleStep;
    case Event::RestartTask:
        return RestartTask;
    case Event::NextTask:
        return NextTask;
    case Event::ChangeSlot:
        break;
    }
    return nullptr;
}

bool SlotDue(std::int32_t cursor)
{
    return cursor >= 1 && cursor <= CommandCount;
}

// Random clicks, ticks, slot changes and failing view requests, in any
// order the window could produce them (ticks only while ticking is on),
// never break the invariants of the game state, and every operation that
// completes keeps to its rules for the cursor, the Run button and ticking.
TEST(RunFuzz, RandomEventsKeepTheStateAndTheButtonsConsistent)
{
    constexpr std::uint32_t Seed = 0x6b756272;
    constexpr int Events = 200000;
    std::mt19937 rng(Seed);
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    SetRandomSource([&pick](std::int32_t n) { return n > 0 ? pick(0, n - 1) : 0; });

    TaskState = TTaskState{};
    InitTaskState();
    RecordingView view;
    // The window as the requests left it: start-up has Run enabled and no
    // ticking.
    bool ticking = false;
    bool runEnabled = true;
    // The slots beside which a pointer shows, and whether every operation
    // since the pointers were last erased completed: a failure half-way may
    // leave one the next erasing removes.
    std::set<std::int32_t> pointers;
    bool pointersSettled = true;
    std::deque<std::pair<std::string, std::vector<std::string>>> recent; // the last events and their requests
    int event = 0;
    std::set<std::pair<int, bool>> reached; // cursor 0, 1..16 or 17, and ticking, before an operation
    auto where = [&] {
        std::ostringstream text;
        text << "seed " << Seed << ", event " << event << ", events before it (oldest first):";
        for (const auto& [label, requests] : recent)
            text << "\n  " << label << ": " << ::testing::PrintToString(requests);
        text << "\n  state ";
        PrintTo(TaskState, &text);
        return text.str();
    };

    for (; event < Events && !::testing::Test::HasFailure(); ++event) {
        // Ticks come only while ticking is on, and then mostly, as a timer's
        // would between clicks; often enough that many runs reach their end.
        Event e = Event::RunTick;
        if (!ticking || pick(0, 99) >= 85) {
            static const Event clicks[] = {Event::StartRun,   Event::StartRun,    Event::StartRun,   Event::StopRun,
                                           Event::StopRun,    Event::SingleStep,  Event::SingleStep, Event::SingleStep,
                                           Event::SingleStep, Event::RestartTask, Event::NextTask};
            e = pick(0, 99) < 15 ? Event::ChangeSlot : clicks[pick(0, static_cast<int>(std::size(clicks)) - 1)];
        }

        const TTaskState before = TaskState;
        const bool tickingBefore = ticking;
        const bool runEnabledBefore = runEnabled;
        std::string label = EventName(e);
        bool failed = false;
        view.Clear();

        if (e == Event::ChangeSlot) {
            const int slot = pick(1, CommandCount);
            static const int codes[] = {-1,          0, CmdStepForward, CmdStepForward, CmdStepForward, CmdTurnLeft,
                                        CmdTurnLeft, 5};
            const int code = codes[pick(0, static_cast<int>(std::size(codes)) - 1)];
            view.Program()[static_cast<std::size_t>(slot - 1)] = code;
            label += " " + std::to_string(slot) + " := " + std::to_string(code);
        } else {
            if (pick(0, 99) < 8)
                view.FailAfter(static_cast<std::size_t>(pick(0, 14)));
            try {
                Operation(e)(view);
            } catch (const ViewFailure&) {
                failed = true;
            }
            view.NoFailures();
        }
        const auto log = view.Log();
        for (const auto& request : view.Requests()) {
            if (request.threw)
                continue;
            if (request.name == "SetTicking")
                ticking = request.args.at(0) != 0;
            else if (request.name == "SetRunEnabled")
                runEnabled = request.args.at(0) != 0;
            else if (request.name == "EraseAllPointers")
                pointers.clear();
            else if (request.name == "DrawPointer")
                pointers.insert(static_cast<std::int32_t>(request.args.at(0)));
        }
        if (failed)
            pointersSettled = false;
        else if (std::count(log.begin(), log.end(), "EraseAllPointers") > 0)
            pointersSettled = true;
        recent.emplace_back(label + (failed ? " (a request failed)" : ""), log);
        if (recent.size() > 8)
            recent.pop_front();

        const auto& s = TaskState;
        // The state, whatever happened.
        EXPECT_GE(s.Heading, HeadingDown) << where();
        EXPECT_LE(s.Heading, HeadingLeft) << where();
        EXPECT_EQ(s.BoneRow, s.StartBoneRow) << where();
        EXPECT_EQ(s.BoneCol, s.StartBoneCol) << where();
        EXPECT_TRUE(s.BoneRow >= 1 && s.BoneRow <= 4 && s.BoneCol >= 1 && s.BoneCol <= 5) << where();
        EXPECT_TRUE(s.StartDogRow == 5 && s.StartDogCol >= 1 && s.StartDogCol <= 5) << where();
        if (e != Event::NextTask) {
            EXPECT_TRUE(s.StartDogRow == before.StartDogRow && s.StartDogCol == before.StartDogCol &&
                        s.StartBoneRow == before.StartBoneRow && s.StartBoneCol == before.StartBoneCol)
                << where();
        }
        EXPECT_GE(s.StepCursor, 0) << where();
        EXPECT_LE(s.StepCursor, CommandCount + 1) << where();
        if (e == Event::SingleStep) {
            EXPECT_TRUE(before.StepCursor > CommandCount ? s.StepCursor == before.StepCursor
                                                         : s.StepCursor <= CommandCount)
                << where();
        }
        EXPECT_TRUE(s.DogLost == 0 || s.DogLost == 1) << where();
        // Only the automatic run marks the dog lost; only the way back to
        // the start clears the mark.
        if (e != Event::RunTick) {
            EXPECT_LE(s.DogLost, before.DogLost) << where();
        }
        if (e != Event::RestartTask && e != Event::NextTask) {
            EXPECT_GE(s.DogLost, before.DogLost) << where();
        }
        EXPECT_EQ(s.CommandCount, CommandCount) << where();

        // No slot or tile that does not exist is ever asked for, not even
        // by an operation that then failed.
        for (const auto& r : view.Requests()) {
            if (r.name == "ReadCommand" || r.name == "HighlightCommand" || r.name == "DrawPointer") {
                EXPECT_TRUE(SlotDue(static_cast<std::int32_t>(r.args.at(0)))) << ToString(r) << "\n" << where();
            }
            if (r.name == "ShowSprite" || r.name == "ShowDog") {
                EXPECT_TRUE(OnField(static_cast<std::int32_t>(r.args.at(0)), static_cast<std::int32_t>(r.args.at(1))))
                    << ToString(r) << "\n"
                    << where();
            }
        }

        if (e != Event::ChangeSlot) {
            const int cursorClass = before.StepCursor == 0 ? 0 : SlotDue(before.StepCursor) ? 1 : 2;
            reached.insert({cursorClass, tickingBefore});
        }
        if (failed || e == Event::ChangeSlot)
            continue;

        // A completed operation: no tick may come while no slot is due.
        if (!SlotDue(s.StepCursor)) {
            EXPECT_FALSE(ticking) << where();
        }
        // A pointer shows only beside the slot that executes next: none
        // after back to start or a new task, when the next run begins at
        // slot 1 whatever was next before.
        if (pointersSettled) {
            for (std::int32_t slot : pointers)
                EXPECT_EQ(slot, s.StepCursor) << "a pointer beside slot " << slot << "\n" << where();
        }

        const auto count = [&log](const std::string& request) { return std::count(log.begin(), log.end(), request); };
        const bool executes = (e == Event::RunTick && SlotDue(before.StepCursor)) ||
                              (e == Event::SingleStep && before.StepCursor <= CommandCount);
        const std::int32_t due = std::max(before.StepCursor, 1);
        if (executes) {
            EXPECT_EQ(count("HighlightCommand(" + std::to_string(due) + ")"), 1) << where();
            EXPECT_EQ(count("ReadCommand(" + std::to_string(due) + ")"), 1) << where();
        }

        // The cursor, the Run button, ticking and the prompt, per operation.
        std::int32_t cursor = before.StepCursor;
        bool expectTicking = tickingBefore;
        bool expectRun = runEnabledBefore;
        bool hidesPrompt = false;
        switch (e) {
        case Event::StartRun:
            cursor = before.StepCursor == 0 ? 1 : before.StepCursor;
            expectTicking = cursor <= CommandCount;
            expectRun = false;
            hidesPrompt = true;
            break;
        case Event::RunTick:
            if (SlotDue(before.StepCursor))
                cursor = before.StepCursor + 1;
            expectTicking = tickingBefore && SlotDue(before.StepCursor) && SlotDue(cursor);
            break;
        case Event::StopRun:
            expectTicking = false;
            if (before.StepCursor < CommandCount)
                expectRun = true;
            break;
        case Event::SingleStep:
            expectTicking = false;
            if (before.StepCursor <= CommandCount) {
                cursor = std::min(due + 1, CommandCount);
                hidesPrompt = true;
            }
            break;
        case Event::RestartTask:
        case Event::NextTask:
            cursor = 0;
            expectTicking = false;
            expectRun = true;
            break;
        case Event::ChangeSlot:
            break;
        }
        EXPECT_EQ(s.StepCursor, cursor) << where();
        EXPECT_EQ(ticking, expectTicking) << where();
        EXPECT_EQ(runEnabled, expectRun) << where();
        EXPECT_EQ(count("HidePrompt"), hidesPrompt ? 1 : 0) << where();
    }
    SetRandomSource({});
    // The events must have met every run state (Ready, Running, Paused,
    // Finished) and the two that only failures leave behind (ticking on at
    // cursor 0 or 17); otherwise the rules above were not put to the test.
    EXPECT_EQ(reached.size(), 6u) << "seed " << Seed;
}

} // namespace
