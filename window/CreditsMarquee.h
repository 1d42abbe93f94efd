#pragma once

#include <cstdint>
#include <string_view>

// The credits line, typed out one character per tick near the bottom of the
// window and typed again over itself in a new shade of red on every pass.
inline constexpr std::u32string_view CreditsText = U"Kubraz 2026: naprogramuj si psa!";
static_assert(CreditsText.size() == 32, "a pass is 32 ticks; the positions depend on it");

// Position (1..32) of the character drawn last; 0 before the first.
extern std::int32_t CreditsIndex;

// Draws the next character of the credits line on Form1's canvas.
void DrawCreditsStep();
