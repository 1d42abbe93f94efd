// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// A blind pupil plays the real game with the real screen reader: Orca
// listens on a desktop of the test's own (run through with-xvfb.sh and
// with-orca.sh), and what it speaks is read back from its debug log. The
// test uses only the keyboard and learns the task only from what Orca says.
// It matches the game's own texts, never Orca's words for roles, which
// follow the desktop's language. The game speaks Czech unless KUBRAZ_EXPECT
// names another of its languages, which the test's desktop then speaks.
#include "GameSession.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace e2e {
namespace {

// What Orca has said so far, one utterance per entry.
std::vector<QString> Spoken()
{
    std::vector<QString> spoken;
    QFile log(qEnvironmentVariable("ORCA_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return spoken;
    static const QString marker = QStringLiteral("SPEECH OUTPUT: '");
    for (const QByteArray& raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int at = line.indexOf(marker);
        if (at >= 0)
            spoken.push_back(line.mid(at + marker.size()));
    }
    return spoken;
}

QString LastSpoken(const std::vector<QString>& spoken, std::size_t count = 12)
{
    QString text;
    for (std::size_t i = spoken.size() > count ? spoken.size() - count : 0; i < spoken.size(); ++i)
        text += "\n  " + spoken[i];
    return text;
}

// The game's words the test listens for, in the language it speaks.
struct GameWords {
    QString title;       // the window's title
    QString rules;       // the instructions' name
    QString taskPattern; // the field stating the task: dog's row, column, bone's row, column
    QString taskStart;   // how that sentence begins
    QString runName;     // the Run button's name
    QString running;     // the first sentence of the commentary during a run
    QString slotPattern; // a slot heard in a run: slot, command, row, column, heading
    QString solved;      // what the last slot adds when the dog found the bone
    QString empty;       // an empty slot's command
    QString stepForward;
    QString turnLeft;
    QString headings[4]; // down, right, up, left
};

const GameWords& Words()
{
    static const GameWords czech{"ANIMACE 1 - Kubraz",
                                 "Pravidla hry",
                                 "Pes: řádek (\\d), sloupec (\\d), hledí dolů\\. Kost: řádek (\\d), sloupec (\\d)\\.",
                                 "Pes: řádek",
                                 "Spustit sekvenci povelů (spuštění programu)",
                                 "Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě.",
                                 "Povel %1, %2: pes je na řádku %3, sloupci %4, hledí %5.",
                                 " Konec programu. Pes našel kost. Pole je zelené.",
                                 "prázdný",
                                 "krok vpřed",
                                 "otočit doleva",
                                 {"dolů", "doprava", "nahoru", "doleva"}};
    static const GameWords english{"ANIMATION 1 - Kubraz",
                                   "Rules of the game",
                                   "Dog: row (\\d), column (\\d), facing down\\. Bone: row (\\d), column (\\d)\\.",
                                   "Dog: row",
                                   "Run the command sequence (start the program)",
                                   "The commands are now taken one after another, in order.",
                                   "Command %1, %2: the dog is at row %3, column %4, facing %5.",
                                   " End of the program. The dog found the bone. The field is green.",
                                   "empty",
                                   "step forward",
                                   "turn left",
                                   {"down", "right", "up", "left"}};
    return qEnvironmentVariable("KUBRAZ_EXPECT") == QLatin1String("en") ? english : czech;
}

class OrcaPlay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("ORCA_LOG")) << "run me through with-xvfb.sh with-orca.sh";
        game = std::make_unique<GameSession>();
        if (const QString startOrca = qEnvironmentVariable("ORCA_START"); !startOrca.isEmpty()) {
            // Orca only now (with-orca.sh --later), the game already open;
            // the pupil then leaves the game's window and comes back to it.
            ASSERT_EQ(QProcess::execute("bash", {startOrca}), 0) << "Orca did not start";
            Desktop::Xdotool({"search", "--sync", "--name", "^" + Words().title + "$", "windowminimize", "--sync"});
        }
        // The pupil switches to the game's window; Orca reads it and the
        // instructions, which have the focus.
        Desktop::Xdotool({"search", "--sync", "--name", "^" + Words().title + "$", "windowactivate", "--sync"});
        Heard(Words().rules);
    }

    void TearDown() override
    {
        Desktop::KeepScreen(QStringLiteral(KUBRAZ_SCREENSHOTS),
                            testing::UnitTest::GetInstance()->current_test_info()->name(), HasFailure());
        if (HasFailure())
            std::printf("What Orca said:%s\n", qPrintable(LastSpoken(Spoken(), 200)));
        game.reset();
    }

