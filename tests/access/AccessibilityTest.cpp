// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What a screen reader finds in the game window: walking Qt's accessibility
// tree from the window, every control the pupil can use has a name that
// says what it is for and the role of what it is.
#include "ScreenReaderFixture.h"

#include "CommentaryAndHints.h"

#include <QAccessible>

#include <map>
#include <set>

namespace {

struct Found {
    QString name;
    QAccessible::Role role;
    QAccessible::State state;
};

// Every object below `iface` that stands for a QObject, by that object.
void Walk(QAccessibleInterface* iface, std::set<QAccessible::Id>& visited, std::map<QObject*, Found>& found)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // A combo box's list is reachable from both ends.
        if (child == nullptr || !child->isValid() || !visited.insert(QAccessible::uniqueId(child)).second)
            continue;
        if (child->object() != nullptr)
            found[child->object()] = {child->text(QAccessible::Name), child->role(), child->state()};
        Walk(child, visited, found);
    }
}

std::map<QObject*, Found> Tree()
{
    std::set<QAccessible::Id> visited;
    std::map<QObject*, Found> found;
    if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1))
        Walk(window, visited, found);
    return found;
}

// Before Qt 6.8 a screen reader reads the slider's bare number: what the
// number counts follows the name.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
const QString SliderName = "Rychlost provádění příkazů";
#else
const QString SliderName = "Rychlost provádění příkazů, milisekund na povel";
#endif

struct Expected {
    QObject* object;
    QString name;
    QAccessible::Role role;
};

std::vector<Expected> Controls()
{
    const TForm1& f = *Form1;
    std::vector<Expected> controls = {
        {f.SpeedButton4, NewTaskHint, QAccessible::PushButton},
        {f.SpeedButton3, BackToStartHint, QAccessible::PushButton},
        {f.SpeedButton1, RunHint, QAccessible::PushButton},
        {f.SpeedButton2, StopHint, QAccessible::PushButton},
        {f.SpeedButton5, StepHint, QAccessible::PushButton},
        {f.TrackBar1, SliderName, QAccessible::Slider},
        {f.Memo1, "Pravidla hry", QAccessible::EditableText},
        {f.Memo2, "Komentář", QAccessible::EditableText},
        {f.Field, "Hrací pole", QAccessible::Table},
    };
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        controls.push_back({CommandBoxes[k], QString("Povel %1").arg(k), QAccessible::ComboBox});
    return controls;
}

void ExpectNamedControls(const std::map<QObject*, Found>& tree, const char* when)
{
    for (const Expected& e : Controls()) {
        const auto at = tree.find(e.object);
        ASSERT_NE(at, tree.end()) << e.name.toStdString() << " is not in the tree " << when;
        EXPECT_EQ(at->second.name, e.name) << when;
        EXPECT_EQ(at->second.role, e.role) << e.name.toStdString() << " " << when;
    }
    // Whatever can take the keyboard focus has a name, so nothing is
    // announced as a bare role.
    for (const auto& [object, found] : tree)
        if (found.state.focusable && !found.state.invisible) {
            EXPECT_FALSE(found.name.trimmed().isEmpty())
                << object->metaObject()->className() << " can take the focus but has no name " << when;
        }
}

class AccessibilityTest : public ScreenReaderWindowTest {
protected:
    void SetUp() override
    {
        ScreenReaderWindowTest::SetUp();
        // What a screen reader starting tells the program.
        QAccessible::setActive(true);
        ASSERT_NE(Form1->Field, nullptr);
        ASSERT_NE(Form1->Speech, nullptr);
    }
};

// Right after start-up, before the mouse has moved anywhere: the buttons
// are named by their hints, which do not show on the screen yet.
TEST_F(AccessibilityTest, EveryControlIsNamedFromTheStart)
{
    ShowWindow();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QString("ANIMACE 1 - Kubraz"));
    EXPECT_EQ(window->role(), QAccessible::Window);
    ExpectNamedControls(Tree(), "at start-up");
    for (TSpeedButton* button :
         {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4, Form1->SpeedButton5})
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->AccessibleName();
}

// A box keeps its name when a command is chosen in it and when a new task
// blanks the program; the chosen command is its value.
TEST_F(AccessibilityTest, BoxesKeepTheirNamesWhateverTheyHold)
{
    ShowWindow();
    SetProgram("FL");
    {
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(CommandBoxes[1]);
        QAccessibleInterface* second = QAccessible::queryAccessibleInterface(CommandBoxes[2]);
        EXPECT_EQ(first->text(QAccessible::Name), QString("Povel 1"));
        EXPECT_EQ(first->text(QAccessible::Value), QString("krok vpřed"));
        EXPECT_EQ(second->text(QAccessible::Value), QString("otočit doleva"));
    }
    ScriptDraws({2, 0, 4});
    Form1->SpeedButton4Click(); // every box now holds the blank item
    ExpectNamedControls(Tree(), "after a new task");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(CommandBoxes[16])->text(QAccessible::Value), QString("   "));
}

// The slider reads the pace, in the words of its captions where the screen
// reader takes words, and as milliseconds a command in any case; a screen
// reader that sets a number moves the thumb.
TEST_F(AccessibilityTest, SliderReadsThePace)
{
    ShowWindow();
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(Form1->TrackBar1);
    ASSERT_NE(slider, nullptr);
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_EQ(value->maximumValue().toDouble(), 3000);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 300);

    struct Case {
        int position; // -1: untouched since start-up
        double milliseconds;
        const char* words;
    };
    const Case cases[] = {
        // Until the slider is first moved the pace is a second, the thumb
        // at the left end notwithstanding.
        {-1, 1000, "1 s"},  {1, 300, "300 ms"}, {2, 600, "600 ms"}, {3, 900, "900 ms"},
        {4, 1200, "1,2 s"}, {9, 2700, "2,7 s"}, {10, 3000, "3 s"},  {0, 0, "zastaveno"},
    };
    for (const Case& c : cases) {
        if (c.position >= 0)
            Form1->TrackBar1->SetPosition(c.position);
        EXPECT_EQ(Form1->Timer1->Interval(), c.milliseconds) << c.words;
        EXPECT_EQ(value->currentValue().toDouble(), c.milliseconds) << c.words;
        EXPECT_EQ(slider->text(QAccessible::Value), QString(c.words));
        EXPECT_EQ(slider->text(QAccessible::Name), SliderName);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAttributesInterface* attributes = slider->attributesInterface();
        ASSERT_NE(attributes, nullptr);
        const auto custom = attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
        EXPECT_EQ(custom.value("valuetext"), QString(c.words));
#endif
    }

    value->setCurrentValue(1500.0);
    EXPECT_EQ(Form1->TrackBar1->Position(), 5);
    EXPECT_EQ(slider->text(QAccessible::Value), QString("1,5 s"));
    value->setCurrentValue(9000.0);
    EXPECT_EQ(Form1->TrackBar1->Position(), 10);
}

} // namespace
