// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The game in the pupil's language. ctest runs this program once for each
// desktop language (LANGUAGE, LANG); KUBRAZ_EXPECT names the language the
// window must then speak. In it:
// - the game's own words and Qt's (the right-click menu) are that language;
// - a command typed in it runs, as in Czech;
// - the face has a glyph for every letter the window shows.
// The same program, with no expectation, checks how a desktop's languages
// choose the game's.
//
// With KUBRAZ_SHOT_DIR set, the window is saved there at the start and
// after a solved run, as lang-<language>-start.png and -solved.png.
#include "WindowFixture.h"

#include "CommentaryAndHints.h"
#include "CreditsMarquee.h"
#include "Language.h"
#include "TApplication.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRawFont>

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The expected words, from the catalogues as a translator wrote them: a
// few texts of every kind the window shows, and Qt's "Copy".
struct Words {
    const char* title;
    const char* rulesHeading;
    const char* firstRule;
    const char* stepForward;
    const char* turnLeft;
    const char* typedStep; // the first letters of each command, as a pupil types them
    const char* typedTurn;
    const char* lostMessage;
    const char* qtCopy;
};

const std::map<std::string, Words> Expected = {
    {"cs",
     {"ANIMACE 1 - Kubraz", "Váš úkol:",
      "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.",
      "krok vpřed", "otočit doleva", "kr", "o", "UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!", "Kopírovat"}},
    {"sk",
     {"ANIMÁCIA 1 - Kubraz", "Vaša úloha:",
      "Vaším cieľom je zostaviť taký sled jednoduchých povelov pre psa, aby našiel kosť náhodne pohodenú v priestore.",
      "krok vpred", "otočiť doľava", "kr", "o", "UROBILI STE CHYBU A STRATILI STE PSA Z DOHĽADU!", "Kopírovať"}},
    {"en",
     {"ANIMATION 1 - Kubraz", "Your task:",
      "Your goal is to make a sequence of simple commands for the dog so that it finds a bone dropped somewhere on "
      "the field at random.",
      "step forward", "turn left", "s", "t", "YOU MADE A MISTAKE AND LOST SIGHT OF THE DOG!", "Copy"}},
    {"uk",
     {"АНІМАЦІЯ 1 - Kubraz", "Ваше завдання:",
      "Ваша мета — скласти таку послідовність простих команд для пса, щоб він знайшов кістку, випадково кинуту "
      "десь на полі.",
      "крок уперед", "ліворуч", "к", "л", "ВИ ПОМИЛИЛИСЯ Й ЗАГУБИЛИ ПСА З ПОЛЯ ЗОРУ!", "Копіювати"}},
};

std::string Expectation()
{
    return qEnvironmentVariable("KUBRAZ_EXPECT").toStdString();
}

// Typing into a box's text field, one key per character, as the keyboard
// delivers it.
void Type(TComboBox* box, const QString& text)
{
    box->lineEdit()->setFocus(Qt::MouseFocusReason);
    QWidget* target = box->lineEdit()->focusProxy() != nullptr ? box->lineEdit()->focusProxy() : box->lineEdit();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

std::vector<std::string> MenuEntries(QMenu& menu)
{
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        text.remove(QLatin1Char('&'));
        texts.push_back(text.toStdString());
    }
    return texts;
}

void SaveShot(const std::string& state)
{
    const QString folder = qEnvironmentVariable("KUBRAZ_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QCoreApplication::sendPostedEvents();
    Form1->grab().save(QDir(folder).filePath(QString::fromStdString("lang-" + Expectation() + "-" + state + ".png")));
}

class PupilsLanguage : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (Expected.count(Expectation()) == 0)
            GTEST_SKIP() << "run with KUBRAZ_EXPECT=cs, sk, en or uk";
        words = &Expected.at(Expectation());
    }
    const Words* words = nullptr;
};

} // namespace

