// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TForm1.h"

#include "AccessibleEvents.h"
#include "CommentaryAndHints.h"
#include "CreditsMarquee.h"
#include "Language.h"
#include "Random.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>
#include <optional>

TForm1* Form1 = nullptr;

std::int32_t RowPitch = 0;
std::int32_t ColPitch = 0;
std::int32_t ShadeBase = 0;
std::int32_t ShadeStep = 0;

namespace {

// The window as it was designed: every stored component with the
// properties it has before FormCreate runs. Captions and positions that
// FormCreate replaces are the designer's placeholders; they show only when
// start-up stops early.

struct TimerDesign {
    bool Enabled = true;
    std::optional<int> Interval = std::nullopt; // the timer's default when not stored
};

struct LabelDesign {
    int Left;
    int Top;
    const char* Caption;
    std::optional<TFont> Font = std::nullopt; // the window's font when not stored
};

struct MemoDesign {
    int Left;
    int Top;
    int Width;
    int Height;
    const char* Text;
};

struct BoundsDesign {
    int Left;
    int Top;
    int Width;
    int Height;
};

// Tahoma 8 points, as the two scale labels and the lost message carry it.
TFont SmallFont(TColor colour, bool bold)
{
    TFont font;
    font.Name = "Tahoma";
    font.Size = 8;
    font.Color = colour;
    font.Bold = bold;
    return font;
}

TTimer* MakeTimer(TForm1* owner, const TimerDesign& design, std::function<void()> onTimer)
{
    auto* timer = new TTimer(owner);
    if (design.Interval)
        timer->SetInterval(*design.Interval);
    timer->SetEnabled(design.Enabled);
    timer->OnTimer = std::move(onTimer);
    return timer;
}

TLabel* MakeLabel(TForm1* owner, const LabelDesign& design)
{
    auto* label = new TLabel(owner);
    if (design.Font)
        label->SetFont(*design.Font);
    label->SetCaption(design.Caption);
    label->SetLeft(design.Left);
    label->SetTop(design.Top);
    return label;
}

TMemo* MakeMemo(TForm1* owner, const MemoDesign& design)
{
    auto* memo = new TMemo(owner);
    memo->SetBounds(design.Left, design.Top, design.Width, design.Height);
    memo->SetText(design.Text);
    return memo;
}

TSpeedButton* MakeSpeedButton(TForm1* owner, const BoundsDesign& design, std::function<void()> onClick,
                              std::function<void()> onMouseMove)
{
    auto* button = new TSpeedButton(owner);
    button->SetBounds(design.Left, design.Top, design.Width, design.Height);
    button->OnClick = std::move(onClick);
    button->OnMouseMove = std::move(onMouseMove);
    return button;
}

} // namespace

// Watches for the first need of the field grid and the announcer, which
// only a screen reader or a pupil at the keyboard uses: most sessions never
// need them, and a table view costs memory and start-up time. A screen
// reader is told nothing before it is active, so it gets the same window
// whether it started before the game or after it.
class AccessibleParts : public QObject, private QAccessible::ActivationObserver {
public:
    explicit AccessibleParts(TForm1* form) : QObject(form), form_(form)
    {
        QAccessible::installActivationObserver(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AccessibleParts() override { QAccessible::removeActivationObserver(this); }
    AccessibleParts(const AccessibleParts&) = delete;
    AccessibleParts& operator=(const AccessibleParts&) = delete;

private:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            form_->MakeAccessibleParts();
    }

    // Tab and Shift+Tab are the only way into the grid: it is made just
    // before the key moves the focus.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                form_->MakeField();
        }
        return false;
    }

    TForm1* form_;
};

TForm1::TForm1()
{
    BeginLoading();
    LoadDesign();
    OnCreate = [this] { FormCreate(); };
    OnClose = [this] { FormClose(); };
}