    // Waits until Orca has said something containing `text` after what was
    // heard last, and returns that utterance. Throws when it does not come.
    QString Heard(const QString& text, std::chrono::milliseconds timeout = 20s)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const std::vector<QString> spoken = Spoken();
            for (std::size_t i = next_; i < spoken.size(); ++i)
                if (spoken[i].contains(text)) {
                    next_ = i + 1;
                    return spoken[i];
                }
            if (game->Process().state() != QProcess::Running)
                throw std::runtime_error("the game ended while waiting to hear " + text.toStdString());
            if (clock.elapsed() > timeout.count())
                throw std::runtime_error("Orca did not say \"" + text.toStdString() + "\" within " +
                                         std::to_string(timeout.count()) +
                                         " ms; it last said:" + LastSpoken(spoken).toStdString());
            QThread::msleep(100);
        }
    }

    // One key at a time, as a person types, so that Orca keeps up.
    static void Press(const QString& key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            Desktop::Keys({key});
            QThread::msleep(150);
        }
    }

    // From the instructions past the commentary, the slider and the five
    // buttons to the field, which states the task (from the slider: six
    // tabs).
    struct Task {
        Cell dog;
        Cell bone;
    };
    Task TabToTheField(int tabs = 8)
    {
        Press("Tab", tabs);
        const QString said = Heard(Words().taskStart);
        const QRegularExpression sentence(Words().taskPattern);
        const QRegularExpressionMatch match = sentence.match(said);
        if (!match.hasMatch())
            throw std::runtime_error("the field did not state the task: " + said.toStdString());
        return {{match.captured(1).toInt(), match.captured(2).toInt()},
                {match.captured(3).toInt(), match.captured(4).toInt()}};
    }

    // From the field into the boxes: Down picks "krok vpřed", twice
    // "otočit doleva"; then back over the boxes, the field and the single
    // step and stop buttons to run, and Space.
    void WriteAndRun(const std::vector<Command>& program)
    {
        Press("Tab");
        for (std::size_t i = 0; i < program.size(); ++i) {
            Press("Down", program[i] == Command::TurnLeft ? 2 : 1);
            if (i + 1 < program.size())
                Press("Tab");
        }
        Press("shift+Tab", static_cast<int>(program.size()) - 1 + 4);
        Heard(Words().runName);
        Press("space");
    }

    // Hears the whole run of `route` from the start of `task`: every one of
    // the 16 slots in order, each with where it took the dog, then that the
    // dog found the bone. Orca may be well behind the game, so each waits
    // long.
    void HearEverySlotOfTheRun(const Task& task, const std::vector<Command>& route)
    {
        Cell dog = task.dog;
        int heading = 0; // down
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot - 1);
            QString word = Words().empty;
            if (i < route.size()) {
                word = route[i] == Command::StepForward ? Words().stepForward : Words().turnLeft;
                if (route[i] == Command::TurnLeft) {
                    heading = (heading + 1) % 4;
                } else {
                    const int rowStep[] = {1, 0, -1, 0};
                    const int colStep[] = {0, 1, 0, -1};
                    dog.row += rowStep[heading];
                    dog.col += colStep[heading];
                }
            }
            QString said =
                Words().slotPattern.arg(slot).arg(word).arg(dog.row).arg(dog.col).arg(Words().headings[heading]);
            // The last slot also tells how the run ended.
            if (slot == SlotCount)
                said += Words().solved;
            Heard(said, 30s);
        }
        EXPECT_EQ(dog, task.bone);
    }

    // The ways a pupil picks a command, quickly.
    enum class Way {
        ListByMouse,   // a click on the box's arrow, then Home, Down and Enter
        ListByAltDown, // Tab to the box, Alt+Down opens its list, Down and Enter
        ClosedBox,     // Tab to the box, Down in the closed box
        Typing,        // Tab to the box, type the command's first letters, Enter
    };

    // Picks `command` in the box of `slot` in about half a second, without
    // waiting for Orca; but, as the helper's eyes would, for the box to show
    // it. (Qt holds each key until Orca has seen it, and a busy Orca sees
    // it late, while a click goes through at once: a click on the next box,
    // or on Run, would otherwise overtake the keys still held.)
    void Choose(int slot, Command command, Way way)
    {
        QElapsedTimer clock;
        clock.start();
        const int downs = command == Command::StepForward ? 1 : 2;
        QStringList keys;
        switch (way) {
        case Way::ListByMouse:
            game->Click(CommandArrow(slot));
            keys << "Home";
            break;
        case Way::ListByAltDown:
            keys << "Tab" << "alt+Down" << "Home";
            break;
        case Way::ClosedBox:
            keys << "Tab";
            break;
        case Way::Typing:
            keys << "Tab" << "ctrl+a";
            break;
        }
        if (way == Way::Typing) {
            Desktop::Keys(keys);
            Desktop::Type(command == Command::StepForward ? "kr" : "ot");
            Desktop::Keys({"Return"});
        } else {
            for (int i = 0; i < downs; ++i)
                keys << "Down";
            if (way != Way::ClosedBox)
                keys << "Return";
            Desktop::Keys(keys);
        }
        game->WaitUntil([slot](const Snapshot& s) { return s.CommandHasText(slot); },
                        "slot " + std::to_string(slot) + " to show \"" + ItemText(command) + "\"", 20s);
        if (const qint64 left = 500 - clock.elapsed(); left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
    }

    std::unique_ptr<GameSession> game;

private:
    std::size_t next_ = 0;
};

