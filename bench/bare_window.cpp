// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The smallest Qt Widgets program with a window like the game's: the same
// client size, one plain colour, nothing on it. What it costs to start, to
// keep in memory and to keep idle is the floor the game is measured against.
//
// Its colour, RGB 40, 120, 200, appears nowhere in the game, so a probe
// watching the screen can tell the two windows apart.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(40, 120, 200));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(792, 653);
    window.move(0, 0);
    window.show();
    return app.exec();
}
