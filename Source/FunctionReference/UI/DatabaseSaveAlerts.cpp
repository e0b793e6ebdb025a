#include "DatabaseSaveAlerts.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/UI/AlertText.h"

namespace KXFR::UI
{
namespace
{
constexpr short kStrings = 11001;

enum : short
{
    kSaveQuestion = 68,
    kNotKept = 69,
    kEntryRenamed = 71,
    kEntryAdded = 72,
    kEntryChanged = 73,
    kNotesChanged = 74,
    kRespelledHead = 77,
    kLeftOutHead = 78,
    kSaveQuestionOne = 79,
    kNotKeptOne = 80,
    kRespelledName = 81,
    kMore = 82,
};

// Alerts give one thing a line.
constexpr char kLine[] = "\r";
constexpr char kComma[] = ", ";

TXString Str(short index)
{
    return LoadString(kStrings, index);
}

uint32_t Count(const Data::SDatabaseChanges& changes)
{
    return static_cast<uint32_t>(changes.fRenamed.size() + changes.fAdded.size() + changes.fChanged.size() +
                                 (changes.fNotes ? 1 : 0));
}

// The sentence of `one` or of `many` with the count.
TXString Counted(short one, short many, uint32_t count)
{
    TXString text;
    if (count == 1)
        text = Str(one);
    else
        text.Format(kStrings, many, static_cast<unsigned>(count));
    return text;
}

// The database's own changes, one a line.
std::vector<TXString> Lines(const Data::SDatabaseChanges& changes)
{
    std::vector<TXString> lines;
    TXString said;
    for (const auto& [was, now] : changes.fRenamed)
    {
        said.Format(kStrings, kEntryRenamed, was.GetCharPtr(), now.GetCharPtr());
        lines.push_back(said);
    }
    for (const TXString& name : changes.fAdded)
    {
        said.Format(kStrings, kEntryAdded, name.GetCharPtr());
        lines.push_back(said);
    }
    for (const TXString& name : changes.fChanged)
    {
        said.Format(kStrings, kEntryChanged, name.GetCharPtr());
        lines.push_back(said);
    }
    if (changes.fNotes) lines.push_back(Str(kNotesChanged));
    return lines;
}

// A list's head: its sentence up to where the items go.
TXString Head(short index, const char* before)
{
    TXString head(before);
    TXString sentence;
    sentence.Format(kStrings, index, "");
    head << sentence;
    return head;
}
} // namespace

SAlertTexts SaveDatabaseQuestion(const Data::SDatabaseChanges& changes, const std::vector<TXString>& leftOut)
{
    const TXString more = Str(kMore);
    QXFC::QXUI::CAlertText text;
    text.Add(Counted(kSaveQuestionOne, kSaveQuestion, Count(changes)));
    if (!leftOut.empty()) text.AddList(Head(kLeftOutHead, kLine), leftOut, kComma, more.GetCharPtr());

    QXFC::QXUI::CAlertText advice;
    if (!changes.fRespelled.empty())
    {
        std::vector<TXString> names;
        TXString name;
        for (const auto& [spelt, written] : changes.fRespelled)
        {
            name.Format(kStrings, kRespelledName, spelt.GetCharPtr(), written.GetCharPtr());
            names.push_back(name);
        }
        advice.AddList(Head(kRespelledHead, ""), names, kComma, more.GetCharPtr());
    }
    advice.AddList(advice.Text().IsEmpty() ? TXString() : TXString(kLine), Lines(changes), kLine,
                   more.GetCharPtr());
    return {text.Text(), advice.Text()};
}

SAlertTexts DatabaseNotKeptNotice(const Data::SDatabaseChanges& changes)
{
    QXFC::QXUI::CAlertText text, advice;
    text.Add(Counted(kNotKeptOne, kNotKept, Count(changes)));
    advice.AddList(TXString(), Lines(changes), kLine, Str(kMore).GetCharPtr());
    return {text.Text(), advice.Text()};
}
} // namespace KXFR::UI