void TForm1::MakeAccessibleParts()
{
    // A screen reader listens: it is told only what is news to it
    // (AccessibleEvents). The prompt blinks twice a second and says the
    // same words each time.
    AccessibleEvents::QuietShowAndHide(Label2);
    if (Speech == nullptr) {
        Speech = new Announcer(this);
        // Where it stood when it was made with the window: after the
        // stored components, before the tiles.
        if (Tiles[1][1] != nullptr)
            Speech->stackUnder(Tiles[1][1]);
    }
    MakeField();
}

void TForm1::MakeField()
{
    if (Field != nullptr || Tiles[1][1] == nullptr)
        return;
    Field = new FieldGrid(this, TaskState);
    Field->SetAwayDog([this] { return AwayDogSentence(); });
    Field->Place(TileSize, RowPitch, ColPitch);
    // Over the tiles and under the command boxes, and after the buttons
    // in the tab order, as if it had been made with the tiles.
    if (CommandBoxes[1] != nullptr)
        Field->stackUnder(CommandBoxes[1]);
    QWidget::setTabOrder(SpeedButton5, Field);
    Field->PaintAll(unseenField_.colour);
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            if (unseenField_.pictured[(row - 1) * BoardSize + col - 1])
                Field->ShowPicture(row, col);
    unseenField_ = {};
    Field->show();
    // Both made: nothing more to watch for. Not at once, since Qt may be
    // calling the watcher right now.
    if (Speech != nullptr && accessibleParts_ != nullptr) {
        accessibleParts_->deleteLater();
        accessibleParts_ = nullptr;
    }
}

void TForm1::LoadDesign()
{
    SetCaption("Kubraz");
    SetClientWidth(792);
    SetClientHeight(653);
    SetLeft(0);
    SetTop(0);
    SetColor(clBtnFace);
    // The icons are compiled into this library, and nothing else refers to
    // them: unless they are registered here the linker leaves them out of
    // the program and the window has no icon.
    Q_INIT_RESOURCE(icons);
    SetIcon({":/icons/kubraz-16.png", ":/icons/kubraz-32.png"});

    Timer1 = MakeTimer(this, {.Enabled = false}, [this] { Timer1Timer(); });
    Label2 = MakeLabel(this, {.Left = 300, .Top = 8, .Caption = "Label2"});
    Label3 = MakeLabel(this, {.Left = 300, .Top = 27, .Caption = "Label3"});
    Timer2 = MakeTimer(this, {.Interval = 500}, [this] { Timer2Timer(); });
    Memo1 = MakeMemo(this, {.Left = 480, .Top = 56, .Width = 265, .Height = 330, .Text = "Memo1"});
    TrackBar1 = new TTrackBar(this);
    TrackBar1->SetBounds(210, 360, 100, 45);
    TrackBar1->OnChange = [this] { TrackBar1Change(); };
    Label4 = MakeLabel(this, {.Left = 224, .Top = 318, .Caption = "Label4"});
    Label5 = MakeLabel(this, {.Left = 224, .Top = 337, .Caption = "Label5"});
    Label6 = MakeLabel(this, {.Left = 216, .Top = 400, .Caption = "Label6", .Font = SmallFont(clBlack, false)});
    Label7 = MakeLabel(this, {.Left = 290, .Top = 400, .Caption = "Label7", .Font = SmallFont(clBlack, false)});
    Label8 = MakeLabel(this, {.Left = 40, .Top = 30, .Caption = "Label8", .Font = SmallFont(clRed, true)});
    Image1 = new TImage(this);
    Image1->SetBounds(40, 96, 249, 161);
    Label1 = MakeLabel(this, {.Left = 600, .Top = 8, .Caption = "Label1"});
    SpeedButton1 = MakeSpeedButton(
        this, {104, 352, 23, 22}, [this] { SpeedButton1Click(); }, [this] { SpeedButton1MouseMove(); });
    SpeedButton2 = MakeSpeedButton(
        this, {132, 352, 23, 22}, [this] { SpeedButton2Click(); }, [this] { SpeedButton2MouseMove(); });
    SpeedButton3 = MakeSpeedButton(
        this, {76, 352, 23, 22}, [this] { SpeedButton3Click(); }, [this] { SpeedButton3MouseMove(); });
    SpeedButton4 = MakeSpeedButton(
        this, {48, 352, 23, 22}, [this] { SpeedButton4Click(); }, [this] { SpeedButton4MouseMove(); });
    SpeedButton5 = MakeSpeedButton(
        this, {160, 352, 23, 22}, [this] { SpeedButton5Click(); }, [this] { SpeedButton5MouseMove(); });
    Memo2 = MakeMemo(this, {.Left = 25, .Top = 460, .Width = 720, .Height = 90, .Text = "Memo2"});
    Label9 = MakeLabel(this, {.Left = 25, .Top = 420, .Caption = "Label9"});
    Timer3 = MakeTimer(this, {.Interval = 100}, [this] { Timer3Timer(); });

    // Tab order: the instructions, the commentary, the slider, then the
    // buttons as they stand in their row from left to right. The command
    // boxes, created later, follow in slot order.
    SetTabOrder({Memo1, Memo2, TrackBar1, SpeedButton4, SpeedButton3, SpeedButton1, SpeedButton2, SpeedButton5});

    // What a screen reader calls the controls, from the start. The buttons
    // are named by their hints, although a hint shows on the screen only
    // once the mouse has moved over its button.
    //: What a screen reader calls the memo with the instructions.
    Memo1->SetAccessibleName(Tr("Window", "Pravidla hry"));
    //: What a screen reader calls the memo with the commentary.
    Memo2->SetAccessibleName(Tr("Window", "Komentář"));
    TrackBar1->SetAccessibleName(Tr("Window", "Rychlost provádění příkazů"));
    ShowPace();
    SpeedButton1->SetAccessibleName(Tr("Hints", RunHint));
    SpeedButton2->SetAccessibleName(Tr("Hints", StopHint));
    SpeedButton3->SetAccessibleName(Tr("Hints", BackToStartHint));
    SpeedButton4->SetAccessibleName(Tr("Hints", NewTaskHint));
    SpeedButton5->SetAccessibleName(Tr("Hints", StepHint));

    accessibleParts_ = new AccessibleParts(this);
    if (QAccessible::isActive())
        MakeAccessibleParts();
}

