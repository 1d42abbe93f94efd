// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What a pupil who cannot see the window gets from it: the field as a grid
// that the keyboard reaches and a screen reader reads tile by tile, and the
// announcements of what happens, all through Qt's accessibility interfaces
// as a screen reader receives them. Sighted pupils see no difference unless
// they tab into the field.
#include "AccessibleEvents.h"
#include "ActiveWindow.h"
#include "ScreenReaderFixture.h"
#include "TApplication.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What reaches the screen reader, one line per event: its kind, the
// object's accessible name or class, and for a description its text.
std::vector<std::string> told;

void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    std::string who = iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "";
    if (who.empty() && event->object() != nullptr)
        who = event->object()->metaObject()->className();
    std::string line;
    switch (event->type()) {
    case QAccessible::NameChanged:
        line = "name " + who;
        break;
    case QAccessible::DescriptionChanged:
        line = "description " + iface->text(QAccessible::Description).toStdString();
        break;
    case QAccessible::StateChanged:
        line = "state " + who;
        break;
    case QAccessible::ObjectShow:
        line = "show " + who;
        break;
    case QAccessible::ObjectHide:
        line = "hide " + who;
        break;
    case QAccessible::Focus:
        line = "focus " + who;
        break;
    case QAccessible::TextUpdated:
        line = "text " + who;
        break;
    default:
        return;
    }
    told.push_back(line);
}

// The handler in Qt's slot now.
QAccessible::UpdateHandler InstalledHandler()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

// While it lives, what the filter hands on is recorded in `told` instead
// of going to the screen reader.
class Listening {
public:
    explicit Listening(AccessibleEvents& filter) : filter_(filter) { filter_.HandOnTo(&Record); }
    ~Listening() { filter_.HandOnTo(nullptr); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    AccessibleEvents& filter_;
};

class FieldAndAnnouncementsTest : public ScreenReaderWindowTest {
protected:
    void SetUp() override
    {
        ScreenReaderWindowTest::SetUp();
        ShowWindow();
        MakeActiveWindow(Form1);
        // A screen reader is listening: Qt tells the program so.
        QAccessible::setActive(true);
    }

    static void Key(int key)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    // Tab from the single-step button, the last of the buttons.
    static void TabIntoField()
    {
        Form1->SpeedButton5->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Tab);
    }

    static QAccessibleInterface* Field() { return QAccessible::queryAccessibleInterface(Form1->Field); }

    // The cell a screen reader is told has the focus.
    static QAccessibleInterface* FocusedCell()
    {
        QAccessibleInterface* field = Field();
        return field != nullptr ? field->focusChild() : nullptr;
    }

    static std::string Text(QAccessibleInterface* iface, QAccessible::Text which)
    {
        return iface != nullptr ? iface->text(which).toStdString() : "(nothing)";
    }

    // What the announcer says once the event loop has come round.
    static std::string Announced()
    {
        QApplication::processEvents();
        QApplication::processEvents();
        return Form1->Speech->LastAnnouncement().toStdString();
    }

    // What was told since the last call, once the focus has rested.
    static std::vector<std::string> Settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::exchange(told, {});
    }

    // Each tick of an automatic run from the start, with what it announced.
    static std::vector<std::string> RunToTheEnd()
    {
        Form1->SpeedButton1Click();
        Announced();
        std::vector<std::string> said;
        while (Form1->Timer1->Enabled()) {
            Form1->Timer1Timer();
            said.push_back(Announced());
        }
        return said;
    }
};

