// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Language.h"

#include "StdString.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <climits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string chosen = "cs";
bool installed = false;

// Installs Qt's own words from the distribution's catalogue NAME, looked
// for as QTranslator::load(NAME, directory) looks for it: NAME with ".qm",
// NAME, then NAME without its last "_" part, with ".qm" and without; the
// first regular file found is the one loaded. The file is mapped here
// rather than by Qt so that the pages read while loading and installing it
// (its header, the ends of its blocks, Qt's question for the layout
// direction: 80 to 110 KiB of a 170 KiB file, with the pages the kernel
// maps round them) can be let go afterwards. The mapping is private and
// never written, so a lookup reads back from the file what it needs; a
// start-up in Czech looks nothing up.
void InstallQtWords(const QString& name)
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString shorter = name.left(name.lastIndexOf(u'_'));
    const QString suffix = QStringLiteral(".qm");
    const QString candidates[] = {name + suffix, name, shorter + suffix, shorter};
    for (const QString& candidate : candidates) {
        const int fd = ::open(QFile::encodeName(directory + u'/' + candidate).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat file {};
        if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
            ::close(fd);
            continue;
        }
        const std::size_t size = std::size_t(file.st_size);
        void* data = size > 0 && size <= INT_MAX ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (data == MAP_FAILED)
            return;
        auto* words = new QTranslator(QCoreApplication::instance());
        if (!words->load(static_cast<const uchar*>(data), int(size), directory)) {
            delete words;
            ::munmap(data, size);
            return;
        }
        QCoreApplication::installTranslator(words);
        ::madvise(data, size, MADV_DONTNEED);
        return;
    }
}

} // namespace

std::string ChooseLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        // "C" and "POSIX" name no language; QLocale takes them for English.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            continue;
        const QString code = QLocale::languageToCode(QLocale(name).language(), QLocale::ISO639Part1);
        for (const char* language : GameLanguages)
            if (code == QLatin1String(language))
                return language;
    }
    return "cs";
}

void InstallLanguage()
{
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    installed = true;
    chosen = ChooseLanguage(QLocale::system().uiLanguages());
    const QString code = QString::fromLatin1(chosen.c_str());
    // Numbers, and the language a screen reader is told the window speaks,
    // follow the game's language too.
    QLocale::setDefault(QLocale(code));
    // Czech is the text in the code: it has no catalogue of the game's.
    if (chosen != "cs") {
        auto* words = new QTranslator(QCoreApplication::instance());
        if (words->load(QStringLiteral(":/i18n/kubraz_") + code))
            QCoreApplication::installTranslator(words);
        else
            delete words;
    }
    // Qt's own words, when the distribution's translations are installed.
    InstallQtWords(QStringLiteral("qtbase_") + code);
}

std::string GameLanguage()
{
    return chosen;
}

std::string Tr(const char* context, const char* czech)
{
    // In Czech the text in the code is the text shown: no catalogue of the
    // game's is installed, and Qt's has none of the game's contexts, so
    // asking would only read Qt's catalogue for nothing.
    if (chosen == "cs")
        return czech;
    return ToStdString(QCoreApplication::translate(context, czech));
}

std::string Fill(const std::string& pattern, std::initializer_list<std::string> args)
{
    // Each placeholder once, in one pass: a filled-in word that holds "%2"
    // is not filled in again.
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = std::size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
                text += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
    return lines;
}
