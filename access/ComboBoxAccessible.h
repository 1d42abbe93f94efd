// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader finds for a TComboBox. On Linux Qt names a combo box
// after its current text, so an empty box would be "Povel 3" but a chosen
// one "krok vpřed", and after a new task every box would be called "   ".
// Here the name stays the box's own and the chosen item is its value; the
// rest follows Qt's combo box: the list and the text field as children,
// opening the list as its action. Other combo boxes keep Qt's. An
// accessibility factory for QAccessible::installFactory (ScreenReader::Start
// installs it).
QAccessibleInterface* ComboBoxAccessibility(const QString& className, QObject* object);
