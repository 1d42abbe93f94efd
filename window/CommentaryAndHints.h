// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The words of the control bar: the commentary texts shown under the
// buttons, and the hints of the five buttons. The view that shows them is
// ControlBar.cpp.

#include "TaskView.h"

#include <QtGlobal>

#include <string>
#include <vector>

// The five commentary texts in the game's Czech, line by line: a line ends
// at "\n", and where a sentence runs on from one line to the next, the
// break is part of the text. Each is translated whole, so that every
// language chooses its own breaks.
extern const char* const CommentaryIntro;
extern const char* const CommentaryRunning;
extern const char* const CommentaryStopped;
extern const char* const CommentaryBackAtStart;
extern const char* const CommentaryStepping;

// A commentary's lines in the pupil's language.
std::vector<std::string> CommentaryLines(Commentary text);

// The buttons' hints, shown once the mouse has moved over a button, in the
// game's Czech; Tr("Hints", ...) gives them in the pupil's language.
//: The buttons' hints, shown when the mouse rests on a button; a screen reader names the buttons so. The rules and the
//: commentary quote the Run and Stop hints: keep the quotes the same.
inline constexpr const char* RunHint = QT_TRANSLATE_NOOP("Hints", "Spustit sekvenci povelů (spuštění programu)");
inline constexpr const char* StopHint = QT_TRANSLATE_NOOP("Hints", "Zastavit sekvenci povelů (přerušit programu)");
inline constexpr const char* BackToStartHint = QT_TRANSLATE_NOOP("Hints", "Nastavení do výchozí pozice");
inline constexpr const char* NewTaskHint = QT_TRANSLATE_NOOP("Hints", "Nové zadání");
inline constexpr const char* StepHint = QT_TRANSLATE_NOOP("Hints", "Po jednotlivých krocích (krokování programu)");
