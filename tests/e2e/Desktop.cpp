// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Desktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <stdexcept>

namespace e2e {

QImage Desktop::Grab()
{
    // A width and height of -1 reach to the screen's edges.
    return Grab(QRect(0, 0, -1, -1));
}

QImage Desktop::Grab(QRect area)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        throw std::runtime_error("no screen to take a picture of");
    // Window 0 is the root window: everything on the display, frames too.
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void Desktop::KeepScreen(const QString& folder, const QString& name, bool failed)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + (failed ? "-FAILED" : "") + ".png");
    if (Grab().save(path))
        std::printf("screenshot: %s\n", qPrintable(path));
}

void Desktop::Click(QPoint screen)
{
    Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click", "1"});
}

void Desktop::MovePointer(QPoint screen)
{
    Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
}

void Desktop::Keys(const QStringList& keys)
{
    // A short pause between keys, as fingers make, so that each key is
    // handled before the next arrives.
    Xdotool(QStringList{"key", "--delay", "40"} + keys);
}

void Desktop::Type(const QString& text)
{
    Xdotool({"type", "--delay", "40", text});
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    const std::string command = (program + ' ' + arguments.join(' ')).toStdString();
    if (!tool.waitForStarted(5000))
        throw std::runtime_error("cannot start " + command + ": " + tool.errorString().toStdString());
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(2000);
        throw std::runtime_error(command + " did not finish within 10 s");
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error(command + " failed: " + tool.readAllStandardError().toStdString());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString Desktop::Xdotool(const QStringList& arguments)
{
    return RunTool("xdotool", arguments).trimmed();
}

} // namespace e2e
