// What a screen reader finds in the game window: walking Qt's accessibility
// tree from the window, every control the pupil can use has a name that
// says what it is for and the role of what it is.
#include "WindowFixture.h"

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
        {f.TrackBar1, "Rychlost provádění příkazů", QAccessible::Slider},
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

class AccessibilityTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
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

} // namespace
