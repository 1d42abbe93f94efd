// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <string>

// File names taken apart as std::filesystem does it on a POSIX system, in
// plain string work. The game names a file in every error about a picture
// and in the title of its error box; the library's path code, and what it
// calls, lie in parts of libstdc++ that nothing else of the game or of Qt
// touches (192 KiB of resident memory for these few calls).

// The name as an absolute path, as std::filesystem::absolute and then
// lexically_normal make it: relative names count from the current
// directory at the moment of the call (left relative when it cannot be
// read), dots and repeated slashes are folded away textually, so a
// symbolic link in the path stays as the caller wrote it.
std::string FullPath(const std::string& fileName);

// The extension of the last part of the name, its dot included ("" when it
// has none; a name of one or two characters that begins with a dot, and a
// name that ends with a slash, have none), as path::extension gives it.
std::string FileExtension(const std::string& fileName);

// The last part of the name without its extension, as path::stem.
std::string FileStem(const std::string& fileName);
