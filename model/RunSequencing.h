// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class TaskView;

// The interpreter of the pupil's program and the six operations the window
// triggers. Each changes the program-wide TaskState and drives the window
// through the view in a fixed order. Nothing here catches: a request that
// throws ends the operation at that step, leaving what was done before it.

// The three command rules.
void GuardedStep(); // automatic run: refuses to leave the field and marks the dog lost
void FreeStep();    // single step: walks anywhere, also off the field and back
void TurnLeft();    // down, right, up, left, down

// Colours the field at the end of an automatic run.
void RunVerdict(TaskView& view);

void StartRun(TaskView& view);    // the Run button: starts or resumes the automatic run
void RunTick(TaskView& view);     // one tick of the run timer: executes one slot
                                  // (with no slot due it only switches ticking off)
void StopRun(TaskView& view);     // the Stop button
void SingleStep(TaskView& view);  // the Step button: executes one slot by hand
void RestartTask(TaskView& view); // back to the task's starting position
void NextTask(TaskView& view);    // a new random task and a blank program
