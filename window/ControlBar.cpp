// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The five buttons, the commentary, the blinking prompt and the speed slider.
#include "CommentaryAndHints.h"

#include "Language.h"
#include "RunSequencing.h"
#include "StdString.h"
#include "TForm1.h"

#include <QLocale>
#include <QString>

// The Czech lines break where the original's did. Each commentary is
// translated whole, so a translation breaks its lines where its own
// sentences read best.
//: The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and
//: the memo wraps longer lines itself. Break where your sentences read best; every line must show.
const char* const CommentaryIntro = QT_TRANSLATE_NOOP(
    "Commentary", "Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. "
                  "Až budete hotovi a přesvědčení o správnosti povelů,\n"
                  "můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem "
                  "(jednotlivé kroky se budou provádět v nastaveném časovém\n"
                  "sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem "
                  "označeným trojúhelníčkem s čárkou vpravo (krokování).");

//: The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and
//: the memo wraps longer lines itself. Break where your sentences read best; every line must show.
const char* const CommentaryRunning = QT_TRANSLATE_NOOP(
    "Commentary",
    "Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě. Právě provedený příkaz je označen žlutě "
    "a červený ukazatel ukazuje na příkaz, který bude\n"
    "následovat. Zároveň pes vykonává příkazy a pohybuje se podle nich. Vše probíhá v časovém sledu, "
    "jehož rychlost je možno volit tažením jezdce\n"
    "posuvníku (TrackBar). Automatický průběh je možno kdykoliv zastavit zeleným tlačítkem se dvěmi čárkami "
    "\"Zastavit sekvenci povelů (přerušit program)\".");

//: The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and
//: the memo wraps longer lines itself. Break where your sentences read best; every line must show.
const char* const CommentaryStopped = QT_TRANSLATE_NOOP(
    "Commentary", "Právě jste přerušili sled povelů. Můžete pokračovat stiskem kteréhokoliv tlačítka.");

//: The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and
//: the memo wraps longer lines itself. Break where your sentences read best; every line must show.
const char* const CommentaryBackAtStart = QT_TRANSLATE_NOOP(
    "Commentary",
    "Právě jste opět v původní výchozí pozici. Můžete upravit povely tak, aby jste dostali psa co nejrychleji "
    "na políčko, kde je kost. Až budete hotovi\n"
    "a přesvědčení o správnosti povelů, můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným "
    "trojúhelníčkem (jednotlivé kroky se budou\n"
    "provádět v nastaveném časovém sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) "
    "zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).");

//: The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and
//: the memo wraps longer lines itself. Break where your sentences read best; every line must show.
const char* const CommentaryStepping = QT_TRANSLATE_NOOP(
    "Commentary",
    "Právě jste v režimu ručního \"krokování\" povelů (programu). Vždy dalším stiskem tohoto tlačítka bude "
    "proveden jeden krok ze sekvence povelů.\n"
    "Z tohoto režimu můžete vyjít stiskem libovolného tlačítka.");

namespace {

const char* CommentaryCzech(Commentary text)
{
    switch (text) {
    case Commentary::Intro:
        return CommentaryIntro;
    case Commentary::Running:
        return CommentaryRunning;
    case Commentary::Stopped:
        return CommentaryStopped;
    case Commentary::BackAtStart:
        return CommentaryBackAtStart;
    case Commentary::Stepping:
        return CommentaryStepping;
    }
    return "";
}

} // namespace

std::vector<std::string> CommentaryLines(Commentary text)
{
    return SplitLines(Tr("Commentary", CommentaryCzech(text)));
}

void TForm1::SetCommentary(Commentary text)
{
    if (commentary_ && *commentary_ != text)
        heard_.commentary = text;
    commentary_ = text;
    ShowLines(Memo2, CommentaryLines(text));
}

void TForm1::HidePrompt()
{
    Timer2->SetEnabled(false);
    Label2->SetVisible(false);
}

void TForm1::SetRunEnabled(bool on)
{
    SpeedButton1->SetEnabled(on);
}

