// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "RecordingView.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// The number comes back from a recorded request by a cast, so one that matches no enumerator reads
// "?".
const char* CommentaryName(Commentary text)
{
    switch (text) {
    case Commentary::Intro:
        return "Intro";
    case Commentary::Running:
        return "Running";
    case Commentary::Stopped:
        return "Stopped";
    case Commentary::BackAtStart:
        return "BackAtStart";
    case Commentary::Stepping:
        return "Stepping";
    }
    return "?";
}

// The two named colours are matched first; another value is written in hex, padded to eight
// digits, so 255 becomes "0x000000FF".
std::string ColourName(std::int64_t colour)
{
    if (colour == SuccessColour)
        return "Success";
    if (colour == FailureColour)
        return "Failure";
    char text[16];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(colour));
    return text;
}

} // namespace

// Picks the wording by the request's name. The named branches read their arguments with at(), so a
// hand-made request lacking them throws std::out_of_range. A name without a branch shows its first
// argument if it has one: "DrawPointer" with {3} gives "DrawPointer(3)".
std::string ToString(const ViewRequest& request)
{
    const auto& n = request.name;
    const auto& a = request.args;
    std::string text = n;
    if (n == "SetTicking" || n == "SetRunEnabled")
        text += a.at(0) != 0 ? "(on)" : "(off)";
    else if (n == "ShowLostMessage")
        text += a.at(0) != 0 ? "(shown)" : "(hidden)";
    else if (n == "RepaintTiles")
        text += a.at(0) != 0 ? "(success)" : "(shades)";
    else if (n == "PaintAllTiles")
        text += "(" + ColourName(a.at(0)) + ")";
    else if (n == "SetCommentary")
        text += std::string("(") + CommentaryName(static_cast<Commentary>(a.at(0))) + ")";
    else if (n == "ShowSprite" || n == "ShowDog")
        text += "(" + std::to_string(a.at(0)) + ", " + std::to_string(a.at(1)) + ", " + request.file + ")";
    else if (!a.empty())
        text += "(" + std::to_string(a.at(0)) + ")";
    if (request.threw)
        text += " !";
    return text;
}

// GoogleTest finds this by argument lookup and prints the request as text when a comparison fails.
void PrintTo(const ViewRequest& request, std::ostream* os)
{
    *os << ToString(request);
}

std::vector<std::string> RecordingView::Log() const
{
    std::vector<std::string> log;
    log.reserve(requests_.size());
    for (const auto& request : requests_)
        log.push_back(ToString(request));
    return log;
}

void RecordingView::NoFailures()
{
    failIn_.reset();
    failOn_.reset();
}

// Value initialisation would leave zeros, which are not the "nothing selected" mark, hence the
// fill with -1.
std::array<std::int32_t, CommandCount> RecordingView::MakeBlankProgram()
{
    std::array<std::int32_t, CommandCount> program{};
    program.fill(-1);
    return program;
}

// Records the request, then throws if it was told to fail this one: the
// request has been made but has not taken effect.
void RecordingView::Record(ViewRequest request)
{
    // A match by name stays armed and throws again next time, while the countdown below still
    // moves on.
    bool fail = failOn_ && *failOn_ == request.name;
    if (failIn_) {
        // After FailAfter(2) the count goes 2, 1, 0 over two requests; the third finds 0, throws
        // and disarms it.
        if (*failIn_ == 0) {
            fail = true;
            failIn_.reset();
        } else {
            --*failIn_;
        }
    }
    // The flag is set before the copy is stored, and the copy is stored before the throw, so the
    // log shows the failed request with its " !".
    request.threw = fail;
    requests_.push_back(request);
    if (fail)
        throw ViewFailure(ToString(request));
}

void RecordingView::RepaintTiles()
{
    Record({"RepaintTiles", {DogOnBone() ? 1 : 0}, {}});
}

void RecordingView::PaintAllTiles(ColourValue colour)
{
    Record({"PaintAllTiles", {colour}, {}});
}

void RecordingView::RebuildTiles()
{
    Record({"RebuildTiles", {}, {}});
}

void RecordingView::ShowSprite(std::int32_t row, std::int32_t col, const std::string& file)
{
    Record({"ShowSprite", {row, col}, file});
}

void RecordingView::ShowDog()
{
    // The dog's place and sprite are taken from TaskState at the call, so later moves leave this
    // entry unchanged.
    Record({"ShowDog", {TaskState.DogRow, TaskState.DogCol}, DogSprite(TaskState.Heading)});
}

void RecordingView::ShowLostMessage(bool visible)
{
    Record({"ShowLostMessage", {visible ? 1 : 0}, {}});
}

void RecordingView::ClearCommandColours()
{
    Record({"ClearCommandColours", {}, {}});
}

void RecordingView::HighlightCommand(std::int32_t k)
{
    Record({"HighlightCommand", {k}, {}});
}

std::int32_t RecordingView::ReadCommand(std::int32_t k)
{
    // Recording comes first, so a request told to fail throws before a slot is read.
    Record({"ReadCommand", {k}, {}});
    // A slot that does not exist reads as nothing selected; the request
    // list still shows that it was asked for.
    if (k < 1 || k > CommandCount)
        return -1;
    // Slots count from 1 and the array from 0: k = 1 reads program_[0].
    return program_[static_cast<std::size_t>(k - 1)];
}

void RecordingView::ResetCommands()
{
    // If this throws, the fill is skipped and the pupil's program stays as it was.
    Record({"ResetCommands", {}, {}});
    program_.fill(CmdNone);
}

void RecordingView::DrawPointer(std::int32_t k)
{
    Record({"DrawPointer", {k}, {}});
}

void RecordingView::EraseAllPointers()
{
    Record({"EraseAllPointers", {}, {}});
}

void RecordingView::SetCommentary(Commentary text)
{
    Record({"SetCommentary", {static_cast<std::int64_t>(text)}, {}});
}

void RecordingView::HidePrompt()
{
    Record({"HidePrompt", {}, {}});
}

void RecordingView::SetRunEnabled(bool on)
{
    Record({"SetRunEnabled", {on ? 1 : 0}, {}});
}

void RecordingView::SetTicking(bool on)
{
    // Only the flag is kept; no timer starts here.
    Record({"SetTicking", {on ? 1 : 0}, {}});
}
