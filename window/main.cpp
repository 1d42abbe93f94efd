// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Language.h"
#include "ScreenReader.h"
#include "TApplication.h"
#include "TForm1.h"
#include "TextFace.h"

int main(int argc, char* argv[])
{
    // Qt and every window live in this object and are gone when main returns.
    TApplication application;
    Application->Initialize(argc, argv);
    // The pupil's language, the game's words and Qt's, before any
    // window is made.
    InstallLanguage();
    // The game's text face, once, before any window measures its texts.
    RegisterTextFace();
    // What a screen reader finds in the windows and is told of them.
    ScreenReader::Start();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    return Application->Run();
}
