// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "FieldGrid.h"
#include "TaskState.h"
#include "TaskView.h"

#include "Announcer.h"

#include "TComboBox.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TSpeedButton.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Layout values of the board, set once by FormCreate.
inline constexpr std::int32_t TileSize = 50;
extern std::int32_t RowPitch;  // vertical distance between tile origins
extern std::int32_t ColPitch;  // horizontal distance between tile origins
extern std::int32_t ShadeBase; // grey level of the row shades before the first step down
extern std::int32_t ShadeStep; // how much darker each row is than the one above

// The command list's pointer positions.
inline constexpr std::int32_t CommandPitch = 21;
inline constexpr std::int32_t PointerX = 345;
inline constexpr std::int32_t PointerY(std::int32_t k)
{
    return CommandPitch * k + 42;
}

// The lost-dog message as it is spoken: the label's capitals would make
// a speech synthesizer spell some of its words.
// In the game's Czech; Tr("Narration", LostSpeech) in the pupil's language.
inline constexpr const char* LostSpeech =
    QT_TRANSLATE_NOOP("Narration", "Udělali jste chybu a ztratili jste psa z dohledu!");

// The window's background from start-up on: RGB 250, 250, 170.
inline constexpr TColor FormColour = 0x00AAFAFA;

// The tiles of the field, [row][col] from 1; index 0 is unused.
extern TImage* Tiles[BoardSize + 1][BoardSize + 1];
// The command boxes, [slot] from 1; only 1..CommandCount are ever created.
extern TComboBox* CommandBoxes[MaxCommands + 1];

// The game's one window. It holds the controls, runs the game's event
// handlers and is the view through which the game logic shows itself.
class AccessibleParts;

class TForm1 : public TForm, public TaskView {
public:
    TForm1();

    // Stored components, in the order the window declares them. Which file
    // works each one: BoardView.cpp the field, CommandListView.cpp the
    // command boxes and the pointer, ControlBar.cpp the buttons, slider,
    // prompt and commentary, CreditsMarquee.cpp the credits line.
    TTimer* Timer1;             // the pace of an automatic run: one command per tick
    TLabel* Label2;             // "Zde vyberte:", the blue prompt above the command boxes that blinks
    TLabel* Label3;             // "Sled povelů", the heading of the command boxes
    TTimer* Timer2;             // blinks Label2 until the first run or single step
    TMemo* Memo1;               // the rules of the game, at the right
    TTrackBar* TrackBar1;       // the speed slider: 300 ms to 3 s a command
    TLabel* Label4;             // "Nastavení rychlosti ", first line of the slider's caption
    TLabel* Label5;             // "provádění příkazů   ", second line of the slider's caption
    TLabel* Label6;             // "300 ms" under the slider's left end
    TLabel* Label7;             // "3 s" under the slider's right end
    TLabel* Label8;             // the lost-dog message above the field, red; hidden until the dog leaves it
    TImage* Image1;             // empty, under the field; shows nothing and takes part in nothing
    TLabel* Label1;             // "Váš úkol:", the heading of the rules
    TSpeedButton* SpeedButton1; // run the program automatically
    TSpeedButton* SpeedButton2; // stop an automatic run
    TSpeedButton* SpeedButton3; // back to the task's starting position
    TSpeedButton* SpeedButton4; // a new task
    TSpeedButton* SpeedButton5; // execute one command by hand
    TMemo* Memo2;               // the commentary under the buttons, blue
    TLabel* Label9;             // "Komentář:", the heading of the commentary
    TTimer* Timer3;             // the pace of the credits line: one character per tick

    // For the keyboard and screen readers: the field as a grid of tiles,
    // between the buttons and the command boxes in the tab order (created
    // with the tiles), and the announcer that tells what happens without
    // moving the focus. Neither changes what the window shows.
    // Both are made only once something needs them: when an assistive
    // technology becomes active (Qt tells the program), or, for the grid,
    // when the pupil first presses Tab, which is the only way into it.
    // Until then they are null, and which tiles show a picture is kept in
    // unseenField_ for the grid to start from.
    FieldGrid* Field = nullptr;
    Announcer* Speech = nullptr;

