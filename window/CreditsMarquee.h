// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The credits line, typed out one character per tick near the bottom of the
// window and typed again over itself in a new shade of red on every pass.
inline constexpr std::u32string_view CreditsText = U"Kubraz 2026: naprogramuj si psa!";
static_assert(CreditsText.size() == 32, "a pass is 32 ticks; the positions depend on it");

// The credits line in the pupil's language: CreditsText in Czech, a
// translation made as long with blanks (or cut to it) elsewhere.
std::u32string CreditsLine();

// Position (1..32) of the character drawn last; 0 before the first.
extern std::int32_t CreditsIndex;

// The tallest frame a plain title bar and two borders make: a 30-pixel
// title bar and borders of 3 or 4 pixels, at 96 pixels per inch.
inline constexpr int PlainFrameHeight = 34;

// Where the top of the credits line lies in the window's inside, for a
// character drawn in the canvas's current font.
int CreditsLineTop(const std::string& text);

// Draws the next character of the credits line on Form1's canvas.
void DrawCreditsStep();