// Tab brings the pupil to the field, which states the task; the arrows walk
// the tiles, each telling its row, its column and what lies on it. The
// usual task: the dog on (5, 3), the bone on (4, 5).
TEST_F(FieldAndAnnouncementsTest, TabReachesTheFieldWhichStatesTheTaskAndArrowsReadTheTiles)
{
    TabIntoField();
    ASSERT_EQ(QApplication::focusWidget(), Form1->Field);
    QAccessibleInterface* field = Field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::Table);
    EXPECT_TRUE(field->state().focused);
    EXPECT_EQ(Text(field, QAccessible::Name), "Hrací pole");
    EXPECT_EQ(Text(field, QAccessible::Description), "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.");
    EXPECT_EQ(Text(FocusedCell(), QAccessible::Name), "řádek 1, sloupec 1: prázdné");

    struct Move {
        int key;
        const char* heard;
    };
    const Move moves[] = {
        {Qt::Key_Down, "řádek 2, sloupec 1: prázdné"},         {Qt::Key_Down, "řádek 3, sloupec 1: prázdné"},
        {Qt::Key_Down, "řádek 4, sloupec 1: prázdné"},         {Qt::Key_End, "řádek 4, sloupec 5: kost"},
        {Qt::Key_Down, "řádek 5, sloupec 5: prázdné"},         {Qt::Key_Left, "řádek 5, sloupec 4: prázdné"},
        {Qt::Key_Left, "řádek 5, sloupec 3: pes, hledí dolů"}, {Qt::Key_Down, "řádek 5, sloupec 3: pes, hledí dolů"},
    };
    for (const Move& move : moves) {
        Key(move.key);
        QAccessibleInterface* cell = FocusedCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(Text(cell, QAccessible::Name), move.heard);
    }
    // Tab goes on to the first command box, not to the next tile.
    Key(Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget(); // a box's text field counts as its box
    while (focused != nullptr && focused->parentWidget() != Form1)
        focused = focused->parentWidget();
    EXPECT_EQ(focused, CommandBoxes[1]);
}

// All 25 tiles are in the tree, row by row; after a run that found the
// bone each says so, and so does the field.
TEST_F(FieldAndAnnouncementsTest, EveryTileIsReadAndTellsTheColourAfterARun)
{
    QAccessibleTableInterface* table = Field()->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 5);
    ASSERT_EQ(table->columnCount(), 5);
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col) {
            QAccessibleInterface* cell = table->cellAt(row - 1, col - 1);
            const std::string what = row == 5 && col == 3   ? "pes, hledí dolů"
                                     : row == 4 && col == 5 ? "kost"
                                                            : "prázdné";
            EXPECT_EQ(Text(cell, QAccessible::Name),
                      "řádek " + std::to_string(row) + ", sloupec " + std::to_string(col) + ": " + what);
            EXPECT_EQ(Text(cell, QAccessible::Description), "");
        }

    SetProgram("LFFLF"); // right twice, then up onto the bone
    RunToTheEnd();
    EXPECT_EQ(Text(table->cellAt(3, 4), QAccessible::Name), "řádek 4, sloupec 5: pes drží kost");
    EXPECT_EQ(Text(table->cellAt(4, 2), QAccessible::Name), "řádek 5, sloupec 3: prázdné");
    EXPECT_EQ(Text(table->cellAt(0, 0), QAccessible::Description), "Pole je zelené: pes našel kost.");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes drží kost: řádek 4, sloupec 5. Pole je zelené: pes našel kost.");

    // Back at the start the colour is gone and dog and bone are back.
    Form1->SpeedButton3Click();
    EXPECT_EQ(Text(table->cellAt(0, 0), QAccessible::Description), "");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.");
}

// The focused tile carries a yellow frame while the field has the focus and
// not a pixel of the field differs from before once the focus has left.
TEST_F(FieldAndAnnouncementsTest, FocusMarkShowsOnlyOnTheFocusedTileWhileTheFieldHasTheFocus)
{
    Form1->SpeedButton5->setFocus(Qt::TabFocusReason);
    const QImage before = Screen();

    TabIntoField();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right); // tile (2, 2): x and y from 102 to 151
    const QImage marked = Screen();
    const QRect tile(102, 102, 50, 50);
    const QRect frameInside = tile.adjusted(1, 1, -1, -1);
    const QRect plainInside = tile.adjusted(4, 4, -4, -4);
    // Elsewhere the field is unchanged (the single-step button, having lost
    // the focus, drops its own ring).
    const QRect field(51, 51, 255, 255);
    QRect changedElsewhere;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) {
            const QPoint p(x, y);
            if (frameInside.contains(p) && !plainInside.contains(p))
                EXPECT_EQ(PixelAt(marked, x, y), 0x0000FFFFu) << x << "," << y; // yellow
            else if (marked.pixel(p) != before.pixel(p))
                changedElsewhere |= QRect(p, QSize(1, 1));
        }
    EXPECT_TRUE(changedElsewhere.isNull()) << "changed at " << changedElsewhere.x() << "," << changedElsewhere.y()
                                           << " " << changedElsewhere.width() << "x" << changedElsewhere.height();

    // Once the focus has gone on to the first box the field is as it was.
    Key(Qt::Key_Tab);
    const QImage after = Screen();
    QRect differs;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differs.isNull()) << "pixels differ in " << differs.x() << "," << differs.y() << " " << differs.width()
                                  << "x" << differs.height();
}

