// What a pupil who cannot see the window hears: after each executed
// command where the dog is, at the end of a run whether it found the bone,
// on a new task or back at the start where dog and bone are, and the first
// sentence of each new commentary. Everything is worked out from what the
// game logic asked of the window and from the game state the window shows.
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

std::string TForm1::CommandSentence(std::int32_t slot, std::int32_t command, bool lostBefore) const
{
    const std::string head = "Povel " + std::to_string(slot) + ", " + CommandWord(command) + ": ";
    const std::string where = "řádku " + std::to_string(TaskState.DogRow) + ", sloupci " +
                              std::to_string(TaskState.DogCol) + ", hledí " + HeadingWord(TaskState.Heading) + ".";
    if (!DogOnBone() && Label8->Visible())
        return head + (lostBefore ? "pes je stále ztracen z dohledu." : LostSpeech);
    if (!OnField(TaskState.DogRow, TaskState.DogCol))
        return head + "pes je mimo pole, na " + where;
    return head + "pes je na " + where;
}

void TForm1::Narrate(Happening what, const std::function<void()>& operation)
{
    // Nobody to tell it to until a screen reader is active.
    if (Speech == nullptr) {
        operation();
        return;
    }
    const bool lostBefore = Label8->Visible();
    const bool onBoneBefore = DogOnBone();
    const bool runOverBefore = TaskState.StepCursor > TaskState.CommandCount;
    heard_ = {};
    // An operation that fails is reported in an error box, which the
    // screen reader reads; nothing more is said about it.
    operation();

    std::vector<std::string> parts;
    if (heard_.commentary)
        parts.push_back(FirstSentence(*heard_.commentary));
    if (what == Happening::NewTask)
        parts.push_back("Nové zadání.");
    if ((what == Happening::NewTask || what == Happening::BackToStart) && Field != nullptr)
        parts.push_back(Field->TaskSentence());
    std::string command;
    if (heard_.slot != 0) {
        command = CommandSentence(heard_.slot, heard_.command, lostBefore);
        parts.push_back(command);
    }
    const bool runEnds = what == Happening::Tick && !runOverBefore && TaskState.StepCursor > TaskState.CommandCount;
    if (runEnds) {
        parts.push_back("Konec programu.");
        if (DogOnBone()) {
            parts.push_back("Pes našel kost. Pole je zelené.");
        } else {
            if (Label8->Visible() && command.find(LostSpeech) == std::string::npos)
                parts.push_back(LostSpeech);
            else if (!Label8->Visible())
                parts.push_back("Pes kost nenašel.");
            parts.push_back("Pole je červené.");
        }
    } else if (heard_.slot != 0 && DogOnBone() && !onBoneBefore) {
        parts.push_back("Pes našel kost.");
    }
    Speech->Say(Join(parts));
}
