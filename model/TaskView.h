// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <cstdint>
#include <string>

// A colour, 0x00BBGGRR as the toolkit's TColor; the model names it itself to stay free of Qt.
using ColourValue = std::uint32_t;

inline constexpr ColourValue SuccessColour = 0x0082A000; // RGB 0, 160, 130: the dog found the bone
inline constexpr ColourValue FailureColour = 0x003232FF; // RGB 255, 50, 50: the run ended elsewhere

// The five commentary texts the game shows to the pupil.
enum class Commentary {
    Intro,       // what to do first; at start-up and on a new task
    Running,     // an automatic run is going on
    Stopped,     // the pupil stopped the run
    BackAtStart, // the task is back on its starting position
    Stepping,    // the pupil executes the program by hand
};

// Everything the game logic asks of the window. The logic calls these in a
// fixed order and expects each request to have taken effect when it returns.
// A request may throw (a picture file that cannot be read); the operation
// that made it then ends there and the exception reaches its caller.
class TaskView {
public:
    virtual ~TaskView() = default;

    // Board
    virtual void RepaintTiles() = 0;                    // SuccessColour on the bone, else row shades; removes sprites
    virtual void PaintAllTiles(ColourValue colour) = 0; // one colour for every tile; removes sprites
    virtual void RebuildTiles() = 0;                    // 25 fresh tiles in their row shades
    virtual void ShowSprite(std::int32_t row, std::int32_t col, const std::string& file) = 0;
    virtual void ShowDog() = 0; // the dog sprite of the heading on the dog's tile
    virtual void ShowLostMessage(bool visible) = 0;

    // Command list
    virtual void ClearCommandColours() = 0;
    virtual void HighlightCommand(std::int32_t k) = 0;
    virtual std::int32_t ReadCommand(std::int32_t k) = 0; // the one query: the code in slot k
    virtual void ResetCommands() = 0;
    virtual void DrawPointer(std::int32_t k) = 0; // the pointer beside slot k
    virtual void EraseAllPointers() = 0;

    // Control bar
    virtual void SetCommentary(Commentary text) = 0;
    virtual void HidePrompt() = 0;
    virtual void SetRunEnabled(bool on) = 0;
    virtual void SetTicking(bool on) = 0;
};
