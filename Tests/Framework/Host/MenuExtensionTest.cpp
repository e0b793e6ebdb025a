/*
 * Tests menu command extensions: titles and help loaded from host resources through the
 * definition, sub-command chunks read up to an end mark, a shared and reference-counted chunk
 * provider, and the legacy event sink, which is made once and held by the extension. The tests
 * also cover reference counting, with a single delete notice at zero, and how destroying the
 * extension affects the sink and the provider. Further tests cover how the sink maps each legacy
 * action to an operation, what it answers, and the memory managers it sets up for every event.
 * RecordingMenuSink logs each operation as a string, and TestMenu counts its attempts to make a
 * sink and can be told to fail.
 */
#include "ExtensionTestSupport.h"

#include "Framework/Host/QXExtensionMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace QXFC::PluginSupport;
using namespace Quadrix::Extension;

// A menu sink that records what the framework called.
class RecordingMenuSink : public QXMenu_EventSink
{
public:
    // destroyed, when given, is a counter the destructor increments, so a test can see when the
    // framework deletes the sink. The sink does not own it.
    explicit RecordingMenuSink(IQXUnknown* parent, int* destroyed = nullptr)
        : QXMenu_EventSink(parent), mDestroyed(destroyed)
    {
    }
    ~RecordingMenuSink() override
    {
        if (mDestroyed != nullptr) ++*mDestroyed;
    }

    void DoInterface() override
    {
        // GetMenuChunkInfo is the record of the event in progress, so chunkIndex is taken from the
        // current event's message.
        calls.push_back("DoInterface " + std::to_string(GetMenuChunkInfo()->chunkIndex));
        if (onDo) onDo();
        // A zero resultToSet leaves the answer to the framework's default, so only non-zero values
        // call SetResult.
        if (resultToSet != 0) SetResult(resultToSet);
    }
    bool GetItemEnabled() override
    {
        calls.push_back("GetItemEnabled " + std::to_string(GetMenuChunkInfo()->chunkIndex));
        if (resultToSet != 0) SetResult(resultToSet);
        return enabled;
    }
    void OnDynamicVariableChunkUpdate() override
    {
        calls.push_back("OnDynamicVariableChunkUpdate");
        if (onUpdate) onUpdate();
    }
    int32_t OnDefaultEvent(intptr_t action, intptr_t message) override
    {
        calls.push_back("OnDefaultEvent " + std::to_string(action) + " " + std::to_string(message));
        // The distinctive 42 shows in a case table that the default path answered.
        return 42;
    }

    std::vector<std::string> calls;
    bool enabled = true;
    int32_t resultToSet = 0;
    std::function<void()> onDo, onUpdate;

private:
    int* mDestroyed;
};

class TestMenu : public QXExtensionMenu
{
public:
    TestMenu(CallBackBlock* cbp, const SMenuDef& def, const SMenuChunkDef* chunks = nullptr,
             EMenuChunkType type = 0)
        : QXExtensionMenu(cbp, def, chunks, type)
    {
    }
    const char* GetUniversalName() override { return "TestMenu"; }
    int32_t GetVersion() override { return 7; }

    ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override
    {
        ++sinksMade;
        // sinksMade counts every attempt, including failed ones, so a test can see whether a
        // failure is cached.
        return failSink ? nullptr : new RecordingMenuSink(parent, sinkDeaths);
    }

    int sinksMade = 0;
    int* sinkDeaths = nullptr;
    bool failSink = false;
};

constexpr short kList = 30100;
// Traced through the first test: needs flags 5 and 6, title entry 1 and category entry 2 of kList,
// help text kList, version 16.1.2 and contextual help "MenuHelp".
constexpr SMenuDef kMenuDef = {5, 6, kList, 1, kList, 2, kList, 16, 1, 2, "MenuHelp"};

class MenuExtensionTest : public ExtensionTest
{
protected:
    MenuExtensionTest()
    {
        // List entries are one-based: entry 1 is "Title", 3 is "First", 4 is "-" and 5 is "Third".
        host.Resources().DefineStringList(kList, {"Title", "Category", "First", "-", "Third"});
        host.Resources().DefineText(kList, "The help text");
        host.Resources().DefineText(kList + 1, "Item help");
    }

    RecordingMenuSink* SinkOf(TestMenu& menu)
    {
        // The static_cast relies on TestMenu making only RecordingMenuSink sinks.
        return static_cast<RecordingMenuSink*>(menu.QueryEventSink(IID_LegacyEventSink));
    }
};

