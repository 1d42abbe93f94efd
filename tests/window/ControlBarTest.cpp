// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The control bar: what each of the five buttons does to the whole window,
// the commentary texts, the blinking prompt, the speed slider and the hints.
#include "WindowFixture.h"

#include "CommentaryAndHints.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

namespace {

// Everything a button press can change that the pupil sees.
struct Effect {
    Commentary commentary;
    bool runEnabled;
    bool ticking;     // Timer1
    bool promptShown; // Label2 visible and Timer2 blinking
    bool lostShown;   // Label8
    BoxColours boxes;
    std::optional<std::int32_t> pointer;
    FieldLook field;
    std::vector<SpriteAt> sprites;
    std::int32_t stepCursor;
    std::string program; // as WindowFixture::SetProgram writes it; '-' nothing selected
};

struct ButtonCase {
    const char* name;
    std::function<void()> before; // brings the game into the state the press meets
    Effect effect;
};

std::string ProgramInBoxes()
{
    std::string program;
    for (std::int32_t k = 1; k <= CommandCount; ++k) {
        const std::int32_t code = Form1->ReadCommand(k);
        program += code == CmdStepForward ? 'F' : code == CmdTurnLeft ? 'L' : code == CmdNone ? '.' : '-';
    }
    return program;
}

void ExpectEffect(const QImage& screen, const Effect& e)
{
    EXPECT_EQ(MemoLines(Form1->Memo2), CommentaryText(e.commentary));
    EXPECT_EQ(Form1->SpeedButton1->Enabled(), e.runEnabled) << "Run button";
    EXPECT_EQ(Form1->Timer1->Enabled(), e.ticking) << "Timer1";
    EXPECT_EQ(Form1->Label2->Visible(), e.promptShown) << "prompt";
    EXPECT_EQ(Form1->Timer2->Enabled(), e.promptShown) << "Timer2";
    EXPECT_EQ(Form1->Label8->Visible(), e.lostShown) << "lost message";
    ExpectBoxColours(screen, e.boxes);
    ExpectPointer(screen, e.pointer);
    ExpectBoard(screen, e.field, e.sprites);
    EXPECT_EQ(TaskState.StepCursor, e.stepCursor);
    std::string program = e.program;
    program.resize(CommandCount, '-');
    EXPECT_EQ(ProgramInBoxes(), program);
}

void Ticks(int n)
{
    for (int i = 0; i < n; ++i)
        Form1->Timer1Timer();
}

// The program of the table cases: turn left (now facing right), step to
// (5, 4); the other slots hold nothing. It ends one tile left of the bone's
// column and below it: a failed run.
constexpr const char* TurnAndStep = "LF";

const std::vector<SpriteAt> AtStart = {{5, 3, "pes dolu.bmp"}, {4, 5, "kost.bmp"}};
const std::vector<SpriteAt> FacingRight = {{5, 3, "pes doprava.bmp"}, {4, 5, "kost.bmp"}};
const std::vector<SpriteAt> StepTaken = {{5, 4, "pes doprava.bmp"}, {4, 5, "kost.bmp"}};

} // namespace

// Each button is pressed in the states a table lists, and the whole window
// is compared with what the press must leave.
class ButtonTest : public WindowFixture {
protected:
    void Check(TSpeedButton* const TForm1::*button, const std::vector<ButtonCase>& cases)
    {
        for (const ButtonCase& c : cases) {
            SCOPED_TRACE(c.name);
            ReopenWindow();
            SetProgram(TurnAndStep);
            if (c.before)
                c.before();
            (Form1->*button)->click();
            ExpectEffect(Screen(), c.effect);
            EXPECT_TRUE(errors.empty());
        }
    }

    // Runs automatically until `ticks` slots have executed.
    static void RunFor(int ticks)
    {
        Form1->SpeedButton1->click();
        Ticks(ticks);
    }
};

