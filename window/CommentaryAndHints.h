// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The words of the control bar: the commentary texts shown under the
// buttons, and the hints of the five buttons. The view that shows them is
// ControlBar.cpp.

#include "TaskView.h"

#include <span>

// The five commentary texts, line by line. Where a sentence runs on from one
// line to the next, the break is part of the text.
extern const char* const CommentaryIntro[3];
extern const char* const CommentaryRunning[3];
extern const char* const CommentaryStopped[1];
extern const char* const CommentaryBackAtStart[3];
extern const char* const CommentaryStepping[2];

std::span<const char* const> CommentaryLines(Commentary text);

// The buttons' hints, shown once the mouse has moved over a button.
inline constexpr const char* RunHint = "Spustit sekvenci povelů (spuštění programu)";
inline constexpr const char* StopHint = "Zastavit sekvenci povelů (přerušit programu)";
inline constexpr const char* BackToStartHint = "Nastavení do výchozí pozice";
inline constexpr const char* NewTaskHint = "Nové zadání";
inline constexpr const char* StepHint = "Po jednotlivých krocích (krokování programu)";
