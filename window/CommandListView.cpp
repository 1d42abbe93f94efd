// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The program the pupil writes: 16 drop-down boxes, the executed one in
// yellow, and a small red triangle drawn on the window beside the next one.
#include "TForm1.h"

#include "Language.h"

#include <string>

TComboBox* CommandBoxes[MaxCommands + 1] = {};

namespace {

// The boxes are 85 pixels wide and must show "otočit doleva" whole: a
// slimmer drop-down arrow than the desktop's style draws leaves the text
// field the room a classic desktop gives it.
constexpr int CommandArrowWidth = 16;

} // namespace

void TForm1::CreateCommandBox(std::int32_t k)
{
    auto* box = new TComboBox(this);
    CommandBoxes[k] = box;
    box->SetTop(RowPitch + (k - 1) * CommandPitch);
    box->SetLeft(350);
    box->SetWidth(85);
    box->SetHeight(20);
    box->SetArrowWidth(CommandArrowWidth);
    box->SetVisible(true);
    //: The command boxes' hint.
    box->SetHint(Tr("Window", "Zvolte jeden ze dvou nabízených příkazů"));
    box->SetShowHint(true);
    //: What a screen reader calls a command box: %1 its number, 1 to 16.
    box->SetAccessibleName(Fill(Tr("Window", "Povel %1"), {std::to_string(k)}));
    box->AddItem("   ");
    // A command typed into the box runs when it matches an item, in the
    // pupil's language as in Czech (TComboBox completes typing to items).
    //: A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.
    box->AddItem(Tr("Commands", "krok vpřed"));
    //: A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.
    box->AddItem(Tr("Commands", "otočit doleva"));
}

static bool IsSlot(std::int32_t k)
{
    return k >= 1 && k <= TaskState.CommandCount;
}

void TForm1::ClearCommandColours()
{
    for (std::int32_t k = 1; k <= TaskState.CommandCount; ++k)
        CommandBoxes[k]->SetColor(clWhite);
}

void TForm1::HighlightCommand(std::int32_t k)
{
    if (IsSlot(k))
        CommandBoxes[k]->SetColor(clYellow);
    heard_.slot = k;
}

std::int32_t TForm1::ReadCommand(std::int32_t k)
{
    const std::int32_t command = IsSlot(k) ? CommandBoxes[k]->ItemIndex() : -1;
    heard_.command = command;
    return command;
}

void TForm1::ResetCommands()
{
    for (std::int32_t k = 1; k <= TaskState.CommandCount; ++k)
        CommandBoxes[k]->SetItemIndex(0);
}

void TForm1::DrawTriangle(int x, int y, TColor colour)
{
    TCanvas& canvas = Canvas();
    canvas.Pen.Color = colour;
    // Each stroke leaves out its end point: 0, 2, 4, 6 and 8 pixels.
    for (int i = 0; i <= 4; ++i) {
        canvas.MoveTo(x - i, y - i);
        canvas.LineTo(x - i, y + i);
    }
    canvas.Pen.Color = clBlack;
}

void TForm1::DrawPointer(int x, int y)
{
    DrawTriangle(x, y, clRed);
}

void TForm1::ErasePointer(int x, int y)
{
    DrawTriangle(x, y, FormColour);
}

void TForm1::DrawPointer(std::int32_t k)
{
    DrawPointer(PointerX, PointerY(k));
}

void TForm1::EraseAllPointers()
{
    for (std::int32_t k = 1; k <= TaskState.CommandCount; ++k)
        ErasePointer(PointerX, PointerY(k));
}
