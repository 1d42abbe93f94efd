// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

// Function-local statics so the generator exists before any other static
// initialiser could draw from it.
std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

std::function<std::int32_t(std::int32_t)>& Source()
{
    static std::function<std::int32_t(std::int32_t)> source;
    return source;
}

} // namespace

void Randomize()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Both halves of the clock count go into the seed, so two starts within
    // the same second still differ.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks),
                       static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32)};
    Generator().seed(seed);
}

std::int32_t Random(std::int32_t n)
{
    if (Source())
        return Source()(n);
    // A bound of 0 or less has no value to draw from; give 0 instead of
    // undefined behaviour.
    if (n <= 0)
        return 0;
    // The distribution rejects out-of-range raw values, so every result is
    // exactly equally likely (a plain modulo would favour the low ones).
    std::uniform_int_distribution<std::int32_t> draw(0, n - 1);
    return draw(Generator());
}

void SetRandomSource(std::function<std::int32_t(std::int32_t)> source)
{
    Source() = std::move(source);
}