void TForm1::SetTicking(bool on)
{
    Timer1->SetEnabled(on);
}

void TForm1::SpeedButton1Click()
{
    Narrate(Happening::Press, [this] { StartRun(*this); });
}
void TForm1::SpeedButton2Click()
{
    Narrate(Happening::Press, [this] { StopRun(*this); });
}
void TForm1::SpeedButton3Click()
{
    Narrate(Happening::BackToStart, [this] { RestartTask(*this); });
}
void TForm1::SpeedButton4Click()
{
    Narrate(Happening::NewTask, [this] { NextTask(*this); });
}
void TForm1::SpeedButton5Click()
{
    Narrate(Happening::Step, [this] { SingleStep(*this); });
}

namespace {
void GiveHint(TSpeedButton* button, const char* hint)
{
    button->SetHint(Tr("Hints", hint));
    button->SetShowHint(true);
}
} // namespace

void TForm1::SpeedButton1MouseMove()
{
    GiveHint(SpeedButton1, RunHint);
}
void TForm1::SpeedButton2MouseMove()
{
    GiveHint(SpeedButton2, StopHint);
}
void TForm1::SpeedButton3MouseMove()
{
    GiveHint(SpeedButton3, BackToStartHint);
}
void TForm1::SpeedButton4MouseMove()
{
    GiveHint(SpeedButton4, NewTaskHint);
}
void TForm1::SpeedButton5MouseMove()
{
    GiveHint(SpeedButton5, StepHint);
}

void TForm1::Timer1Timer()
{
    // A tick that fails (a picture that cannot be read) leaves StepCursor
    // where it was, so every further tick would fail the same way and stack
    // error reports. Stop the run instead; the pupil can go on by hand.
    struct StopTickingUnlessDone {
        TTimer* timer;
        bool done = false;
        ~StopTickingUnlessDone()
        {
            if (!done)
                timer->SetEnabled(false);
        }
    } guard{Timer1};
    Narrate(Happening::Tick, [this] { RunTick(*this); });
    guard.done = true;
}

void TForm1::Timer2Timer()
{
    // Not spoken: "Zde vyberte:" points the eye at the command boxes, and
    // each box tells a screen reader itself what to choose there; a blink
    // twice a second says nothing new to a listener.
    Label2->SetVisible(!Label2->Visible());
}

namespace {

// Each position of the slider adds this many milliseconds to the pace.
constexpr int PaceStep = 300;

// A pace in the words of the slider's captions, "300 ms" and "3 s":
// milliseconds below a second, seconds with the language's decimal mark
// (a comma in Czech) from there on.
std::string PaceWords(int milliseconds)
{
    // No ticks come at all: a run stands still until the slider moves.
    if (milliseconds <= 0)
        //: The speed slider's value when runs stand still.
        return Tr("Window", "zastaveno");
    if (milliseconds < 1000)
        return Fill(Tr("Window", "%1 ms"), {std::to_string(milliseconds)});
    std::string words = std::to_string(milliseconds / 1000);
    if (int fraction = milliseconds % 1000; fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        words += ToStdString(QString(QLocale().decimalPoint())) + digits;
    }
    return Fill(Tr("Window", "%1 s"), {words});
}

} // namespace

void TForm1::TrackBar1Change()
{
    Timer1->SetInterval(TrackBar1->Position() * PaceStep);
    ShowPace();
}

void TForm1::ShowPace()
{
    // The pace itself, which before the slider is first moved is the
    // timer's own second, although the thumb stands at the left end.
    const int pace = Timer1->Interval();
    TrackBar1->SetSpokenReading({.value = double(pace),
                                 .minimum = double(TrackBar1->Min() * PaceStep),
                                 .maximum = double(TrackBar1->Max() * PaceStep),
                                 .step = PaceStep,
                                 .words = PaceWords(pace),
                                 //: What the speed slider's number counts, told to a screen reader.
                                 .unit = Tr("Window", "milisekund na povel")});
}