// Run starts or resumes the run: the pointer on the next slot, the prompt
// gone for good, the button disabled; no slot executes before the first tick.
TEST_F(ButtonTest, RunStartsOrResumesTheAutomaticRun)
{
    const Commentary R = Commentary::Running;
    Check(&TForm1::SpeedButton1,
          {
              {"ready", {}, {R, false, true, false, false, {}, 1, RowShades, AtStart, 1, TurnAndStep}},
              {"paused after three slots",
               [] {
                   RunFor(3);
                   Form1->SpeedButton2->click();
               },
               {R, false, true, false, false, {BoxColours::OneYellow, 3}, 4, RowShades, StepTaken, 4, TurnAndStep}},
              {"after single steps",
               [] { Form1->SpeedButton5->click(); },
               {R, false, true, false, false, {BoxColours::OneYellow, 1}, 2, RowShades, FacingRight, 2, TurnAndStep}},
              // Disabled since the run began: the press does nothing at all.
              {"after the run ended",
               [] { RunFor(16); },
               {R,
                false,
                false,
                false,
                false,
                {BoxColours::OneYellow, 16},
                std::nullopt,
                AllFailure,
                StepTaken,
                17,
                TurnAndStep}},
          });
}

// Stop ends the ticking and enables Run again while a slot other than the
// last is left; nothing on the field or in the list changes.
TEST_F(ButtonTest, StopHaltsTheRunAndEnablesRunWhileSlotsAreLeft)
{
    const Commentary S = Commentary::Stopped;
    Check(&TForm1::SpeedButton2,
          {
              {"ready", {}, {S, true, false, true, false, {}, std::nullopt, RowShades, AtStart, 0, TurnAndStep}},
              {"running after three slots",
               [] { RunFor(3); },
               {S, true, false, false, false, {BoxColours::OneYellow, 3}, 4, RowShades, StepTaken, 4, TurnAndStep}},
              {"running with only the last slot left",
               [] { RunFor(15); },
               {S, false, false, false, false, {BoxColours::OneYellow, 15}, 16, RowShades, StepTaken, 16, TurnAndStep}},
              {"after the run ended",
               [] { RunFor(16); },
               {S,
                false,
                false,
                false,
                false,
                {BoxColours::OneYellow, 16},
                std::nullopt,
                AllFailure,
                StepTaken,
                17,
                TurnAndStep}},
          });
}

// Back to start puts the task on its starting tiles with a fresh field,
// keeps the program, clears the colours and the pointer and hides the lost
// message; the prompt does not come back.
TEST_F(ButtonTest, BackToStartRestoresTheStartingPositionAndKeepsTheProgram)
{
    const Commentary B = Commentary::BackAtStart;
    Check(
        &TForm1::SpeedButton3,
        {
            {"ready",
             {},
             {B, true, false, true, false, {BoxColours::AllWhite}, std::nullopt, RowShades, AtStart, 0, TurnAndStep}},
            // The next run or step begins at slot 1: no pointer is left
            // beside the slot that was next.
            {"paused after three slots",
             [] {
                 RunFor(3);
                 Form1->SpeedButton2->click();
             },
             {B, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, AtStart, 0, TurnAndStep}},
            {"running",
             [] { RunFor(2); },
             {B, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, AtStart, 0, TurnAndStep}},
            {"after three single steps",
             [] {
                 for (int i = 0; i < 3; ++i)
                     Form1->SpeedButton5->click();
             },
             {B, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, AtStart, 0, TurnAndStep}},
            {"after the dog got lost",
             [this] {
                 SetProgram("FF");
                 RunFor(16);
             },
             {B, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, AtStart, 0, "FF"}},
        });
}

// New task places the drawn task on a fresh field, blanks every box and
// leaves no pointer.
TEST_F(ButtonTest, NewTaskPlacesTheDrawnTaskAndBlanksTheProgram)
{
    const Commentary I = Commentary::Intro;
    const std::vector<SpriteAt> drawn = {{5, 1, "pes dolu.bmp"}, {1, 1, "kost.bmp"}};
    const std::string blank(CommandCount, '.');
    // Dog on (5, 1), bone on (1, 1).
    auto scriptNextTask = [this] { ScriptDraws({0, 3, 0}); };
    Check(&TForm1::SpeedButton4,
          {
              {"ready",
               scriptNextTask,
               {I, true, false, true, false, {BoxColours::AllWhite}, std::nullopt, RowShades, drawn, 0, blank}},
              {"running",
               [&] {
                   RunFor(2);
                   scriptNextTask();
               },
               {I, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, drawn, 0, blank}},
              {"after three single steps",
               [&] {
                   for (int i = 0; i < 3; ++i)
                       Form1->SpeedButton5->click();
                   scriptNextTask();
               },
               {I, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, drawn, 0, blank}},
              {"after the dog got lost",
               [&] {
                   SetProgram("FF");
                   RunFor(16);
                   scriptNextTask();
               },
               {I, true, false, false, false, {BoxColours::AllWhite}, std::nullopt, RowShades, drawn, 0, blank}},
          });
}