void TForm1::FormCreate()
{
    Randomize();
    ShadeBase = 200;
    ShadeStep = 20;
    //: The window's title.
    SetCaption(Tr("Window", "ANIMACE 1 - Kubraz"));
    SetAlign(TAlign::alLeft);
    SetColor(FormColour);
    TrackBar1->SetLeft(214);
    TrackBar1->SetTop(358);
    TrackBar1->SetWidth(97);
    {
        TFont font = Label1->Font();
        font.Bold = true;
        font.Size = 12;
        Label1->SetFont(font);
        //: The heading of the instructions, 12 points bold, 270 pixels wide at most.
        Label1->SetCaption(Tr("Window", "Váš úkol:"));
    }
    {
        TFont font = Label2->Font();
        font.Bold = true;
        font.Color = clBlue;
        Label2->SetFont(font);
        //: The blinking prompt above the command boxes; it ends 10 pixels left of the heading below it and may be 110
        //: pixels wide.
        Label2->SetCaption(Tr("Window", "Zde vyberte:"));
    }
    //: The heading of the command boxes, 105 pixels wide at most.
    Label3->SetCaption(Tr("Window", "Sled povelů"));
    //: First line of the speed slider's caption, about 120 pixels wide at most; the next line continues it.
    Label4->SetCaption(Tr("Window", "Nastavení rychlosti "));
    //: Second line of the speed slider's caption, about 120 pixels wide at most.
    Label5->SetCaption(Tr("Window", "provádění příkazů   "));
    //: Under the left end of the speed slider.
    Label6->SetCaption(Tr("Window", "300 ms"));
    //: Under the right end of the speed slider.
    Label7->SetCaption(Tr("Window", "3 s"));
    {
        TFont font = Label9->Font();
        font.Bold = true;
        Label9->SetFont(font);
        //: The heading of the commentary.
        Label9->SetCaption(Tr("Window", "Komentář:"));
    }
    Label6->SetLeft(218);
    Label6->SetTop(393);
    Label7->SetLeft(Label6->Left() + 75);
    Label7->SetTop(Label6->Top());
    {
        TFont font = Memo2->Font();
        font.Color = clBlue;
        Memo2->SetFont(font);
        SetCommentary(Commentary::Intro);
    }
    InitTaskState();
    RowPitch = 51;
    ColPitch = 51;
    //: Shown in red capitals above the field when the dog has run off it; 300 pixels wide at most.
    Label8->SetCaption(Tr("Window", "UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!"));
    Label8->SetLeft(ColPitch);
    Label8->SetTop(Label3->Top());
    Label8->SetVisible(false);
    CreateTilesAndCommandBoxes();
    ShowSprite(TaskState.DogRow, TaskState.DogCol, DogDownSprite);
    ShowSprite(TaskState.BoneRow, TaskState.BoneCol, BoneSprite);
    Memo1->SetTop(RowPitch);
    Memo1->SetLeft(ColPitch + 425);
    Memo1->SetWidth(270);
    Memo1->SetHeight(336);
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}) {
        button->SetWidth(28);
        button->SetHeight(28);
    }
    SpeedButton4->SetLeft(ColPitch - 3);
    SpeedButton3->SetLeft(SpeedButton4->Left() + 1 * 28);
    SpeedButton1->SetLeft(SpeedButton4->Left() + 2 * 28);
    SpeedButton2->SetLeft(SpeedButton4->Left() + 3 * 28);
    SpeedButton5->SetLeft(SpeedButton4->Left() + 4 * 28);
    SpeedButton4->SetTop(RowPitch + 300);
    for (TSpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5})
        button->SetTop(SpeedButton4->Top());
    SpeedButton4->LoadGlyph("Pocatek.bmp");
    SpeedButton3->LoadGlyph("KrokZpet.bmp");
    SpeedButton1->LoadGlyph("Spustit.bmp");
    SpeedButton2->LoadGlyph("Zastavit.bmp");
    SpeedButton5->LoadGlyph("KrokVpred.bmp");
    Label9->SetTop(SpeedButton4->Top() + 85);
    Memo2->SetHeight(100);
    Memo2->SetWidth(721);
    Memo2->SetTop(Label9->Top() + 20);
    Label1->SetLeft(Memo1->Left());
    Label2->SetLeft(Memo1->Left() - 118);
    Label3->SetLeft(Memo1->Left() - 110);
    FillInstructions();
}