// The announcer is a notification of no size that takes no focus; what
// one button press says reaches the screen reader, and the focus stays
// where it was. Before Qt 6.8 the screen reader reads the announcer's name
// when it is shown again; from 6.8 on the text travels in an announcement
// event of its own and the announcer stays hidden (the Orca tests hear
// both ways, each on its own release).
TEST_F(FieldAndAnnouncementsTest, AnnouncerIsAnInvisibleNotificationThatLeavesTheFocusAlone)
{
    Announcer* speech = Form1->Speech;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(speech);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_FALSE(iface->state().focusable);
    EXPECT_EQ(speech->size(), QSize(0, 0));
    EXPECT_EQ(speech->focusPolicy(), Qt::NoFocus);

    SetProgram("L");
    Form1->SpeedButton5->setFocus(Qt::TabFocusReason);
    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), "Právě jste v režimu ručního \"krokování\" povelů (programu). "
                           "Povel 1, otočit doleva: pes je na řádku 5, sloupci 3, hledí doprava.");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_FALSE(speech->isVisible());
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "");
#else
    QAccessibleInterface* voice = QAccessible::queryAccessibleInterface(speech->LastVoice());
    EXPECT_TRUE(speech->LastVoice()->isVisible());
    EXPECT_EQ(voice->role(), QAccessible::Notification);
    EXPECT_EQ(voice->text(QAccessible::Name).toStdString(), Form1->Speech->LastAnnouncement().toStdString());
#endif
    EXPECT_EQ(QApplication::focusWidget(), Form1->SpeedButton5);

    // Two presses within one pass of the event loop make one announcement;
    // a commentary that stays the same is not repeated.
    Form1->SpeedButton5Click();
    Form1->SpeedButton2Click();
    EXPECT_EQ(Announced(), "Povel 2, prázdný: pes je na řádku 5, sloupci 3, hledí doprava. "
                           "Právě jste přerušili sled povelů.");
}

// A screen reader may come to an announcement seconds after it was made.
// Each keeps its own words meanwhile, on a notification of its own, until
// 31 later ones have been made; then the first is used again.
TEST_F(FieldAndAnnouncementsTest, EachAnnouncementKeepsItsOwnWordsUntil31MoreAreMade)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "from Qt 6.8 on an announcement carries its words in its event";
#else
    Announcer* speech = Form1->Speech;
    std::vector<QWidget*> voices;
    for (int i = 1; i <= 33; ++i) {
        speech->Say("Zpráva " + std::to_string(i) + ".");
        Announced();
        voices.push_back(speech->LastVoice());
    }
    EXPECT_EQ(std::set<QWidget*>(voices.begin(), voices.end() - 1).size(), 32u);
    EXPECT_EQ(voices[32], voices[0]);
    for (std::size_t i = 1; i <= 32; ++i) {
        QAccessibleInterface* voice = QAccessible::queryAccessibleInterface(voices[i]);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->role(), QAccessible::Notification);
        EXPECT_TRUE(voices[i]->isVisible());
        EXPECT_EQ(voices[i]->size(), QSize(0, 0));
        EXPECT_EQ(voice->text(QAccessible::Name).toStdString(), "Zpráva " + std::to_string(i + 1) + ".");
    }
#endif
}

