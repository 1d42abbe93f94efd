// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "GameSession.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <csignal>
#include <sys/prctl.h>

namespace e2e {

namespace {

// The program built with the tests, unless KUBRAZ_PROGRAM names another
// build (a sanitizer build, an older one to compare with).
QString ProgramPath()
{
    return qEnvironmentVariable("KUBRAZ_PROGRAM", QStringLiteral(KUBRAZ_PROGRAM));
}

QString BitmapsDirectory()
{
    return QStringLiteral(KUBRAZ_BITMAPS);
}

} // namespace

GameProgram::GameProgram(const QString& program, const QStringList& leaveOut)
{
    if (!folder_.isValid())
        throw std::runtime_error("cannot make a temporary folder: " + folder_.errorString().toStdString());
    const QDir bitmaps(BitmapsDirectory());
    const QStringList files = bitmaps.entryList({"*.bmp"}, QDir::Files);
    if (files.isEmpty())
        throw std::runtime_error("no pictures in " + bitmaps.path().toStdString());
    for (const QString& file : files)
        if (!leaveOut.contains(file) && !QFile::copy(bitmaps.filePath(file), QDir(folder_.path()).filePath(file)))
            throw std::runtime_error("cannot copy " + file.toStdString());
    Start(program, {}, folder_.path());
}

GameProgram::~GameProgram()
{
    End();
}

void GameProgram::Start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    process_.setWorkingDirectory(workingFolder);
    // What the game writes (sanitizer reports, errors while a box is open)
    // lands in the test's log.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Should the tests be killed, the game must not live on without them.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The game alone may reach the display through a proxy (with-xtrace.sh);
    // the test's own pictures and input still go straight to the server.
    if (const QString display = qEnvironmentVariable("KUBRAZ_GAME_DISPLAY"); !display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process_.setProcessEnvironment(environment);
    }
    process_.start(program, arguments);
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("cannot start " + program.toStdString() + ": " + process_.errorString().toStdString());
}

void GameProgram::End()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool GameProgram::WaitForExit(std::chrono::milliseconds timeout)
{
    return process_.waitForFinished(static_cast<int>(timeout.count()));
}

void GameProgram::RemovePicture(const QString& file)
{
    if (!QFile::remove(QDir(folder_.path()).filePath(file)))
        throw std::runtime_error("cannot remove " + file.toStdString());
}

GameSession::GameSession() : pictures_(BitmapsDirectory()), program_(ProgramPath())
{

    // The window may show first where the window manager puts it and then
    // move to the left edge: take the place only once two looks agree.
    QElapsedTimer clock;
    clock.start();
    std::optional<QPoint> previous;
    for (;;) {
        const std::optional<QPoint> found = FindClientOrigin(Desktop::Grab());
        if (found && previous && *found == *previous) {
            origin_ = *found;
            break;
        }
        previous = found;
        if (program_.Process().state() != QProcess::Running)
            throw std::runtime_error("the program ended before its window showed");
        if (clock.elapsed() > 20000)
            throw std::runtime_error("the game's field did not show within 20 s");
        QThread::msleep(200);
    }
}

Snapshot GameSession::Look() const
{
    return Snapshot(Desktop::Grab(), origin_);
}

void GameSession::Click(QPoint client)
{
    Desktop::Click(client + origin_);
    Desktop::MovePointer(RestingSpot + origin_);
}

void GameSession::Press(Button button)
{
    Click(ButtonCentre(button));
}

void GameSession::EnterCommand(int slot, Command command, Entry entry)
{
    switch (entry) {
    case Entry::FromList: {
        Desktop::Click(CommandArrow(slot) + origin_);
        // Home goes to the first item (the blank), whatever was selected.
        QStringList keys{"Home"};
        const int index = command == Command::StepForward ? 1 : 2;
        for (int i = 0; i < index; ++i)
            keys << "Down";
        keys << "Return";
        Desktop::Keys(keys);
        break;
    }
    case Entry::Typing: {
        Desktop::Click(CommandTextField(slot).center() + origin_);
        Desktop::Keys({"ctrl+a"});
        // The box completes the item from its first letters.
        Desktop::Type(command == Command::StepForward ? "kr" : "ot");
        Desktop::Keys({"Return"});
        break;
    }
    }
    Desktop::MovePointer(RestingSpot + origin_);
    WaitUntil([slot](const Snapshot& s) { return s.CommandHasText(slot); },
              "slot " + std::to_string(slot) + " to show \"" + ItemText(command) + "\"", 5s);
}

void GameSession::SetSlider(int position)
{
    // The thumb's place at the left end; a click elsewhere on the slider
    // would page it along, which Home undoes.
    Desktop::Click(QPoint(Slider.left() + 6, Slider.top() + 18) + origin_);
    QStringList keys{"Home"};
    for (int i = 0; i < position; ++i)
        keys << "Right";
    Desktop::Keys(keys);
    Desktop::MovePointer(RestingSpot + origin_);
}

void GameSession::CloseWithAltF4()
{
    Click(RestingSpot);
    Desktop::Keys({"alt+F4"});
}

} // namespace e2e
