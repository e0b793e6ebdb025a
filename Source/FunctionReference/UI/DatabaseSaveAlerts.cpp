/*
 * Builds the text and advice of the alerts about saving the database: the save question, the
 * not-kept notice, the two refused-save alerts and the lines naming problem files. Change lists
 * come from ChangeLines and TranslationChangeLines, and list heads come from ListHead and
 * LeftOutHead. Each alert gathers them into CAlertText objects, which end a list that does not fit
 * with the kSaveMore count. Every sentence is loaded from the kSaveStrings list by the indexes
 * below, and CountedSentence uses the ...One indexes for a count of one.
 */
#include "DatabaseSaveAlerts.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CLocalesManager.h"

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
    kLeftOutHeadOne = 97,
    kChangedSinceRead = 108,
    kChangedSinceReadOne = 109,
    kChangesLost = 110,
    kChangesLostOne = 111,
    kChangedHead = 112,
    kNotKeptHead = 113,
    kTranslatedEntry = 114,
    kTranslatedCaptions = 115,
    kTranslatedClasses = 116,
    kTranslatedNotes = 117,
    kTranslationImported = 118,
    kLockNotTaken = 124,
    kLockedHead = 125,
};

// Alerts give one thing a line.
constexpr char kSaveLine[] = "\r";
// Separates the items of lists that run on one line, such as names and files.
constexpr char kSaveComma[] = ", ";

TXString SaveText(short index)
{
    return LoadString(kSaveStrings, index);
}

uint32_t ChangeCount(const Data::SDatabaseChanges& changes)
{
    // Renames, additions and changed entries count one each, and any notes change counts one in
    // all, matching the lines ChangeLines gives: 2 renames, 1 addition and changed notes count 4.
    return static_cast<uint32_t>(changes.fRenamed.size() + changes.fAdded.size() + changes.fChanged.size() +
                                 (changes.fNotes ? 1 : 0));
}

// The sentence of `one` or of `many` with the count.
TXString CountedSentence(short one, short many, uint32_t count)
{
    TXString text;
    // A count of one takes its own sentence with no number; any other count, zero included, fills
    // the plural sentence.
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
    // Lines come in this order: renames, additions, changes, then notes.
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
    // The item slot is filled with nothing, so only the head's words remain, after `before`.
    sentence.Format(kSaveStrings, index, "");
    head << sentence;
    return head;
}

// The head of the parts a save leaves out, with their count: the count stands
// however few of them the text holds.
TXString LeftOutHead(std::size_t count)
{
    // The head starts on a new line, below the sentence it follows.
    TXString head(kSaveLine);
    TXString sentence;
    if (count == 1)
        sentence.Format(kSaveStrings, kLeftOutHeadOne, "");
    else
        sentence.Format(kSaveStrings, kLeftOutHead, static_cast<unsigned>(count), "");
    head << sentence;
    return head;
}
} // namespace

SAlertTexts SaveDatabaseQuestion(const Data::SDatabaseChanges& changes, const std::vector<TXString>& leftOut)
{
    const TXString more = SaveText(kSaveMore);
    QXFC::QXUI::CAlertText text;
    text.Add(CountedSentence(kSaveQuestionOne, kSaveQuestion, ChangeCount(changes)));
    // Parts left out are listed only when there are some, after the question.
    if (!leftOut.empty()) text.AddList(LeftOutHead(leftOut.size()), leftOut, kSaveComma, more.GetCharPtr());

    QXFC::QXUI::CAlertText advice;
    // Respelled names run on one line, separated by commas, before the changes.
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
    // A line break parts the changes from the respelled list only when that list was written, so
    // the advice never opens on an empty line; the changes then take a line each.
    advice.AddList(advice.Text().IsEmpty() ? TXString() : TXString(kSaveLine), ChangeLines(changes),
                   kSaveLine, more.GetCharPtr());
    return {text.Text(), advice.Text()};
}

namespace
{
// The translations' changes, one a line, each named with its language.
std::vector<TXString> TranslationChangeLines(const std::vector<Data::SLocaleChanges>& translations)
{
    std::vector<TXString> lines;
    TXString said;
    for (const Data::SLocaleChanges& changes : translations)
    {
        const Data::SLocaleDef* def = Data::CLocalesManager::GetLocaleDef(changes.fLocale);
        // An unknown locale still gets its lines, with an empty language name.
        const char* language = def != nullptr ? def->fName : "";
        const auto add = [&](short index)
        {
            said.Format(kSaveStrings, index, language);
            lines.push_back(said);
        };
        // Each locale's lines come as import, captions, classes, each entry, then notes.
        if (changes.fImported) add(kTranslationImported);
        if (changes.fCaptions) add(kTranslatedCaptions);
        if (changes.fClasses) add(kTranslatedClasses);
        for (const TXString& entry : changes.fEntries)
        {
            said.Format(kSaveStrings, kTranslatedEntry, language, entry.GetCharPtr());
            lines.push_back(said);
        }
        if (changes.fNotes) add(kTranslatedNotes);
    }
    return lines;
}

// A file of the database's folder by its name.
TXString FileNameOf(const TXString& path)
{
    // Only '/' separates folders; a path without one is taken whole, and "a/b/c.txt" gives
    // "c.txt".
    const int32_t slash = path.ReverseFind('/', false);
    return slash < 0 ? path : path.Mid(static_cast<uint32_t>(slash) + 1, UINT32_MAX);
}
} // namespace

