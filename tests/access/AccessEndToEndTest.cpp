// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The real program on an X display of its own (run through with-xvfb.sh):
// a task solved with the keyboard alone, and the program as installed,
// started the way the desktop's menu entry starts it.
#include "GameSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace e2e {
namespace {

// Keeps the last screen of each test, to look at afterwards, then ends
// whatever program the test started.
class AccessEndToEnd : public testing::Test {
protected:
    void TearDown() override
    {
        Desktop::KeepScreen(QStringLiteral(KUBRAZ_SCREENSHOTS),
                            testing::UnitTest::GetInstance()->current_test_info()->name(), HasFailure());
        session.reset();
        program.End();
    }

    std::unique_ptr<GameSession> session;
    GameProgram program;
};

TEST_F(AccessEndToEnd, TaskIsSolvedWithTheKeyboardAlone)
{
    session = std::make_unique<GameSession>();
    GameSession& game = *session;
    // The window manager gives the window the focus, as when a pupil
    // switches to it; the first control, the instructions, then has it.
    Desktop::Xdotool({"search", "--sync", "--name", "^ANIMACE 1 - Kubraz$", "windowactivate", "--sync"});
    QThread::msleep(300);

    const Field field = game.Look().ReadField(game.GamePictures());
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    const std::vector<Command> route = PlanRoute(dogs[0], bones[0]);
    const int length = static_cast<int>(route.size());

    // Instructions -> commentary -> slider, one step right: 300 ms a
    // command. Then past the five buttons and the field to the first box.
    QStringList keys{"Tab", "Tab", "Right"};
    for (int i = 0; i < 7; ++i)
        keys << "Tab";
    // In each box Down shows "krok vpřed", once more "otočit doleva".
    for (int i = 0; i < length; ++i) {
        keys << "Down";
        if (route[i] == Command::TurnLeft)
            keys << "Down";
        if (i + 1 < length)
            keys << "Tab";
    }
    Desktop::Keys(keys);
    game.WaitUntil(
        [length](const Snapshot& s) {
            for (int slot = 1; slot <= SlotCount; ++slot)
                if (s.CommandHasText(slot) != (slot <= length))
                    return false;
            return true;
        },
        "the program of " + std::to_string(length) + " commands in the first boxes and nothing after", 10s);

    // Back from the last command over the boxes, the field, the single step
    // and stop buttons to run, and Enter.
    keys.clear();
    for (int i = 0; i < length - 1 + 4; ++i)
        keys << "shift+Tab";
    keys << "Return";
    Desktop::Keys(keys);

    const Cell bone = bones[0];
    game.WaitUntil(
        [&](const Snapshot& s) {
            const Field now = s.ReadField(game.GamePictures());
            return now.Showing(GoalPicture) == std::vector<Cell>{bone} &&
                   now.FlatExcept([](int) { return SuccessColour; }, {bone});
        },
        "the whole field green with the dog holding the bone at " + ToString(bone));
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
std::optional<QString> EntryValue(const QString& file, const QString& key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.startsWith('['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return std::nullopt;
}

// Installed into a scratch root and started as the menu entry starts it,
// its Exec command (under the scratch root) in its Path folder if it names
// one, else in a folder without pictures, the game shows its field with the
// dog and the bone read from the installed pictures.
TEST_F(AccessEndToEnd, InstalledProgramStartsFromItsMenuEntryWithItsPictures)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DESTDIR", root.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(KUBRAZ_CMAKE), {"--install", QStringLiteral(KUBRAZ_BUILD_DIR)});
    ASSERT_TRUE(install.waitForFinished(120000)) << "cmake --install did not finish";
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    QString desktopFile;
    for (QDirIterator it(root.path(), {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.contains("/share/applications/"))
            desktopFile = file;
    }
    ASSERT_FALSE(desktopFile.isEmpty()) << "no menu entry was installed";
    const std::optional<QString> exec = EntryValue(desktopFile, "Exec");
    const std::optional<QString> path = EntryValue(desktopFile, "Path");
    ASSERT_TRUE(exec.has_value()) << "the menu entry lacks Exec";
    QStringList command = QProcess::splitCommand(*exec);
    command.removeIf([](const QString& argument) { return argument.startsWith('%'); }); // field codes
    ASSERT_FALSE(command.isEmpty()) << "empty Exec";

    const QString executable = root.path() + command.takeFirst();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    program.Start(executable, command, path ? root.path() + *path : elsewhere.path());

    // The sprites are recognised against the pictures in the source tree:
    // the installed ones must be the same, and each must have been found in
    // the working directory, or the field would show no dog.
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    QElapsedTimer clock;
    clock.start();
    std::string seen = "no field";
    for (;;) {
        const QImage screen = Desktop::Grab();
        if (const std::optional<QPoint> origin = FindClientOrigin(screen)) {
            const Field field = Snapshot(screen, *origin).ReadField(pictures);
            const std::vector<Cell> dogs = field.Showing(DogDownPicture);
            const std::vector<Cell> bones = field.Showing(BonePicture);
            if (dogs.size() == 1 && dogs[0].row == BoardSize && bones.size() == 1 && bones[0].row < BoardSize)
                break;
            seen = field.Describe();
        }
        ASSERT_TRUE(program.Running()) << "the installed program ended";
        ASSERT_LT(clock.elapsed(), 20000) << "no dog and bone on the field within 20 s; the screen showed\n" << seen;
        QThread::msleep(200);
    }
}

} // namespace
} // namespace e2e