// What reaches the screen reader is what is news to it: a name set to
// what it was, the main window made active again, text replaced by itself,
// the blinking prompt and an announcement going quiet, a description
// changed while its widget has no focus say nothing; the focus passing
// through several places in one go is told where it ends. The test hands
// events to the game's handler itself; from Qt 6.8 on, offscreen Qt also
// hands it the widgets' own (before, it hands none), so what those told
// is taken in too: once something has been told, telling it again is no
// news either way.
TEST_F(FieldAndAnnouncementsTest, ScreenReaderIsToldOnlyWhatIsNews)
{
    const Listening listening(ScreenReader::Start());
    const QAccessible::UpdateHandler game = InstalledHandler();
    using Lines = std::vector<std::string>;
    const auto settle = &Settle;
    const auto tells = [game, settle](std::vector<QAccessibleEvent*> events) {
        for (QAccessibleEvent* event : events)
            game(event);
        return settle();
    };
    settle();

    Form1->SpeedButton1->setAccessibleName("Jiné jméno");
    QAccessibleEvent renamed(Form1->SpeedButton1, QAccessible::NameChanged);
    EXPECT_EQ(tells({&renamed}), Lines{"name Jiné jméno"});
    EXPECT_EQ(tells({&renamed}), Lines{});

    QAccessible::State active;
    active.active = true;
    QAccessibleStateChangeEvent activated(Form1, active);
    EXPECT_EQ(tells({&activated}).size(), 1u);
    EXPECT_EQ(tells({&activated}), Lines{});

    QAccessibleTextUpdateEvent sameText(Form1->Memo2, 0, "stejný", "stejný");
    EXPECT_EQ(tells({&sameText}), Lines{});

    QAccessibleEvent promptShown(Form1->Label2, QAccessible::ObjectShow);
    QAccessibleEvent promptHidden(Form1->Label2, QAccessible::ObjectHide);
    EXPECT_EQ(tells({&promptShown, &promptHidden}), Lines{});

    SetProgram("L");
    Form1->SpeedButton5Click();
    const std::string said = Announced();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8 an announcement is a notification shown.
    QAccessibleEvent voiceHidden(Form1->Speech->LastVoice(), QAccessible::ObjectHide);
    QAccessibleEvent voiceShown(Form1->Speech->LastVoice(), QAccessible::ObjectShow);
    EXPECT_EQ(tells({&voiceHidden, &voiceShown}), Lines{"show " + said});
#endif

    // The step turned the dog: the field's description changed, but the
    // field has no focus; once it has, its description is told, once.
    Form1->SpeedButton3->setFocus(Qt::TabFocusReason);
    settle();
    QAccessibleEvent described(Form1->Field, QAccessible::DescriptionChanged);
    EXPECT_EQ(tells({&described}), Lines{});
    TabIntoField();
    const Lines heard = tells({&described});
    EXPECT_EQ(std::count(heard.begin(), heard.end(),
                         "description Pes: řádek 5, sloupec 3, hledí doprava. Kost: řádek 4, sloupec 5."),
              1)
        << ::testing::PrintToString(heard);

    // Through the slider and a button into the field in one go.
    QAccessibleEvent onSlider(Form1->TrackBar1, QAccessible::Focus);
    QAccessibleEvent onButton(Form1->SpeedButton1, QAccessible::Focus);
    QAccessibleEvent onField(FocusedCell(), QAccessible::Focus);
    EXPECT_EQ(tells({&onSlider, &onButton, &onField}), Lines{"focus řádek 1, sloupec 1: prázdné"});
}

// Events a handler installed after the filter saw, in order.
std::vector<QAccessibleEvent*> seenLater;
QAccessible::UpdateHandler filterHandler = nullptr;

// Such a handler: it sees every event first and hands it on to the filter.
void Later(QAccessibleEvent* event)
{
    seenLater.push_back(event);
    filterHandler(event);
}

