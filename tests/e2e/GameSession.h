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

// Starts `program` in `folder`, which first gets copies of the game's
// pictures but for those named in `leaveOut`, since the game reads its
// pictures from its current folder. Throws when any of it fails.
void StartGame(QProcess& process, const QTemporaryDir& folder, const QString& program,
               const QStringList& leaveOut = {});

class GameSession {
public:
    // Starts the program and waits until its field shows and stands still.
    // Throws std::runtime_error when it does not within the time limits.
    GameSession();
    // Ends the program if it still runs.
    ~GameSession();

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
    bool WaitForExit(std::chrono::milliseconds timeout);
    const QProcess& Process() const { return process_; }

private:
    QTemporaryDir folder_;
    Pictures pictures_;
    mutable QProcess process_; // refreshed while waiting for the screen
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
        if (process_.state() != QProcess::Running)
            throw std::runtime_error("the program ended while waiting for " + what);
        if (clock.elapsed() > timeout.count())
            throw std::runtime_error("waited " + std::to_string(timeout.count()) + " ms in vain for " + what +
                                     "; at the end the screen showed " + now.Describe(pictures_));
        // Waiting on the process, rather than sleeping, lets it notice that
        // the program has ended; otherwise its state is never refreshed.
        process_.waitForFinished(50);
    }
}

} // namespace e2e
