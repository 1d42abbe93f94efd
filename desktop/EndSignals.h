// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Logging out or shutting down sends the program SIGTERM or SIGHUP. While
// an object of this class lives, they no longer end the program by their
// default death: each is noted at once, wherever it arrives (Qt's own code
// included), and handed to the event loop, which calls the handler. The
// default handling comes back when the object goes. One at a time.
class EndSignals {
public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // A signal has arrived since the object was made.
    bool Arrived() const;

    // Calls `handler` from the event loop for signals that arrive, or have
    // arrived, once an event loop runs; needs the Qt application object.
    void Watch(std::function<void()> handler);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> handler_;
};