// Another handler installed after the filter takes Qt's slot and hands
// events on to the filter. It keeps the slot whatever the filter hands on
// to the screen reader, the focus told from the filter's own timer
// included, and the filter goes on trimming what it gets from it.
TEST_F(FieldAndAnnouncementsTest, HandlerInstalledAfterTheFilterKeepsItsPlaceAndTheFilterStillTrims)
{
    AccessibleEvents& filter = ScreenReader::Start();
    seenLater.clear();
    filterHandler = QAccessible::installUpdateHandler(&Later);
    ASSERT_EQ(InstalledHandler(), &Later);

    // On the way to the screen reader, as in the program.
    Form1->TrackBar1->setFocus(Qt::TabFocusReason);
    Settle();
    QAccessibleEvent onButton(Form1->SpeedButton1, QAccessible::Focus);
    QAccessibleEvent onSlider(Form1->TrackBar1, QAccessible::Focus);
    const QString originalName = Form1->TrackBar1->accessibleName();
    const QString sliderNamed = originalName + " 1";
    Form1->TrackBar1->setAccessibleName(sliderNamed);
    QAccessibleEvent renamed(Form1->TrackBar1, QAccessible::NameChanged);
    Later(&onButton);
    Later(&onSlider);
    Later(&renamed);
    Settle();
    EXPECT_EQ(InstalledHandler(), &Later);

    // The same into a recorder: the filter still trims.
    {
        const Listening listening(filter);
        Form1->TrackBar1->setAccessibleName(sliderNamed + "2");
        Later(&onButton);
        Later(&onSlider);
        Later(&renamed);
        Later(&renamed);
        const std::string slider =
            QAccessible::queryAccessibleInterface(Form1->TrackBar1)->text(QAccessible::Name).toStdString();
        EXPECT_EQ(Settle(), (std::vector<std::string>{"name " + slider, "focus " + slider}));
        EXPECT_EQ(InstalledHandler(), &Later);
    }
    for (QAccessibleEvent* sent : {&onButton, &onSlider, &renamed})
        EXPECT_EQ(std::count(seenLater.begin(), seenLater.end(), sent), sent == &renamed ? 3 : 2);

    QAccessible::installUpdateHandler(filterHandler);
    Form1->TrackBar1->setAccessibleName(originalName);
}

// What each button says: the first sentence of a new commentary, and where
// dog and bone are after a new task and back at the start.
TEST_F(FieldAndAnnouncementsTest, ButtonsAnnounceTheCommentaryAndTheTask)
{
    struct Case {
        const char* button;
        void (TForm1::*press)();
        std::string heard;
    };
    const std::string task = "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.";
    const Case cases[] = {
        // The commentary shows the introduction already.
        {"new task", &TForm1::SpeedButton4Click, "Nové zadání. " + task},
        {"run", &TForm1::SpeedButton1Click, "Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě."},
        {"stop", &TForm1::SpeedButton2Click, "Právě jste přerušili sled povelů."},
        {"back to start", &TForm1::SpeedButton3Click, "Právě jste opět v původní výchozí pozici. " + task},
        {"new task again", &TForm1::SpeedButton4Click,
         "Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. "
         "Nové zadání. " +
             task},
    };
    for (const Case& c : cases) {
        if (c.press == &TForm1::SpeedButton4Click)
            ScriptDraws({2, 0, 4});
        (Form1->*c.press)();
        EXPECT_EQ(Announced(), c.heard) << c.button;
    }
}

