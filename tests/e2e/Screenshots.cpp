// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// kubraz_screenshots FOLDER: plays one task of the real game on an X display
// and saves its window's client area in four states, as start.png,
// running.png, solved.png and lost.png in FOLDER. Run it through
// tools/screenshots.sh, which gives it a display and a window manager.

#include "GameSession.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace e2e {
namespace {

// The game's client area, which the window manager's frame surrounds.
constexpr QSize ClientSize{792, 653};

void Save(const Snapshot& s, const QDir& folder, const QString& name)
{
    const QImage window = s.Screen().copy(QRect(s.ClientOrigin(), ClientSize));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
}

void TakeScreenshots(const QDir& folder)
{
    GameSession game;
    const Pictures& pictures = game.GamePictures();

    // The task as it is dealt: the dog facing down in row 5, the bone above.
    const Snapshot start = game.WaitUntil(
        [&](const Snapshot& s) {
            const Field field = s.ReadField(pictures);
            return field.Showing(DogDownPicture).size() == 1 && field.Showing(BonePicture).size() == 1;
        },
        "the dog and the bone on the field");
    const Field field = start.ReadField(pictures);
    const Cell dog = field.Showing(DogDownPicture).front();
    const Cell bone = field.Showing(BonePicture).front();
    std::printf("dealt: the dog at %s, the bone at %s\n", ToString(dog).c_str(), ToString(bone).c_str());
    Save(start, folder, QStringLiteral("start"));

    // A program that finds the bone, run slowly enough to catch it halfway.
    const std::vector<Command> route = PlanRoute(dog, bone);
    for (std::size_t i = 0; i < route.size(); ++i)
        game.EnterCommand(static_cast<int>(i) + 1, route[i], Entry::FromList);
    game.SetSlider(1);
    game.Press(Button::Run);
    // Halfway: the dog no longer stands as it was dealt and the program goes
    // on. A bone straight above the dog is found with two turns and one step
    // onto it, so there a turn is all that shows of the way.
    const int last = static_cast<int>(route.size());
    Save(game.WaitUntil(
             [&](const Snapshot& s) {
                 const Field now = s.ReadField(pictures);
                 const std::vector<Cell> facingDown = now.Showing(DogDownPicture);
                 const bool asDealt = std::find(facingDown.begin(), facingDown.end(), dog) != facingDown.end();
                 return now.Dogs().size() == 1 && !asDealt && !s.CommandHighlighted(last);
             },
             "the dog on its way to the bone"),
         folder, QStringLiteral("running"));
    Save(game.WaitUntil(
             [&](const Snapshot& s) {
                 return s.CommandHighlighted(SlotCount) && s.ReadField(pictures).Showing(GoalPicture).size() == 1;
             },
             "the run to end with the dog on the bone"),
         folder, QStringLiteral("solved"));

    // A new task with a blank program, whose first step leads off the field.
    game.Press(Button::NewTask);
    game.WaitUntil(
        [&](const Snapshot& s) {
            return !s.CommandHasText(1) && s.ReadField(pictures).Showing(DogDownPicture).size() == 1;
        },
        "a new task with a blank program");
    game.EnterCommand(1, Command::StepForward, Entry::FromList);
    game.Press(Button::Run);
    Save(game.WaitUntil([&](const Snapshot& s) { return s.CommandHighlighted(SlotCount) && s.LostMessageShown(); },
                        "the run to end with the dog lost"),
         folder, QStringLiteral("lost"));
}

} // namespace
} // namespace e2e

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "This needs an X display: run it through tools/screenshots.sh.\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    try {
        e2e::TakeScreenshots(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screenshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