TEST_F(MenuExtensionTest, DescribesTheCommandFromItsDefinition)
{
    TestMenu menu(cbp(), kMenuDef);
    EXPECT_STREQ(menu.GetTitle(), "Title");
    EXPECT_STREQ(menu.GetCategory(), "Category");
    EXPECT_STREQ(menu.GetHelpText(), "The help text");
    EXPECT_STREQ(menu.GetContextualHelpID(kNoMenuItem), "MenuHelp");
    uint16_t f1 = 0, f2 = 0;
    menu.GetNeedsFlags(f1, f2);
    EXPECT_EQ(f1, 5);
    EXPECT_EQ(f2, 6);
    int16_t v1 = 0, v2 = 0, v3 = 0;
    menu.GetVersionInfo(v1, v2, v3);
    EXPECT_EQ((std::vector<int16_t>{v1, v2, v3}), (std::vector<int16_t>{16, 1, 2}));

    // A help text ID of 0 and a null contextual help each give an empty string, never a null
    // pointer.
    SMenuDef bare = kMenuDef;
    bare.helpTextID = 0;
    bare.contextualHelpID = nullptr;
    TestMenu plain(cbp(), bare);
    EXPECT_STREQ(plain.GetHelpText(), "");
    EXPECT_STREQ(plain.GetContextualHelpID(kNoMenuItem), "");
}

TEST_F(MenuExtensionTest, SubCommandsAreReadUpToTheEndMark)
{
    // Each chunk names a title list and entry, a help text ID and a contextual help. Reading stops
    // at the fourth entry because of its zero list ID, so the fifth entry is never read.
    const SMenuChunkDef chunks[] = {
        {kList, 3, kList + 1, 0, "FirstHelp"},
        {kList, 4, kList + 1, 0, nullptr}, // a separator gets no help
        {kList, 5, -1, 0, nullptr},        // a negative help ID loads nothing
        {0, 9, kList + 1, 0, nullptr},     // the end mark
        {kList, 3, kList + 1, 0, nullptr},
    };
    TestMenu menu(cbp(), kMenuDef, chunks);
    const auto items = menu.GetSubMenuItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].title, "First");
    EXPECT_EQ(items[0].helpText, "Item help");
    EXPECT_EQ(items[0].contextualHelpID, "FirstHelp");
    EXPECT_EQ(items[1].title, "-");
    EXPECT_TRUE(items[1].helpText.IsEmpty());
    EXPECT_TRUE(items[1].contextualHelpID.IsEmpty());
    EXPECT_TRUE(items[2].helpText.IsEmpty());

    EXPECT_STREQ(menu.GetContextualHelpID(0), "FirstHelp");
    // Index 3 equals the item count, so it is out of range and falls back to the command's own
    // help, as kNoMenuItem does.
    EXPECT_STREQ(menu.GetContextualHelpID(3), "MenuHelp"); // the item count itself
    EXPECT_STREQ(menu.GetContextualHelpID(kNoMenuItem), "MenuHelp");

    // A zero entry index also ends the reading, so this table yields no items.
    const SMenuChunkDef noneAtAll[] = {{kList, 0, 0, 0, nullptr}};
    TestMenu empty(cbp(), kMenuDef, noneAtAll);
    EXPECT_TRUE(empty.GetSubMenuItems().empty());
    // The provider is offered only when there are items or a non-zero chunk type.
    EXPECT_EQ(empty.QueryEventSink(IID_MenuChunk2Provider), nullptr); // no items, chunk type 0
}

