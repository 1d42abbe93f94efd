// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// Where the game draws what, in pixels of its window's client area, and the
// colours it uses. The end-to-end tests find the client area on the screen
// once and then read and click everything through these numbers.

#include <QPoint>
#include <QRect>
#include <QRgb>

namespace e2e {

constexpr int BoardSize = 5;
constexpr int TileSize = 50;
constexpr int TilePitch = 51; // one pixel of background between neighbouring tiles
constexpr int SlotCount = 16;

constexpr QRgb BackgroundColour = qRgb(250, 250, 170);
constexpr QRgb SuccessColour = qRgb(0, 160, 130);
constexpr QRgb FailureColour = qRgb(255, 50, 50);
constexpr QRgb OutlineColour = qRgb(0, 0, 0);
constexpr QRgb HighlightColour = qRgb(255, 255, 0);

// Each row of the field has its own grey, darker downwards.
constexpr QRgb RowShade(int row)
{
    const int level = 200 - 20 * row;
    return qRgb(level, level, level);
}

// Tile (row, col), both 1..5, row 1 at the top.
constexpr QPoint TileOrigin(int row, int col)
{
    return {TilePitch * col, TilePitch * row};
}

// The command box of slot 1..16, and the part of it where its text shows
// (the drop-down arrow takes the right end of the box).
constexpr QRect CommandBox(int slot)
{
    return {350, 21 * slot + 30, 85, 20};
}
constexpr QRect CommandTextField(int slot)
{
    return {353, 21 * slot + 33, 60, 14};
}
constexpr QPoint CommandArrow(int slot)
{
    return {350 + 85 - 8, 21 * slot + 30 + 10};
}

// The five buttons, 28 x 28 in one row at the top 351; each one's value is
// its left edge.
enum class Button { NewTask = 48, BackToStart = 76, Run = 104, Stop = 132, Step = 160 };
constexpr QRect ButtonArea(Button button)
{
    return {static_cast<int>(button), 351, 28, 28};
}
constexpr QPoint ButtonCentre(Button button)
{
    return {static_cast<int>(button) + 14, 351 + 14};
}

// The two memos: the task on the right of the field, the commentary below.
constexpr QRect TaskMemo{476, 51, 270, 336};
constexpr QRect CommentaryMemo{25, 456, 721, 100};

// The speed slider, 97 x 45; its thumb stands at the left end at position 0.
constexpr QRect Slider{214, 358, 97, 45};

// The red message that the dog has been lost, above the left part of the field.
constexpr QRect LostMessageArea{51, 27, 290, 16};

// A spot of bare background left of the field, where the pointer rests
// between actions so that no hint pops up over what the tests read.
constexpr QPoint RestingSpot{12, 200};

} // namespace e2e
