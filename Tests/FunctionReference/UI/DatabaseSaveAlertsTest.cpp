// The question at OK when the database itself changed, and the notice after
// Don't Save: each text within the host's 255 characters, what the user loses
// first with its count, every name whole, a list that does not fit ending with
// how many more it held.
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CLocalesManager.h"
#include "FunctionReference/UI/DatabaseSaveAlerts.h"
#include "Support/ModuleHost.h"

#include "Framework/UI/AlertText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KXFR::Data::SDatabaseChanges;
using KXFR::Data::SLocaleFileProblem;
using KXFR::UI::DatabaseNotKeptNotice;
using KXFR::UI::FileProblemLines;
using KXFR::UI::SaveDatabaseQuestion;

namespace
{
// Fixture for the alert-text builders; its constructor calls Enter on the host fixture before each
// test body runs.
class DatabaseSaveAlertsTest : public ModuleHostTest
{
protected:
    DatabaseSaveAlertsTest() { Enter(); }
};

// Suffixes count from 1, so Numbered("Entry", 0) is "Entry1".
std::string Numbered(const std::string& stem, size_t i)
{
    return stem + std::to_string(i + 1);
}

// Builds count renames in order: stem1 to Renamedstem1, stem2 to Renamedstem2, and so on.
SDatabaseChanges Renames(size_t count, const std::string& stem)
{
    SDatabaseChanges changes;
    for (size_t i = 0; i < count; ++i)
        changes.fRenamed.emplace_back(Numbered(stem, i).c_str(), Numbered("Renamed" + stem, i).c_str());
    return changes;
}

// Splits at every occurrence of the separator, keeping empty pieces, so an empty text gives one
// empty part. Split("a, b", ", ") gives {"a", "b"}.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// `shown` is `items` whole from the first (the first alone may be cut where a word ends, when not
// even it fits), then, when some are missing, "and N more" counting them.
void ExpectWholeItemsAndTheRestCounted(const std::string& shown, const std::vector<std::string>& items,
                                       const std::string& separator)
{
    const std::vector<std::string> parts = Split(shown, separator);
    size_t kept = 0;
    // Counts how many leading parts equal the items in order, stopping at the first part that
    // differs.
    while (kept < parts.size() && kept < items.size() && parts[kept] == items[kept])
        ++kept;
    // When not even the first item fitted, it may be shown cut with "..."; what remains must be a
    // prefix of it that ends just before a space, or be empty.
    if (kept == 0 && !items.empty() && parts[0].ends_with("..."))
    {
        const std::string start = parts[0].substr(0, parts[0].size() - 3);
        EXPECT_EQ(items[0].rfind(start, 0), 0u) << shown;
        EXPECT_TRUE(start.empty() || (start.size() < items[0].size() && items[0][start.size()] == ' '))
            << shown;
        // The cut first item counts as shown, so the count of missing items starts from the
        // second.
        kept = 1;
    }
    // When every item is shown, no count part may follow. Otherwise exactly one part follows the
    // shown ones: with 5 items and 3 shown, there are 4 parts, the last being "and 2 more".
    if (kept == items.size())
        EXPECT_EQ(parts.size(), items.size()) << shown;
    else
    {
        EXPECT_EQ(parts.size(), kept + 1) << shown;
        EXPECT_EQ(parts.back(), "and " + std::to_string(items.size() - kept) + " more") << shown;
    }
}

// Expected advice lines for renames, in the order fRenamed holds them.
std::vector<std::string> RenameLines(const SDatabaseChanges& changes)
{
    std::vector<std::string> lines;
    for (const auto& [was, now] : changes.fRenamed)
        lines.push_back(std::string(was.GetCharPtr()) + " renamed to " + now.GetCharPtr());
    return lines;
}

// Each case checks that both texts fit the host's limit, that the first line counts the changes
// with singular or plural wording, that an optional second line lists the parts a save leaves out,
// and that the advice lists respellings and then changes.
TEST_F(DatabaseSaveAlertsTest, TheQuestionNamesWhatASaveLeavesOutFirstAndNothingIsCutInsideAName)
{
    // 120 characters, so that even a single rename line built from it cannot fit the limit next to
    // others.
    const std::string longName(120, 'L');
    struct Case
    {
        const char* name;
        SDatabaseChanges changes;
        std::vector<std::string> leftOut;
        std::vector<std::string> respelled; // each "spelt as written"
    } cases[] = {
        {"one change, nothing left out", {}, {}, {}},
        {"16 renames, a comment and an element the writer does not keep, three respellings",
         Renames(16, "TypeSample"),
         {"<Extra> in <KestrinReference>", "a comment or processing instruction"},
         {"kPi as KPi",
          "Stra\xDF"
          "enName as StraenName",
          "Unimplemented Thing as UnimplementedThing"}},
        {"long names everywhere", Renames(300, longName), {}, {}},
        {"more left out and respelled than the texts hold", Renames(40, "Entry"), {}, {}},
        {"a first part left out longer than the text holds",
         Renames(2, "Entry"),
         {"<" + std::string(200, 'E') + "> in <Item>", "a comment or processing instruction"},
         {}},
        {"one part left out", Renames(3, "Entry"), {"3 comments or processing instructions"}, {}},
    };
    // One changed entry and no renames give the count 1 and the singular wording.
    cases[0].changes.fChanged.emplace_back("CreateLine");
    // Sixty left-out parts and respellings are added to cases 2 and 3 so their lists overflow and
    // must end with "and N more".
    for (size_t i = 0; i < 60; ++i)
    {
        cases[2].leftOut.push_back("<" + Numbered(longName.substr(0, 30), i) + "> in <Item>");
        cases[3].leftOut.push_back("<" + Numbered("Extra", i) + "> in <Item> (2 times)");
        cases[3].respelled.push_back(Numbered("name", i) + " as " + Numbered("Name", i));
    }
    // Case 2 respells the long name into a 121-character name, so its first respelling cannot fit
    // whole.
    cases[2].changes.fRespelled.emplace_back(longName.c_str(), (longName + "2").c_str());
    cases[2].respelled.push_back(longName + " as " + longName + "2");
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Respellings are turned into pairs by splitting at " as ". The size check skips case 2,
        // whose one pair is already in fRespelled.
        for (size_t i = 0; i < c.respelled.size() && c.changes.fRespelled.size() < c.respelled.size(); ++i)
        {
            const size_t as = c.respelled[i].find(" as ");
            c.changes.fRespelled.emplace_back(c.respelled[i].substr(0, as).c_str(),
                                              c.respelled[i].substr(as + 4).c_str());
        }
        std::vector<TXString> leftOut;
        for (const std::string& part : c.leftOut)
            leftOut.emplace_back(part.c_str());
        const KXFR::UI::SAlertTexts asked = SaveDatabaseQuestion(c.changes, leftOut);
        const std::string text = asked.fText.GetCharPtr(), advice = asked.fAdvice.GetCharPtr();
        EXPECT_LE(text.size(), QXFC::QXUI::kAlertTextCharacters) << text;
        EXPECT_LE(advice.size(), QXFC::QXUI::kAlertTextCharacters) << advice;

        // The text: the question with the count, then what a save leaves out.
        const size_t count = c.changes.fRenamed.size() + c.changes.fChanged.size();
        // The text's lines are separated by '\r': the question alone, or the question and the
        // left-out line.
        const std::vector<std::string> lines = Split(text, "\r");
        EXPECT_EQ(lines[0], count == 1 ? "The database itself holds 1 change too (below). Save it to the "
                                         "database file as well?"
                                       : "The database itself holds " + std::to_string(count) +
                                             " changes too (below). Save them to the database file as well?");
        // The header counts every left-out part, including those that do not fit. The
        // 200-character part of case 4 can only show cut at a word end with "...".
        const std::string leftHead =
            c.leftOut.size() == 1
                ? "The file also holds 1 part a save leaves out: "
                : "The file also holds " + std::to_string(c.leftOut.size()) + " parts a save leaves out: ";
        ASSERT_EQ(lines.size(), c.leftOut.empty() ? 1u : 2u) << text;
        if (!c.leftOut.empty())
        {
            ASSERT_EQ(lines[1].rfind(leftHead, 0), 0u) << text;
            ExpectWholeItemsAndTheRestCounted(lines[1].substr(leftHead.size()), c.leftOut, ", ");
        }

        // The advice: the names a save writes otherwise, then the changes.
        std::string changes = advice;
        if (!c.respelled.empty())
        {
            const std::string head = "A save writes these names as the entries hold them: ";
            ASSERT_EQ(advice.rfind(head, 0), 0u) << advice;
            const size_t end = advice.find('\r');
            ExpectWholeItemsAndTheRestCounted(advice.substr(head.size(), end - head.size()), c.respelled,
                                              ", ");
            changes = end == std::string::npos ? "" : advice.substr(end + 1);
        }
        // Renames come first, then the changed entry's line.
        std::vector<std::string> expected = RenameLines(c.changes);
        if (!c.changes.fChanged.empty()) expected.push_back("Entry CreateLine changed");
        if (!changes.empty()) ExpectWholeItemsAndTheRestCounted(changes, expected, "\r");
    }
}

