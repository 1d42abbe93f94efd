// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class QWidget;

// Makes `window`, which is shown, the application's active window, as a
// click on it would. The platform does it when its events next come round;
// this delivers them without letting any timer tick.
void MakeActiveWindow(QWidget* window);