void TForm1::FormClose()
{
    // Once the window is closed no run may tick on into freed tiles.
    Timer1->SetEnabled(false);
    FreeTilesAndCommandBoxes();
}

void TForm1::ShowLostMessage(bool visible)
{
    Label8->SetVisible(visible);
    lostMessageShown_ = visible;
}

void ShowLines(TMemo* memo, const std::vector<std::string>& lines)
{
    memo->SetText(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i)
        memo->Lines().Add(lines[i]);
}

void FillInstructions()
{
    // One line a paragraph; a line holding a single blank is the gap
    // between paragraphs. The sentence that runs on from one line to the
    // next ("poslušně" / "reagovat") ran on so in the original.
    //: The instructions in the rules memo (270 x 336 pixels): one paragraph a line, a line holding one blank between
    //: paragraphs. The memo wraps long lines itself; all must show without scrolling.
    static const char* const Instructions = QT_TRANSLATE_NOOP(
        "Instructions",
        "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v "
        "prostoru.\n"
        " \n"
        "Psa však šlo naučit jen dva elementární povely:\n"
        "- otočit doleva\n"
        "- krok vpřed\n"
        " \n"
        "Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 "
        "povelů.\n"
        " \n"
        "Po zapsání sledu všech povelů můžete tlačítkem s označením \"Spustit sekvenci povelů (spuštění programu)\" "
        "spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně\n"
        "reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát "
        "nebo uteče z pole a celé pole následně zčervená.\n"
        " \n"
        "Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.");
    ShowLines(Form1->Memo1, SplitLines(Tr("Instructions", Instructions)));
}
