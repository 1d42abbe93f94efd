// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

class AccessibleEvents;

// Everything the program does for a screen reader starts here: what a
// screen reader finds for each of our controls, and the filter that tells
// it only what is news.
//
//   FormAccessible       a form is a window
//   TrackBarAccessible   the slider reads what its positions stand for
//   ComboBoxAccessible   a command box keeps its own name, the item is its value
//   NotificationAccessible, Announcer
//                        what is said without moving the focus
//   AccessibleEvents     the filter between Qt and the screen reader
//
// The controls themselves (toolkit/) know nothing of this; they only show
// what a screen reader needs to ask them.
namespace ScreenReader {

// Call once the application object exists (after Application->Initialize)
// and before any window is made. Installs the interfaces and, unless the
// application has it already, makes the filter, owned by the application
// object and gone with it; returns the filter. Calling it again for the
// same application changes nothing; a new application object needs it
// again, since Qt forgets the interfaces when the first one goes.
AccessibleEvents& Start();

} // namespace ScreenReader
