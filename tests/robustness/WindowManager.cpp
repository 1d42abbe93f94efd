// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "WindowManager.h"

#include "Desktop.h"
#include "GameSession.h"
#include "ScreenReading.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace robustness {

namespace {

QString Wmctrl(const QStringList& arguments)
{
    return e2e::RunTool("wmctrl", arguments);
}

// A KUBRAZ_PROGRAM variable set at run time wins over the path of the same name built in as a
// macro.
QString ProgramPath()
{
    return qEnvironmentVariable("KUBRAZ_PROGRAM", QStringLiteral(KUBRAZ_PROGRAM));
}

} // namespace

std::vector<ManagedWindow> ManagedWindows()
{
    // One line per window: id, desktop, pid, client machine, title.
    static const QRegularExpression line(R"(^(0x[0-9a-fA-F]+)\s+\S+\s+(\d+)\s+\S+\s?(.*)$)");
    std::vector<ManagedWindow> windows;
    for (const QString& text : Wmctrl({"-l", "-p"}).split('\n', Qt::SkipEmptyParts)) {
        // A line such as "0x02a00006  0 4711 desk Some title" yields the id 0x02a00006, the pid
        // 4711 and "Some title". The title may be empty or hold blanks, since it takes the rest of
        // the line. Lines of another form are skipped.
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            windows.push_back({m.captured(1), m.captured(2).toLongLong(), m.captured(3)});
    }
    return windows;
}

void RequestClose(const QString& id)
{
    // With -i the argument is a window id; without it wmctrl would search the titles for that
    // text.
    Wmctrl({"-i", "-c", id});
}

void AltF4On(const QString& id)
{
    // The key goes to whichever window is active, so --sync waits for the activation first;
    // otherwise Alt+F4 could reach the window that was active before.
    e2e::Desktop::Xdotool({"windowactivate", "--sync", id, "key", "alt+F4"});
}

GameProcess::GameProcess(const QStringList& missingPictures) : GameProgram(ProgramPath(), missingPictures) {}

// Each call runs wmctrl anew, so two calls may give different lists while windows come and go.
std::vector<ManagedWindow> GameProcess::Windows() const
{
    std::vector<ManagedWindow> mine;
    for (const ManagedWindow& w : ManagedWindows())
        if (w.pid == Process().processId())
            mine.push_back(w);
    return mine;
}

// Empty while no window of this process bears exactly MainTitle.
QString GameProcess::MainWindow() const
{
    for (const ManagedWindow& w : Windows())
        if (w.title == MainTitle)
            return w.id;
    return {};
}

std::vector<ManagedWindow> GameProcess::Boxes() const
{
    std::vector<ManagedWindow> boxes;
    for (const ManagedWindow& w : Windows())
        if (w.title != MainTitle)
            boxes.push_back(w);
    return boxes;
}

QPoint GameProcess::FindClientOrigin() const
{
    // The window may first show where the window manager puts it and then
    // move to the left edge.
    std::optional<QPoint> previous;
    std::optional<QPoint> found;
    WaitFor(
        [&] {
            // Two looks in a row must agree. If the looks give nothing, (40, 30), (0, 30) and (0,
            // 30), the wait ends at the fourth.
            previous = found;
            found = e2e::FindClientOrigin(e2e::Desktop::Grab());
            return found && previous && *found == *previous;
        },
        "the game's field to show and stand still", 20s);
    // The condition above holds only with a value in found, and this dereference relies on that.
    return *found;
}

struct MapWatch::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    // Keyed by the new parent, so that a frame's map notice can be traced back to the program's
    // window inside it.
    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
};

MapWatch::MapWatch() : x_(new Connection)
{
    x_->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x_->connection)) {
        // A failed connection must still be released, and the destructor does not run when the
        // constructor throws, so both are freed here.
        xcb_disconnect(x_->connection);
        delete x_;
        throw std::runtime_error("cannot watch the display: no connection");
    }
    x_->root = xcb_setup_roots_iterator(xcb_get_setup(x_->connection)).data->root;
    // On the root this mask reports direct children being mapped or reparented. Windows mapped
    // before it takes effect are not reported.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->connection, x_->root, XCB_CW_EVENT_MASK, &mask);
    // In effect once the server has answered a question asked after it.
    std::free(xcb_get_input_focus_reply(x_->connection, xcb_get_input_focus(x_->connection), nullptr));
}

MapWatch::~MapWatch()
{
    xcb_disconnect(x_->connection);
    delete x_;
}

namespace {

// Tries _NET_WM_NAME first, then the older WM_NAME; empty if neither has a value.
QString WindowTitle(xcb_connection_t* connection, xcb_window_t window)
{
    const char name[] = "_NET_WM_NAME";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr), &std::free);
    for (xcb_atom_t property : {atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        if (property == XCB_ATOM_NONE)
            continue;
        // The length 256 counts units of four bytes, so at most 1024 bytes of a title are read.
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                     xcb_get_property_value_length(reply.get()));
    }
    return {};
}

} // namespace

// The list grows over the life of the object: each call adds the windows mapped since the last one
// and returns them all, and a window mapped twice appears twice. Titles are read during this call,
// so a window that has gone by then has an empty one.
std::vector<ManagedWindow> MapWatch::Shown()
{
    // The answer comes after every notice the server sent before it.
    std::free(xcb_get_input_focus_reply(x_->connection, xcb_get_input_focus(x_->connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        // The top bit marks an event sent by another client; masking it off turns 0x93 into 0x13,
        // the plain map notice.
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            // The window manager puts a program's window into its frame.
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            x_->clientOfFrame[reparent->parent] = reparent->window;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->event != x_->root)
                break;
            const auto frame = x_->clientOfFrame.find(map->window);
            // If 0x2a00006 was put into frame 0x600010, the map notice for 0x600010 stands for
            // 0x2a00006. A window without a frame stands for itself.
            const xcb_window_t window = frame != x_->clientOfFrame.end() ? frame->second : map->window;
            // Padding to eight digits gives 0x02a00006, the form wmctrl prints, so ids from both
            // sources compare equal. The pid stays 0 here.
            shown_.push_back(
                {QStringLiteral("0x%1").arg(window, 8, 16, QLatin1Char('0')), 0, WindowTitle(x_->connection, window)});
            break;
        }
        default:
            break;
        }
    }
    return shown_;
}

} // namespace robustness
