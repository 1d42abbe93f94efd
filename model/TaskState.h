// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <cstdint>

// The game state: where the dog and the bone are, which way the dog faces,
// where the current task started and which command slot runs next.
// There is exactly one record, `TaskState`, shared by the whole program.

constexpr std::int32_t BoardSize = 5;     // rows and columns, numbered 1..5 from the top left
constexpr std::int32_t CommandCount = 16; // command slots in a program
constexpr std::int32_t MaxCommands = 20;  // capacity of the window's command-box array

// Headings, in the order a left turn walks through them.
constexpr std::int32_t HeadingDown = 0;  // a step goes to row + 1
constexpr std::int32_t HeadingRight = 1; // a step goes to column + 1
constexpr std::int32_t HeadingUp = 2;    // a step goes to row - 1
constexpr std::int32_t HeadingLeft = 3;  // a step goes to column - 1

// Command codes are the selected item index of a command box; every value
// other than these two (the blank item 0, no selection -1, anything else)
// does nothing.
constexpr std::int32_t CmdNone = 0;
constexpr std::int32_t CmdStepForward = 1;
constexpr std::int32_t CmdTurnLeft = 2;

// Every field is a signed 32-bit integer, in this order.
struct TTaskState {
    std::int32_t StepCursor = 0; // 0: nothing ran since the task was placed or reset;
                                 // 1..CommandCount: the slot that executes next;
                                 // CommandCount + 1: an automatic run has finished
    std::int32_t DogRow = 0;     // 1..5, or anything once single steps left the field
    std::int32_t DogCol = 0;
    std::int32_t StartDogRow = 0; // always 5
    std::int32_t StartDogCol = 0;
    std::int32_t Heading = HeadingDown;
    std::int32_t BoneRow = 0; // 1..4; the bone never moves within a task
    std::int32_t BoneCol = 0;
    std::int32_t StartBoneRow = 0;
    std::int32_t StartBoneCol = 0;
    std::int32_t CurrentCommand = 0; // code of the slot being executed
    std::int32_t DogLost = 0;        // 1 once an automatic run refused a step off the field
    std::int32_t CommandCount = 0;   // set to ::CommandCount at start-up, never changed

    bool operator==(const TTaskState&) const = default;
};

extern TTaskState TaskState;

// True when the dog stands on the bone: the one success test of the game.
bool DogOnBone();

// True when (row, col) names a tile of the field.
bool OnField(std::int32_t row, std::int32_t col);

// Places a new random task: three draws, dog column, bone row, bone column.
void NewTask();

// Puts dog and bone back on the current task's starting position; no draw.
void BackToStart();

// The start-up initialisation after the generator has been seeded: the
// command count, then the first task. DogLost and CurrentCommand keep their
// initial 0.
void InitTaskState();

// The picture of the dog for a heading.
const char* DogSprite(std::int32_t heading);

// Sprite files the run sequencing names itself.
inline constexpr const char* BoneSprite = "kost.bmp";
inline constexpr const char* GoalSprite = "cil.bmp";
inline constexpr const char* DogDownSprite = "pes dolu.bmp";