// An automatic run tells each command and where it took the dog, then how
// the run ended. The dog starts on (5, 3) looking down, the bone on (4, 5).
TEST_F(FieldAndAnnouncementsTest, RunAnnouncesEachMoveAndTheEnd)
{
    SetProgram("LFFLF");
    std::vector<std::string> said = RunToTheEnd();
    ASSERT_EQ(said.size(), 16u);
    EXPECT_EQ(said[0], "Povel 1, otočit doleva: pes je na řádku 5, sloupci 3, hledí doprava.");
    EXPECT_EQ(said[1], "Povel 2, krok vpřed: pes je na řádku 5, sloupci 4, hledí doprava.");
    EXPECT_EQ(said[2], "Povel 3, krok vpřed: pes je na řádku 5, sloupci 5, hledí doprava.");
    EXPECT_EQ(said[3], "Povel 4, otočit doleva: pes je na řádku 5, sloupci 5, hledí nahoru.");
    EXPECT_EQ(said[4], "Povel 5, krok vpřed: pes je na řádku 4, sloupci 5, hledí nahoru. Pes našel kost.");
    EXPECT_EQ(said[5], "Povel 6, prázdný: pes je na řádku 4, sloupci 5, hledí nahoru.");
    EXPECT_EQ(said[15], "Povel 16, prázdný: pes je na řádku 4, sloupci 5, hledí nahoru. "
                        "Konec programu. Pes našel kost. Pole je zelené.");

    // A first step down from the bottom row loses the dog.
    Form1->SpeedButton3Click();
    SetProgram("F..............."); // the rest of the last program blanked
    said = RunToTheEnd();
    ASSERT_EQ(said.size(), 16u);
    const std::string exit = "Pes utekl z pole přes dolní okraj z políčka na řádku 5, sloupci 3.";
    EXPECT_EQ(said[0], "Povel 1, krok vpřed: Udělali jste chybu a ztratili jste psa z dohledu! " + exit);
    EXPECT_EQ(said[1], "Povel 2, prázdný: pes je stále ztracen z dohledu.");
    EXPECT_EQ(said[15], "Povel 16, prázdný: pes je stále ztracen z dohledu. Konec programu. "
                        "Udělali jste chybu a ztratili jste psa z dohledu! " +
                            exit + " Pole je červené.");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              exit + " Kost: řádek 4, sloupec 5. Pole je červené: pes kost nenašel.");

    // A run that neither finds the bone nor loses the dog.
    Form1->SpeedButton3Click();
    SetProgram("L...............");
    said = RunToTheEnd();
    EXPECT_EQ(said.back(), "Povel 16, prázdný: pes je na řádku 5, sloupci 3, hledí doprava. "
                           "Konec programu. Pes kost nenašel. Pole je červené.");
}

// Without a screen reader nothing of the grid or the announcer exists. A
// screen reader started in the middle of a game gets them as one started
// before it would: the field as it is now, in its place among the
// controls, and the announcements from then on.
TEST_F(ScreenReaderWindowTest, ScreenReaderStartedDuringAGameGetsTheFieldAsItIsThen)
{
    ShowWindow();
    EXPECT_EQ(Form1->Field, nullptr);
    EXPECT_EQ(Form1->Speech, nullptr);
    SetProgram("LFFLF"); // right twice, then up onto the bone
    Form1->SpeedButton1Click();
    while (Form1->Timer1->Enabled())
        Form1->Timer1Timer();
    EXPECT_EQ(Form1->Field, nullptr);

    QAccessible::setActive(true);
    ASSERT_NE(Form1->Field, nullptr);
    ASSERT_NE(Form1->Speech, nullptr);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Form1->Field);
    EXPECT_EQ(field->text(QAccessible::Description).toStdString(),
              "Pes drží kost: řádek 4, sloupec 5. Pole je zelené: pes našel kost.");
    QAccessibleTableInterface* table = field->tableInterface();
    ASSERT_NE(table, nullptr);
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(table->cellAt(row - 1, col - 1)->text(QAccessible::Name).toStdString(),
                      "řádek " + std::to_string(row) + ", sloupec " + std::to_string(col) + ": " +
                          (row == 4 && col == 5 ? "pes drží kost" : "prázdné"));
    // After the buttons and before the boxes among the window's children,
    // as the screen reader walks them, and in the tab order.
    const QObjectList& children = Form1->children();
    EXPECT_EQ(children.indexOf(Form1->Field) + 1, children.indexOf(CommandBoxes[1]));
    EXPECT_LT(children.indexOf(Form1->Speech), children.indexOf(Tiles[1][1]));
    EXPECT_EQ(Form1->SpeedButton5->nextInFocusChain(), Form1->Field);

    Form1->SpeedButton3Click();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Form1->Speech->LastAnnouncement().toStdString(),
              "Právě jste opět v původní výchozí pozici. Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, "
              "sloupec 5.");
}

