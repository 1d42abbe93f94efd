// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Long use: thousands of tasks played on the one window. Every new task and
// every return to the start replaces the 25 tiles, so a tile that is not
// freed, or memory that is not given back, adds up here where a single run
// would never show it.
//
// KUBRAZ_SOAK_CYCLES sets the number of cycles (10000 unless set); the
// memory bound is checked only when there are cycles after the warm-up and
// the build has no address sanitizer, whose quarantine holds on to freed
// memory on purpose.
#include "WindowFixture.h"

#include "Random.h"
#include "TApplication.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define KUBRAZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUBRAZ_ASAN 1
#endif
#endif

namespace {

constexpr int DefaultCycles = 10000;
constexpr int WarmUpCycles = 500;
constexpr long MaxGrowthKiB = 1024;

int Cycles()
{
    const char* text = std::getenv("KUBRAZ_SOAK_CYCLES");
    return text != nullptr ? std::atoi(text) : DefaultCycles;
}

// The resident set of this process, from the kernel's own account.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

// Image1 is the one image control that is not a tile.
int LiveTiles()
{
    return ImagesOnTheForm() - 1;
}

int CommandBoxesOnTheForm()
{
    int boxes = 0;
    for (QObject* child : Form1->children())
        boxes += dynamic_cast<TComboBox*>(child) != nullptr;
    return boxes;
}

// Programs that walk, turn, run off the field and stand still, so that the
// runs show every picture and the lost message now and then.
constexpr const char* Programs[] = {"LFFLF", "FFF", "LLFF", "LLLFLF", "....F", "LFLFLFLF"};

} // namespace

using SoakTest = WindowFixture;

// New task, back to start and a short automatic run, over and over: after
// every cycle the window holds exactly its 25 tiles and 16 boxes and nothing
// else new, no error was reported, and after the warm-up the process's
// memory stays within 1 MiB of where it was.
TEST_F(SoakTest, ThousandsOfTasksLeaveTheWindowAsItWas)
{
    OpenWindow();
    ShowWindow();
    ASSERT_TRUE(errors.empty());
    const int children = int(Form1->children().size());

    // From here on the draws come from a fixed sequence: the tasks differ
    // from cycle to cycle, the same way in every run.
    std::uint32_t state = 20240601;
    SetRandomSource([&state](std::int32_t n) {
        state = state * 1664525u + 1013904223u;
        return std::int32_t((state >> 8) % std::uint32_t(n));
    });

    const int cycles = Cycles();
    long rssAfterWarmUp = -1;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        Form1->SpeedButton4->click(); // new task: a blank program
        SetProgram(Programs[cycle % std::size(Programs)]);
        Form1->SpeedButton3->click(); // back to start
        Form1->SpeedButton1->click(); // run
        // Mostly a few ticks; now and then the whole run to its verdict.
        const int ticks = cycle % 8 == 0 ? CommandCount : 3;
        for (int tick = 0; tick < ticks; ++tick)
            Application->Dispatch([] { Form1->Timer1Timer(); });
        Application->Dispatch([] { Form1->Timer2Timer(); });
        Application->Dispatch([] { Form1->Timer3Timer(); });
        // Paint what the cycle changed, as the event loop would; no timer
        // may fire here.
        QCoreApplication::sendPostedEvents();

        ASSERT_TRUE(errors.empty()) << "cycle " << cycle << ": " << errors.front().message;
        ASSERT_EQ(LiveTiles(), BoardSize * BoardSize) << "cycle " << cycle;
        ASSERT_EQ(CommandBoxesOnTheForm(), CommandCount) << "cycle " << cycle;
        ASSERT_EQ(int(Form1->children().size()), children) << "cycle " << cycle;
        if (cycle == WarmUpCycles && cycles > WarmUpCycles)
            rssAfterWarmUp = ResidentKiB();
    }

    if (rssAfterWarmUp < 0) {
        std::cout << "Soak: " << cycles << " cycles, too few to measure memory after the warm-up" << std::endl;
        return;
    }
    const long growth = ResidentKiB() - rssAfterWarmUp;
    std::cout << "Soak: " << cycles << " cycles, resident memory after " << WarmUpCycles << " cycles " << rssAfterWarmUp
              << " KiB, growth since then " << growth << " KiB" << std::endl;
    RecordProperty("rss_growth_kib", std::to_string(growth));
#ifndef KUBRAZ_ASAN
    EXPECT_LT(growth, MaxGrowthKiB) << "resident memory grew by " << growth << " KiB after the warm-up";
#endif
}
