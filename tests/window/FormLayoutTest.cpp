// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The window after start-up: where every control sits, what it says, which
// timers run, the order of the Tab key, and how far start-up gets when a
// picture is missing.
#include "WindowFixture.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Placement {
    const char* name;
    QWidget* control;
    int left;
    int top;
    int width; // 0: the control sizes itself to its caption
    int height;
};

std::vector<Placement> StoredControls()
{
    TForm1& f = *Form1;
    return {
        {"Label1", f.Label1, 476, 8, 0, 0},
        {"Label2", f.Label2, 358, 8, 0, 0},
        {"Label3", f.Label3, 366, 27, 0, 0},
        {"Label8", f.Label8, 51, 27, 0, 0},
        {"Memo1", f.Memo1, 476, 51, 270, 336},
        {"Label4", f.Label4, 224, 318, 0, 0},
        {"Label5", f.Label5, 224, 337, 0, 0},
        {"SpeedButton4", f.SpeedButton4, 48, 351, 28, 28},
        {"SpeedButton3", f.SpeedButton3, 76, 351, 28, 28},
        {"SpeedButton1", f.SpeedButton1, 104, 351, 28, 28},
        {"SpeedButton2", f.SpeedButton2, 132, 351, 28, 28},
        {"SpeedButton5", f.SpeedButton5, 160, 351, 28, 28},
        {"TrackBar1", f.TrackBar1, 214, 358, 97, 45},
        {"Label6", f.Label6, 218, 393, 0, 0},
        {"Label7", f.Label7, 293, 393, 0, 0},
        {"Label9", f.Label9, 25, 436, 0, 0},
        {"Memo2", f.Memo2, 25, 456, 721, 100},
        {"Image1", f.Image1, 40, 96, 249, 161},
    };
}

// The window's own font: what labels without a font of their own carry.
TFont WindowFont(int size, bool bold, TColor colour)
{
    TFont font = Form1->Font();
    font.Size = size;
    font.Bold = bold;
    font.Color = colour;
    return font;
}

TFont Tahoma8(TColor colour, bool bold)
{
    TFont font;
    font.Name = "Tahoma";
    font.Size = 8;
    font.Bold = bold;
    font.Color = colour;
    return font;
}

const char* const Instructions[12] = {
    "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.",
    " ",
    "Psa však šlo naučit jen dva elementární povely:",
    "- otočit doleva",
    "- krok vpřed",
    " ",
    "Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 povelů.",
    " ",
    "Po zapsání sledu všech povelů můžete tlačítkem s označením \"Spustit sekvenci povelů (spuštění programu)\" "
    "spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně",
    "reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát nebo "
    "uteče z pole a celé pole následně zčervená.",
    " ",
    "Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.",
};

} // namespace

// Start-up puts every control, tile and command box where the layout has it.
TEST_F(GameWindowTest, StartUpPlacesEveryControlWhereTheLayoutHasIt)
{
    for (const Placement& p : StoredControls()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->x(), p.left);
        EXPECT_EQ(p.control->y(), p.top);
        if (p.width > 0) {
            EXPECT_EQ(p.control->width(), p.width);
            EXPECT_EQ(p.control->height(), p.height);
        } else {
            EXPECT_EQ(p.control->size(), p.control->sizeHint()) << "a label follows its caption";
        }
        EXPECT_EQ(p.control->parentWidget(), Form1);
    }
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            SCOPED_TRACE("tile " + std::to_string(row) + "," + std::to_string(col));
            ASSERT_NE(Tiles[row][col], nullptr);
            EXPECT_EQ(Tiles[row][col]->geometry(), QRect(51 * col, 51 * row, 50, 50));
            EXPECT_EQ(Tiles[row][col]->parentWidget(), Form1);
            EXPECT_TRUE(Tiles[row][col]->Visible());
        }
    for (std::int32_t k = 1; k <= MaxCommands; ++k) {
        SCOPED_TRACE("box " + std::to_string(k));
        if (k > CommandCount) {
            EXPECT_EQ(CommandBoxes[k], nullptr);
            continue;
        }
        ASSERT_NE(CommandBoxes[k], nullptr);
        EXPECT_EQ(CommandBoxes[k]->geometry(), QRect(350, 21 * k + 30, 85, 20));
        EXPECT_EQ(CommandBoxes[k]->parentWidget(), Form1);
        EXPECT_TRUE(CommandBoxes[k]->Visible());
    }
}