// The whole loop: hear the task, write a program that solves it, run it and
// hear every move and the dog finding the bone.
TEST_F(OrcaPlay, TaskHeardProgramWrittenRunAndEveryMoveHeardUntilTheDogFindsTheBone)
{
    const Task task = TabToTheField();
    const std::vector<Command> route = PlanRoute(task.dog, task.bone);
    ASSERT_FALSE(route.empty());
    WriteAndRun(route);

    Heard(Words().running);
    HearEverySlotOfTheRun(task, route);
}

// A practised pupil, or a classmate helping, picks each command through its
// box's drop-down list with the mouse in about half a second, sets the pace
// to 600 ms and runs: Orca, busy with all the lists, still speaks every
// slot of the run with its own words, and the end.
TEST_F(OrcaPlay, ProgramChosenFastThroughTheListsIsHeardSlotBySlot)
{
    const Task task = TabToTheField();
    const std::vector<Command> route = PlanRoute(task.dog, task.bone);
    ASSERT_FALSE(route.empty());
    for (std::size_t i = 0; i < route.size(); ++i)
        Choose(static_cast<int>(i) + 1, route[i], Way::ListByMouse);
    game->SetSlider(2);
    game->Press(Button::Run);
    HearEverySlotOfTheRun(task, route);
}

// The same at the fastest pace, 300 ms a command, with the program written
// every way in turn: lists with the mouse and with Alt+Down, Down in the
// closed box, and typing. Orca may cut an announcement short with the
// next one, but it has every one of them in its log.
TEST_F(OrcaPlay, ProgramChosenEveryWayIsHeardSlotBySlotAtTheFastestPace)
{
    const Task task = TabToTheField();
    const std::vector<Command> route = PlanRoute(task.dog, task.bone);
    ASSERT_FALSE(route.empty());
    const Way ways[] = {Way::ListByMouse, Way::ListByAltDown, Way::ClosedBox, Way::Typing};
    // The ways that start with Tab go on from the box before, which has the
    // focus; the first box is picked with the mouse.
    for (std::size_t i = 0; i < route.size(); ++i)
        Choose(static_cast<int>(i) + 1, route[i], ways[i % 4]);
    game->SetSlider(1);
    game->Press(Button::Run);
    HearEverySlotOfTheRun(task, route);
}

// The slider's value as Orca speaks it: the pace in the words of the
// slider's captions where Qt hands the screen reader words, else the
// milliseconds, whose unit the slider's name then gives.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
const QString SliderName = "Rychlost provádění příkazů";
const QString PaceAtStart = "1 s";
const QString PaceAt1200 = "1,2 s";
#else
const QString SliderName = "Rychlost provádění příkazů, milisekund na povel";
const QString PaceAtStart = "1000";
const QString PaceAt1200 = "1200";
#endif

// On the way to the field the pupil hears the pace on the slider and sets
// it to 1.2 s a command. A first step down from the bottom row then takes
// the dog off the field; the pupil hears that the dog is lost and where it
// left the field.
TEST_F(OrcaPlay, StepOffTheFieldIsHeardAsTheLostDog)
{
    Press("Tab", 2);
    const QString slider = Heard(SliderName);
    EXPECT_TRUE(slider.contains(PaceAtStart)) << slider.toStdString();
    Press("Right", 4);
    const QString pace = Heard(PaceAt1200);
    EXPECT_EQ(pace.left(pace.indexOf('\'')), PaceAt1200) << pace.toStdString();

    const Task task = TabToTheField(6);
    WriteAndRun({Command::StepForward});
    const QString said = Heard("Udělali jste chybu a ztratili jste psa z dohledu!");
    EXPECT_TRUE(said.contains("Povel 1, krok vpřed")) << said.toStdString();
    const QString exit =
        QString("Pes utekl z pole přes dolní okraj z políčka na řádku 5, sloupci %1.").arg(task.dog.col);
    EXPECT_TRUE(said.contains(exit)) << said.toStdString();
    Heard("Konec programu.", 30s);
}

} // namespace
} // namespace e2e
