// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FileNames.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace {

// The current directory, or "" when it cannot be read (it was removed, say).
std::string CurrentDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.data();
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

// The lexically normal form of a path (the rules of path::lexically_normal
// for POSIX: one slash for each run of them; "." and the slash after it
// removed; a name followed by ".." removed with it; ".." right after the
// root removed; no slash after a final ".."; "." for nothing left).
// std::filesystem keeps a root of several slashes as it is written.
std::string Normal(const std::string& path)
{
    // A name of slashes alone is the root, kept as written.
    if (path.find_first_not_of('/') == std::string::npos)
        return path;
    const bool rooted = path.front() == '/';
    std::vector<std::string> parts;
    // Whether what is kept so far ends in a slash.
    bool slashAtEnd = false;
    std::string::size_type at = 0;
    while (at < path.size()) {
        const std::string::size_type slash = path.find('/', at);
        const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty())
            continue;
        if (part == ".") {
            slashAtEnd = true;
        } else if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
                slashAtEnd = true;
            } else if (!rooted) {
                parts.push_back(part);
                slashAtEnd = false;
            }
        } else {
            parts.push_back(part);
            slashAtEnd = slash != std::string::npos && path.find_first_not_of('/', slash) == std::string::npos;
        }
    }
    if (parts.empty())
        return rooted ? "/" : ".";
    std::string normal = rooted ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            normal += '/';
        normal += parts[i];
    }
    if (slashAtEnd && parts.back() != "..")
        normal += '/';
    return normal;
}

// The last part of a name: empty when the name ends with a slash.
std::string LastPart(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// Where the extension of a last part begins, or npos.
std::string::size_type ExtensionAt(const std::string& part)
{
    if (part.empty() || (part.size() <= 2 && part.front() == '.'))
        return std::string::npos;
    const std::string::size_type dot = part.rfind('.');
    return dot == 0 ? std::string::npos : dot;
}

} // namespace

std::string FullPath(const std::string& fileName)
{
    if (fileName.empty() || fileName.front() == '/')
        return Normal(fileName);
    const std::string directory = CurrentDirectory();
    if (directory.empty())
        return Normal(fileName);
    return Normal(directory + "/" + fileName);
}

std::string FileExtension(const std::string& fileName)
{
    const std::string part = LastPart(fileName);
    const std::string::size_type dot = ExtensionAt(part);
    return dot == std::string::npos ? std::string() : part.substr(dot);
}

std::string FileStem(const std::string& fileName)
{
    const std::string part = LastPart(fileName);
    return part.substr(0, ExtensionAt(part));
}
