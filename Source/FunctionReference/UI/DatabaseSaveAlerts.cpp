#include "DatabaseSaveAlerts.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/UI/AlertText.h"

namespace KXFR::UI
{
namespace
{
constexpr short kSaveStrings = 11001;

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
    kSaveMore = 82,
    kSaveQuestionOne = 83,
    kNotKeptOne = 84,
    kRespelledName = 85,
};

// Alerts give one thing a line.
constexpr char kSaveLine[] = "\r";
constexpr char kSaveComma[] = ", ";

TXString SaveText(short index)
{
    return LoadString(kSaveStrings, index);
}

uint32_t ChangeCount(const Data::SDatabaseChanges& changes)
{
    return static_cast<uint32_t>(changes.fRenamed.size() + changes.fAdded.size() + changes.fChanged.size() +
                                 (changes.fNotes ? 1 : 0));
}

// The sentence of `one` or of `many` with the count.
TXString CountedSentence(short one, short many, uint32_t count)
{
    TXString text;
    if (count == 1)
        text = SaveText(one);
    else
        text.Format(kSaveStrings, many, static_cast<unsigned>(count));
    return text;
}

// The database's own changes, one a line.
std::vector<TXString> ChangeLines(const Data::SDatabaseChanges& changes)
{
    std::vector<TXString> lines;
    TXString said;
    for (const auto& [was, now] : changes.fRenamed)
    {
        said.Format(kSaveStrings, kEntryRenamed, was.GetCharPtr(), now.GetCharPtr());
        lines.push_back(said);
    }
    for (const TXString& name : changes.fAdded)
    {
        said.Format(kSaveStrings, kEntryAdded, name.GetCharPtr());
        lines.push_back(said);
    }
    for (const TXString& name : changes.fChanged)
    {
        said.Format(kSaveStrings, kEntryChanged, name.GetCharPtr());
        lines.push_back(said);
    }
    if (changes.fNotes) lines.push_back(SaveText(kNotesChanged));
    return lines;
}

// A list's head: its sentence up to where the items go.
TXString ListHead(short index, const char* before)
{
    TXString head(before);
    TXString sentence;
    sentence.Format(kSaveStrings, index, "");
    head << sentence;
    return head;
}
} // namespace

SAlertTexts SaveDatabaseQuestion(const Data::SDatabaseChanges& changes, const std::vector<TXString>& leftOut)
{
    const TXString more = SaveText(kSaveMore);
    QXFC::QXUI::CAlertText text;
    text.Add(CountedSentence(kSaveQuestionOne, kSaveQuestion, ChangeCount(changes)));
    if (!leftOut.empty())
        text.AddList(ListHead(kLeftOutHead, kSaveLine), leftOut, kSaveComma, more.GetCharPtr());

    QXFC::QXUI::CAlertText advice;
    if (!changes.fRespelled.empty())
    {
        std::vector<TXString> names;
        TXString name;
        for (const auto& [spelt, written] : changes.fRespelled)
        {
            name.Format(kSaveStrings, kRespelledName, spelt.GetCharPtr(), written.GetCharPtr());
            names.push_back(name);
        }
        advice.AddList(ListHead(kRespelledHead, ""), names, kSaveComma, more.GetCharPtr());
    }
    advice.AddList(advice.Text().IsEmpty() ? TXString() : TXString(kSaveLine), ChangeLines(changes),
                   kSaveLine, more.GetCharPtr());
    return {text.Text(), advice.Text()};
}

SAlertTexts DatabaseNotKeptNotice(const Data::SDatabaseChanges& changes)
{
    QXFC::QXUI::CAlertText text, advice;
    text.Add(CountedSentence(kNotKeptOne, kNotKept, ChangeCount(changes)));
    advice.AddList(TXString(), ChangeLines(changes), kSaveLine, SaveText(kSaveMore).GetCharPtr());
    return {text.Text(), advice.Text()};
}
} // namespace KXFR::UI
