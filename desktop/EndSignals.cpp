// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "EndSignals.h"

#include <QSocketNotifier>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal may arrive anywhere: its handler only notes it and writes a
// byte to this socket pair, and the event loop reads the byte from the
// other end. Code that runs outside the event loop (start-up) looks at the
// note.
int sockets[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;
bool alive = false;
constexpr int Signals[] = {SIGTERM, SIGHUP};

extern "C" void WriteEndSignal(int)
{
    const int saved = errno;
    caught = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals()
{
    assert(!alive && "one watcher of the end signals at a time");
    alive = true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        std::fprintf(stderr, "cannot watch for the end of the session: %s\n", std::strerror(errno));
        sockets[0] = sockets[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = &WriteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : Signals)
        sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals()
{
    if (sockets[0] != -1) {
        for (int signal : Signals)
            std::signal(signal, SIG_DFL);
        notifier_.reset();
        ::close(sockets[0]);
        ::close(sockets[1]);
        sockets[0] = sockets[1] = -1;
    }
    caught = 0;
    alive = false;
}

bool EndSignals::Arrived() const
{
    return caught != 0;
}

void EndSignals::Watch(std::function<void()> handler)
{
    handler_ = std::move(handler);
    if (sockets[1] == -1 || notifier_)
        return;
    // A signal caught before now has left its byte in the socket: the
    // first event loop hears of it at once.
    notifier_ = std::make_unique<QSocketNotifier>(sockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(sockets[1], bytes, sizeof bytes) > 0) {
        }
        if (handler_)
            handler_();
    });
}
