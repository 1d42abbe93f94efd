// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Entry point of the test executables that need a GUI: they run on Qt's
// offscreen platform unless told otherwise, so no display is needed.
#include "TApplication.h"
#include "TextFace.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // One application for the whole test program, started as the game's.
    TApplication application;
    Application->Initialize(argc, argv);
    RegisterTextFace();
    return RUN_ALL_TESTS();
}
