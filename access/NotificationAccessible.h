// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Makes `widget` a notification to a screen reader, whatever its class: on
// Qt 6.4 with Orca the only thing read out without the focus is such a
// widget being shown (Announcer).
void MakeNotification(QWidget* widget);

// What a screen reader finds for a widget made a notification. An
// accessibility factory for QAccessible::installFactory (ScreenReader::Start
// installs it).
QAccessibleInterface* NotificationAccessibility(const QString& className, QObject* object);
