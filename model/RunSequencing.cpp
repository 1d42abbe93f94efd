// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "RunSequencing.h"

#include "TaskState.h"
#include "TaskView.h"

void GuardedStep()
{
    // Each heading looks only at the edge ahead of the dog. A refused step
    // leaves position and heading alone; the run goes on regardless.
    auto& s = TaskState;
    switch (s.Heading) {
    case HeadingDown:
        if (s.DogRow < BoardSize)
            ++s.DogRow;
        else
            s.DogLost = 1;
        break;
    case HeadingRight:
        if (s.DogCol < BoardSize)
            ++s.DogCol;
        else
            s.DogLost = 1;
        break;
    case HeadingUp:
        if (s.DogRow > 1)
            --s.DogRow;
        else
            s.DogLost = 1;
        break;
    case HeadingLeft:
        if (s.DogCol > 1)
            --s.DogCol;
        else
            s.DogLost = 1;
        break;
    default:
        break;
    }
}

void FreeStep()
{
    // Single stepping lets the pupil walk the dog off the field and back.
    auto& s = TaskState;
    switch (s.Heading) {
    case HeadingDown:
        ++s.DogRow;
        break;
    case HeadingRight:
        ++s.DogCol;
        break;
    case HeadingUp:
        --s.DogRow;
        break;
    case HeadingLeft:
        --s.DogCol;
        break;
    default:
        break;
    }
}

void TurnLeft()
{
    if (TaskState.Heading < HeadingLeft)
        ++TaskState.Heading;
    else
        TaskState.Heading = HeadingDown;
}

namespace {

// The dog away from the bone after the field has been painted over: a lost
// dog is not drawn and the message says so; a dog that single steps took off
// the field is simply not drawn.
void ShowDogOrLostMessage(TaskView& view)
{
    if (TaskState.DogLost == 0) {
        view.ShowLostMessage(false);
        if (OnField(TaskState.DogRow, TaskState.DogCol))
            view.ShowDog();
    } else {
        view.ShowLostMessage(true);
    }
}

} // namespace

void RunVerdict(TaskView& view)
{
    // On the bone the last tick has already painted the success field.
    if (DogOnBone())
        return;
    view.PaintAllTiles(FailureColour);
    view.ShowSprite(TaskState.BoneRow, TaskState.BoneCol, BoneSprite);
    ShowDogOrLostMessage(view);
}

void StartRun(TaskView& view)
{
    auto& s = TaskState;
    if (s.StepCursor == 0) {
        s.StepCursor = 1;
        view.DrawPointer(1);
    }
    view.ShowLostMessage(false);
    view.SetTicking(true);
    view.HidePrompt();
    // A finished run is not restarted: ticking goes off again before any
    // tick can come.
    if (s.StepCursor > s.CommandCount)
        view.SetTicking(false);
    view.SetCommentary(Commentary::Running);
    view.SetRunEnabled(false);
}

void RunTick(TaskView& view)
{
    auto& s = TaskState;
    // Ticks normally come only while a slot is due. An operation that failed
    // half-way can leave ticking on with the cursor at 0 (back to start or a
    // new task) or past the last slot (a start after the run ended, or the
    // last tick itself); such a tick must not read or highlight a slot that
    // does not exist, so it only switches ticking off.
    if (s.StepCursor < 1 || s.StepCursor > s.CommandCount) {
        view.SetTicking(false);
        return;
    }

    // The repaint still sees the position from before this slot's command.
    view.RepaintTiles();
    view.ClearCommandColours();
    view.HighlightCommand(s.StepCursor);
    s.CurrentCommand = view.ReadCommand(s.StepCursor);
    if (s.CurrentCommand == CmdStepForward)
        GuardedStep();
    else if (s.CurrentCommand == CmdTurnLeft)
        TurnLeft();

    // The repaint removed every sprite, so the bone and the dog come back.
    view.ShowSprite(s.BoneRow, s.BoneCol, BoneSprite);
    if (DogOnBone()) {
        view.RepaintTiles();
        view.ShowSprite(s.BoneRow, s.BoneCol, GoalSprite);
    } else {
        ShowDogOrLostMessage(view);
    }

    view.EraseAllPointers();
    if (s.StepCursor < s.CommandCount)
        view.DrawPointer(s.StepCursor + 1);
    if (s.StepCursor <= s.CommandCount)
        ++s.StepCursor;
    if (s.StepCursor > s.CommandCount) {
        view.SetTicking(false);
        RunVerdict(view);
    }
}

