// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TaskState.h"
#include "TaskView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One request the game logic made of the window, kept as a value.
struct ViewRequest {
    std::string name;               // the TaskView member, e.g. "HighlightCommand"
    std::vector<std::int64_t> args; // numbers, flags (0/1) and colours, in call order
    std::string file;               // the sprite file, where there is one
    bool threw = false;             // the request failed instead of taking effect

    bool operator==(const ViewRequest&) const = default;
};

// "HighlightCommand(3)", "ShowSprite(4, 5, kost.bmp)", "SetTicking(on)" and
// so on; a request that failed ends in " !".
std::string ToString(const ViewRequest& request);
void PrintTo(const ViewRequest& request, std::ostream* os);

// The failure a RecordingView was told to raise, standing for a picture file
// the window could not read.
class ViewFailure : public std::runtime_error {
public:
    explicit ViewFailure(const std::string& what) : std::runtime_error(what) {}
};

// A TaskView that does nothing but record every request in order, so tests
// can compare whole request lists. It holds the program the pupil wrote
// (16 slots, nothing selected at first) and answers ReadCommand from it.
//
// Requests that depend on the game state record what the window would see:
// ShowDog records the dog's row, column and sprite, RepaintTiles whether
// the dog stands on the bone.
class RecordingView : public TaskView {
public:
    // Slot k is Program()[k - 1]; -1 means no item selected.
    std::array<std::int32_t, CommandCount>& Program() { return program_; }
    void SetProgram(const std::array<std::int32_t, CommandCount>& program) { program_ = program; }

    const std::vector<ViewRequest>& Requests() const { return requests_; }
    std::vector<std::string> Log() const; // the requests as text
    void Clear() { requests_.clear(); }   // forgets the requests, keeps program and failures

    // After `succeeding` more requests have gone through, the next one
    // throws (once).
    void FailAfter(std::size_t succeeding) { failIn_ = succeeding; }
    // Every request with this name throws until NoFailures().
    void FailOn(const std::string& name) { failOn_ = name; }
    void NoFailures();

    void RepaintTiles() override;
    void PaintAllTiles(ColourValue colour) override;
    void RebuildTiles() override;
    void ShowSprite(std::int32_t row, std::int32_t col, const std::string& file) override;
    void ShowDog() override;
    void ShowLostMessage(bool visible) override;
    void ClearCommandColours() override;
    void HighlightCommand(std::int32_t k) override;
    std::int32_t ReadCommand(std::int32_t k) override;
    void ResetCommands() override;
    void DrawPointer(std::int32_t k) override;
    void EraseAllPointers() override;
    void SetCommentary(Commentary text) override;
    void HidePrompt() override;
    void SetRunEnabled(bool on) override;
    void SetTicking(bool on) override;

private:
    void Record(ViewRequest request);

    std::array<std::int32_t, CommandCount> program_ = MakeBlankProgram();
    std::vector<ViewRequest> requests_;
    std::optional<std::size_t> failIn_;
    std::optional<std::string> failOn_;

    static std::array<std::int32_t, CommandCount> MakeBlankProgram();
};
