// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The language the game speaks to the pupil. The texts in the code are the
// game's Czech; Slovak, English and Ukrainian come from Qt Linguist
// catalogues (translations/*.ts, compiled into the program), and Qt's own
// words (its menus and dialog buttons) from the distribution's catalogues
// of the same language, so that one window speaks one language.

#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

// The languages the game speaks, as ISO 639-1 codes; Czech first.
inline constexpr const char* GameLanguages[] = {"cs", "sk", "en", "uk"};

// Which of them a desktop that asks for these languages, most wanted first
// (QLocale::uiLanguages: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), gets:
// the first the game speaks. Czech for C and POSIX and when it speaks none.
std::string ChooseLanguage(const QStringList& uiLanguages);

// Chooses the desktop's language and installs the game's and Qt's words for
// it, before any window is made. Only the first call chooses.
void InstallLanguage();

// The language chosen ("cs" before InstallLanguage).
std::string GameLanguage();

// The pupil's words for one of the game's Czech texts.
std::string Tr(const char* context, const char* czech);

// A text with its placeholders %1, %2, ... filled in.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> args);

// A text's lines: the pieces between line feeds.
std::vector<std::string> SplitLines(const std::string& text);
