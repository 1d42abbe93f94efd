// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The game window as the program makes it: the screen reader's part
// started first (ScreenReader::Start, as main does), then the window.

#include "ScreenReader.h"
#include "WindowFixture.h"

class ScreenReaderWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ScreenReader::Start();
        OpenWindow();
    }
};
