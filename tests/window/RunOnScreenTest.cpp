// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Whole runs as the pupil sees them: the field, the lost message and the
// command list tick by tick, and a run the real timer drives into a missing
// picture.
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

void Ticks(int n)
{
    for (int i = 0; i < n; ++i)
        Form1->Timer1Timer();
}

void ExpectRunOver()
{
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->SpeedButton1->Enabled());
    EXPECT_EQ(TaskState.StepCursor, CommandCount + 1);
}

} // namespace

// The dog starts on (5, 3) facing down, the bone lies on (4, 5). How every
// run of 16 ticks ends on the screen: green with the dog holding the bone on
// the bone's tile whenever the dog ends there, else red with the bone and
// the dog unless it got lost; the message tells of a lost dog.
TEST_F(GameWindowTest, AutomaticRunsEndGreenOnTheBoneElseRed)
{
    struct Case {
        const char* name;
        const char* program;
        FieldLook field;
        std::vector<SpriteAt> sprites;
        bool lost;
    };
    const Case cases[] = {
        {"solved with slot 5", "LFFLF", AllSuccess, {{4, 5, "cil.bmp"}}, false},
        {"solved with slot 16", "...........LFFLF", AllSuccess, {{4, 5, "cil.bmp"}}, false},
        {"leaves the bone with slot 16",
         "LFFLF..........F",
         AllFailure,
         {{4, 5, "kost.bmp"}, {3, 5, "pes nahoru.bmp"}},
         false},
        {"ends next to the bone", "LFFLLL", AllFailure, {{4, 5, "kost.bmp"}, {5, 5, "pes dolu.bmp"}}, false},
        {"empty program", "", AllFailure, {{4, 5, "kost.bmp"}, {5, 3, "pes dolu.bmp"}}, false},
        {"steps off the field first", "F", AllFailure, {{4, 5, "kost.bmp"}}, true},
        {"lost, then finds the bone", "FLFFLF", AllSuccess, {{4, 5, "cil.bmp"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReopenWindow();
        SetProgram(c.program);
        Form1->SpeedButton1->click();
        Ticks(16);
        const QImage screen = Screen();
        ExpectBoard(screen, c.field, c.sprites);
        EXPECT_EQ(Form1->Label8->Visible(), c.lost);
        ExpectBoxColours(screen, {BoxColours::OneYellow, 16});
        ExpectPointer(screen, std::nullopt);
        ExpectRunOver();
        EXPECT_TRUE(errors.empty());
    }
}

// Tick by tick: the slot just executed is yellow and the pointer marks the
// next; the field turns green in the tick that reaches the bone, stays green
// while the dog stays, stays green through the tick that leaves it and gets
// its row shades back with the next tick.
TEST_F(GameWindowTest, RunShowsEachTickOnFieldAndCommandList)
{
    struct Tick {
        FieldLook field;
        std::vector<SpriteAt> sprites;
    };
    const Tick ticks[] = {
        /* 1 L */ {RowShades, {{5, 3, "pes doprava.bmp"}, {4, 5, "kost.bmp"}}},
        /* 2 F */ {RowShades, {{5, 4, "pes doprava.bmp"}, {4, 5, "kost.bmp"}}},
        /* 3 F */ {RowShades, {{5, 5, "pes doprava.bmp"}, {4, 5, "kost.bmp"}}},
        /* 4 L */ {RowShades, {{5, 5, "pes nahoru.bmp"}, {4, 5, "kost.bmp"}}},
        /* 5 F */ {AllSuccess, {{4, 5, "cil.bmp"}}},
        /* 6 L */ {AllSuccess, {{4, 5, "cil.bmp"}}},
        /* 7 . */ {AllSuccess, {{4, 5, "cil.bmp"}}},
        /* 8 F */ {AllSuccess, {{4, 5, "kost.bmp"}, {4, 4, "pes doleva.bmp"}}},
        /* 9 - */ {RowShades, {{4, 5, "kost.bmp"}, {4, 4, "pes doleva.bmp"}}},
    };
    ShowWindow();
    SetProgram("LFFLFL.F");
    Form1->SpeedButton1->click();
    ExpectPointer(Screen(), 1);
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        const std::int32_t slot = std::int32_t(i) + 1;
        SCOPED_TRACE("tick " + std::to_string(slot));
        Form1->Timer1Timer();
        const QImage screen = Screen();
        ExpectBoard(screen, ticks[i].field, ticks[i].sprites);
        ExpectBoxColours(screen, {BoxColours::OneYellow, slot});
        ExpectPointer(screen, slot + 1);
        EXPECT_FALSE(Form1->Label8->Visible());
        EXPECT_TRUE(Form1->Timer1->Enabled());
    }
}

// A step off the field in an automatic run: the dog vanishes, the red
// message appears and the run goes on.
TEST_F(GameWindowTest, RunSteppingOffTheFieldShowsTheLostMessage)
{
    ShowWindow();
    SetProgram("F");
    Form1->SpeedButton1->click();
    Form1->Timer1Timer();
    EXPECT_TRUE(Form1->Label8->Visible());
    EXPECT_EQ(TaskState.DogLost, 1);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    ExpectBoard(Screen(), RowShades, {{4, 5, "kost.bmp"}});

    // The message is red and bold above the field.
    const QImage screen = Screen();
    int red = 0;
    for (int y = 27; y < 27 + Form1->Label8->height(); ++y)
        for (int x = 51; x < 51 + Form1->Label8->width(); ++x)
            red += PixelAt(screen, x, y) == clRed;
    EXPECT_GT(red, 10);
}

// Single steps let the dog walk off the field: it is not drawn and no
// message is shown; stepping back brings it onto the field again.
TEST_F(GameWindowTest, SingleStepsPastTheEdgeDrawNoDogAndNoMessage)
{
    ShowWindow();
    SetProgram("FLLF");
    Form1->SpeedButton5->click();
    EXPECT_EQ(TaskState.DogRow, 6);
    EXPECT_FALSE(Form1->Label8->Visible());
    EXPECT_EQ(TaskState.DogLost, 0);
    ExpectBoard(Screen(), RowShades, {{4, 5, "kost.bmp"}});

    Form1->SpeedButton5->click(); // turn: facing right, still off the field
    Form1->SpeedButton5->click(); // turn: facing up
    ExpectBoard(Screen(), RowShades, {{4, 5, "kost.bmp"}});
    Form1->SpeedButton5->click(); // step back onto row 5
    ExpectBoard(Screen(), RowShades, {{4, 5, "kost.bmp"}, {5, 3, "pes nahoru.bmp"}});
    EXPECT_FALSE(Form1->Label8->Visible());
    EXPECT_TRUE(errors.empty());
}

// A run on the real timer at its fastest pace whose bone picture is missing:
// one report, not one per interval, and the run ends. (Real time. What a
// single failing tick leaves behind, for each sprite broken in every way, is
// one of the bad-picture cases of the reliability tests.)
TEST_F(GameWindowTest, FailingRunOnTheRealTimerReportsOnlyOnce)
{
    Form1->TrackBar1->SetPosition(1); // 300 ms
    RemovePicture("kost.bmp");
    Form1->SpeedButton1->click();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, CannotOpenMessage("kost.bmp"));
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(TaskState.StepCursor, 1);
}
