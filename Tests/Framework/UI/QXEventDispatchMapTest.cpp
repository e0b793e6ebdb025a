// The event dispatch map routes each control's events to its handler; the
// misspelt declaration macro of older dialogs declares the same map.
#include "DialogTestSupport.h"

#include <nlohmann/json.hpp>

namespace
{
using namespace QXFC::QXUI;

// Ids of the three push buttons in layout resource 2410; kUnmapped has no entry in the map.
constexpr int32_t kFirst = 4;
constexpr int32_t kSecond = 5;
constexpr int32_t kUnmapped = 6;

class CMappedDlg : public QXDialog
{
public:
    std::vector<std::string> heard;

protected:
    // Both dialogs are built from resource 2410, which the fixture adds in SetUp.
    bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(2410); }
    void OnDDXInitialize() override {}

    DEFINE_EVENT_DISPATCH_MAP;
    // Records both the id the map passes and the id the event arguments carry; a mapped press
    // gives the same value for both.
    void OnFirst(long controlID, QXDialogEventArgs& eventArgs)
    {
        heard.push_back("first " + std::to_string(controlID) + " " +
                        std::to_string(eventArgs.GetControlID()));
    }
    void OnSecond(long controlID, QXDialogEventArgs&)
    {
        heard.push_back("second " + std::to_string(controlID));
    }
};

EVENT_DISPATCH_MAP_BEGIN(CMappedDlg);
ADD_DISPATCH_EVENT(kFirst, OnFirst);
ADD_DISPATCH_EVENT(kSecond, OnSecond);
ADD_DISPATCH_EVENT(kSecond, OnFirst); // only the first entry of an ID is heard
EVENT_DISPATCH_MAP_END;

// Declared with the old spelling, and with no entries.
class COldSpellingDlg : public QXDialog
{
protected:
    bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(2410); }
    void OnDDXInitialize() override {}

    DEFINE_EVENT_DISPATH_MAP;
};

EVENT_DISPATCH_MAP_BEGIN(COldSpellingDlg);
EVENT_DISPATCH_MAP_END;

class EventDispatchMapTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The layout stacks push buttons 4, 5 and 6, each below the one before.
        Dialogs().AddLayoutResource(2410, nlohmann::json::parse(R"({ "title": "Mapped", "items": [
            { "id": 4, "kind": "push-button", "text": "First", "first": true },
            { "id": 5, "kind": "push-button", "text": "Second", "below": 4 },
            { "id": 6, "kind": "push-button", "text": "Other", "below": 5 } ] })"));
    }
};

TEST_F(EventDispatchMapTest, EachControlReachesItsHandler)
{
    // Buttons 5, 6 and 4 are pressed in turn. The unmapped press reaches no handler, and the
    // second entry for button 5 is never called.
    Dialogs().QueueScript(StandIn::DialogScript().Press(kSecond).Press(kUnmapped).Press(kFirst).OK());
    CMappedDlg dialog;
    EXPECT_EQ(dialog.RunDialogLayout(TXString("Mapped")), 1);
    EXPECT_EQ(dialog.heard, (std::vector<std::string>{"second 5", "first 4 4"}));
}

TEST_F(EventDispatchMapTest, OldSpellingDeclaresAnEmptyMap)
{
    Dialogs().QueueScript(StandIn::DialogScript().Press(kFirst).OK());
    COldSpellingDlg dialog;
    // A press with no map entries calls nothing, and OK still returns 1.
    EXPECT_EQ(dialog.RunDialogLayout(TXString("Old")), 1);
}
} // namespace
