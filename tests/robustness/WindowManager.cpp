#include "WindowManager.h"

#include "Desktop.h"
#include "GameSession.h"
#include "ScreenReading.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace robustness {

namespace {

QString Wmctrl(const QStringList& arguments)
{
    return e2e::RunTool("wmctrl", arguments);
}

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
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            windows.push_back({m.captured(1), m.captured(2).toLongLong(), m.captured(3)});
    }
    return windows;
}

void RequestClose(const QString& id)
{
    Wmctrl({"-i", "-c", id});
}

void AltF4On(const QString& id)
{
    e2e::Desktop::Xdotool({"windowactivate", "--sync", id, "key", "alt+F4"});
}

GameProcess::GameProcess(const QStringList& missingPictures) : GameProgram(ProgramPath(), missingPictures) {}

std::vector<ManagedWindow> GameProcess::Windows() const
{
    std::vector<ManagedWindow> mine;
    for (const ManagedWindow& w : ManagedWindows())
        if (w.pid == Process().processId())
            mine.push_back(w);
    return mine;
}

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
            previous = found;
            found = e2e::FindClientOrigin(e2e::Desktop::Grab());
            return found && previous && *found == *previous;
        },
        "the game's field to show and stand still", 20s);
    return *found;
}

} // namespace robustness
