// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Qt's own words in the game window speak the game's language: the
// right-click menu of the rules memo and of a command box's text field is
// Czech on a Czech desktop and where the desktop names no language (C),
// for which the game speaks Czech too. ctest runs this program once for
// each desktop (LANG).
//
// With KUBRAZ_SHOT_DIR set, each menu is also drawn there as a PNG.
#include "WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The menu a right click opens on a text field: Qt's standard one, which the
// game neither replaces nor extends.
template <class Field>
std::unique_ptr<QMenu> StandardMenu(Field* field)
{
    return std::unique_ptr<QMenu>(field->createStandardContextMenu());
}

struct MenuCase {
    const char* name;
    std::unique_ptr<QMenu> (*open)();
};

const MenuCase MenuCases[] = {
    {"Memo1", [] { return StandardMenu<QPlainTextEdit>(Form1->Memo1); }},
    {"CommandBox1", [] { return StandardMenu(CommandBoxes[1]->lineEdit()); }},
};

// The texts of the menu's entries as the pupil reads them: without the
// mnemonic marks and the shortcuts.
std::vector<std::string> EntriesOf(QMenu& menu, const char* name)
{
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        text.remove(QLatin1Char('&'));
        texts.push_back(text.toStdString());
    }
    const QByteArray shots = qgetenv("KUBRAZ_SHOT_DIR");
    if (!shots.isEmpty()) {
        menu.popup(QPoint(0, 0));
        menu.grab().save(QDir(QString::fromLocal8Bit(shots))
                             .filePath(QStringLiteral("menu-%1-%2.png")
                                           .arg(QString::fromLatin1(name), QString::fromLocal8Bit(qgetenv("LANG")))));
        menu.close();
    }
    return texts;
}

class DesktopLanguage : public WindowFixture {
protected:
    void ExpectMenusOffer(const std::vector<std::string>& words)
    {
        OpenWindow();
        ShowWindow();
        for (const MenuCase& c : MenuCases) {
            const std::unique_ptr<QMenu> menu = c.open();
            ASSERT_NE(menu, nullptr) << c.name;
            const std::vector<std::string> texts = EntriesOf(*menu, c.name);
            for (const std::string& word : words)
                EXPECT_THAT(texts, ::testing::Contains(word)) << c.name;
        }
        // The game's own words are Czech on both.
        const std::vector<std::string> rules = MemoLines(Form1->Memo1);
        ASSERT_FALSE(rules.empty());
        EXPECT_EQ(rules.front(), "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost "
                                 "náhodně pohozenou v prostoru.");
        std::vector<std::string> items;
        for (int i = 0; i < CommandBoxes[1]->ItemCount(); ++i)
            items.push_back(CommandBoxes[1]->Item(i));
        EXPECT_EQ(items, (std::vector<std::string>{"   ", "krok vpřed", "otočit doleva"}));
    }
};

} // namespace

// ctest runs it once under LANG=cs_CZ.UTF-8 and once under LANG=C.
TEST_F(DesktopLanguage, RightClickMenusSpeakTheDesktopsLanguage)
{
    const QByteArray lang = qgetenv("LANG");
    if (lang == "cs_CZ.UTF-8")
        ExpectMenusOffer({"Zpět", "Kopírovat", "Vložit"});
    else if (lang == "C")
        ExpectMenusOffer({"Zpět", "Kopírovat", "Vložit"});
    else
        FAIL() << "run with LANG=cs_CZ.UTF-8 or LANG=C, not \"" << lang.toStdString() << "\"";
}
