// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <stdexcept>
#include <string>

// The errors the game can meet. Nothing in the game catches them: they end
// the event handler in which they happen and TApplication reports them.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A file that is missing or cannot be opened.
// Message: Cannot open file "<full path>". <system reason>
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that opened but does not hold a picture we can read.
// Message: Bitmap image is not valid
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
