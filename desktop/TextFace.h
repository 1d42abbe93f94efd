// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The game's text face on a Linux desktop.
//
// The game is set in Tahoma, which no Linux desktop carries. Debian's Wine
// fonts (fonts-wine) hold a face of that name with the same glyphs and the
// Czech letters, and this makes it known to Qt, regular and bold, with its
// line metrics set to the cell the game's texts were laid out in.

// Registers the face with the GUI application that runs now. The program
// calls it once, right after TApplication::Initialize, before any window
// exists; calling it again while the face is registered does nothing, and
// an application started later (tests start several) gets it anew. Returns
// whether the face is registered: not when no GUI application runs or the
// font files cannot be read, and then texts fall back to narrow faces of
// the desktop (see TFont::ToQFont).
bool RegisterTextFace();
