// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What a pupil who cannot see the window hears: after each executed
// command where the dog is, at the end of a run whether it found the bone,
// on a new task or back at the start where dog and bone are, and the first
// sentence of each new commentary. Where dog and bone are, which way the
// dog faces and whether it is lost come from the game state; what the game
// logic asked of the window says which command ran and what the pupil has
// been shown.
#include "CommentaryAndHints.h"
#include "Language.h"
#include "TForm1.h"

#include <vector>

namespace {

std::string FirstSentence(Commentary text)
{
    const std::string line = CommentaryLines(text).front();
    const auto end = line.find(". ");
    return end == std::string::npos ? line : line.substr(0, end + 1);
}

std::string CommandWord(std::int32_t command)
{
    switch (command) {
    case CmdStepForward:
        return Tr("Commands", "krok vpřed");
    case CmdTurnLeft:
        return Tr("Commands", "otočit doleva");
    default:
        //: A command box left empty, as it is read out: "Povel 3, prázdný: ..." (masculine, as "povel").
        return Tr("Narration", "prázdný");
    }
}

// Where a place off the field lies, after "mimo pole": beyond one edge, or
// beyond a corner (the row's edge first).
std::string BeyondEdges(std::int32_t row, std::int32_t col)
{
    const int across = row > BoardSize ? 1 : row < 1 ? 2 : 0; // below, above
    const int along = col < 1 ? 1 : col > BoardSize ? 2 : 0;  // left, right
    //: Where the dog is, off the field; it follows "pes je mimo pole" / "Pes je mimo pole" in the sentences that name
    //: it.
    static const char* const Words[3][3] = {
        {"", QT_TRANSLATE_NOOP("Narration", "za levým okrajem"), QT_TRANSLATE_NOOP("Narration", "za pravým okrajem")},
        {QT_TRANSLATE_NOOP("Narration", "za dolním okrajem"),
         QT_TRANSLATE_NOOP("Narration", "za dolním a levým okrajem"),
         QT_TRANSLATE_NOOP("Narration", "za dolním a pravým okrajem")},
        {QT_TRANSLATE_NOOP("Narration", "za horním okrajem"),
         QT_TRANSLATE_NOOP("Narration", "za horním a levým okrajem"),
         QT_TRANSLATE_NOOP("Narration", "za horním a pravým okrajem")},
    };
    return Tr("Narration", Words[across][along]);
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += part;
    }
    return text;
}

} // namespace

std::string TForm1::CommandSentence(std::int32_t slot, std::int32_t command, bool lost, bool lostBefore) const
{
    const std::string number = std::to_string(slot);
    const std::string word = CommandWord(command);
    const std::string row = std::to_string(TaskState.DogRow);
    const std::string col = std::to_string(TaskState.DogCol);
    if (lost && lostBefore)
        //: Said after a command of a run once the dog is lost: %1 the command's number, %2 the command ("krok vpřed").
        return Fill(Tr("Narration", "Povel %1, %2: pes je stále ztracen z dohledu."), {number, word});
    if (lost)
        //: Said after the command that lost the dog: %1 the command's number, %2 the command, %3 the sentences that say
        //: the dog is lost and where it ran off.
        return Fill(Tr("Narration", "Povel %1, %2: %3"), {number, word, LostSentence()});
    if (!OnField(TaskState.DogRow, TaskState.DogCol))
        //: Said after a command: %1 the command's number, %2 the command, %3 beyond which edges ("za dolním okrajem"),
        //: %4 the row, %5 the column, %6 which way the dog faces ("dolů", "doleva").
        return Fill(
            Tr("Narration", "Povel %1, %2: pes je mimo pole %3, na řádku %4, sloupci %5, hledí %6."),
            {number, word, BeyondEdges(TaskState.DogRow, TaskState.DogCol), row, col, HeadingWord(TaskState.Heading)});
    //: Said after each command of a run: %1 the command's number, %2 the command ("krok vpřed"), %3 the row, %4 the
    //: column, %5 which way the dog faces ("dolů", "nahoru", "doleva", "doprava").
    return Fill(Tr("Narration", "Povel %1, %2: pes je na řádku %3, sloupci %4, hledí %5."),
                {number, word, row, col, HeadingWord(TaskState.Heading)});
}

std::string TForm1::LostSentence() const
{
    return Tr("Narration", LostSpeech) + " " + ExitSentence();
}

