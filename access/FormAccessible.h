// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader finds for a top-level TForm: a window. Qt gives a
// plain top-level widget the role of a client area, and a screen reader
// treats a window as such only when it says it is one. An accessibility
// factory for QAccessible::installFactory (ScreenReader::Start installs it).
QAccessibleInterface* FormAccessibility(const QString& className, QObject* object);