    // Event handlers.
    void FormCreate();            // lays the window out, places the first task, reads the pictures
    void FormClose();             // stops a run and frees the tiles and command boxes
    void Timer1Timer();           // one step of an automatic run
    void Timer2Timer();           // one blink of the prompt Label2
    void TrackBar1Change();       // the slider sets the pace of Timer1
    void SpeedButton2MouseMove(); // gives the stop button its hint
    void SpeedButton1Click();     // starts an automatic run
    void SpeedButton3Click();     // back to the task's starting position
    void SpeedButton4Click();     // places a new task
    void SpeedButton4MouseMove(); // gives the new-task button its hint
    void SpeedButton3MouseMove(); // gives the back-to-start button its hint
    void SpeedButton1MouseMove(); // gives the run button its hint
    void SpeedButton5Click();     // executes one command by hand
    void SpeedButton5MouseMove(); // gives the single-step button its hint
    void SpeedButton2Click();     // stops an automatic run
    void Timer3Timer();           // one step of the credits line

    // Board view (BoardView.cpp; the command boxes are created with the tiles).
    void CreateTilesAndCommandBoxes();
    void FreeTilesAndCommandBoxes();
    void RepaintTiles() override;
    void PaintAllTiles(TColor colour) override;
    void RebuildTiles() override;
    void ShowSprite(std::int32_t row, std::int32_t col, const std::string& file) override;
    void ShowDog() override;
    void ShowLostMessage(bool visible) override;

    // Command list view (CommandListView.cpp).
    void ClearCommandColours() override;
    void HighlightCommand(std::int32_t k) override;
    std::int32_t ReadCommand(std::int32_t k) override;
    void ResetCommands() override;
    void DrawPointer(std::int32_t k) override;
    void DrawPointer(int x, int y);
    void ErasePointer(int x, int y);
    void EraseAllPointers() override;

    // Control bar (ControlBar.cpp): the buttons, the slider, the prompt and
    // the commentary.
    void SetCommentary(Commentary text) override;
    void HidePrompt() override;
    void SetRunEnabled(bool on) override;
    void SetTicking(bool on) override;

private:
    // Tells screen readers the pace as the slider's value.
    void ShowPace();
    // What one button press or tick did, told through Speech.
    enum class Happening { Press, Step, Tick, NewTask, BackToStart };
    void Narrate(Happening what, const std::function<void()>& operation);
    std::string CommandSentence(std::int32_t slot, std::int32_t command, bool lost, bool lostBefore) const;
    // The lost-dog message with where the dog left the field, and the
    // latter alone.
    std::string LostSentence() const;
    std::string ExitSentence() const;
    // Where the dog is while no tile shows it, for the field's description.
    std::string AwayDogSentence() const;

    // Where an automatic run lost the dog: the tile it stood on and the
    // heading that pointed off the field. The game goes on moving a lost
    // dog (unseen) on the next steps, so this is kept from the moment the
    // step was refused until the dog is no longer lost.
    struct DogPlace {
        std::int32_t row = 0;
        std::int32_t col = 0;
        std::int32_t heading = HeadingDown;
    };
    std::optional<DogPlace> dogExit_;
    // What the game last asked of the lost-dog message: whether the pupil
    // has been told, and not told otherwise since, that the dog is lost.
    bool lostMessageShown_ = false;

    // Heard from the game logic during the operation being narrated.
    struct Heard {
        std::int32_t slot = 0;                // the slot that executed, 0 for none
        std::int32_t command = -1;            // the code read from it
        std::optional<Commentary> commentary; // a commentary that replaced another
    };
    Heard heard_;
    std::optional<Commentary> commentary_; // the one shown

    void LoadDesign();
    // Makes the field grid and the announcer now (see Field and Speech).
    void MakeAccessibleParts();
    void MakeField();
    friend class AccessibleParts;
    AccessibleParts* accessibleParts_ = nullptr; // watches for a need of them until they exist
    // What the field shows while it has no grid to tell it to.
    struct UnseenField {
        std::array<bool, BoardSize * BoardSize> pictured{}; // a picture shows on the tile, row by row
        FieldColour colour = FieldColour::RowShades;
    };
    UnseenField unseenField_;
    void FieldShowsPicture(std::int32_t row, std::int32_t col);
    void FieldPainted(FieldColour colour);
    void CreateTile(std::int32_t row, std::int32_t col);
    void CreateCommandBox(std::int32_t k);
    void FreeTiles();
    void PaintTile(TImage* tile, TColor colour);
    void DrawTriangle(int x, int y, TColor colour);
};

// The colour of row r: a grey that darkens row by row.
TColor RowShade(std::int32_t r);

// Shows these lines in a memo, one paragraph each.
void ShowLines(TMemo* memo, const std::vector<std::string>& lines);

// Writes the rules of the game into Memo1.
void FillInstructions();

// The game's one window; every routine reaches the controls through it.
extern TForm1* Form1;