std::string TForm1::ExitSentence() const
{
    // A step refused at the edge leaves the dog on the tile it stood on,
    // looking off the field. Until the operation that lost it has ended,
    // that is where the dog still is.
    const DogPlace exit = dogExit_.value_or(DogPlace{TaskState.DogRow, TaskState.DogCol, TaskState.Heading});
    const char* sentence = nullptr;
    switch (exit.heading) {
    case HeadingRight:
        //: Where the dog left the field: %1 the row, %2 the column of the tile it left from.
        sentence =
            QT_TRANSLATE_NOOP("Narration", "Pes utekl z pole přes pravý okraj z políčka na řádku %1, sloupci %2.");
        break;
    case HeadingUp:
        sentence =
            QT_TRANSLATE_NOOP("Narration", "Pes utekl z pole přes horní okraj z políčka na řádku %1, sloupci %2.");
        break;
    case HeadingLeft:
        sentence =
            QT_TRANSLATE_NOOP("Narration", "Pes utekl z pole přes levý okraj z políčka na řádku %1, sloupci %2.");
        break;
    default:
        sentence =
            QT_TRANSLATE_NOOP("Narration", "Pes utekl z pole přes dolní okraj z políčka na řádku %1, sloupci %2.");
        break;
    }
    return Fill(Tr("Narration", sentence), {std::to_string(exit.row), std::to_string(exit.col)});
}

std::string TForm1::AwayDogSentence() const
{
    const std::int32_t row = TaskState.DogRow;
    const std::int32_t col = TaskState.DogCol;
    if (!OnField(row, col))
        //: Where the dog is when it is off the field: %1 beyond which edges ("za dolním okrajem"), %2 the row, %3 the
        //: column, %4 which way it faces.
        return Fill(Tr("Narration", "Pes je mimo pole %1: řádek %2, sloupec %3, hledí %4."),
                    {BeyondEdges(row, col), std::to_string(row), std::to_string(col), HeadingWord(TaskState.Heading)});
    if (TaskState.DogLost != 0)
        return ExitSentence();
    return Tr("Narration", "Pes není na poli.");
}

void TForm1::Narrate(Happening what, const std::function<void()>& operation)
{
    const bool lostBefore = lostMessageShown_;
    const bool onBoneBefore = DogOnBone();
    const bool runOverBefore = TaskState.StepCursor > TaskState.CommandCount;
    const bool dogLostBefore = TaskState.DogLost != 0;
    heard_ = {};
    // An operation that fails is reported in an error box, which the
    // screen reader reads; nothing more is said about it.
    operation();
    // Kept whether or not anybody listens yet: a screen reader started
    // later still learns from the field where the dog went.
    if (TaskState.DogLost == 0)
        dogExit_.reset();
    else if (!dogLostBefore)
        dogExit_ = DogPlace{TaskState.DogRow, TaskState.DogCol, TaskState.Heading};
    // Nobody to tell it to until a screen reader is active.
    if (Speech == nullptr)
        return;

    // Only a run tick tells the pupil the dog is lost: stepping by hand
    // shows the dog again wherever it is, lost or not, and a dog that
    // wandered onto the bone unseen has found it.
    const bool lost = what == Happening::Tick && TaskState.DogLost != 0 && !DogOnBone();

    std::vector<std::string> parts;
    if (heard_.commentary)
        parts.push_back(FirstSentence(*heard_.commentary));
    if (what == Happening::NewTask)
        parts.push_back(Tr("Narration", "Nové zadání."));
    if ((what == Happening::NewTask || what == Happening::BackToStart) && Field != nullptr)
        parts.push_back(Field->TaskSentence());
    std::string command;
    if (heard_.slot != 0) {
        command = CommandSentence(heard_.slot, heard_.command, lost, lostBefore);
        parts.push_back(command);
    }
    const bool runEnds = what == Happening::Tick && !runOverBefore && TaskState.StepCursor > TaskState.CommandCount;
    if (runEnds) {
        parts.push_back(Tr("Narration", "Konec programu."));
        if (DogOnBone()) {
            parts.push_back(Tr("Narration", "Pes našel kost. Pole je zelené."));
        } else {
            if (lost && command.find(Tr("Narration", LostSpeech)) == std::string::npos)
                parts.push_back(LostSentence());
            else if (!lost)
                parts.push_back(Tr("Narration", "Pes kost nenašel."));
            parts.push_back(Tr("Narration", "Pole je červené."));
        }
    } else if (heard_.slot != 0 && DogOnBone() && !onBoneBefore) {
        parts.push_back(Tr("Narration", "Pes našel kost."));
    }
    // Step after a finished run executes nothing, and the window shows no
    // change a pupil could notice: say so, and what to do instead.
    if (what == Happening::Step && runOverBefore && heard_.slot == 0)
        //: Said when Step is pressed after a finished run: %1 is the name of the button that goes back to the start
        //: ("Nastavení do výchozí pozice").
        parts.push_back(Fill(Tr("Narration", "Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte "
                                             "tlačítkem %1."),
                             {Tr("Hints", BackToStartHint)}));
    Speech->Say(Join(parts));
}