// Step executes one slot by hand: it stops a run, leaves the Run button as
// it was, and after a finished run only changes the commentary.
TEST_F(ButtonTest, StepExecutesOneSlotByHand)
{
    const Commentary T = Commentary::Stepping;
    Check(&TForm1::SpeedButton5,
          {
              {"ready",
               {},
               {T, true, false, false, false, {BoxColours::OneYellow, 1}, 2, RowShades, FacingRight, 2, TurnAndStep}},
              {"running after one slot",
               [] { RunFor(1); },
               {T, false, false, false, false, {BoxColours::OneYellow, 2}, 3, RowShades, StepTaken, 3, TurnAndStep}},
              {"after the run ended",
               [] { RunFor(16); },
               {T,
                false,
                false,
                false,
                false,
                {BoxColours::OneYellow, 16},
                std::nullopt,
                AllFailure,
                StepTaken,
                17,
                TurnAndStep}},
          });
}

// Each commentary replaces the whole text of the memo by exactly its own
// lines, in blue, whatever longer text stood there before.
TEST_F(GameWindowTest, EachCommentaryShowsExactlyItsOwnLines)
{
    struct Case {
        Commentary text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Commentary::Intro,
         {
             "Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je "
             "kost. Až budete hotovi a přesvědčení o správnosti povelů,",
             "můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem "
             "(jednotlivé kroky se budou provádět v nastaveném časovém",
             "sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným "
             "tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).",
         }},
        {Commentary::Running,
         {
             "Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě. Právě provedený příkaz "
             "je označen žlutě a červený ukazatel ukazuje na příkaz, který bude",
             "následovat. Zároveň pes vykonává příkazy a pohybuje se podle nich. Vše probíhá v "
             "časovém sledu, jehož rychlost je možno volit tažením jezdce",
             "posuvníku (TrackBar). Automatický průběh je možno kdykoliv zastavit zeleným tlačítkem "
             "se dvěmi čárkami \"Zastavit sekvenci povelů (přerušit program)\".",
         }},
        {Commentary::Stopped,
         {
             "Právě jste přerušili sled povelů. Můžete pokračovat stiskem kteréhokoliv tlačítka.",
         }},
        {Commentary::BackAtStart,
         {
             "Právě jste opět v původní výchozí pozici. Můžete upravit povely tak, aby jste dostali "
             "psa co nejrychleji na políčko, kde je kost. Až budete hotovi",
             "a přesvědčení o správnosti povelů, můžete sekvenci spustit buď automaticky zeleným "
             "tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou",
             "provádět v nastaveném časovém sledu), nebo můžete spouštět jednotlivé povely "
             "samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou "
             "vpravo (krokování).",
         }},
        {Commentary::Stepping,
         {
             "Právě jste v režimu ručního \"krokování\" povelů (programu). Vždy dalším stiskem "
             "tohoto tlačítka bude proveden jeden krok ze sekvence povelů.",
             "Z tohoto režimu můžete vyjít stiskem libovolného tlačítka.",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        Form1->SetCommentary(Commentary::BackAtStart); // the longest text
        Form1->SetCommentary(c.text);
        EXPECT_EQ(MemoLines(Form1->Memo2), c.lines);
        EXPECT_EQ(Form1->Memo2->Font().Color, clBlue);
    }
}

// The prompt blinks: each tick of Timer2 hides a shown prompt and shows a
// hidden one. Once a run or a step has hidden it, nothing brings it back.
TEST_F(GameWindowTest, PromptBlinksUntilTheFirstRunOrStepThenStaysHidden)
{
    ASSERT_TRUE(Form1->Label2->Visible());
    for (const bool visible : {false, true, false, true}) {
        Form1->Timer2Timer();
        EXPECT_EQ(Form1->Label2->Visible(), visible);
    }
    Form1->SpeedButton5->click();
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_FALSE(Form1->Timer2->Enabled());
    for (TSpeedButton* button : {Form1->SpeedButton3, Form1->SpeedButton2, Form1->SpeedButton5}) {
        button->click();
        EXPECT_FALSE(Form1->Label2->Visible());
        EXPECT_FALSE(Form1->Timer2->Enabled());
    }
    ScriptDraws({1, 1, 1});
    Form1->SpeedButton4->click();
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_FALSE(Form1->Timer2->Enabled());
}

// The slider sets the pace: position times 300 ms, so 0 gives no ticks;
// before it is first moved the pace is the timer's 1000 ms. Moving it never
// switches the run on or off.
TEST_F(GameWindowTest, SliderPositionSetsTheIntervalOfTheRun)
{
    EXPECT_EQ(Form1->Timer1->Interval(), 1000);
    struct Case {
        int position;
        int interval;
    };
    const Case cases[] = {{1, 300}, {10, 3000}, {4, 1200}, {0, 0}, {2, 600}};
    for (const Case& c : cases) {
        Form1->TrackBar1->SetPosition(c.position);
        EXPECT_EQ(Form1->Timer1->Interval(), c.interval) << c.position;
        EXPECT_FALSE(Form1->Timer1->Enabled());
    }
    Form1->SpeedButton1->click();
    Form1->TrackBar1->SetPosition(0);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 0);
}

