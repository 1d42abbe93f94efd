// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "Random.h"
#include "RecordingView.h"
#include "RunSequencing.h"
#include "TaskState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

void PrintTo(const TTaskState& s, std::ostream* os);

// Replaces the generator with a script of draws for as long as it lives,
// and remembers the bound of every draw it served.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<std::int32_t> draws);
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    const std::vector<std::int32_t>& Bounds() const { return bounds_; }
    std::size_t Left() const { return draws_.size() - next_; }

private:
    std::vector<std::int32_t> draws_;
    std::size_t next_ = 0;
    std::vector<std::int32_t> bounds_;
};

// Every test starts from the state right after start-up with a known task
// and a RecordingView as the window.
class GameTest : public ::testing::Test {
protected:
    GameTest();

    // Start-up with the task: dog on (5, dogCol) facing down, bone on
    // (boneRow, boneCol).
    void PlaceTask(std::int32_t dogCol, std::int32_t boneRow, std::int32_t boneCol);

    // One character per slot from slot 1: F step forward, L turn left,
    // . the blank item, - nothing selected, a digit that code. Slots the
    // text does not reach have nothing selected.
    void SetProgram(std::string_view slots);

    // Runs one operation and returns exactly the requests it made.
    std::vector<std::string> Do(void (*operation)(TaskView&));

    // Ticks until the run has executed its last slot; one log per tick.
    std::vector<std::vector<std::string>> TickToEnd();

    RecordingView view;
};

// The requests of one automatic-run tick on slot k: `repaint` is the
// RepaintTiles at its start, `board` what it shows after the command, and
// `verdict` what the end of the run paints when k is the last slot.
std::vector<std::string> TickRequests(std::int32_t k, const std::string& repaint, const std::vector<std::string>& board,
                                      const std::vector<std::string>& verdict = {});
