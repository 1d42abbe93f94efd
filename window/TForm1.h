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

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Layout values of the board, set once by FormCreate.
inline constexpr std::int32_t TileSize = 50;
extern std::int32_t RowPitch;  // vertical distance between tile origins
extern std::int32_t ColPitch;  // horizontal distance between tile origins
extern std::int32_t ShadeBase; // grey level of the row shades before the first step down
extern std::int32_t ShadeStep; // how much darker each row is than the one above

// The command list's pointer positions.
inline constexpr std::int32_t CommandPitch = 21;
inline constexpr std::int32_t PointerX = 345;
inline constexpr std::int32_t PointerY(std::int32_t k) { return CommandPitch * k + 42; }

// The lost-dog message as it is spoken: the label's capitals would make
// a speech synthesizer spell some of its words.
inline constexpr const char* LostSpeech = "Udělali jste chybu a ztratili jste psa z dohledu!";

// The window's background from start-up on: RGB 250, 250, 170.
inline constexpr TColor FormColour = 0x00AAFAFA;

// The tiles of the field, [row][col] from 1; index 0 is unused.
extern TImage* Tiles[BoardSize + 1][BoardSize + 1];
// The command boxes, [slot] from 1; only 1..CommandCount are ever created.
extern TComboBox* CommandBoxes[MaxCommands + 1];

// The game's one window. It holds the controls, runs the game's event
// handlers and is the view through which the game logic shows itself.
class TForm1 : public TForm, public TaskView {
public:
    TForm1();

    // Stored components, in the order the window declares them.
    TTimer* Timer1;
    TLabel* Label2;
    TLabel* Label3;
    TTimer* Timer2;
    TMemo* Memo1;
    TTrackBar* TrackBar1;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TImage* Image1;
    TLabel* Label1;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TMemo* Memo2;
    TLabel* Label9;
    TTimer* Timer3;

    // For the keyboard and screen readers: the field as a grid of tiles,
    // between the buttons and the command boxes in the tab order (created
    // with the tiles), and the announcer that tells what happens without
    // moving the focus. Neither changes what the window shows.
    FieldGrid* Field = nullptr;
    Announcer* Speech = nullptr;

    // Event handlers.
    void FormCreate();
    void FormClose();
    void Timer1Timer();
    void Timer2Timer();
    void TrackBar1Change();
    void SpeedButton2MouseMove();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton4MouseMove();
    void SpeedButton3MouseMove();
    void SpeedButton1MouseMove();
    void SpeedButton5Click();
    void SpeedButton5MouseMove();
    void SpeedButton2Click();
    void Timer3Timer();

    // Board view.
    void CreateTilesAndCommandBoxes();
    void FreeTilesAndCommandBoxes();
    void RepaintTiles() override;
    void PaintAllTiles(TColor colour) override;
    void RebuildTiles() override;
    void ShowSprite(std::int32_t row, std::int32_t col, const std::string& file) override;
    void ShowDog() override;
    void ShowLostMessage(bool visible) override;

    // Command list view.
    void ClearCommandColours() override;
    void HighlightCommand(std::int32_t k) override;
    std::int32_t ReadCommand(std::int32_t k) override;
    void ResetCommands() override;
    void DrawPointer(std::int32_t k) override;
    void DrawPointer(int x, int y);
    void ErasePointer(int x, int y);
    void EraseAllPointers() override;

    // Control bar.
    void SetCommentary(Commentary text) override;
    void HidePrompt() override;
    void SetRunEnabled(bool on) override;
    void SetTicking(bool on) override;

private:
    // What one button press or tick did, told through Speech.
    enum class Happening { Press, Tick, NewTask, BackToStart };
    void Narrate(Happening what, const std::function<void()>& operation);
    std::string CommandSentence(std::int32_t slot, std::int32_t command, bool lostBefore) const;

    // Heard from the game logic during the operation being narrated.
    struct Heard {
        std::int32_t slot = 0;     // the slot that executed, 0 for none
        std::int32_t command = -1; // the code read from it
        std::optional<Commentary> commentary; // a commentary that replaced another
    };
    Heard heard_;
    std::optional<Commentary> commentary_; // the one shown

    void LoadDesign();
    void CreateTile(std::int32_t row, std::int32_t col);
    void CreateCommandBox(std::int32_t k);
    void FreeTiles();
    void PaintTile(TImage* tile, TColor colour);
    void DrawTriangle(int x, int y, TColor colour);
};

// The colour of row r: a grey that darkens row by row.
TColor RowShade(std::int32_t r);

// Writes the rules of the game into Memo1.
void FillInstructions();

// The game's one window; every routine reaches the controls through it.
extern TForm1* Form1;