// Moving the slider to 0 halts a running program where it stands; moving it
// on resumes at the new pace without another press. (Real time: the timer
// itself is what is tested.)
TEST_F(GameWindowTest, SliderAtZeroHaltsTheRunAndMovingItOnResumesIt)
{
    Form1->TrackBar1->SetPosition(1);
    Form1->SpeedButton1->click();
    Form1->TrackBar1->SetPosition(0);
    ASSERT_TRUE(Form1->Timer1->Enabled());

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(TaskState.StepCursor, 1) << "no slot may execute at pace 0";

    Form1->TrackBar1->SetPosition(1);
    clock.restart();
    while (TaskState.StepCursor == 1 && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 waited = clock.elapsed();
    Form1->SpeedButton2->click();
    EXPECT_EQ(TaskState.StepCursor, 2);
    EXPECT_GE(waited, 250) << "the first tick comes one interval (300 ms) after the move";
    EXPECT_LT(waited, 1000);
    EXPECT_TRUE(errors.empty());
}

// No button shows a hint until the mouse has moved over it; then it shows
// its own, and only that button.
TEST_F(GameWindowTest, MouseOverAButtonGivesItItsHint)
{
    struct Case {
        TSpeedButton* TForm1::*button;
        const char* hint;
    };
    const Case cases[] = {
        {&TForm1::SpeedButton4, "Nové zadání"},
        {&TForm1::SpeedButton3, "Nastavení do výchozí pozice"},
        {&TForm1::SpeedButton1, "Spustit sekvenci povelů (spuštění programu)"},
        {&TForm1::SpeedButton2, "Zastavit sekvenci povelů (přerušit programu)"},
        {&TForm1::SpeedButton5, "Po jednotlivých krocích (krokování programu)"},
    };
    ShowWindow();
    for (const Case& c : cases) {
        EXPECT_FALSE((Form1->*c.button)->ShowHint());
        EXPECT_EQ((Form1->*c.button)->toolTip(), QString());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TSpeedButton* button = Form1->*cases[i].button;
        SCOPED_TRACE(cases[i].hint);
        const QPointF inside(10, 10);
        QMouseEvent move(QEvent::MouseMove, inside, button->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
        for (std::size_t j = 0; j < std::size(cases); ++j) {
            TSpeedButton* other = Form1->*cases[j].button;
            EXPECT_EQ(other->ShowHint(), j <= i);
            EXPECT_EQ(other->toolTip().toStdString(), j <= i ? cases[j].hint : "");
        }
    }
    // Moving again sets the same values again.
    Form1->SpeedButton2MouseMove();
    EXPECT_EQ(Form1->SpeedButton2->Hint(), "Zastavit sekvenci povelů (přerušit programu)");
    EXPECT_TRUE(Form1->SpeedButton2->ShowHint());
}
