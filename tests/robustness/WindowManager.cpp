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
    QProcess wmctrl;
    wmctrl.start("wmctrl", arguments);
    const std::string command = ("wmctrl " + arguments.join(' ')).toStdString();
    if (!wmctrl.waitForStarted(5000))
        throw std::runtime_error("cannot start " + command + ": " + wmctrl.errorString().toStdString());
    if (!wmctrl.waitForFinished(10000)) {
        wmctrl.kill();
        wmctrl.waitForFinished(2000);
        throw std::runtime_error(command + " did not finish within 10 s");
    }
    if (wmctrl.exitStatus() != QProcess::NormalExit || wmctrl.exitCode() != 0)
        throw std::runtime_error(command + " failed: " + wmctrl.readAllStandardError().toStdString());
    return QString::fromUtf8(wmctrl.readAllStandardOutput());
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

GameProcess::GameProcess(const QStringList& missingPictures)
{
    e2e::StartGame(process_, folder_, ProgramPath(), missingPictures);
}

GameProcess::~GameProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool GameProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    return process_.waitForFinished(static_cast<int>(timeout.count()));
}

void GameProcess::RemovePicture(const QString& file)
{
    if (!QFile::remove(QDir(folder_.path()).filePath(file)))
        throw std::runtime_error("cannot remove " + file.toStdString());
}

std::vector<ManagedWindow> GameProcess::Windows() const
{
    std::vector<ManagedWindow> mine;
    for (const ManagedWindow& w : ManagedWindows())
        if (w.pid == process_.processId())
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
