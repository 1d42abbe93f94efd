// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <cstdint>
#include <functional>

// The one pseudo-random generator of the program. Task placement and the
// credits line draw from it, so the tasks drawn later depend on how many
// numbers the credits line has taken in between.

// Seeds the generator from the clock; done once, at start-up.
void Randomize();

// An integer uniformly distributed over 0..n-1 (n > 0).
std::int32_t Random(std::int32_t n);

// Test seam: while a source is set, Random(n) returns source(n) instead of
// drawing. An empty function puts the real generator back.
void SetRandomSource(std::function<std::int32_t(std::int32_t)> source);
