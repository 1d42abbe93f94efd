// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "ActiveWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

// Asks for activation, then delivers waiting events with timers held back until `window` is
// active, giving up quietly after 100 passes.
void MakeActiveWindow(QWidget* window)
{
    window->activateWindow();
    for (int pass = 0; pass < 100 && QApplication::activeWindow() != window; ++pass)
        QApplication::processEvents(QEventLoop::X11ExcludeTimers);
}
