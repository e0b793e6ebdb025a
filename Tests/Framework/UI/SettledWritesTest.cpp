// The alert for a set whose commit stopped midway: the counts first, then each
// file that waits and why, the files replaced and the journal, all within the
// host's 255 characters however many files the set had.
#include "Framework/UI/AlertText.h"
#include "Framework/UI/SettledWrites.h"

#include "Support/ModuleHost.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
using QXFC::Tools::SSettledWrites;
using SettledWritesTest = ModuleHostTest;

TEST_F(SettledWritesTest, AStoppedCommitsAlertCountsFirstThenNamesWhatWaitsWithinTheHostsLimit)
{
    // A folder unique to this process under the temp directory, removed when the test ends.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qx-settled-" + std::to_string(::getpid()));
    // A 60-character folder name makes every listed path long, so the alert must shorten or cut
    // its lists to stay within the limit.
    const std::string folder = (root / std::string(60, 'p') / "Pages").string() + "/";
    std::filesystem::create_directories(folder);
    // Roots the host's filing at the temporary folder, where the pages folder is made.
    host.Filing().SetRoot(root);
    Enter();
    const struct Case
    {
        const char* what;
        std::size_t placed, waiting;
        // Prefix the alert's text must start with.
        const char* text;   // the alert's start
        // Prefix the advice must start with.
        const char* advice; // the advice's start
    } cases[] = {
        {"one of two", 1, 1, "Files replaced or removed: 1. Files waiting to take their places: 1,",
         "Waiting: page0.html (Input/output error)\rReplaced: done0.html\rJournal: /"},
        {"many", 40, 12, "Files replaced or removed: 40. Files waiting to take their places: 12,",
         "Waiting: page0.html (Input/output error), page1.html (Input/output error), "},
    };
    for (const Case& c : cases)
    {
        // Tags every failure inside this iteration with the case's name.
        SCOPED_TRACE(c.what);
        SSettledWrites unfinished;
        for (std::size_t i = 0; i < c.placed; ++i)
            unfinished.fPlaced.push_back((folder + "done" + std::to_string(i) + ".html").c_str());
        for (std::size_t i = 0; i < c.waiting; ++i)
            unfinished.fProblems.push_back(
                {(folder + "page" + std::to_string(i) + ".html").c_str(), "Input/output error"});
        // The journal is named in the advice after the waiting and replaced files, as the first
        // case's advice shows.
        unfinished.fJournal = (folder + ".qxexport.journal").c_str();
        // Counts the alerts before the call, so exactly one new alert can be required.
        const std::size_t alerts = host.Dialogs().Alerts().size();
        QXCOMPtr<Quadrix::Filing::IFolderIdentifier> pages;
        {
            QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
            // Query answers 0 on success, which the assertion requires.
            ASSERT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
            // A file named x in the pages folder, so FolderOf yields that folder.
            ASSERT_EQ(file->SetFullPath((folder + "x").c_str()), 0);
            pages = QXFC::Tools::FolderOf(file.Get());
        }
        // False here, with an alert shown for the stopped commit; the last check below shows true
        // when there is nothing to tell.
        EXPECT_FALSE(QXFC::QXUI::TellUnfinished(unfinished, pages.Get()));
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        const StandIn::AlertRecord& alert = host.Dialogs().Alerts().back();
        EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
        // rfind(prefix, 0) is 0 only when the string starts with that prefix.
        EXPECT_EQ(alert.text.rfind(c.text, 0), 0u) << alert.text;
        EXPECT_EQ(alert.advice.rfind(c.advice, 0), 0u) << alert.advice;
        // Both parts must fit the host's character limit, however many files the set had.
        EXPECT_LE(alert.text.size(), QXFC::QXUI::kAlertTextCharacters);
        EXPECT_LE(alert.advice.size(), QXFC::QXUI::kAlertTextCharacters);
        // Only the case with 12 waiting files enters here: its long paths cannot all fit, so the
        // advice must say how many more were left out.
        if (c.waiting > 1)
        {
            EXPECT_NE(alert.advice.find(" more"), std::string::npos) << alert.advice;
        }
    }
    // Nothing to tell after a commit that was not stopped midway.
    const std::size_t alerts = host.Dialogs().Alerts().size();
    // An empty set and no folder: no alert is added, and the answer is true.
    EXPECT_TRUE(QXFC::QXUI::TellUnfinished(SSettledWrites{}, nullptr));
    EXPECT_EQ(host.Dialogs().Alerts().size(), alerts);
    // Removes the temporary folder and everything made in it.
    std::filesystem::remove_all(root);
}

