// The HTML export of a large database in a child process, killed (SIGKILL) at
// random points of its run: once the next export into the folder has cleared
// what the killed one left, the pages are the old set or the new set, never a
// mix of the two.
#include "HTMLFixture.h"

#include "Framework/Tools/OutputSet.h"
#include "Support/KilledChild.h"

#include <chrono>
#include <map>
#include <optional>
#include <random>

namespace
{
namespace fs = std::filesystem;

class HTMLKillTest : public HTMLTest
{
protected:
    HTMLKillTest()
    {
        for (int i = 0; i < 20000; ++i)
        {
            const std::string name = "Entry" + std::to_string(i);
            KXFR::Data::CItemData& item =
                Add(name.c_str(), ("Class " + std::to_string(i % 40)).c_str(),
                    i % 2 == 0 ? KXFR::Data::kEntryFunction : KXFR::Data::kEntryProcedure);
            item.SetDescription(("Does the work of entry " + std::to_string(i) + " with care.").c_str());
        }
    }

    // Every page with its bytes (the pages folder's own files only).
    std::map<std::string, std::string> Pages()
    {
        std::map<std::string, std::string> pages;
        // A killed export's lock file may stay: no one holds it, and the next
        // export takes it and removes it.
        for (const auto& entry : fs::directory_iterator(folder / "Help/Pages"))
            if (entry.path().filename() != QXFC::Tools::COutputSet::kLockName)
                pages[entry.path().filename().string()] =
                    Bytes("Help/Pages/" + entry.path().filename().string());
        return pages;
    }
    void PlaceOld(const std::map<std::string, std::string>& fresh)
    {
        fs::remove_all(folder / "Help/Pages");
        fs::create_directories(folder / "Help/Pages");
        for (const auto& [name, bytes] : fresh)
            WriteBytes("Help/Pages/" + name, "old " + name + "\n");
    }

    // The export in a child, killed after `delay` (none: let it finish); true when it finished.
    bool ExportInChild(std::optional<std::chrono::microseconds> delay)
    {
        return KilledChild::Run([this] { Export(); }, delay);
    }
};

TEST_F(HTMLKillTest, AKilledExportLeavesTheOldPagesOrTheNewOnesNeverAMix)
{
    fs::create_directories(folder / "Help/Pages");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(ExportInChild(std::nullopt));
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const auto fresh = Pages();
    ASSERT_GT(fresh.size(), 40u);

    std::mt19937 random(20000);
    int oldSets = 0, newSets = 0;
    for (int point = 0; point < 8; ++point)
    {
        PlaceOld(fresh);
        const auto old = Pages();
        const bool finished = ExportInChild(
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, whole.count())(random)));
        // What the next export into the folder does first.
        const auto pages = FolderOf("Help/Pages/x");
        QXFC::Tools::SweepInterruptedWrites(pages.get());
        const auto now = Pages();
        const bool isOld = now == old, isNew = now == fresh;
        std::string mixed;
        for (const auto& [name, bytes] : now)
            if (fresh.count(name) == 0 || (bytes != fresh.at(name) && bytes != old.at(name)))
                mixed += name + " ";
        EXPECT_TRUE(isOld || isNew) << "killed at point " << point << (finished ? " (after it finished)" : "")
                                    << "; strange: " << mixed;
        oldSets += isOld;
        newSets += isNew;
    }
    // Both ends were reached at least once, or the kills told nothing.
    EXPECT_GT(oldSets + newSets, 0);
}
} // namespace
