// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "RoutePlanner.h"

#include <stdexcept>

namespace e2e {

std::string ItemText(Command command)
{
    return command == Command::StepForward ? "krok vpřed" : "otočit doleva";
}

std::vector<Command> PlanRoute(Cell dog, Cell bone)
{
    if (dog.row != BoardSize || bone.row < 1 || bone.row >= BoardSize || dog.col < 1 || dog.col > BoardSize ||
        bone.col < 1 || bone.col > BoardSize)
        throw std::invalid_argument("no task places the dog at " + ToString(dog) + " and the bone at " +
                                    ToString(bone));
    std::vector<Command> route;
    auto turns = [&route](int count) { route.insert(route.end(), count, Command::TurnLeft); };
    auto steps = [&route](int count) { route.insert(route.end(), count, Command::StepForward); };

    // Left turns go down -> right -> up -> left -> down: two of them turn
    // the dog from facing down to facing up.
    turns(2);
    steps(dog.row - bone.row);
    if (bone.col < dog.col) {
        turns(1); // up -> left
        steps(dog.col - bone.col);
    } else if (bone.col > dog.col) {
        turns(3); // up -> left -> down -> right
        steps(bone.col - dog.col);
    }
    return route;
}

} // namespace e2e