// The notice counts renames, added entries and the notes flag together: case 1 has 5 + 1 + 1 = 7.
// Its advice lists them in that order, each line whole or counted in the closing "and N more".
TEST_F(DatabaseSaveAlertsTest, DontSavesNoticeCountsTheChangesNotKeptAndNamesThoseThatFit)
{
    struct Case
    {
        SDatabaseChanges changes;
        const char* text;
    } cases[] = {
        {Renames(1, "CreateLine"), "1 change is not kept. "},
        {Renames(5, "Entry"), "7 changes are not kept. "},
        {Renames(16, "TypeSample"), "16 changes are not kept. "},
        {Renames(1000, std::string(200, 'N')), "1000 changes are not kept. "},
    };
    cases[1].changes.fAdded.emplace_back("Fresh");
    cases[1].changes.fNotes = true;
    for (const Case& c : cases)
    {
        const KXFR::UI::SAlertTexts notice = DatabaseNotKeptNotice(c.changes);
        const std::string text = notice.fText.GetCharPtr(), advice = notice.fAdvice.GetCharPtr();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.rfind(c.text, 0), 0u);
        EXPECT_NE(text.find("The translations are saved under the names the database file holds."),
                  std::string::npos);
        EXPECT_LE(text.size(), QXFC::QXUI::kAlertTextCharacters);
        EXPECT_LE(advice.size(), QXFC::QXUI::kAlertTextCharacters);
        std::vector<std::string> expected = RenameLines(c.changes);
        for (const TXString& name : c.changes.fAdded)
            expected.push_back(std::string("New entry ") + name.GetCharPtr());
        if (c.changes.fNotes) expected.push_back("The documentation notes changed");
        ExpectWholeItemsAndTheRestCounted(advice, expected, "\r");
    }
}