// The desktop's languages, most wanted first, choose the first the game
// speaks; C, POSIX and languages it does not speak leave it Czech.
TEST(LanguageChoice, FirstLanguageTheGameSpeaksWins)
{
    const struct {
        QStringList desktop;
        const char* language;
    } cases[] = {
        {{"cs-CZ", "cs"}, "cs"},
        {{"sk-SK", "sk-Latn-SK", "sk"}, "sk"},
        {{"uk", "uk-Cyrl-UA", "uk-UA", "en", "en-US"}, "uk"},
        {{"en-GB"}, "en"},
        {{"de-DE", "de"}, "cs"},
        {{"de", "en"}, "en"},
        {{"C"}, "cs"},
        {{"POSIX"}, "cs"},
        {{}, "cs"},
        {{"pl", "sk"}, "sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseLanguage(c.desktop), c.language) << c.desktop.join(QLatin1Char(':')).toStdString();
}

// The title, the labels, the rules, the command lists, the lost-dog message
// and Qt's own menu speak the pupil's language.
TEST_F(PupilsLanguage, WindowSpeaksIt)
{
    ShowWindow();
    EXPECT_EQ(Form1->windowTitle().toStdString(), words->title);
    EXPECT_EQ(Form1->Label1->Caption(), words->rulesHeading);
    ASSERT_FALSE(MemoLines(Form1->Memo1).empty());
    EXPECT_EQ(MemoLines(Form1->Memo1).front(), words->firstRule);
    std::vector<std::string> items;
    for (int i = 0; i < CommandBoxes[1]->ItemCount(); ++i)
        items.push_back(CommandBoxes[1]->Item(i));
    EXPECT_EQ(items, (std::vector<std::string>{"   ", words->stepForward, words->turnLeft}));
    EXPECT_EQ(Form1->Label8->Caption(), words->lostMessage);
    const std::unique_ptr<QMenu> menu(Form1->Memo1->createStandardContextMenu());
    EXPECT_THAT(MenuEntries(*menu), ::testing::Contains(std::string(words->qtCopy)));
}

// A program typed in the pupil's language (the first letters of each
// command, which the box completes) runs as the chosen one does: the dog
// reaches the bone and the field turns green.
TEST_F(PupilsLanguage, TypedCommandsRun)
{
    ShowWindow();
    SaveShot("start");
    const std::string program = "LFFLF";
    for (std::size_t i = 0; i < program.size(); ++i) {
        TComboBox* box = CommandBoxes[i + 1];
        Type(box, QString::fromUtf8(program[i] == 'F' ? words->typedStep : words->typedTurn));
        EXPECT_EQ(box->lineEdit()->text().toStdString(), program[i] == 'F' ? words->stepForward : words->turnLeft)
            << "box " << i + 1;
    }
    Form1->SpeedButton1->click();
    for (int tick = 0; tick < CommandCount; ++tick)
        Form1->Timer1Timer();
    EXPECT_TRUE(TileShowsColour(Screen(), 1, 1, SuccessColour));
    SaveShot("solved");
}

// Every letter the window shows, in every text of the language (the rules,
// each commentary, the labels, the commands, the lost-dog message, the
// hints), has a glyph in the game's face itself, not in a face Qt would
// fall back to: Cyrillic, the caron and the others; and so has the credits
// line in its typewriter face.
TEST_F(PupilsLanguage, FaceHasEveryLetter)
{
    ShowWindow();
    std::vector<std::string> texts = MemoLines(Form1->Memo1);
    for (Commentary text :
         {Commentary::Intro, Commentary::Running, Commentary::Stopped, Commentary::BackAtStart, Commentary::Stepping})
        for (const std::string& line : CommentaryLines(text))
            texts.push_back(line);
    const TForm1& f = *Form1;
    for (TLabel* label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label7, f.Label8, f.Label9})
        texts.push_back(label->Caption());
    texts.push_back(words->stepForward);
    texts.push_back(words->turnLeft);
    for (const char* hint : {RunHint, StopHint, BackToStartHint, NewTaskHint, StepHint})
        texts.push_back(Tr("Hints", hint));
    for (const bool bold : {false, true}) {
        QFont font = Form1->Memo1->font();
        font.setBold(bold);
        const QRawFont face = QRawFont::fromFont(font);
        ASSERT_TRUE(face.isValid());
        for (const std::string& text : texts)
            for (const char32_t c : QString::fromStdString(text).toStdU32String())
                EXPECT_TRUE(face.supportsCharacter(c))
                    << face.familyName().toStdString() << (bold ? " bold" : "") << " lacks U+" << std::hex
                    << std::uppercase << std::uint32_t(c) << " of \"" << text << "\"";
    }
    // The credits line is typed in its own face (DrawCreditsStep).
    const QRawFont credits = QRawFont::fromFont(QFont(QStringLiteral("Courier New")));
    ASSERT_TRUE(credits.isValid());
    const std::u32string line = CreditsLine();
    for (const char32_t c : line)
        EXPECT_TRUE(credits.supportsCharacter(c)) << credits.familyName().toStdString() << " lacks U+" << std::hex
                                                  << std::uppercase << std::uint32_t(c) << " of the credits line";
}