TEST_F(MenuExtensionTest, ChunkProviderIsSharedCountedAndBoundsChecked)
{
    const SMenuChunkDef chunks[] = {
        {kList, 3, -1, 0, "H"}, {kList, 5, -1, 0, nullptr}, {0, 0, 0, 0, nullptr}};
    TestMenu menu(cbp(), kMenuDef, chunks, 0);
    // Each query returns the same provider and adds a reference to it, so two queries give a count
    // of 2. The provider in turn holds one reference on the menu.
    auto* first = static_cast<IMenuChunk2Provider*>(menu.QueryEventSink(IID_MenuChunk2Provider));
    auto* second = static_cast<IMenuChunk2Provider*>(menu.QueryEventSink(IID_MenuChunk2Provider));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(static_cast<QXExtensionMenu::CMenuChunk*>(first)->RefCount(), 2);
    EXPECT_EQ(menu.RefCount(), 1); // the provider's reference on its extension

    EXPECT_EQ(first->GetItemsCount(), 2u);
    // Item 1 is the second chunk, whose entry 5 is "Third".
    EXPECT_STREQ(first->GetItemTitle(1), "Third");
    EXPECT_STREQ(first->GetContextualHelpID(0), "H");
    // An index past the list, including 0xFFFFFFFF, gives an empty string and is never used to
    // read memory.
    EXPECT_STREQ(first->GetItemTitle(2), ""); // an index from the host past the list
    EXPECT_STREQ(first->GetItemHelp(0xFFFFFFFF), "");
    EXPECT_EQ(first->GetType(), 0);

    EXPECT_FALSE(first->IsChunkDirty());
    // Replacing the items marks the chunk dirty until the host clears the flag, and the count
    // follows the new list at once.
    menu.SetSubMenuItems({SChunkInfo{"Only", "", ""}});
    EXPECT_TRUE(first->IsChunkDirty());
    EXPECT_EQ(first->GetItemsCount(), 1u);
    first->ClearChunkDirty();
    EXPECT_FALSE(first->IsChunkDirty());
    // Two releases balance the two queries.
    first->Release();
    second->Release();

    // Chunk type 3 makes the provider available even without items, and GetType reports that type.
    TestMenu typed(cbp(), kMenuDef, nullptr, 3); // a chunk type of its own offers the provider without items
    auto* provider = static_cast<IMenuChunk2Provider*>(typed.QueryEventSink(IID_MenuChunk2Provider));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetItemsCount(), 0u);
    EXPECT_EQ(provider->GetType(), 3);
    provider->Release();
}

TEST_F(MenuExtensionTest, TheSinkIsMadeOnceAndHeldByTheExtension)
{
    TestMenu menu(cbp(), kMenuDef);
    RecordingMenuSink* sink = SinkOf(menu);
    ASSERT_NE(sink, nullptr);
    // Later queries return the cached sink, do not call CreateLegacyEventSink again, and add no
    // references.
    EXPECT_EQ(SinkOf(menu), sink);
    EXPECT_EQ(SinkOf(menu), sink);
    EXPECT_EQ(menu.sinksMade, 1);
    EXPECT_EQ(sink->RefCount(), 1); // the extension's one reference, however often asked
    EXPECT_EQ(menu.RefCount(), 1);  // the sink's reference on its extension
    EXPECT_EQ(sink->GetUniversalName(), "TestMenu");
    // A menu offers no parametric provider.
    EXPECT_EQ(menu.QueryEventSink(IID_ParametricParamsProvider), nullptr);

    TestMenu failing(cbp(), kMenuDef);
    failing.failSink = true;
    EXPECT_EQ(failing.QueryEventSink(IID_LegacyEventSink), nullptr);
    EXPECT_EQ(failing.QueryEventSink(IID_LegacyEventSink), nullptr);
    // A failed creation is not remembered: each query tries again.
    EXPECT_EQ(failing.sinksMade, 2); // asked again each time
}

TEST_F(MenuExtensionTest, ReleaseAtZeroNotifiesTheHostOnce)
{
    TestMenu menu(cbp(), kMenuDef);
    menu.AddRef();
    menu.AddRef();
    // Only the step from 1 to 0 sends the host a delete notice.
    EXPECT_EQ(menu.Release(), 1u);
    EXPECT_TRUE(host.Registry().DeleteNotices().empty());
    EXPECT_EQ(menu.Release(), 0u);
    ASSERT_EQ(host.Registry().DeleteNotices().size(), 1u);
    EXPECT_EQ(host.Registry().DeleteNotices()[0], static_cast<IQXUnknown*>(&menu));
    // Releasing at zero stays at zero and sends no second notice.
    EXPECT_EQ(menu.Release(), 0u); // nothing below zero, and no second notice
    EXPECT_EQ(host.Registry().DeleteNotices().size(), 1u);
}