// A single step may take the dog off the field, where no message shows;
// it and the field say beyond which edges the dog is.
TEST_F(FieldAndAnnouncementsTest, SingleStepOffTheFieldSaysWhereTheDogIs)
{
    SetProgram("F");
    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), "Právě jste v režimu ručního \"krokování\" povelů (programu). "
                           "Povel 1, krok vpřed: pes je mimo pole za dolním okrajem, na řádku 6, sloupci 3, "
                           "hledí dolů.");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes je mimo pole za dolním okrajem: řádek 6, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.");

    // From the bottom left corner: left, turned to face it, and down.
    Form1->SpeedButton3Click();
    ScriptDraws({0, 0, 4}); // the dog on (5, 1)
    Form1->SpeedButton4Click();
    SetProgram("LLLF");
    std::string last;
    for (int i = 0; i < 4; ++i) {
        Form1->SpeedButton5Click();
        last = Announced();
    }
    EXPECT_EQ(last, "Povel 4, krok vpřed: pes je mimo pole za levým okrajem, na řádku 5, sloupci 0, hledí "
                    "doleva.");
    Form1->SpeedButton3Click();
    SetProgram("LLLFLF");
    for (int i = 0; i < 6; ++i) {
        Form1->SpeedButton5Click();
        last = Announced();
    }
    EXPECT_EQ(last, "Povel 6, krok vpřed: pes je mimo pole za dolním a levým okrajem, na řádku 6, sloupci 0, "
                    "hledí dolů.");
}

// An automatic run that loses the dog goes on moving it unseen; the dog is
// heard to have left where the step was refused, not where it got to later.
// Here it leaves over the right edge from (5, 5), then turns round and steps
// back to (5, 4) in the dark.
TEST_F(FieldAndAnnouncementsTest, LostDogIsHeardToLeaveWhereItWentOff)
{
    SetProgram("LFFFLLF");
    const std::vector<std::string> said = RunToTheEnd();
    const std::string exit = "Pes utekl z pole přes pravý okraj z políčka na řádku 5, sloupci 5.";
    EXPECT_EQ(said[3], "Povel 4, krok vpřed: Udělali jste chybu a ztratili jste psa z dohledu! " + exit);
    EXPECT_EQ(said[6], "Povel 7, krok vpřed: pes je stále ztracen z dohledu.");
    EXPECT_EQ(said.back(), "Povel 16, prázdný: pes je stále ztracen z dohledu. Konec programu. "
                           "Udělali jste chybu a ztratili jste psa z dohledu! " +
                               exit + " Pole je červené.");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              exit + " Kost: řádek 4, sloupec 5. Pole je červené: pes kost nenašel.");

    // Back at the start the dog is on the field again.
    Form1->SpeedButton3Click();
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.");
}

// Step after a finished run executes nothing; the pupil hears so and how to
// go back to the start, each time it is pressed.
TEST_F(FieldAndAnnouncementsTest, StepAfterAFinishedRunSaysNothingRanAndHowToGoBack)
{
    SetProgram("L");
    RunToTheEnd();
    const std::string over = "Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte tlačítkem "
                             "Nastavení do výchozí pozice.";
    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), "Právě jste v režimu ručního \"krokování\" povelů (programu). " + over);
    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), over);

    // After going back Step executes the first command again.
    Form1->SpeedButton3Click();
    Announced();
    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), "Právě jste v režimu ručního \"krokování\" povelů (programu). "
                           "Povel 1, otočit doleva: pes je na řádku 5, sloupci 3, hledí doprava.");
}

// Stepping by hand after a run lost the dog shows the dog again: the pupil
// hears where it is, though the game still counts it lost. Once the run
// goes on, the lost message comes back, and with it the whole sentence.
TEST_F(FieldAndAnnouncementsTest, StepAfterALostRunSaysWhereTheDogIsAndTheRunSaysItIsLostAgain)
{
    SetProgram("F...............");
    Form1->SpeedButton1Click();
    Announced();
    Form1->Timer1Timer();
    Announced();
    Form1->SpeedButton2Click();
    Announced();
    ASSERT_NE(TaskState.DogLost, 0);

    Form1->SpeedButton5Click();
    EXPECT_EQ(Announced(), "Právě jste v režimu ručního \"krokování\" povelů (programu). "
                           "Povel 2, prázdný: pes je na řádku 5, sloupci 3, hledí dolů.");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes: řádek 5, sloupec 3, hledí dolů. Kost: řádek 4, sloupec 5.");

    Form1->SpeedButton1Click();
    Announced();
    Form1->Timer1Timer();
    const std::string exit = "Pes utekl z pole přes dolní okraj z políčka na řádku 5, sloupci 3.";
    EXPECT_EQ(Announced(), "Povel 3, prázdný: Udělali jste chybu a ztratili jste psa z dohledu! " + exit);
    Form1->Timer1Timer();
    EXPECT_EQ(Announced(), "Povel 4, prázdný: pes je stále ztracen z dohledu.");
    EXPECT_EQ(Text(Field(), QAccessible::Description), exit + " Kost: řádek 4, sloupec 5.");
}

