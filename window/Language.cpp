// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Language.h"

#include "StdString.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

std::string chosen = "cs";
bool installed = false;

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
    auto* qtWords = new QTranslator(QCoreApplication::instance());
    if (qtWords->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtWords);
    else
        delete qtWords;
}

std::string GameLanguage()
{
    return chosen;
}

std::string Tr(const char* context, const char* czech)
{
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