TEST_F(MenuExtensionTest, DestroyingTheExtensionReleasesItsSinkButNotAProviderTheHostHolds)
{
    // The host destroys an extension through the entry whatever the references
    // between it and its sink: the sink goes with it.
    int sinkDeaths = 0;
    // Chunk type 1 makes the provider available without items.
    auto* menu = new TestMenu(cbp(), kMenuDef, nullptr, 1);
    menu->sinkDeaths = &sinkDeaths;
    SinkOf(*menu);
    auto* held = static_cast<IMenuChunk2Provider*>(menu->QueryEventSink(IID_MenuChunk2Provider));
    // Deleting the extension deletes its sink whatever the counts between them, as the one death
    // shows.
    delete menu; // what action -5 does
    EXPECT_EQ(sinkDeaths, 1);

    // The provider the host still holds stays usable, answers as an empty list, and
    // goes when the host lets it go (the leak check of the sanitizer build watches).
    EXPECT_EQ(held->GetItemsCount(), 0u);
    EXPECT_STREQ(held->GetItemTitle(0), "");
    EXPECT_EQ(held->GetType(), 0);
    // The host's last release deletes the orphaned provider.
    EXPECT_EQ(held->Release(), 0u);

    // A provider the host has let go of is deleted with its extension.
    menu = new TestMenu(cbp(), kMenuDef, nullptr, 1);
    // The query's reference is given back at once, so the extension alone is left to delete the
    // provider.
    menu->QueryEventSink(IID_MenuChunk2Provider)->Release();
    delete menu;
}

TEST_F(MenuExtensionTest, ProviderGivingBackTheLastReferenceEndsTheExtensionOnce)
{
    int sinkDeaths = 0;
    TestMenu menu(cbp(), kMenuDef, nullptr, 1);
    menu.sinkDeaths = &sinkDeaths;
    // Here the provider's reference is the menu's only one.
    auto* provider = menu.QueryEventSink(IID_MenuChunk2Provider);
    EXPECT_EQ(menu.RefCount(), 1);
    // The provider's last release gives back its reference on the extension, which reaches zero
    // and sends one delete notice.
    EXPECT_EQ(provider->Release(), 0u); // gives back its reference: the extension reaches zero
    EXPECT_EQ(menu.RefCount(), 0);
    EXPECT_EQ(host.Registry().DeleteNotices().size(), 1u);
}

// ---- The sink's dispatch ----

struct MenuEventCase
{
    intptr_t action;
    intptr_t message1;
    bool enabled;
    int32_t resultToSet;
    intptr_t answer;
    std::vector<std::string> calls;
};

TEST_F(MenuExtensionTest, SinkDispatchesEachActionToItsOperation)
{
    // The record's chunkIndex of 5 is what DoInterface reports.
    MenuChunkInfo choice{{0, 0, 0}, 5};
    const intptr_t record = reinterpret_cast<intptr_t>(&choice);
    // Action 3 runs DoInterface and 4 and 5 run the update. Action 7 asks about the item in the
    // low 16 bits of message1 (0x12345 gives 0x2345, which is 9029) and answers 3 if it is enabled
    // or 4 if not, unless SetResult overrides that. Actions 8 and 9 call nothing and answer 0, and
    // every other action goes to OnDefaultEvent.
    const MenuEventCase cases[] = {
        {3, record, true, 0, 0, {"DoInterface 5"}},
        {3, record, true, 9, 9, {"DoInterface 5"}},
        {4, 0, true, 0, 0, {"OnDynamicVariableChunkUpdate"}},
        {5, 0, true, 0, 0, {"OnDynamicVariableChunkUpdate"}},
        {6, 77, true, 0, 42, {"OnDefaultEvent 6 77"}},
        {7, 0x12345, true, 0, 3, {"GetItemEnabled 9029"}}, // the item is the low 16 bits
        {7, 2, false, 0, 4, {"GetItemEnabled 2"}},
        {7, 2, false, 5, 5, {"GetItemEnabled 2"}},
        {8, 1, true, 0, 0, {}},
        {9, 1, true, 0, 0, {}},
        {2, 1, true, 0, 42, {"OnDefaultEvent 2 1"}},
        {10, 3, true, 0, 42, {"OnDefaultEvent 10 3"}},
        {-1, 0, true, 0, 42, {"OnDefaultEvent -1 0"}},
    };
    for (const auto& c : cases)
    {
        TestMenu menu(cbp(), kMenuDef);
        RecordingMenuSink* sink = SinkOf(menu);
        sink->enabled = c.enabled;
        sink->resultToSet = c.resultToSet;
        EXPECT_EQ(sink->LegacyMain(c.action, c.message1, 0), c.answer) << "action " << c.action;
        EXPECT_EQ(sink->calls, c.calls) << "action " << c.action;
        // The event's record is cleared once LegacyMain returns.
        EXPECT_EQ(sink->GetMenuChunkInfo(), nullptr) << "the record of an event is not kept past it";
    }
}

