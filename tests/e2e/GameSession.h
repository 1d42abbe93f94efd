// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// One run of the real game program: started in a fresh folder that holds
// its pictures, found on the screen, played through the mouse and the
// keyboard, and ended when the test is done with it.

#include "Desktop.h"
#include "RoutePlanner.h"
#include "ScreenReading.h"
#include "WindowLayout.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <stdexcept>
#include <string>

namespace e2e {

using namespace std::chrono_literals;

// Two ways a person picks a command in a drop-down box.
enum class Entry {
    FromList, // open the list with the arrow, pick the item with the keys
    Typing,   // click into the text field and type the start of the item
};

// A game program a test started, and the one place where it is ended: when
// this goes, a program that still runs is asked to end and, should it not
// within 5 s, killed. Should the test itself be killed, the program dies
// with it. What it writes lands in the test's log.
class GameProgram {
public:
    // Nothing started yet; see Start.
    GameProgram() = default;
    // Starts `program` in a fresh folder of its own, which first gets copies
    // of the game's pictures but for those named in `leaveOut`, since the
    // game reads its pictures from its current folder. Throws when any of
    // it fails.
    explicit GameProgram(const QString& program, const QStringList& leaveOut = {});
    ~GameProgram();

    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Starts `program` with `arguments` in `workingFolder`; throws when it
    // does not start.
    void Start(const QString& program, const QStringList& arguments, const QString& workingFolder);
    // Ends the program if it still runs, as the destructor does.
    void End();

    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // Waits for the program to end; false when it still runs after timeout.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Waiting on the process, rather than sleeping, is what refreshes its
    // state; hence the mutable process behind a const accessor.
    QProcess& Process() const { return process_; }

    // Removes one of the pictures from the program's folder.
    void RemovePicture(const QString& file);

private:
    QTemporaryDir folder_;
    mutable QProcess process_;
};

class GameSession {
public:
    // Starts the program and waits until its field shows and stands still.
    // Throws std::runtime_error when it does not within the time limits.
    // The program is ended when the session goes.
    GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const Pictures& GamePictures() const { return pictures_; }
    Snapshot Look() const;

    // Takes a new screenshot until `ready` holds for it, and returns that
    // one. Throws when `timeout` passes first or the program has ended.
    template <class Ready>
    Snapshot WaitUntil(Ready ready, const std::string& what, std::chrono::milliseconds timeout = 30s) const;

    // Clicks at a point of the client area, then rests the pointer on the
    // background so that no hint pops up over what is read next.
    void Click(QPoint client);
    void Press(Button button);
    // Picks the command's item in the box of `slot` and waits until the box
    // shows text.
    void EnterCommand(int slot, Command command, Entry entry);
    // Gives the speed slider the keyboard focus with a click and moves it to
    // `position` with the keys.
    void SetSlider(int position);
    // Closes the window as a person would: a click to make sure it has the
    // focus, then Alt+F4, which the window manager turns into a close.
    void CloseWithAltF4();

    // Waits for the program to end; false when it still runs after timeout.
    bool WaitForExit(std::chrono::milliseconds timeout) { return program_.WaitForExit(timeout); }
    const QProcess& Process() const { return program_.Process(); }

private:
    Pictures pictures_;
    GameProgram program_;
    QPoint origin_;
};

template <class Ready>
Snapshot GameSession::WaitUntil(Ready ready, const std::string& what, std::chrono::milliseconds timeout) const
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Snapshot now = Look();
        if (ready(now))
            return now;
        if (program_.Process().state() != QProcess::Running)
            throw std::runtime_error("the program ended while waiting for " + what);
        if (clock.elapsed() > timeout.count())
            throw std::runtime_error("waited " + std::to_string(timeout.count()) + " ms in vain for " + what +
                                     "; at the end the screen showed " + now.Describe(pictures_));
        // Waiting on the process, rather than sleeping, lets it notice that
        // the program has ended; otherwise its state is never refreshed.
        program_.Process().waitForFinished(50);
    }
}

} // namespace e2e
