// The HTML export beside other runs into its folder: while one holds the pages
// folder a second is refused at once, and after one killed while its pages
// took their places, the next export leaves exactly its own pages.
#include "HTMLFixture.h"

#include "Framework/Tools/OutputSet.h"
#include "Support/KilledChild.h"

#include <map>
#include <optional>
#include <set>

namespace
{
namespace fs = std::filesystem;
using StandIn::FaultPlan;
using StandIn::FileStep;

constexpr int kClasses = 8;
// The index pages every export writes besides one page per class.
constexpr std::size_t kPages = 6 + kClasses;

class HTMLLockTest : public HTMLTest
{
protected:
    HTMLLockTest()
    {
        for (int i = 0; i < kClasses; ++i)
            Add(("Entry" + std::to_string(i)).c_str(), "Class");
    }
    // Every entry into a class of its own, named from `prefix`: each database
    // has pages no other has.
    void Classes(const std::string& prefix)
    {
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
            provider.GetItemData(i).SetCategory((prefix + std::to_string(i)).c_str());
    }
    // The pages folder's files with their bytes, but for a lock the test holds.
    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder / "Help/Pages"))
            if (entry.path().filename() != QXFC::Tools::COutputSet::kLockName || !held.Held())
                files[entry.path().filename().string()] =
                    Bytes("Help/Pages/" + entry.path().filename().string());
        return files;
    }
    QXFC::Tools::COutputLock held;
    static std::set<std::string> Names(const std::map<std::string, std::string>& files)
    {
        std::set<std::string> names;
        for (const auto& [name, bytes] : files)
            names.insert(name);
        return names;
    }
};

TEST_F(HTMLLockTest, AnExportIntoAFolderAnotherHoldsIsRefusedAtOnceNamingTheLock)
{
    Classes("First");
    ASSERT_TRUE(Export().empty());
    const auto before = Files();
    ASSERT_TRUE(held.Take(FolderOf("Help/Pages/x").get(), nullptr));

    Classes("Second");
    const std::vector<TXString> messages = Export();
    ASSERT_EQ(messages.size(), 1u);
    const std::string said = messages[0].GetCharPtr();
    EXPECT_TRUE(Has(said, (folder / "Help/Pages" / QXFC::Tools::COutputSet::kLockName).string())) << said;
    EXPECT_TRUE(Has(said, "another export is writing into this folder")) << said;
    EXPECT_TRUE(Files() == before) << "the pages changed";

    held.Release();
    EXPECT_TRUE(Export().empty());
    EXPECT_TRUE(Files().count("Second0.html") != 0 && Files().count("First0.html") == 0);
}

TEST_F(HTMLLockTest, AfterAKillDuringThePageMovesTheNextExportLeavesExactlyItsPages)
{
    // The renames of an export: each page's scratch file, the journal, then one
    // move a page; the kill comes at the move's step, before it is made.
    const std::size_t firstMove = kPages + 2;
    const struct
    {
        const char* name;
        std::size_t rename;
    } kills[] = {
        {"before the first move", firstMove},
        {"halfway through the moves", firstMove + kPages / 2},
        {"before the last move", firstMove + kPages - 1},
    };
    for (const auto& kill : kills)
    {
        SCOPED_TRACE(kill.name);
        fs::remove_all(folder / "Help/Pages");
        Classes("Old");
        ASSERT_TRUE(Export().empty());

        Classes("Killed");
        host.Filing().Faults().Clear();
        host.Filing().Faults().FailAt(FileStep::Rename, kill.rename, FaultPlan::kProcessKilled);
        ASSERT_FALSE(KilledChild::Run([this] { Export(); }, std::nullopt));
        host.Filing().Faults().Clear();
        ASSERT_TRUE(fs::exists(folder / "Help/Pages" / QXFC::Tools::COutputSet::kJournalName))
            << "not killed while the pages took their places";

        Classes("Next");
        host.Dialogs().ClearAlerts();
        ASSERT_TRUE(Export().empty());
        // The export tells what it finished first: the killed one's pages and
        // the earlier pages it removed, counted and named.
        const auto& alerts = host.Dialogs().Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, StandIn::AlertRecord::Kind::Inform);
        EXPECT_EQ(
            alerts[0].text.rfind("Files of a save or export interrupted in this folder, finished first: " +
                                     std::to_string(kPages + kClasses) + ".",
                                 0),
            0u)
            << alerts[0].text;
        EXPECT_TRUE(Has(alerts[0].advice, "Finished: KX")) << alerts[0].advice;
        EXPECT_TRUE(Has(alerts[0].advice, "\rRemoved by it: ")) << alerts[0].advice;
        EXPECT_LE(alerts[0].advice.size(), 255u);
        const auto after = Files();
        std::set<std::string> expected;
        for (const char* page : {"KXByName.html", "KXByClass.html", "KXByVersion.html", "KXByObsolete.html",
                                 "KXViewBy.html", "KXAdditional.html"})
            expected.insert(page);
        for (int i = 0; i < kClasses; ++i)
            expected.insert("Next" + std::to_string(i) + ".html");
        EXPECT_EQ(Names(after), expected);
    }
}
TEST_F(HTMLLockTest, APageThatCannotTakeItsPlaceAfterAKillRefusesTheNextExportUntilItCan)
{
    Classes("Old");
    ASSERT_TRUE(Export().empty());
    // Killed before the first page moved: every page waits in its scratch file.
    Classes("Killed");
    host.Filing().Faults().Clear();
    host.Filing().Faults().FailAt(FileStep::Rename, kPages + 2, FaultPlan::kProcessKilled);
    ASSERT_FALSE(KilledChild::Run([this] { Export(); }, std::nullopt));
    host.Filing().Faults().Clear();
    fs::permissions(folder / "Help/Pages/KXByName.html", fs::perms::owner_read);
    const auto before = Files();

    Classes("Next");
    host.Dialogs().ClearAlerts();
    Export();
    const auto& alerts = host.Dialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, StandIn::AlertRecord::Kind::Critical);
    EXPECT_EQ(
        alerts[0].text.rfind(
            "Files of a save or export interrupted in this folder that could not take their places: 1.", 0),
        0u)
        << alerts[0].text;
    EXPECT_TRUE(
        Has(alerts[0].advice, (folder / "Help/Pages" / QXFC::Tools::COutputSet::kJournalName).string()))
        << alerts[0].advice;
    EXPECT_TRUE(Has(alerts[0].advice, "Not in place: KXByName.html (")) << alerts[0].advice;
    // Nothing of this export was written, and the interrupted one waits: its
    // other pages took their places, the one kept out waits in its scratch file.
    const auto kept = Files();
    EXPECT_EQ(kept.count(QXFC::Tools::COutputSet::kJournalName), 1u);
    EXPECT_EQ(kept.at("KXByName.html"), before.at("KXByName.html"));
    EXPECT_TRUE(kept.count("Next0.html") == 0 && kept.count("Killed0.html") == 1);

    fs::permissions(folder / "Help/Pages/KXByName.html", fs::perms::owner_read | fs::perms::owner_write);
    host.Dialogs().ClearAlerts();
    ASSERT_TRUE(Export().empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, StandIn::AlertRecord::Kind::Inform) << alerts[0].text;
    EXPECT_TRUE(Files().count("Next0.html") == 1 && Files().count("Killed0.html") == 0);
    EXPECT_EQ(Files().count(QXFC::Tools::COutputSet::kJournalName), 0u);
}
} // namespace