// A picture that cannot be read leaves its tile without it, and the field
// says so too: the pupil hears what a sighted pupil sees, not where the
// game has put the dog. Here the dog turned right and the picture for that
// heading is unreadable; the bone's picture shows. Once the picture can be
// read, the same slot turns the dog again and the field shows and says it.
TEST_F(FieldAndAnnouncementsTest, TileWhosePictureCannotBeReadIsHeardAsItShows)
{
    BreakPicture("pes doprava.bmp");
    SetProgram("L");
    Application->Dispatch([] { Form1->SpeedButton5Click(); });
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(TaskState.Heading, HeadingRight) << "the game has turned the dog";
    QAccessibleTableInterface* table = Field()->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Text(table->cellAt(4, 2), QAccessible::Name), "řádek 5, sloupec 3: prázdné");
    EXPECT_EQ(Text(table->cellAt(3, 4), QAccessible::Name), "řádek 4, sloupec 5: kost");
    EXPECT_EQ(Text(Field(), QAccessible::Description), "Pes není na poli. Kost: řádek 4, sloupec 5.");

    std::filesystem::remove(PathOf("pes doprava.bmp"));
    std::filesystem::copy_file(std::filesystem::path(KUBRAZ_BITMAPS) / "pes doprava.bmp", PathOf("pes doprava.bmp"));
    Application->Dispatch([] { Form1->SpeedButton5Click(); });
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Text(table->cellAt(4, 2), QAccessible::Name), "řádek 5, sloupec 3: pes, hledí nahoru");
    EXPECT_EQ(Text(Field(), QAccessible::Description),
              "Pes: řádek 5, sloupec 3, hledí nahoru. Kost: řádek 4, sloupec 5.");
}

// The grid reads where dog and bone are and which way the dog faces from
// the game state it is given; the board tells it only which tiles show a
// picture.
TEST(FieldGridTest, TilesSayWhatTheGameStateHasWhereAPictureShows)
{
    QWidget window;
    TTaskState state{};
    state.DogRow = 2;
    state.DogCol = 4;
    state.Heading = HeadingLeft;
    state.BoneRow = 1;
    state.BoneCol = 1;
    FieldGrid grid(&window, state);
    grid.Place(TileSize, 51, 51);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(field, nullptr);
    QAccessibleTableInterface* table = field->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto tile = [table](int row, int col) {
        return table->cellAt(row - 1, col - 1)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(tile(2, 4), "řádek 2, sloupec 4: prázdné") << "no picture shows yet";

    grid.ShowPicture(2, 4);
    grid.ShowPicture(1, 1);
    EXPECT_EQ(tile(2, 4), "řádek 2, sloupec 4: pes, hledí doleva");
    EXPECT_EQ(tile(1, 1), "řádek 1, sloupec 1: kost");
    EXPECT_EQ(field->text(QAccessible::Description).toStdString(),
              "Pes: řádek 2, sloupec 4, hledí doleva. Kost: řádek 1, sloupec 1.");

    state.Heading = HeadingUp;
    EXPECT_EQ(tile(2, 4), "řádek 2, sloupec 4: pes, hledí nahoru");
    grid.PaintAll(FieldColour::Success);
    state.DogRow = 1;
    state.DogCol = 1;
    grid.ShowPicture(1, 1);
    EXPECT_EQ(tile(1, 1), "řádek 1, sloupec 1: pes drží kost");
    EXPECT_EQ(tile(2, 4), "řádek 2, sloupec 4: prázdné");
    EXPECT_EQ(field->text(QAccessible::Description).toStdString(),
              "Pes drží kost: řádek 1, sloupec 1. Pole je zelené: pes našel kost.");
}

} // namespace