namespace
{
// This session's changes a refused save does not keep: the database's, then the translations'.
std::vector<TXString> LostLines(const Data::SDatabaseChanges& database,
                                const std::vector<Data::SLocaleChanges>& translations)
{
    std::vector<TXString> lost = ChangeLines(database);
    const std::vector<TXString> translated = TranslationChangeLines(translations);
    lost.insert(lost.end(), translated.begin(), translated.end());
    return lost;
}

// The sentence counting the changes lost, after the refusal's own.
TXString LostSentence(const std::vector<TXString>& lost)
{
    // The leading space sets the count apart from the refusal's sentence; zero lost changes still
    // take the plural sentence.
    return TXString(" ") + CountedSentence(kChangesLostOne, kChangesLost, static_cast<uint32_t>(lost.size()));
}
} // namespace

SAlertTexts ChangedSinceReadAlert(const std::vector<TXString>& files, const Data::SDatabaseChanges& database,
                                  const std::vector<Data::SLocaleChanges>& translations)
{
    // The lost lines are built once: their count goes in the text and the lines themselves in the
    // advice.
    const std::vector<TXString> lost = LostLines(database, translations);
    QXFC::QXUI::CAlertText text;
    text.Add(CountedSentence(kChangedSinceReadOne, kChangedSinceRead, static_cast<uint32_t>(files.size())));
    text.Add(LostSentence(lost));

    const TXString more = SaveText(kSaveMore);
    std::vector<TXString> names;
    for (const TXString& path : files)
        names.push_back(FileNameOf(path));
    // The files take at most half the advice: the changes need the rest.
    QXFC::QXUI::CAlertText changed(QXFC::QXUI::kAlertTextCharacters / 2);
    changed.AddList(ListHead(kChangedHead, ""), names, kSaveComma, more.GetCharPtr());
    QXFC::QXUI::CAlertText advice;
    // The capped file list goes in first; the lost changes follow under their head on a new line.
    advice.Add(changed.Text());
    advice.AddList(ListHead(kNotKeptHead, kSaveLine), lost, kSaveLine, more.GetCharPtr());
    return {text.Text(), advice.Text()};
}

SAlertTexts LockNotTakenAlert(const TXString& lock, uint32_t seconds, const Data::SDatabaseChanges& database,
                              const std::vector<Data::SLocaleChanges>& translations)
{
    const std::vector<TXString> lost = LostLines(database, translations);
    QXFC::QXUI::CAlertText text;
    TXString refused;
    refused.Format(kSaveStrings, kLockNotTaken, static_cast<unsigned>(seconds));
    text.Add(refused);
    text.Add(LostSentence(lost));

    // The lock's path names the folder: it takes at most half the advice.
    QXFC::QXUI::CAlertText advice;
    advice.Add(QXFC::QXUI::CAlertText::WithPath(ListHead(kLockedHead, ""), lock, TXString(),
                                                QXFC::QXUI::kAlertTextCharacters / 2));
    advice.AddList(ListHead(kNotKeptHead, kSaveLine), lost, kSaveLine, SaveText(kSaveMore).GetCharPtr());
    return {text.Text(), advice.Text()};
}

SAlertTexts DatabaseNotKeptNotice(const Data::SDatabaseChanges& changes)
{
    QXFC::QXUI::CAlertText text, advice;
    text.Add(CountedSentence(kNotKeptOne, kNotKept, ChangeCount(changes)));
    // The notice's list has no head: the text already counts the changes.
    advice.AddList(TXString(), ChangeLines(changes), kSaveLine, SaveText(kSaveMore).GetCharPtr());
    return {text.Text(), advice.Text()};
}

TXString FittedFileProblem(const TXString& file, int32_t line, const TXString& reason, uint32_t limit)
{
    const TXString whole = Data::DescribeFileProblem(file, line, reason);
    // The tail is what follows the path in the whole text, so this relies on the description
    // starting with `file` itself.
    const TXString tail = whole.Mid(file.GetLength(), whole.GetLength() - file.GetLength());
    // The reason alone leaves no room for a path: the whole is cut where a word ends.
    if (whole.GetLength() <= limit || tail.GetLength() + 4 > limit)
        return QXFC::QXUI::CAlertText::CutAtWord(whole, limit);
    return QXFC::QXUI::CAlertText::CutPath(file, limit - tail.GetLength()) + tail;
}

namespace
{
// A file's line within `limit`: the path's folders give way first; a list of parts ends
// with how many more.
TXString FileProblemLine(const Data::SLocaleFileProblem& problem, uint32_t limit, const TXString& more)
{
    // A problem with no parts is a plain description line.
    if (problem.fParts.empty())
        return FittedFileProblem(problem.fPath, problem.fLine, problem.fReason, limit);
    QXFC::QXUI::CAlertText line(limit);
    // The path takes at most half the line, leaving the rest for the parts and their count of
    // more.
    line.AddList(QXFC::QXUI::CAlertText::CutPath(problem.fPath, limit / 2) + ": ", problem.fParts, kSaveComma,
                 more.GetCharPtr());
    return line.Text();
}
} // namespace

TXString FileProblemLines(const std::vector<Data::SLocaleFileProblem>& problems)
{
    const TXString more = SaveText(kSaveMore);
    // Each line leaves room for the count of those after it.
    TXString after;
    // The more text is a format; its count here is of the problems after the first, the most any
    // line must leave room for.
    if (problems.size() > 1) after.Format(more.GetCharPtr(), static_cast<unsigned>(problems.size() - 1));
    const uint32_t limit =
        QXFC::QXUI::kAlertTextCharacters - (problems.size() > 1 ? after.GetLength() + 1 : 0);
    std::vector<TXString> lines;
    for (const Data::SLocaleFileProblem& problem : problems)
        lines.push_back(FileProblemLine(problem, limit, more));
    QXFC::QXUI::CAlertText advice;
    // The lines, each fitted alone, are then fitted together, one a line.
    advice.AddList(TXString(), lines, kSaveLine, more.GetCharPtr());
    return advice.Text();
}
} // namespace KXFR::UI
