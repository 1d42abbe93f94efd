// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "OpenBoxes.h"

#include <QApplication>
#include <QMessageBox>

// Filters the application's top-level widgets by type and visibility, so a hidden box is left out;
// the caller gets borrowed pointers.
std::vector<QMessageBox*> OpenBoxes()
{
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
            boxes.push_back(box);
    return boxes;
}
