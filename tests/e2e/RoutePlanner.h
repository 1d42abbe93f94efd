// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The program a pupil would write for a task: the dog starts in row 5
// facing down and can only step forward and turn to its own left.

#include "ScreenReading.h"

#include <string>
#include <vector>

namespace e2e {

enum class Command { StepForward, TurnLeft };

// The item text of a command in the command boxes.
std::string ItemText(Command command);

// A route from the dog's start tile (row 5, facing down) to the bone: up
// the dog's column to the bone's row, then along the row. Its last command
// brings the dog onto the bone, it never leaves the field and it fits the
// 16 slots.
std::vector<Command> PlanRoute(Cell dog, Cell bone);

} // namespace e2e
