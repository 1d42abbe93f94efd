// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "CreditsMarquee.h"

#include "Language.h"
#include "Random.h"
#include "StdString.h"
#include "TForm1.h"

#include <QString>

#include <algorithm>

std::int32_t CreditsIndex = 0;

std::u32string CreditsLine()
{
    //: The credits line, typed out a letter every 100 ms, 13 pixels apart: exactly 32 characters, blanks included.
    const char* czech = QT_TRANSLATE_NOOP("Credits", "Kubraz 2026: naprogramuj si psa!");
    std::u32string line = QString::fromStdString(Tr("Credits", czech)).toStdU32String();
    line.resize(CreditsText.size(), U' ');
    return line;
}

int CreditsLineTop(const std::string& text)
{
    // The line lies 46 pixels above the bottom of the outer frame that a
    // plain title bar and borders give, just above the bottom of the inside.
    // Frames that take in drop shadows (weston's under XWayland reports 97
    // pixels) would push it out of the window, so no more than a plain
    // frame's height counts; and the character's cell stays inside.
    const int inside = Form1->ClientHeight();
    const int frame = std::clamp(Form1->Height() - inside, 0, PlainFrameHeight);
    const int cell = Form1->Canvas().TextHeight(text);
    return std::max(0, std::min(inside + frame - 46, inside - cell));
}

void DrawCreditsStep()
{
    TCanvas& canvas = Form1->Canvas();
    canvas.Font.Name = "Courier New";
    ++CreditsIndex;
    const std::u32string line = CreditsLine();
    if (CreditsIndex > std::int32_t(line.size())) {
        CreditsIndex = 1;
        // Each pass after the first gets a new shade, from black to pure red.
        canvas.Font.Color = TColor(Random(256));
    }
    const char32_t character = line[CreditsIndex - 1];
    const std::string text = ToStdString(QString::fromUcs4(&character, 1));
    // The characters stand 13 pixels apart whatever their width; the place
    // follows the window's size, read anew on every step.
    canvas.TextOut(Form1->Width() / 2 - 230 + 13 * CreditsIndex, CreditsLineTop(text), text);
}

void TForm1::Timer3Timer()
{
    // Not spoken: the line is drawn on the window, outside any control a
    // screen reader sees. Read out as it types, a character every 100 ms,
    // it would drown the game's own announcements, and it tells nothing of
    // the game; the window's title names the game.
    DrawCreditsStep();
}
