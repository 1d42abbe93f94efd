// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader finds for a TTrackBar: a slider that reads its
// spoken reading (TTrackBar::SpokenReading), or its bare position while it
// has none, and that a screen reader can set. An accessibility factory for
// QAccessible::installFactory (ScreenReader::Start installs it).
QAccessibleInterface* TrackBarAccessibility(const QString& className, QObject* object);