// A save refused for files another save changed since the open: the counts
// first, then as many files as half the advice holds and the changes not kept,
// the database's first, each list ending with how many more it held.
TEST_F(DatabaseSaveAlertsTest, ARefusalForFilesChangedSinceTheOpenCountsThenNamesWhatFits)
{
    // Builds one locale's changes: the entries whose texts changed, whether its captions changed,
    // and whether it was imported from a file.
    const auto german = [](std::vector<std::string> entries, bool captions, bool imported)
    {
        KXFR::Data::SLocaleChanges changes;
        changes.fLocale = 59;
        for (const std::string& entry : entries)
            changes.fEntries.emplace_back(entry.c_str());
        changes.fCaptions = captions;
        changes.fImported = imported;
        return changes;
    };
    struct Case
    {
        const char* name;
        size_t files;
        SDatabaseChanges database;
        std::vector<KXFR::Data::SLocaleChanges> translations;
        const char* text;
        std::vector<std::string> translated; // the translations' lines
    } cases[] = {
        {"two files, a rename and a German text",
         2,
         Renames(1, "CreateLine"),
         {german({"LineLength"}, false, false)},
         "Nothing was saved: another save changed 2 files of the database's folder since you opened it. "
         "2 changes of yours are not kept: open the database again and make them there.",
         {"German - Germany text of LineLength"}},
        {"an imported language alone",
         1,
         {},
         {german({}, false, true)},
         "Nothing was saved: another save changed 1 file of the database's folder since you opened it. "
         "1 change of yours is not kept: open the database again and make it there.",
         {"German - Germany, imported from a file"}},
        {"more than fit",
         40,
         Renames(1000, std::string(30, 'N')),
         {german({"A", "B"}, true, false)},
         "Nothing was saved: another save changed 40 files of the database's folder since you opened it. "
         "1003 changes of yours are not kept: open the database again and make them there.",
         {"German - Germany captions", "German - Germany text of A", "German - Germany text of B"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<TXString> files;
        std::vector<std::string> names;
        for (size_t i = 0; i < c.files; ++i)
        {
            // The advice is expected to list each file by its name alone, without the folders of
            // the full paths passed in.
            names.push_back(Numbered("Kestrin Reference.x", i) + ".xml");
            files.emplace_back(("/home/user/References/" + names.back()).c_str());
        }
        const KXFR::UI::SAlertTexts alert =
            KXFR::UI::ChangedSinceReadAlert(files, c.database, c.translations);
        const std::string text = alert.fText.GetCharPtr(), advice = alert.fAdvice.GetCharPtr();
        EXPECT_EQ(text, c.text);
        EXPECT_LE(advice.size(), QXFC::QXUI::kAlertTextCharacters) << advice;
        const std::string filesHead = "Changed since the open: ", changesHead = "\rNot kept: ";
        ASSERT_EQ(advice.rfind(filesHead, 0), 0u) << advice;
        const size_t changes = advice.find(changesHead);
        ASSERT_NE(changes, std::string::npos) << advice;
        // The file list must end within half the advice, so "\rNot kept: " starts no later than
        // half of kAlertTextCharacters.
        EXPECT_LE(changes, QXFC::QXUI::kAlertTextCharacters / 2) << advice;
        ExpectWholeItemsAndTheRestCounted(advice.substr(filesHead.size(), changes - filesHead.size()), names,
                                          ", ");
        // Database changes are listed before translation changes.
        std::vector<std::string> lost = RenameLines(c.database);
        lost.insert(lost.end(), c.translated.begin(), c.translated.end());
        ExpectWholeItemsAndTheRestCounted(advice.substr(changes + changesHead.size()), lost, "\r");
    }
}

// A save refused because another session kept the folder locked: the wait and
// the count of changes lost first, then the lock, its folders giving way in half
// the advice, and the changes that fit.
TEST_F(DatabaseSaveAlertsTest, ARefusalForALockKeptNamesTheLockThenTheChangesThatFit)
{
    struct Case
    {
        const char* name;
        std::string folder;
        SDatabaseChanges database;
        const char* text;
    } cases[] = {
        {"one rename", "/home/user/References", Renames(1, "CreateLine"),
         "Nothing was saved: another session kept the database's folder locked for 20 seconds, longer than a "
         "save "
         "waits. 1 change of yours is not kept: open the database again and make it there."},
        {"a long folder and more changes than fit", "/home/user/" + std::string(300, 'f'),
         Renames(1000, std::string(30, 'N')),
         "Nothing was saved: another session kept the database's folder locked for 20 seconds, longer than a "
         "save "
         "waits. 1000 changes of yours are not kept: open the database again and make them there."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In the second case the folder is over 300 characters, so the lock path cannot fit half
        // the advice and must be cut.
        const std::string lock = c.folder + "/.qxexport.lock";
        // 20 is the wait in seconds quoted in the text, and the last argument passes no
        // translation changes.
        const KXFR::UI::SAlertTexts alert = KXFR::UI::LockNotTakenAlert(lock.c_str(), 20, c.database, {});
        const std::string text = alert.fText.GetCharPtr(), advice = alert.fAdvice.GetCharPtr();
        EXPECT_EQ(text, c.text);
        EXPECT_LE(advice.size(), QXFC::QXUI::kAlertTextCharacters) << advice;
        const std::string lockHead = "Locked by it: ", changesHead = "\rNot kept: ";
        const size_t changes = advice.find(changesHead);
        ASSERT_NE(changes, std::string::npos) << advice;
        EXPECT_LE(changes, QXFC::QXUI::kAlertTextCharacters / 2) << advice;
        const std::string shownLock = advice.substr(0, changes);
        // A path that does not fit keeps "/home/user/" at its start and "/.qxexport.lock" at its
        // end, with "/..." standing for the folders between.
        EXPECT_TRUE(shownLock == lockHead + lock || (shownLock.rfind(lockHead + "/home/user/", 0) == 0 &&
                                                     shownLock.ends_with("/.../.qxexport.lock")))
            << advice;
        ExpectWholeItemsAndTheRestCounted(advice.substr(changes + changesHead.size()),
                                          RenameLines(c.database), "\r");
    }
}

// The advice of the alerts about translation files (and the database's save):
// one file a line, each whole within the host's 255 characters, a long path cut
// at a folder before its line and reason, then how many more files.
TEST_F(DatabaseSaveAlertsTest, FileProblemsNameWholeLinesThenHowManyMore)
{
    // Each step appends "/Reference folder N", N being the length so far, until the folder reaches
    // 300 characters.
    std::string folder = "/home/user";
    while (folder.size() < 300)
        folder += "/Reference folder " + std::to_string(folder.size());
    const auto problem = [](const std::string& path, int32_t line, const char* reason)
    {
        SLocaleFileProblem p;
        p.fPath = path.c_str();
        p.fLine = line;
        p.fReason = reason;
        return p;
    };
    struct Case
    {
        const char* name;
        std::vector<SLocaleFileProblem> problems;
        std::vector<std::string> lines; // each line whole, or its end when its path is cut
    } cases[] = {
        {"one file",
         {problem("/r/Kestrin Reference.de-de.xml", 3, "no end")},
         {"/r/Kestrin Reference.de-de.xml, line 3: no end"}},
        {"one file in a long folder",
         {problem(folder + "/Kestrin Reference.de-de.xml", 0, "the file is read-only")},
         {": the file is read-only"}},
        {"many files", {}, {}},
        {"a file holding many parts a save leaves out",
         {problem("/r/Kestrin Reference.de-de.xml", 0, "")},
         {}},
    };
    // Case 2 gets 40 read-only files, so the list overflows. Case 3's single file gets 40 parts
    // and an empty reason, so the parts follow its path and ": ".
    for (size_t i = 0; i < 40; ++i)
    {
        const std::string path = "/home/user/References/" + Numbered("Kestrin Reference.x", i) + ".xml";
        cases[2].problems.push_back(problem(path, 0, "the file is read-only"));
        cases[2].lines.push_back(path + ": the file is read-only");
        cases[3].problems[0].fParts.emplace_back(("<" + Numbered("Extra", i) + "> in <Item>").c_str());
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string advice = FileProblemLines(c.problems).GetCharPtr();
        EXPECT_LE(advice.size(), QXFC::QXUI::kAlertTextCharacters) << advice;
        // Compares the name pointers, which match only for the case's own element.
        if (c.name == cases[1].name)
        {
            // The folders give way; the file's name and the cause stay.
            EXPECT_TRUE(advice.ends_with("/.../Kestrin Reference.de-de.xml: the file is read-only"))
                << advice;
            // The text before "..." must be a prefix of the folder: the cut keeps the path's start
            // and its end.
            EXPECT_EQ(folder.rfind(advice.substr(0, advice.find("...")), 0), 0u) << advice;
        }
        else if (c.name == cases[3].name)
        {
            const std::string head = "/r/Kestrin Reference.de-de.xml: ";
            ASSERT_EQ(advice.rfind(head, 0), 0u) << advice;
            std::vector<std::string> parts;
            for (const TXString& part : c.problems[0].fParts)
                parts.emplace_back(part.GetCharPtr());
            ExpectWholeItemsAndTheRestCounted(advice.substr(head.size()), parts, ", ");
        }
        else
            ExpectWholeItemsAndTheRestCounted(advice, c.lines, "\r");
    }
}
} // namespace