// Start-up gives the window its caption and colour, and each label its
// caption and font; only the lost-dog message is hidden.
TEST_F(GameWindowTest, StartUpGivesCaptionsFontsAndColours)
{
    EXPECT_EQ(Form1->Caption(), "ANIMACE 1 - Kubraz");
    // Pale yellow: the other tests take the window's colour by its name.
    constexpr TColor PaleYellow = RGBColor(250, 250, 170);
    EXPECT_EQ(Form1->Color(), PaleYellow);
    // The window's icon comes in the two sizes of a title bar and a task bar.
    EXPECT_EQ(Form1->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    struct LabelCase {
        const char* name;
        TLabel* label;
        const char* caption;
        TFont font;
        bool visible;
    };
    const TForm1& f = *Form1;
    const LabelCase cases[] = {
        {"Label1", f.Label1, "Váš úkol:", WindowFont(12, true, clWindowText), true},
        {"Label2", f.Label2, "Zde vyberte:", WindowFont(8, true, clBlue), true},
        {"Label3", f.Label3, "Sled povelů", WindowFont(8, false, clWindowText), true},
        {"Label4", f.Label4, "Nastavení rychlosti ", WindowFont(8, false, clWindowText), true},
        {"Label5", f.Label5, "provádění příkazů   ", WindowFont(8, false, clWindowText), true},
        {"Label6", f.Label6, "300 ms", Tahoma8(clBlack, false), true},
        {"Label7", f.Label7, "3 s", Tahoma8(clBlack, false), true},
        {"Label8", f.Label8, "UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!", Tahoma8(clRed, true), false},
        {"Label9", f.Label9, "Komentář:", WindowFont(8, true, clWindowText), true},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->Caption(), c.caption);
        EXPECT_EQ(c.label->Font(), c.font);
        EXPECT_EQ(c.label->Visible(), c.visible);
    }

    // The background everywhere no control covers, Image1's area included:
    // it holds no picture and draws nothing.
    EXPECT_TRUE(Form1->Image1->Picture().Bitmap().Empty());
    ShowWindow();
    const QImage screen = Screen();
    for (const QPoint at : {QPoint(2, 2), QPoint(780, 300), QPoint(42, 98), QPoint(45, 200), QPoint(101, 120),
                            QPoint(152, 200), QPoint(200, 600), QPoint(790, 700)})
        EXPECT_EQ(PixelAt(screen, at.x(), at.y()), PaleYellow) << at.x() << ", " << at.y();
}

// Memo1 holds the twelve lines of the rules; the spacer lines hold one blank.
TEST_F(GameWindowTest, InstructionsAreTwelveLinesWithSingleBlankSpacers)
{
    const std::vector<std::string> expected(std::begin(Instructions), std::end(Instructions));
    EXPECT_EQ(MemoLines(Form1->Memo1), expected);
}

// The commentary starts with the introduction, exactly its three lines, in
// blue.
TEST_F(GameWindowTest, CommentaryStartsWithTheIntroductionInBlue)
{
    const std::vector<std::string> intro = {
        "Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete "
        "hotovi a přesvědčení o správnosti povelů,",
        "můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se "
        "budou provádět v nastaveném časovém",
        "sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným "
        "trojúhelníčkem s čárkou vpravo (krokování).",
    };
    EXPECT_EQ(MemoLines(Form1->Memo2), intro);
    EXPECT_EQ(Form1->Memo2->Font().Color, clBlue);

    // On the screen the text is blue: its ink, smoothed or not, is blue
    // laid over the white memo (red and green alike, blue full), and none of
    // it is grey or black.
    ShowWindow();
    const QImage screen = Screen();
    int blue = 0;
    int grey = 0;
    for (int y = 457; y < 555; ++y)
        for (int x = 26; x < 745; ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() >= 160 || c.red() != c.green())
                continue;
            blue += c.blue() == 255;
            grey += c.blue() == c.red();
        }
    EXPECT_GT(blue, 2000);
    EXPECT_EQ(grey, 0);
}

// The prompt blinks and the credits run from the start; the run timer waits
// for the Run button at the 1000 ms a timer starts with; the slider stands at 0.
TEST_F(GameWindowTest, StartUpRunsPromptAndCreditsTimersButNotTheRun)
{
    struct TimerCase {
        const char* name;
        TTimer* timer;
        bool enabled;
        int interval;
    };
    const TimerCase cases[] = {
        {"Timer1", Form1->Timer1, false, 1000},
        {"Timer2", Form1->Timer2, true, 500},
        {"Timer3", Form1->Timer3, true, 100},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.timer->Enabled(), c.enabled);
        EXPECT_EQ(c.timer->Interval(), c.interval);
    }
    EXPECT_EQ(Form1->TrackBar1->Min(), 0);
    EXPECT_EQ(Form1->TrackBar1->Max(), 10);
    EXPECT_EQ(Form1->TrackBar1->Position(), 0);
    EXPECT_TRUE(Form1->SpeedButton1->Enabled());
    EXPECT_EQ(TaskState.StepCursor, 0);
    EXPECT_TRUE(errors.empty());
    // Start-up places one task: three draws and no more.
    EXPECT_EQ(DrawBounds(), (std::vector<std::int32_t>{5, 4, 5}));
}

