// The object-update support, told of selection changes by the stand-in host as
// the host tells it: queued, and delivered once the event that made them returns.
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Extensions/CDBUpdateSupport.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "Quadrix/ExtensionEvents.h"

#include <set>

namespace
{
using StandIn::ExtensionHost;
using namespace Quadrix::Extension;

// A checkbox and a push button joined by a link, with the selection cleared so each test picks its
// own.
class UpdateSupportTest : public BuilderTest
{
protected:
    UpdateSupportTest()
    {
        left = Control("kCheckBox", 0, 0, "Left");
        right = Control("kPushButton", 300, 0, "Right");
        link = Link(left, right);
        host.SDK().DeselectAll();
    }

    // The link names its two controls by object name and is regenerated so it draws between them.
    Handle Link(Handle parent, Handle related)
    {
        Obj made("Dialog Builder Link", QXFC::Math::QXPoint2D(0, 0), 0);
        made.SetParamString("ParentObj", P(parent).GetObjectName());
        made.SetParamString("RelatedObj", P(related).GetObjectName());
        made.ResetObject();
        return made;
    }
    // Saves layout data on the layer. Only with that data does the handler treat the current layer
    // as a layout layer, as the "no layout data" case shows.
    void LayOut() { DialogBuilder::Controls::CLayoutData().SaveData(layer); }
    // The set of selected objects on the fixture's layer.
    std::set<Handle> Selected()
    {
        std::set<Handle> found;
        for (Handle h : drawing.Find(layer)->members)
            if (drawing.Find(h)->selected) found.insert(h);
        return found;
    }
    void Select(std::initializer_list<Handle> objects)
    {
        for (Handle h : objects)
            P(h).SetSelected(true);
    }

    Handle left = nullptr;
    Handle right = nullptr;
    Handle link = nullptr;
};

TEST_F(UpdateSupportTest, TheHandlerCorrectsTheSelectionOnLayoutLayersOnly)
{
    const Handle line = Line(0, 0, 50, 50);
    LayOut();
    const Handle plain = Layer("Plain");
    // A second link whose parent name matches no control.
    const Handle orphan = Link(left, right);
    P(orphan).SetParamString("ParentObj", "NoSuchControl");
    struct Case
    {
        const char* name;
        bool layout;
        uint32_t code;
        std::vector<Handle> selected;
        std::vector<Handle> expected;
    };
    const uint32_t selc = kObjUpdateNotifySelectionChange;
    // Traced: with several objects selected, links and non-controls are dropped and controls stay.
    // A lone link gives way to its parent, unless the parent cannot be found. A lone control or
    // other object stays. Any other notification code, or a layer without layout data, leaves the
    // selection alone.
    const Case cases[] = {
        {"no layout data", false, selc, {left, right, link}, {left, right, link}},
        {"two controls and a link", true, selc, {left, right, link}, {left, right}},
        {"a control, a link and a line", true, selc, {left, link, line}, {left}},
        {"one link gives way to its parent", true, selc, {link}, {left}},
        {"one link without its parent stays", true, selc, {orphan}, {orphan}},
        {"one control stays", true, selc, {right}, {right}},
        {"another object stays", true, selc, {line}, {line}},
        {"another notification", true, 0x41424344, {left, link}, {left, link}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.SDK().DeselectAll();
        drawing.SetCurrentLayer(c.layout ? layer : plain);
        for (Handle h : c.selected)
            P(h).SetSelected(true);
        // The support is built directly and called with a context carrying the code, so no
        // queueing is involved here.
        DialogBuilder::CDBUpdateSupport support(host.Block());
        StandIn::UpdateContext context;
        context.currentCode = c.code;
        support.OnNotification(&context);
        EXPECT_EQ(Selected(), std::set<Handle>(c.expected.begin(), c.expected.end()));
    }
}

TEST_F(UpdateSupportTest, InitSubscribesTheSelectionChange)
{
    ExtensionHost::Extension* support = host.Extensions().Create(DialogBuilder::IID_DBUpdateSupport);
    ASSERT_NE(support, nullptr);
    ASSERT_NE(support->update, nullptr);
    // Exactly one code is subscribed, the selection change.
    EXPECT_EQ(support->update->codes, std::vector<uint32_t>{kObjUpdateNotifySelectionChange});
}

TEST_F(UpdateSupportTest, SelectionChangesAreDeliveredAfterTheEventAndSettleAfterOneMoreRound)
{
    LayOut();
    ExtensionHost::Extension* support = host.Extensions().Create(DialogBuilder::IID_DBUpdateSupport);
    ASSERT_NE(support, nullptr);
    // Flushes what building the layout queued, so the counts below start from zero.
    host.Extensions().Deliver(); // what building the layout queued

    // Outside any event: queued until the host delivers.
    host.SDK().SelectObject(link, true);
    ASSERT_EQ(host.Extensions().Pending().size(), 1u);
    EXPECT_EQ(Selected(), std::set<Handle>{link});
    const std::size_t before = host.Extensions().Delivered().size();
    // The handler's own changes raise one more notification, which changes nothing.
    EXPECT_EQ(host.Extensions().Deliver(), 2);
    EXPECT_EQ(host.Extensions().Delivered().size(), before + 2);
    EXPECT_TRUE(host.Extensions().Pending().empty());
    EXPECT_EQ(Selected(), std::set<Handle>{left});

    // A tool's click deselects everything inside its event; the notification follows it.
    Select({left, link});
    host.Extensions().Deliver();
    ExtensionHost::Extension* tool = host.Extensions().Create(DialogBuilder::CExtToolCheckBox::_GetIID());
    ASSERT_NE(tool, nullptr);
    host.Tools().toolPoints = {WorldPt3{500, 500, 0}};
    const std::size_t beforeClick = host.Extensions().Delivered().size();
    // Complete runs inside an event. The deselect notification it causes is delivered once the
    // event returns (depth 0), in a single round.
    host.Extensions().Send(*tool, kToolAction_Complete, 0, 0);
    EXPECT_EQ(host.Extensions().Depth(), 0);
    EXPECT_TRUE(host.Extensions().Pending().empty());
    EXPECT_EQ(host.Extensions().Delivered().size(), beforeClick + 1);
    EXPECT_EQ(host.Extensions().LastRounds(), 1);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(UpdateSupportTest, OnlyRealChangesOfTheSelectionAreNotified)
{
    // Flushes the set-up's notifications.
    host.Extensions().Deliver();
    struct Case
    {
        const char* name;
        std::vector<Handle> select; // through the SDK; none: deselect all
        std::size_t queued;
    };
    const Case cases[] = {
        {"select an unselected object", {left}, 1},
        {"select it again", {left}, 0},
        {"two changes queue one", {right, link}, 1},
        {"deselect all", {}, 1},
        {"deselect all again", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.select.empty()) host.SDK().DeselectAll();
        for (Handle h : c.select)
            host.SDK().SelectObject(h, true);
        EXPECT_EQ(host.Extensions().Pending().size(), c.queued);
        // Delivers after each case, so each case's pending count is its own.
        host.Extensions().Deliver();
    }
}
} // namespace