void StopRun(TaskView& view)
{
    auto& s = TaskState;
    view.SetCommentary(Commentary::Stopped);
    view.SetTicking(false);
    // With only the last slot left (or none) the run cannot be resumed;
    // the last slot can still be stepped by hand.
    if (s.StepCursor < s.CommandCount)
        view.SetRunEnabled(true);
}

void SingleStep(TaskView& view)
{
    auto& s = TaskState;
    view.SetCommentary(Commentary::Stepping);
    if (s.StepCursor > s.CommandCount) {
        // The run has ended, so there is nothing to step. Ticking is off
        // already unless a start after the end failed half-way; make sure,
        // as a tick with no slot due would.
        view.SetTicking(false);
        return;
    }
    // Stepping takes over from a running automatic run; the Run button keeps
    // its state.
    view.SetTicking(false);
    if (s.StepCursor == 0)
        s.StepCursor = 1;
    view.EraseAllPointers();
    view.ShowLostMessage(false);
    view.HidePrompt();
    view.RepaintTiles();
    view.ClearCommandColours();
    view.HighlightCommand(s.StepCursor);
    s.CurrentCommand = view.ReadCommand(s.StepCursor);
    if (s.CurrentCommand == CmdStepForward)
        FreeStep();
    else if (s.CurrentCommand == CmdTurnLeft)
        TurnLeft();
    if (s.StepCursor < s.CommandCount)
        view.DrawPointer(s.StepCursor + 1);
    view.ShowSprite(s.BoneRow, s.BoneCol, BoneSprite);
    if (DogOnBone()) {
        view.PaintAllTiles(SuccessColour);
        view.ShowSprite(s.BoneRow, s.BoneCol, GoalSprite);
    } else if (OnField(s.DogRow, s.DogCol)) {
        // DogLost is not consulted: a dog lost by an automatic run is drawn
        // again as soon as stepping finds it on the field.
        view.ShowDog();
    }
    // Stepping never moves past the last slot: pressing Step again repeats it.
    if (s.StepCursor < s.CommandCount)
        ++s.StepCursor;
}

namespace {

// The field as a task starts: fresh tiles, only the dog facing down and the
// bone, no highlight, no pointer, and no automatic run. A pointer left
// beside the slot that was next would mislead: the next run or step
// starts at slot 1.
void ShowStartPosition(TaskView& view)
{
    view.RebuildTiles();
    view.ClearCommandColours();
    view.EraseAllPointers();
    view.ShowSprite(TaskState.DogRow, TaskState.DogCol, DogDownSprite);
    view.ShowSprite(TaskState.BoneRow, TaskState.BoneCol, BoneSprite);
}

} // namespace

void RestartTask(TaskView& view)
{
    view.SetCommentary(Commentary::BackAtStart);
    view.SetRunEnabled(true);
    BackToStart();
    view.ShowLostMessage(false);
    ShowStartPosition(view);
    // The program in the boxes stays, so the pupil can correct it and run
    // it again from the same place.
    view.SetTicking(false);
}

void NextTask(TaskView& view)
{
    view.SetCommentary(Commentary::Intro);
    view.SetRunEnabled(true);
    NewTask();
    view.ShowLostMessage(false);
    ShowStartPosition(view);
    view.ResetCommands();
    view.SetTicking(false);
}
