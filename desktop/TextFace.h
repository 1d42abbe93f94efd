// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The game's text face on a Linux desktop.
//
// The game is set in Tahoma, which no Linux desktop carries. Debian's Wine
// fonts (fonts-wine) hold a face of that name with the same glyphs and the
// Czech letters, and this makes it known to Qt, regular and bold, with its
// line metrics set to the cell the game's texts were laid out in. A release
// without Wine's fonts gets Liberation Sans in that same cell instead,
// renamed "Tahoma Stand-In" and put in Tahoma's place: other letter shapes,
// the same 13-pixel lines, whole accents over capitals.

// Registers the face with the GUI application that runs now. The program
// calls it once, right after TApplication::Initialize, before any window
// exists; calling it again while a face is registered does nothing, and
// an application started later (tests start several) gets it anew. Returns
// whether a face is registered: not when no GUI application runs or no
// face's files can be read, and then texts fall back to the desktop's own
// narrow faces, in their own cells.
bool RegisterTextFace();

// Registers the stand-in whether or not the game's face is installed, in
// place of the game's face if that is registered: what a release without
// Wine's fonts shows, on any machine.
bool RegisterStandInTextFace();
