// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameFixture.h"

#include <utility>

// GoogleTest finds this overload by argument-dependent lookup and uses it when a comparison of two
// states fails.
void PrintTo(const TTaskState& s, std::ostream* os)
{
    *os << "{cursor " << s.StepCursor << ", dog " << s.DogRow << "," << s.DogCol << " start " << s.StartDogRow << ","
        << s.StartDogCol << ", heading " << s.Heading << ", bone " << s.BoneRow << "," << s.BoneCol << " start "
        << s.StartBoneRow << "," << s.StartBoneCol << ", command " << s.CurrentCommand << ", lost " << s.DogLost
        << ", count " << s.CommandCount << "}";
}

ScriptedDraws::ScriptedDraws(std::vector<std::int32_t> draws) : draws_(std::move(draws))
{
    // The source captures this, so it must not outlive the object; the destructor takes it out
    // again.
    SetRandomSource([this](std::int32_t n) {
        bounds_.push_back(n);
        // A draw too many fails the test but still returns 0, which is within every positive
        // bound, instead of reading past the script.
        if (next_ == draws_.size()) {
            ADD_FAILURE() << "a draw beyond the script (bound " << n << ")";
            return 0;
        }
        return draws_[next_++];
    });
}

ScriptedDraws::~ScriptedDraws()
{
    SetRandomSource({});
}

GameTest::GameTest()
{
    PlaceTask(3, 4, 5);
}

void GameTest::PlaceTask(std::int32_t dogCol, std::int32_t boneRow, std::int32_t boneCol)
{
    // Turns the wanted tiles back into draws counted from 0; the bone's row counts upwards from
    // row 4. The default task (3, 4, 5) becomes 2, 0, 4.
    ScriptedDraws draws({dogCol - 1, 4 - boneRow, boneCol - 1});
    TaskState = TTaskState{};
    InitTaskState();
    EXPECT_EQ(draws.Left(), 0u) << "placing a task makes exactly three draws";
}

void GameTest::SetProgram(std::string_view slots)
{
    auto& program = view.Program();
    program.fill(-1);
    for (std::size_t i = 0; i < slots.size() && i < program.size(); ++i) {
        const char c = slots[i];
        // Other characters are taken as digits unchecked: '5' gives code 5.
        program[i] = c == 'F' ? CmdStepForward : c == 'L' ? CmdTurnLeft : c == '.' ? CmdNone : c == '-' ? -1 : c - '0';
    }
}

std::vector<std::string> GameTest::Do(void (*operation)(TaskView&))
{
    view.Clear();
    operation(view);
    return view.Log();
}

std::vector<std::vector<std::string>> GameTest::TickToEnd()
{
    std::vector<std::vector<std::string>> ticks;
    // The cap on the number of ticks ends the loop even if the cursor stops advancing. From cursor
    // 14 it ticks three times and ends at 17; from 0 it returns nothing.
    while (TaskState.StepCursor >= 1 && TaskState.StepCursor <= CommandCount && ticks.size() < CommandCount)
        ticks.push_back(Do(RunTick));
    return ticks;
}

std::vector<std::string> TickRequests(std::int32_t k, const std::string& repaint, const std::vector<std::string>& board,
                                      const std::vector<std::string>& verdict)
{
    const auto slot = std::to_string(k);
    std::vector<std::string> requests = {repaint, "ClearCommandColours", "HighlightCommand(" + slot + ")",
                                         "ReadCommand(" + slot + ")"};
    requests.insert(requests.end(), board.begin(), board.end());
    requests.push_back("EraseAllPointers");
    // Slot 15 ends with the pointer at 16. Slot 16 has no successor, so ticking stops and the
    // verdict follows; for earlier slots verdict is ignored.
    if (k < CommandCount) {
        requests.push_back("DrawPointer(" + std::to_string(k + 1) + ")");
    } else {
        requests.push_back("SetTicking(off)");
        requests.insert(requests.end(), verdict.begin(), verdict.end());
    }
    return requests;
}
