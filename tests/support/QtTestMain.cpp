// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Entry point of the test executables that need a GUI: they run on Qt's
// offscreen platform unless told otherwise, so no display is needed. With
// --stand-in-face the texts are set in the face a release without Wine's
// fonts gets, whether or not this machine has them.
#include "Graphics.h"
#include "TApplication.h"
#include "TextFace.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // One application for the whole test program, started as the game's.
    TApplication application;
    Application->Initialize(argc, argv);
    bool standIn = false;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        standIn = standIn || std::strcmp(argv[i], "--stand-in-face") == 0;
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    if (standIn)
        RegisterStandInTextFace();
    else
        RegisterTextFace();
    // Which face the texts are set in decides which tests of exact glyph
    // shapes can run; a reader of the log should not have to guess it. (Not
    // in a listing of the tests, which CTest reads.)
    if (!listing)
        std::printf("Text face: %s\n", qPrintable(QFontInfo(TFont().ToQFont()).family()));
    return RUN_ALL_TESTS();
}
