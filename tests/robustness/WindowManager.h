// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The game's windows as the window manager sees them (through wmctrl), and
// a run of the game program that may start with pictures missing and is
// watched from outside: which windows it has, how it ends.

#include "GameSession.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QThread>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace robustness {

using namespace std::chrono_literals;

inline const QString MainTitle = QStringLiteral("ANIMACE 1 - Kubraz");

// One window the window manager has taken in: a frame with a title, not a
// drop-down list or a hint.
struct ManagedWindow {
    QString id; // as wmctrl and xdotool take it, "0x00400006"
    qint64 pid = 0;
    QString title;
};

std::vector<ManagedWindow> ManagedWindows();

// The window manager's close request, as its close button or a task bar
// sends it.
void RequestClose(const QString& id);
// Gives the window the focus as a click on its frame would, then presses
// Alt+F4, which the window manager turns into a close request for the
// window that has the focus.
void AltF4On(const QString& id);

// The game program started in a folder of its own that holds its pictures
// except the ones named, and ended when this goes. The program is the one
// built with the tests unless KUBRAZ_PROGRAM names another build (a
// sanitizer build, say).
class GameProcess : public e2e::GameProgram {
public:
    explicit GameProcess(const QStringList& missingPictures = {});

    // This program's windows the window manager has taken in.
    std::vector<ManagedWindow> Windows() const;
    // Its main window's id, once the window manager has it; empty if not.
    QString MainWindow() const;
    // Its other managed windows: the error boxes.
    std::vector<ManagedWindow> Boxes() const;

    // Polls every 20 ms until `ready` holds; throws std::runtime_error on
    // the timeout or when the program has ended.
    template <class Ready>
    void WaitFor(Ready ready, const std::string& what, std::chrono::milliseconds timeout = 15s) const;

    // Where the client area of the main window is on the screen, read from
    // the field once two looks agree.
    QPoint FindClientOrigin() const;
};

// Every top-level window the X server shows from the moment this is made,
// read from the server's own notices on the root window rather than by
// looking now and then, so that a window shown for a moment is seen too.
// A window manager's frame counts as the window it holds.
class MapWatch {
public:
    // Throws std::runtime_error when there is no display.
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // The windows shown so far, oldest first, with every notice the server
    // had sent by the time of the call; a window's title is empty when it
    // was gone before it could be read.
    std::vector<ManagedWindow> Shown();

private:
    struct Connection;
    Connection* x_;
    std::vector<ManagedWindow> shown_;
};

template <class Ready>
void GameProcess::WaitFor(Ready ready, const std::string& what, std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (ready())
            return;
        if (!Running())
            throw std::runtime_error("the program ended while waiting for " + what);
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("waited " + std::to_string(timeout.count()) + " ms in vain for " + what);
        QThread::msleep(20);
    }
}

} // namespace robustness
