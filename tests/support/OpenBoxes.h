// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <vector>

class QMessageBox;

// The message boxes that show now among the application's windows, as a
// person would count them on the screen.
std::vector<QMessageBox*> OpenBoxes();
