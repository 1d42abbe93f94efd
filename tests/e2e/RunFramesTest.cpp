// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What the screen shows while a run goes: taken as often as the display
// allows during automatic runs at the fastest pace, every picture must show
// the highlight and the dog from the same moment. The yellow box is the
// command just executed, so the dog must stand where the program has
// brought it after that command; a picture with the new highlight and the
// dog still where the command before left it is one the pupil sees too.

#include "GameSession.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

struct DogAt {
    Cell cell;
    QString picture;
    friend bool operator==(const DogAt&, const DogAt&) = default;
};

std::string ToString(const DogAt& dog)
{
    return e2e::ToString(dog.cell) + " " + dog.picture.toStdString();
}

constexpr int Down = 0, Right = 1, Up = 2, Left = 3; // a left turn goes to the next

QString DogPicture(int heading)
{
    static const QString pictures[] = {DogDownPicture, DogRightPicture, DogUpPicture, DogLeftPicture};
    return pictures[heading];
}

Cell Ahead(Cell cell, int heading)
{
    switch (heading) {
    case Down:
        return {cell.row + 1, cell.col};
    case Right:
        return {cell.row, cell.col + 1};
    case Up:
        return {cell.row - 1, cell.col};
    default:
        return {cell.row, cell.col - 1};
    }
}

bool OnField(Cell cell)
{
    return cell.row >= 1 && cell.row <= BoardSize && cell.col >= 1 && cell.col <= BoardSize;
}

// A program in which every command changes what the field shows (a step
// where the dog can take one without leaving the field or reaching the
// bone, a turn otherwise), and where the dog stands after each command:
// entry 0 is the start, entry k the place after slot k.
struct Walk {
    std::vector<Command> program;
    std::vector<DogAt> after;
};

Walk PlanWalk(Cell dog, Cell bone)
{
    Walk walk;
    int heading = Down;
    walk.after.push_back({dog, DogPicture(heading)});
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const Cell next = Ahead(dog, heading);
        if (OnField(next) && !(next == bone)) {
            walk.program.push_back(Command::StepForward);
            dog = next;
        } else {
            walk.program.push_back(Command::TurnLeft);
            heading = (heading + 1) % 4;
        }
        walk.after.push_back({dog, DogPicture(heading)});
    }
    return walk;
}

// The highlighted slot (0 for none) and the dog, as one picture shows them;
// nothing when the picture shows more than one highlight or not one dog.
struct Moment {
    int slot = 0;
    std::optional<DogAt> dog;
};

Moment Read(const Snapshot& s, const Pictures& pictures)
{
    Moment m;
    int highlighted = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (s.CommandHighlighted(slot)) {
            m.slot = slot;
            ++highlighted;
        }
    if (highlighted > 1)
        m.slot = -1;
    const Field field = s.ReadField(pictures);
    std::vector<DogAt> dogs;
    for (int heading = Down; heading <= Left; ++heading)
        for (const Cell& cell : field.Showing(DogPicture(heading)))
            dogs.push_back({cell, DogPicture(heading)});
    if (dogs.size() == 1)
        m.dog = dogs.front();
    return m;
}

TEST(RunFrames, EveryPictureShowsTheHighlightAndTheDogOfTheSameCommand)
{
    GameSession game;
    const Snapshot first = game.Look();
    const Field field = first.ReadField(game.GamePictures());
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();

    const Walk walk = PlanWalk(dogs[0], bones[0]);
    for (int slot = 1; slot <= SlotCount; ++slot)
        game.EnterCommand(slot, walk.program[slot - 1], Entry::Typing);
    game.SetSlider(1); // 300 ms a command, the fastest

    // The field and the command boxes, nothing more: the smaller the
    // picture, the more of them a run yields.
    const QRect area(first.ClientOrigin(), QSize(440, 390));
    constexpr int Runs = 3;
    int pictures = 0;
    int mismatched = 0;
    std::vector<int> seenSlots(SlotCount + 1, 0);
    std::optional<QImage> firstMismatch;
    std::string firstMismatchText;
    for (int run = 1; run <= Runs; ++run) {
        game.Press(Button::Run);
        std::vector<QImage> shots;
        QElapsedTimer clock;
        clock.start();
        // The run takes 16 x 300 ms; it has ended once the last slot is
        // highlighted, the verdict in the same tick.
        int lastSeen = 0;
        while (clock.elapsed() < 20000) {
            shots.push_back(Desktop::Grab(area));
            if (shots.size() % 8 == 0)
                lastSeen = Read(Snapshot(shots.back(), {}), game.GamePictures()).slot;
            if (lastSeen == SlotCount)
                break;
        }
        ASSERT_EQ(lastSeen, SlotCount) << "the run did not reach its last slot within 20 s";
        for (const QImage& shot : shots) {
            const Snapshot s(shot, {});
            const Moment m = Read(s, game.GamePictures());
            ++pictures;
            const bool matches = m.slot >= 0 && m.dog && *m.dog == walk.after[m.slot];
            if (matches) {
                ++seenSlots[m.slot];
                continue;
            }
            ++mismatched;
            if (!firstMismatch) {
                firstMismatch = shot;
                firstMismatchText = "slot " + std::to_string(m.slot) + " highlighted, the dog " +
                                    (m.dog ? ToString(*m.dog) : std::string("not found once")) + ", expected " +
                                    (m.slot >= 0 ? ToString(walk.after[m.slot]) : std::string("one highlight")) + "\n" +
                                    s.Describe(game.GamePictures());
            }
        }
        game.Press(Button::BackToStart);
        game.WaitUntil(
            [&](const Snapshot& s) {
                const Moment m = Read(s, game.GamePictures());
                return m.slot == 0 && m.dog && *m.dog == walk.after[0];
            },
            "the dog back at the start with no highlight");
    }

    std::printf("%d pictures during %d runs, %d of them with the highlight and the dog of different commands\n",
                pictures, Runs, mismatched);
    // Enough pictures to have caught every command's own: a check that saw
    // only a few would prove nothing.
    for (int slot = 1; slot <= SlotCount; ++slot)
        EXPECT_GT(seenSlots[slot], 0) << "no picture showed slot " << slot << " executed";
    EXPECT_EQ(mismatched, 0) << "of " << pictures << " pictures; the first:\n" << firstMismatchText;
    if (firstMismatch) {
        const QString folder = QStringLiteral(KUBRAZ_SCREENSHOTS);
        QDir().mkpath(folder);
        firstMismatch->save(QDir(folder).filePath("RunFrames-mismatch.png"));
    }
}

} // namespace
} // namespace e2e
