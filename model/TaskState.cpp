// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TaskState.h"

#include "Random.h"

TTaskState TaskState;

bool DogOnBone()
{
    return TaskState.DogRow == TaskState.BoneRow && TaskState.DogCol == TaskState.BoneCol;
}

bool OnField(std::int32_t row, std::int32_t col)
{
    return row >= 1 && row <= BoardSize && col >= 1 && col <= BoardSize;
}

namespace {

// Everything of a new task except clearing DogLost; start-up uses it alone,
// since DogLost still holds its initial 0 there. The three draws come in a
// fixed order (dog column, bone row, bone column) so a scripted generator
// gives a known task.
void PlaceTask()
{
    TaskState.StepCursor = 0;
    TaskState.Heading = HeadingDown;
    TaskState.DogRow = BoardSize;
    TaskState.DogCol = Random(BoardSize) + 1;
    // The bone lies in rows 1..4, so the dog never starts on it.
    TaskState.BoneRow = (BoardSize - 1) - Random(BoardSize - 1);
    TaskState.BoneCol = Random(BoardSize) + 1;
    TaskState.StartDogRow = TaskState.DogRow;
    TaskState.StartDogCol = TaskState.DogCol;
    TaskState.StartBoneRow = TaskState.BoneRow;
    TaskState.StartBoneCol = TaskState.BoneCol;
}

} // namespace

void NewTask()
{
    PlaceTask();
    TaskState.DogLost = 0;
}

void BackToStart()
{
    TaskState.StepCursor = 0;
    TaskState.Heading = HeadingDown;
    TaskState.DogLost = 0;
    TaskState.DogRow = TaskState.StartDogRow;
    TaskState.DogCol = TaskState.StartDogCol;
    TaskState.BoneRow = TaskState.StartBoneRow;
    TaskState.BoneCol = TaskState.StartBoneCol;
}

void InitTaskState()
{
    TaskState.CommandCount = CommandCount;
    PlaceTask();
}

const char* DogSprite(std::int32_t heading)
{
    switch (heading) {
    case HeadingRight:
        return "pes doprava.bmp";
    case HeadingUp:
        return "pes nahoru.bmp";
    case HeadingLeft:
        return "pes doleva.bmp";
    default:
        // Heading never leaves 0..3; anything else gets the start picture
        // rather than no picture at all.
        return DogDownSprite;
    }
}