TEST_F(SettledWritesTest, ASweepsNoticeCountsEveryKindFirstAndAJournalLeftIsToldAsSuch)
{
    Enter();
    // An 80-character folder makes the listed paths overflow the limit, forcing the advice to be
    // cut.
    const std::string folder = "/tmp/" + std::string(80, 'f') + "/";
    SSettledWrites settled;
    // 30 placed files, one lost, three waiting, three unreached, one scratch file and one undone
    // file: every kind the notice must count.
    for (int i = 0; i < 30; ++i)
        settled.fPlaced.push_back((folder + "placed" + std::to_string(i) + ".h").c_str());
    settled.fLost.push_back((folder + "gone.h").c_str());
    for (int i = 0; i < 3; ++i)
    {
        settled.fWaiting.push_back((folder + "waiting" + std::to_string(i)).c_str());
        settled.fUnreached.push_back((folder + "unreached" + std::to_string(i)).c_str());
    }
    settled.fScratch.push_back((folder + ".qxwrite-s1.undone.h").c_str());
    settled.fUndone.push_back((folder + "undone.h").c_str());
    // TellSettled answers true for this set; the notice is still shown and read back as the last
    // alert.
    ASSERT_TRUE(QXFC::QXUI::TellSettled(settled, nullptr));
    const StandIn::AlertRecord& told = host.Dialogs().Alerts().back();
    // Every count in the text, within the host's limit; the lists in the advice, cut with how many more.
    for (const char* count : {"finished first: 30.", "New versions gone: 1.", "Folders still to finish: 3.",
                              "Folders not looked at: 3.", "removed: 1."})
        EXPECT_NE(told.text.find(count), std::string::npos) << count << " in " << told.text;
    // However many paths there are, each count stays in the text and the text stays within the
    // limit.
    EXPECT_LE(told.text.size(), QXFC::QXUI::kAlertTextCharacters);
    EXPECT_LE(told.advice.size(), QXFC::QXUI::kAlertTextCharacters);
    // The advice opens with the lost file, listed under "Left as they are".
    EXPECT_EQ(told.advice.rfind("Left as they are: " + folder + "gone.h", 0), 0u) << told.advice;
    // " more" marks a list that was cut short.
    EXPECT_NE(told.advice.find(" more"), std::string::npos) << told.advice;

    // Every file in place, only the journal left: no file is said to wait.
    SSettledWrites left;
    // Two files placed and nothing waiting.
    left.fPlaced = {(folder + "a.h").c_str(), (folder + "b.h").c_str()};
    left.fJournal = (folder + ".qxexport.journal").c_str();
    // The only problem is on the journal itself, flagged true; the test expects the alert to say
    // no file waits.
    left.fProblems.push_back({left.fJournal, "Operation not permitted", true});
    // The format string is passed, but the alert's text starts with the fixed journal message, not
    // with the format.
    EXPECT_FALSE(QXFC::QXUI::TellUnfinished(left, nullptr, "ignored %u %u"));
    const StandIn::AlertRecord& alert = host.Dialogs().Alerts().back();
    EXPECT_EQ(
        alert.text.rfind("Files replaced or removed: 2. Every file took its place, but the set's journal "
                         "could not be removed",
                         0),
        0u)
        << alert.text;
    // No file is named as waiting, yet the journal is.
    EXPECT_EQ(alert.advice.find("Waiting:"), std::string::npos) << alert.advice;
    EXPECT_NE(alert.advice.find(".qxexport.journal"), std::string::npos) << alert.advice;
}

TEST_F(SettledWritesTest,
       ARefusedJournalsAlertSaysFirstWhatFinishesItAndAdvisesNoRemovalOfOneThatCanBeFollowed)
{
    Enter();
    using ERefusal = SSettledWrites::ERefusal;
    // A folder path short enough to appear whole in the alert.
    const std::string shortPath = "/src/Source/CoreKestrin/Source";
    // Long enough that the record's folder gives way.
    const std::string longPath =
        "/" + std::string(120, 'd') + "/" + std::string(90, 'e') + "/Source/CoreKestrin/Source";
    // Each case sets one kind of refusal and gives the alert's expected start and whether it
    // advises removing the journal.
    const struct Case
    {
        const char* what;
        ERefusal refusal;
        std::string awaited;
        const char* starts; // the alert's start
        // Only the kMalformed case expects the removal advice.
        bool removal;       // advises removing the journal
    } cases[] = {
        {"a part waiting for its record", ERefusal::kAwaiting, shortPath,
         "Export again, or open, save or export here once /src/Source/CoreKestrin/Source can be read", false},
        {"a part waiting for its record, the folder's path long", ERefusal::kAwaiting, longPath,
         "Export again, or open, save or export here once /", false},
        {"a journal that cannot be read now", ERefusal::kUnreadable, "",
         "A save or export interrupted in this folder left a journal that cannot be read now", false},
        {"a journal cut short", ERefusal::kMalformed, "",
         "A save or export interrupted in this folder left a journal that is not followed", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SSettledWrites settled;
        // A journal path over 100 characters, so the advice too has to fit the limit.
        settled.fJournal = ("/" + std::string(100, 'i') + "/Include/.qxexport.prepared").c_str();
        // This reason must appear in the advice, as the last check in each case requires.
        settled.fProblems.push_back(
            {settled.fJournal, "the folder of its set's record cannot be reached from here"});
        // fRefusal selects the alert's opening; fAwaited names the folder for kAwaiting and is
        // empty in the other cases.
        settled.fRefusal = c.refusal;
        settled.fAwaited = c.awaited.c_str();
        // False for every refusal: each shows a critical alert.
        EXPECT_FALSE(QXFC::QXUI::TellSettled(settled, nullptr));
        const StandIn::AlertRecord& alert = host.Dialogs().Alerts().back();
        EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
        EXPECT_EQ(alert.text.rfind(c.starts, 0), 0u) << alert.text;
        EXPECT_LE(alert.text.size(), QXFC::QXUI::kAlertTextCharacters);
        EXPECT_LE(alert.advice.size(), QXFC::QXUI::kAlertTextCharacters);
        // The removal advice is expected only when the case says so, and must be absent otherwise.
        EXPECT_EQ(alert.text.find("remove the journal") != std::string::npos, c.removal) << alert.text;
        // Both awaiting cases, short and long path, must keep the closing sentences after the
        // folder.
        if (c.refusal == ERefusal::kAwaiting)
        {
            // Cut at the host's limit, it still says what finishes it and names the folder by its end.
            EXPECT_NE(alert.text.find("/Source can be read: the export interrupted here waits for its record "
                                      "there. Nothing here was read, written or moved."),
                      std::string::npos)
                << alert.text;
        }
        EXPECT_NE(alert.advice.find("cannot be reached from here"), std::string::npos) << alert.advice;
    }
}
} // namespace
