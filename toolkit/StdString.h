// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// A Qt text as UTF-8 in a std::string, made by the program's own string
// code. QString::toStdString makes it inside Qt, with libstdc++'s copy of
// that code, and the game's start-up then mapped 64 KiB of libstdc++ for
// it alone.
inline std::string ToStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}