// Shown, the window stands against the left edge of the work area and takes
// its full height; the width stays as designed.
TEST_F(GameWindowTest, ShownWindowStandsAtTheLeftEdgeWithTheWorkAreasHeight)
{
    ShowWindow();
    const QRect area = Form1->screen()->availableGeometry();
    const QRect frame = Form1->frameGeometry();
    EXPECT_EQ(frame.left(), area.left());
    EXPECT_EQ(frame.top(), area.top());
    EXPECT_EQ(frame.height(), area.height());
    EXPECT_EQ(Form1->ClientWidth(), 792);
}

// The Tab key goes from the instructions to the commentary, the slider, the
// five buttons from left to right and then the command boxes in slot order,
// and back to the instructions.
TEST_F(GameWindowTest, TabKeyVisitsMemosSliderButtonsFieldThenBoxesInSlotOrder)
{
    // The field's grid is made by the first press of Tab, the only way into it.
    EXPECT_EQ(Form1->Field, nullptr);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(Form1->Memo1, &tab);
    ASSERT_NE(Form1->Field, nullptr);
    const TForm1& f = *Form1;
    std::vector<QWidget*> expected = {f.Memo1,        f.Memo2,        f.TrackBar1,    f.SpeedButton4, f.SpeedButton3,
                                      f.SpeedButton1, f.SpeedButton2, f.SpeedButton5, f.Field};
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        expected.push_back(CommandBoxes[k]);

    // The control a widget of the focus chain belongs to (a combo box's text
    // field is part of the box).
    auto controlOf = [&](QWidget* w) -> QWidget* {
        for (; w != nullptr && w != Form1; w = w->parentWidget())
            if (std::find(expected.begin(), expected.end(), w) != expected.end())
                return w;
        return nullptr;
    };
    // Walk Qt's focus chain from Memo1 once round, keeping what Tab stops at.
    std::vector<QWidget*> stops;
    QWidget* w = Form1->Memo1;
    do {
        const bool tabStop = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr &&
                             w->isEnabled() && w->isVisibleTo(Form1) && Form1->isAncestorOf(w);
        if (tabStop) {
            QWidget* control = controlOf(w);
            EXPECT_NE(control, nullptr) << "a tab stop outside the expected controls: " << w->metaObject()->className();
            if (control != nullptr && (stops.empty() || stops.back() != control))
                stops.push_back(control);
        }
        w = w->nextInFocusChain();
    } while (w != Form1->Memo1 && w != nullptr);
    EXPECT_EQ(stops, expected);
}

// Start-up itself is the subject: each case opens the window after breaking
// the folder. (A broken glyph is one of the bad-picture cases of the
// reliability tests, each glyph broken in every way.)
using StartUpTest = WindowFixture;

// A missing sprite at start-up ends it at the first sprite that fails: the
// field exists, the sprites shown before are there, and Memo1, the buttons
// and their glyphs stay as designed.
TEST_F(StartUpTest, MissingSpriteEndsStartUpAtItsLoad)
{
    struct Case {
        const char* missing;
        std::vector<SpriteAt> shown;
    };
    const Case cases[] = {
        {"pes dolu.bmp", {}},
        {"kost.bmp", {{5, 3, "pes dolu.bmp"}}},
    };
    const TForm1 design;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        RemovePicture(c.missing);
        errors.clear();
        OpenWindow();

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, CannotOpenMessage(c.missing));
        ShowWindow();
        ExpectBoard(Screen(), RowShades, c.shown);
        EXPECT_EQ(Form1->Memo1->geometry(), design.Memo1->geometry());
        EXPECT_EQ(Form1->SpeedButton4->geometry(), design.SpeedButton4->geometry());
        EXPECT_TRUE(Form1->SpeedButton4->Glyph().Empty());

        CloseWindow();
        delete Form1;
        Form1 = nullptr;
        std::filesystem::copy_file(std::filesystem::path(KUBRAZ_BITMAPS) / c.missing, PathOf(c.missing));
    }
}
