// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The command list on the screen: the 16 boxes, what they read, their
// colours, and the red pointer drawn on the window beside them.
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// What the pupil does with the keyboard on a box: Down picks the next item.
void PressDown(TComboBox* box, int times)
{
    for (int i = 0; i < times; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &release);
    }
}

// A key as the keyboard delivers it to a box whose text field has the
// focus: Qt gives it to the box, which hands it on to the field.
void Key(TComboBox* box, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    box->lineEdit()->setFocus(Qt::MouseFocusReason);
    QWidget* target = box->lineEdit()->focusProxy() != nullptr ? box->lineEdit()->focusProxy() : box->lineEdit();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Typing into the text field of a box, one key per character.
void Type(TComboBox* box, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        Key(box, c.isLetter() && c.unicode() < 128 ? key : Qt::Key_unknown, QString(c),
            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// A mouse click in the middle of a button, which takes no focus.
void ClickButton(QWidget* button)
{
    const QPoint at(button->width() / 2, button->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

} // namespace

// After start-up every box offers the blank, step and turn items, shows an
// empty field, reads -1, carries its hint, and no pointer is drawn.
TEST_F(GameWindowTest, AfterStartUpEveryBoxIsEmptyAndNoPointerIsShown)
{
    ShowWindow();
    const QImage screen = Screen();
    for (std::int32_t k = 1; k <= CommandCount; ++k) {
        SCOPED_TRACE(k);
        TComboBox* box = CommandBoxes[k];
        ASSERT_EQ(box->ItemCount(), 3);
        EXPECT_EQ(box->Item(0), "   ");
        EXPECT_EQ(box->Item(1), "krok vpřed");
        EXPECT_EQ(box->Item(2), "otočit doleva");
        EXPECT_EQ(box->ItemIndex(), -1);
        EXPECT_EQ(box->Text(), "");
        EXPECT_EQ(Form1->ReadCommand(k), -1);
        EXPECT_EQ(box->Hint(), "Zvolte jeden ze dvou nabízených příkazů");
        EXPECT_TRUE(box->ShowHint());
    }
    ExpectBoxColours(screen, {BoxColours::Untouched});
    ExpectPointer(screen, std::nullopt);
}

// ReadCommand gives the index of the item picked in a box, by the keyboard
// or by setting it; the other boxes are unaffected; slots outside the
// program read -1.
TEST_F(GameWindowTest, ReadCommandGivesThePickedItemOfThatBoxOnly)
{
    PressDown(CommandBoxes[5], 2); // an empty box stands on the blank: step, turn
    EXPECT_EQ(CommandBoxes[5]->Text(), "otočit doleva");
    EXPECT_EQ(Form1->ReadCommand(5), CmdTurnLeft);
    PressDown(CommandBoxes[16], 1);
    EXPECT_EQ(Form1->ReadCommand(16), CmdStepForward);
    CommandBoxes[1]->SetItemIndex(0);
    EXPECT_EQ(Form1->ReadCommand(1), CmdNone);
    for (std::int32_t k = 2; k <= 15; ++k)
        if (k != 5) {
            EXPECT_EQ(Form1->ReadCommand(k), -1) << k;
        }
    for (const std::int32_t outside : {0, 17, 20, -1})
        EXPECT_EQ(Form1->ReadCommand(outside), -1) << outside;
}

// ResetCommands selects the blank item in all 16 boxes, whatever they held.
TEST_F(GameWindowTest, ResetCommandsBlanksEveryBox)
{
    SetProgram("FLFL.F");
    Form1->ResetCommands();
    for (std::int32_t k = 1; k <= CommandCount; ++k) {
        EXPECT_EQ(Form1->ReadCommand(k), 0) << k;
        EXPECT_EQ(CommandBoxes[k]->Text(), "   ") << k;
    }
}

// ClearCommandColours then HighlightCommand(7) leaves one yellow box, the
// seventh, and the rest white, on the screen too; slots 0 and 17 change
// nothing.
TEST_F(GameWindowTest, HighlightMarksExactlyOneBoxYellow)
{
    ShowWindow();
    Form1->ClearCommandColours();
    ExpectBoxColours(Screen(), {BoxColours::AllWhite});
    Form1->HighlightCommand(7);
    ExpectBoxColours(Screen(), {BoxColours::OneYellow, 7});
    // A box with a picked item still shows yellow beside its text.
    SetProgram("LLLLLLL");
    ExpectBoxColours(Screen(), {BoxColours::OneYellow, 7});

    const QImage before = Screen();
    Form1->HighlightCommand(0);
    Form1->HighlightCommand(17);
    Form1->HighlightCommand(-3);
    ExpectBoxColours(Screen(), {BoxColours::OneYellow, 7});
    EXPECT_EQ(Screen(), before);

    Form1->ClearCommandColours();
    ExpectBoxColours(Screen(), {BoxColours::AllWhite});
}

// The pointer beside slot k is a red triangle of exactly 20 pixels, 4 wide
// and 8 high, and erasing it paints the same pixels back in the window's
// colour; both leave the pen black.
TEST_F(GameWindowTest, PointerSetsExactlyTwentyPixelsAndErasingRestoresThem)
{
    ShowWindow();
    for (const std::int32_t k : {1, 2, 9, 16}) {
        SCOPED_TRACE(k);
        Form1->DrawPointer(k);
        ExpectPointer(Screen(), k);
        EXPECT_EQ(Form1->Canvas().Pen.Color, clBlack);
        Form1->ErasePointer(PointerX, PointerY(k));
        ExpectPointer(Screen(), std::nullopt);
        EXPECT_EQ(Form1->Canvas().Pen.Color, clBlack);
    }
    // Slot 1 by coordinates: columns 341..344, rows 59..66.
    Form1->DrawPointer(345, 63);
    const QImage screen = Screen();
    ExpectPointer(screen, 1);
    int red = 0;
    for (int y = 50; y < 80; ++y)
        for (int x = 330; x < 350; ++x)
            red += PixelAt(screen, x, y) == clRed;
    EXPECT_EQ(red, 20);
}

// EraseAllPointers removes a pointer wherever it is and changes nothing
// visible when none is shown.
TEST_F(GameWindowTest, EraseAllPointersClearsEverySlot)
{
    ShowWindow();
    const QImage clean = Screen();
    Form1->EraseAllPointers();
    EXPECT_EQ(Screen(), clean);
    Form1->DrawPointer(4);
    Form1->DrawPointer(13);
    Form1->EraseAllPointers();
    EXPECT_EQ(Screen(), clean);
}

// A full repaint of the window removes the pointer, while the boxes are
// drawn again with their colours and selections.
TEST_F(GameWindowTest, FullRepaintRemovesThePointerButKeepsTheBoxes)
{
    ShowWindow();
    SetProgram("FL");
    Form1->ClearCommandColours();
    Form1->HighlightCommand(2);
    Form1->DrawPointer(3);
    ExpectPointer(Screen(), 3);

    Form1->Invalidate();
    QCoreApplication::processEvents();

    const QImage screen = Screen();
    ExpectPointer(screen, std::nullopt);
    ExpectBoxColours(screen, {BoxColours::OneYellow, 2});
    EXPECT_EQ(Form1->ReadCommand(1), CmdStepForward);
    EXPECT_EQ(Form1->ReadCommand(2), CmdTurnLeft);
}

// What a box shows is what its slot runs, at every keystroke: typing picks
// the first item that begins with the typed text, whatever its letter case,
// and completes it in the field; text that begins no item, and an empty
// field, pick nothing. Deleting and pasting count as typing.
TEST_F(GameWindowTest, TypedTextPicksTheItemTheBoxShowsAtEveryKeystroke)
{
    struct Case {
        const char* name;
        void (*edit)(TComboBox*);
        const char* shown;
        int command;
    };
    const Case cases[] = {
        {"o", [](TComboBox* b) { Type(b, "o"); }, "otočit doleva", CmdTurnLeft},
        {"kr", [](TComboBox* b) { Type(b, "kr"); }, "krok vpřed", CmdStepForward},
        {"upper-case K", [](TComboBox* b) { Type(b, "K"); }, "krok vpřed", CmdStepForward},
        {"matches nothing", [](TComboBox* b) { Type(b, "x"); }, "x", -1},
        {"o, then on to nothing", [](TComboBox* b) { Type(b, "ox"); }, "ox", -1},
        {"a blank", [](TComboBox* b) { Type(b, " "); }, "   ", CmdNone},
        {"o, all deleted",
         [](TComboBox* b) {
             Type(b, "o");
             Key(b, Qt::Key_A, "a", Qt::ControlModifier);
             Key(b, Qt::Key_Backspace);
         },
         "", -1},
        {"picked, then all deleted",
         [](TComboBox* b) {
             b->SetItemIndex(CmdStepForward);
             Key(b, Qt::Key_A, "a", Qt::ControlModifier);
             Key(b, Qt::Key_Delete);
         },
         "", -1},
        {"picked, then typed over",
         [](TComboBox* b) {
             b->SetItemIndex(CmdStepForward);
             Key(b, Qt::Key_A, "a", Qt::ControlModifier);
             Type(b, "o");
         },
         "otočit doleva", CmdTurnLeft},
        {"pasted",
         [](TComboBox* b) {
             QApplication::clipboard()->setText(QStringLiteral("krok"));
             Key(b, Qt::Key_V, "", Qt::ControlModifier);
         },
         "krok", CmdStepForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReopenWindow();
        c.edit(CommandBoxes[7]);
        EXPECT_EQ(CommandBoxes[7]->lineEdit()->text().toStdString(), c.shown);
        EXPECT_EQ(Form1->ReadCommand(7), c.command);
        for (std::int32_t k = 1; k <= CommandCount; ++k) {
            if (k != 7) {
                EXPECT_EQ(Form1->ReadCommand(k), -1) << k;
            }
        }
    }
}

// Typing "o" into box 1 and pressing Step straight away turns the dog: the
// speed buttons take no focus, so the box never loses it.
TEST_F(GameWindowTest, TypedCommandRunsWhenSteppedStraightAway)
{
    ShowWindow();
    Type(CommandBoxes[1], "o");
    ClickButton(Form1->SpeedButton5);
    EXPECT_EQ(TaskState.Heading, HeadingRight);
    ExpectBoard(Screen(), RowShades, {{5, 3, "pes doprava.bmp"}, {4, 5, "kost.bmp"}});

    // And a run after typing into the last box executes it in its turn.
    ReopenWindow();
    Type(CommandBoxes[16], "K");
    ClickButton(Form1->SpeedButton1);
    for (int tick = 0; tick < CommandCount; ++tick)
        Form1->Timer1Timer();
    EXPECT_EQ(TaskState.DogLost, 1) << "the sixteenth slot steps the dog, facing down, off the field";
    EXPECT_TRUE(Form1->Label8->Visible());
}