TEST_F(MenuExtensionTest, NoAnswerCarriesOverIntoTheNextEvent)
{
    TestMenu menu(cbp(), kMenuDef);
    RecordingMenuSink* sink = SinkOf(menu);
    MenuChunkInfo choice{{0, 0, 0}, 1};
    sink->resultToSet = 9;
    EXPECT_EQ(sink->LegacyMain(3, reinterpret_cast<intptr_t>(&choice), 0), 9);
    sink->resultToSet = 0;
    // An answer set in one event does not carry over: this event gives its own 3, and the repeated
    // DoInterface falls back to 0.
    EXPECT_EQ(sink->LegacyMain(7, 1, 0), 3);
    EXPECT_EQ(sink->LegacyMain(3, reinterpret_cast<intptr_t>(&choice), 0), 0);
}

// Each event runs under a memory manager of its own. A nested event's manager differs from the
// outer one, and the outer manager is current again after it, as is the manager from before the
// first event once that event ends.
TEST_F(MenuExtensionTest, EveryEventRunsInItsOwnMemoryManagersAndNestedEventsRestoreTheOuterPair)
{
    TestMenu menu(cbp(), kMenuDef);
    RecordingMenuSink* sink = SinkOf(menu);
    QXFC::MManager* const before = QXFC::g_pMManager;
    QXFC::MManager *outer = nullptr, *inner = nullptr, *afterInner = nullptr;
    sink->onDo = [&]
    {
        outer = QXFC::GetMManager();
        sink->LegacyMain(4, 0, 0);
        afterInner = QXFC::GetMManager();
    };
    sink->onUpdate = [&] { inner = QXFC::GetMManager(); };
    MenuChunkInfo choice{{0, 0, 0}, 1};
    sink->LegacyMain(3, reinterpret_cast<intptr_t>(&choice), 0);
    EXPECT_NE(outer, nullptr);
    EXPECT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(afterInner, outer);
    EXPECT_EQ(QXFC::g_pMManager, before);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"DoInterface 1", "OnDynamicVariableChunkUpdate"}));
}

TEST_F(MenuExtensionTest, ANestedEventKeepsTheOuterAnswer)
{
    TestMenu menu(cbp(), kMenuDef);
    RecordingMenuSink* sink = SinkOf(menu);
    MenuChunkInfo outerChoice{{0, 0, 0}, 1};
    MenuChunkInfo innerChoice{{0, 0, 0}, 2};
    struct Row
    {
        intptr_t innerAction;
        intptr_t innerMessage;
        int32_t innerAnswer;
    };
    // For each nested action, the inner event gives its own answer (0, 3, or 5 through SetResult)
    // while the outer event keeps the 9 it set first.
    const Row rows[] = {{4, 0, 0}, {7, 1, 3}, {3, reinterpret_cast<intptr_t>(&innerChoice), 5}};
    for (const Row& row : rows)
    {
        int32_t innerAnswer = -1;
        bool nested = false;
        sink->onDo = [&]
        {
            // Inner action 3 runs DoInterface again, so this guard stops the inner event from
            // nesting once more.
            if (nested) return; // the inner event
            nested = true;
            sink->SetResult(9);
            sink->resultToSet = row.innerAction == 3 ? 5 : 0;
            innerAnswer = static_cast<int32_t>(sink->LegacyMain(row.innerAction, row.innerMessage, 0));
            sink->resultToSet = 0;
        };
        EXPECT_EQ(sink->LegacyMain(3, reinterpret_cast<intptr_t>(&outerChoice), 0), 9) << row.innerAction;
        EXPECT_EQ(innerAnswer, row.innerAnswer) << row.innerAction;
    }
}

TEST_F(MenuExtensionTest, WithoutMemoryManagersNothingIsDispatched)
{
    TestMenu menu(cbp(), kMenuDef);
    RecordingMenuSink* sink = SinkOf(menu);
    sink->resultToSet = 9;
    // From here on, every attempt to allocate memory managers fails.
    FailMemoryManagers();
    MenuChunkInfo choice{{0, 0, 0}, 1};
    // Without managers LegacyMain answers 0, calls no operation and leaves no managers allocated.
    EXPECT_EQ(sink->LegacyMain(3, reinterpret_cast<intptr_t>(&choice), 0), 0);
    EXPECT_EQ(sink->LegacyMain(6, 0, 0), 0);
    EXPECT_TRUE(sink->calls.empty());
    EXPECT_FALSE(QXFC::HasAllocatedMemroyManagers());
}
} // namespace
