// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The game window driven from the keyboard alone: Tab walks the controls,
// Space and Enter press the buttons, the arrow keys choose the commands.
#include "ActiveWindow.h"
#include "WindowFixture.h"

#include "CommentaryAndHints.h"
#include "TaskState.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class KeyboardTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        ShowWindow();
        MakeActiveWindow(Form1);
    }

    // The control that has the keyboard focus; a box's text field counts as
    // its box.
    static QWidget* Focused()
    {
        QWidget* w = QApplication::focusWidget();
        while (w != nullptr && w->parentWidget() != Form1)
            w = w->parentWidget();
        return w;
    }

    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    // From the instructions, the first tab stop, Tab `times` times.
    static void TabFromInstructions(int times)
    {
        Form1->Memo1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < times; ++i)
            Key(Qt::Key_Tab);
    }
};

// Each button is reached with Tab in its place in the row and pressed with
// Space or Enter, which runs its operation: the commentary tells which.
TEST_F(KeyboardTest, TabReachesEachButtonAndSpaceOrEnterPressesIt)
{
    struct Case {
        const char* what;
        int tabs; // from the instructions
        TSpeedButton* TForm1::*button;
        int key;
        Commentary shown;
    };
    const Case cases[] = {
        {"new task", 3, &TForm1::SpeedButton4, Qt::Key_Space, Commentary::Intro},
        {"back to start", 4, &TForm1::SpeedButton3, Qt::Key_Return, Commentary::BackAtStart},
        {"single step", 7, &TForm1::SpeedButton5, Qt::Key_Return, Commentary::Stepping},
        {"run", 5, &TForm1::SpeedButton1, Qt::Key_Space, Commentary::Running},
        // The run has disabled its button, which Tab now passes by.
        {"stop", 5, &TForm1::SpeedButton2, Qt::Key_Enter, Commentary::Stopped},
    };
    ScriptDraws({0, 3, 0}); // the new task: dog in column 1, bone on (1, 1)
    for (const Case& c : cases) {
        TabFromInstructions(c.tabs);
        ASSERT_EQ(Focused(), Form1->*c.button) << c.what;
        Key(c.key);
        EXPECT_EQ(MemoLines(Form1->Memo2), CommentaryText(c.shown)) << c.what;
    }
    // The new task was placed by the key, the single step executed the
    // first slot, and the run started from the second and stopped.
    EXPECT_EQ(TaskState.DogCol, 1);
    EXPECT_EQ(TaskState.BoneRow, 1);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(TaskState.StepCursor, 2);
    EXPECT_TRUE(errors.empty());
}

// Running from the keyboard disables the run button under the focus: the
// focus moves on to stop, and Tab passes the disabled button by until it
// is enabled again.
TEST_F(KeyboardTest, DisabledRunButtonIsPassedByTab)
{
    TabFromInstructions(5);
    ASSERT_EQ(Focused(), Form1->SpeedButton1);
    Key(Qt::Key_Return);
    EXPECT_FALSE(Form1->SpeedButton1->Enabled());
    EXPECT_EQ(Focused(), Form1->SpeedButton2);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Form1->SpeedButton3);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Form1->SpeedButton2);
    Key(Qt::Key_Space); // stop enables run again
    EXPECT_TRUE(Form1->SpeedButton1->Enabled());
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Form1->SpeedButton1);
}

// After the buttons come the field and then the boxes; in a box Down and
// Up choose the next and the previous command, an empty box counting as
// the blank one.
TEST_F(KeyboardTest, BoxesFollowTheButtonsAndTheFieldAndTakeTheirCommandFromTheArrows)
{
    TabFromInstructions(8);
    ASSERT_EQ(Focused(), Form1->Field);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), CommandBoxes[1]);
    Key(Qt::Key_Down);
    EXPECT_EQ(Form1->ReadCommand(1), CmdStepForward);
    Key(Qt::Key_Down);
    EXPECT_EQ(Form1->ReadCommand(1), CmdTurnLeft);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), CommandBoxes[2]);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(Form1->ReadCommand(2), CmdNone);
    EXPECT_EQ(CommandBoxes[2]->Text(), "   ");
    EXPECT_EQ(Form1->ReadCommand(1), CmdTurnLeft);
}

} // namespace
