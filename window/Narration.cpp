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
        return "krok vpřed";
    case CmdTurnLeft:
        return "otočit doleva";
    default:
        return "prázdný";
    }
}

// The edge a step with this heading goes over: "dolní", "pravý", ...
std::string EdgeWord(std::int32_t heading)
{
    switch (heading) {
    case HeadingRight:
        return "pravý";
    case HeadingUp:
        return "horní";
    case HeadingLeft:
        return "levý";
    default:
        return "dolní";
    }
}

// Which edges a place off the field lies beyond: "za dolním okrajem",
// "za dolním a pravým okrajem".
std::string BeyondEdges(std::int32_t row, std::int32_t col)
{
    std::vector<std::string> edges;
    if (row > BoardSize)
        edges.push_back("dolním");
    else if (row < 1)
        edges.push_back("horním");
    if (col < 1)
        edges.push_back("levým");
    else if (col > BoardSize)
        edges.push_back("pravým");
    std::string words = "za " + edges.front();
    if (edges.size() > 1)
        words += " a " + edges.back();
    return words + " okrajem";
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
    const std::string head = "Povel " + std::to_string(slot) + ", " + CommandWord(command) + ": ";
    const std::string where = "řádku " + std::to_string(TaskState.DogRow) + ", sloupci " +
                              std::to_string(TaskState.DogCol) + ", hledí " + HeadingWord(TaskState.Heading) + ".";
    if (lost)
        return head + (lostBefore ? "pes je stále ztracen z dohledu." : LostSentence());
    if (!OnField(TaskState.DogRow, TaskState.DogCol))
        return head + "pes je mimo pole " + BeyondEdges(TaskState.DogRow, TaskState.DogCol) + ", na " + where;
    return head + "pes je na " + where;
}

std::string TForm1::LostSentence() const
{
    return std::string(LostSpeech) + " " + ExitSentence();
}

std::string TForm1::ExitSentence() const
{
    // A step refused at the edge leaves the dog on the tile it stood on,
    // looking off the field. Until the operation that lost it has ended,
    // that is where the dog still is.
    const DogPlace exit = dogExit_.value_or(DogPlace{TaskState.DogRow, TaskState.DogCol, TaskState.Heading});
    return "Pes utekl z pole přes " + EdgeWord(exit.heading) + " okraj z políčka na řádku " + std::to_string(exit.row) +
           ", sloupci " + std::to_string(exit.col) + ".";
}

std::string TForm1::AwayDogSentence() const
{
    const std::int32_t row = TaskState.DogRow;
    const std::int32_t col = TaskState.DogCol;
    if (!OnField(row, col))
        return "Pes je mimo pole " + BeyondEdges(row, col) + ": řádek " + std::to_string(row) + ", sloupec " +
               std::to_string(col) + ", hledí " + HeadingWord(TaskState.Heading) + ".";
    if (TaskState.DogLost != 0)
        return ExitSentence();
    return "Pes není na poli.";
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
        parts.push_back("Nové zadání.");
    if ((what == Happening::NewTask || what == Happening::BackToStart) && Field != nullptr)
        parts.push_back(Field->TaskSentence());
    std::string command;
    if (heard_.slot != 0) {
        command = CommandSentence(heard_.slot, heard_.command, lost, lostBefore);
        parts.push_back(command);
    }
    const bool runEnds = what == Happening::Tick && !runOverBefore && TaskState.StepCursor > TaskState.CommandCount;
    if (runEnds) {
        parts.push_back("Konec programu.");
        if (DogOnBone()) {
            parts.push_back("Pes našel kost. Pole je zelené.");
        } else {
            if (lost && command.find(LostSpeech) == std::string::npos)
                parts.push_back(LostSentence());
            else if (!lost)
                parts.push_back("Pes kost nenašel.");
            parts.push_back("Pole je červené.");
        }
    } else if (heard_.slot != 0 && DogOnBone() && !onBoneBefore) {
        parts.push_back("Pes našel kost.");
    }
    // Step after a finished run executes nothing, and the window shows no
    // change a pupil could notice: say so, and what to do instead.
    if (what == Happening::Step && runOverBefore && heard_.slot == 0)
        parts.push_back(std::string("Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte "
                                    "tlačítkem ") +
                        BackToStartHint + ".");
    Speech->Say(Join(parts));
}
