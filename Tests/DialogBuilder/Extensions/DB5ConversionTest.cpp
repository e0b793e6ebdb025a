// Conversion of a previous version's layout, run from the dialog builder's menu
// command over a layer of old objects (their formats defined as an old plug-in
// left them: parameters by position, no plug-in to regenerate them).
#include "../BuilderFixture.h"
#include "Support/CountedList.h"

#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Extensions/DB5LayoutConversion.h"
#include "Framework/Objects/QXLayerObj.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using StandIn::ExtensionHost;

// One style letter per parameter: L long, T text, B Boolean, R real.
constexpr const char* kCommon = "LTTTLLLTTLLTTTT"; // 0 to 14
struct SOldFormat
{
    const char* name;
    std::string styles;
};
const SOldFormat kFormats[] = {
    {"DB5 Dialog Window", "TTTTTTBLLLLLL"},
    {"DB5 Check Box", std::string(kCommon) + "LLLRRRR"},
    {"DB5 Pulldown Menu", std::string(kCommon) + "LLLTRRRR"},
    {"DB5 List Box", std::string(kCommon) + "LLLLTLLLLLLLRRRR"},
    {"DB5 Slider", std::string("LTLTLLLTTLLTTTT") + "LLRRRR"},
    {"DB5 System Color", "LLL"},
};

class DB5ConversionTest : public BuilderTest
{
protected:
    DB5ConversionTest()
    {
        for (const SOldFormat& format : kFormats)
        {
            std::vector<StandIn::ParametricParam> params;
            for (std::size_t i = 0; i < format.styles.size(); ++i)
            {
                StandIn::ParametricParam p;
                p.universalName = "p" + std::to_string(i);
                const char s = format.styles[i];
                p.style = s == 'L' ? 1 : s == 'B' ? 2 : s == 'R' ? 3 : 4;
                p.metricDefault = s == 'T' ? "" : "0";
                params.push_back(p);
            }
            host.Parametrics().DefineType(format.name, params);
        }
        menu = host.Extensions().Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    }

    Handle Old(const char* format, double x, double y)
    {
        return host.Parametrics().Create(format, WorldPt{y, x}, 0);
    }
    static void L(Handle h, uint32_t i, int32_t v) { P(h).SetParamLong(i, v); }
    static void T(Handle h, uint32_t i, const char* v) { P(h).SetParamString(i, v); }
    static void R(Handle h, uint32_t i, double v) { P(h).SetParamReal(i, v); }
    // An old control with its common parameters.
    Handle OldControl(const char* format, double x, double y, int32_t id, const char* name, int32_t group,
                      const char* edge, const char* mode)
    {
        const Handle h = Old(format, x, y);
        L(h, 0, id);
        T(h, 1, name);
        T(h, 3, "");
        L(h, 4, 3);
        L(h, 5, -2);
        L(h, 6, group);
        T(h, 7, edge);
        T(h, 8, mode);
        T(h, 11, "kFixed");
        T(h, 12, "kProp");
        T(h, 13, "kNone");
        T(h, 14, "KFIXED");
        return h;
    }
    std::size_t Objects() { return drawing.Find(layer)->members.size(); }
    // Each control's constant name and ID, by handle.
    std::map<Handle, std::pair<std::string, int32_t>> Held()
    {
        std::map<Handle, std::pair<std::string, int32_t>> held;
        for (Handle h : OnLayer("DialogBuilderControl"))
            held[h] = {Text(h, "constName"), Long(h, "id")};
        return held;
    }
    // The controls of `before` the layer now holds under another ID, in layer
    // order, as the conversion's notice names them.
    std::vector<std::string> Renumbered(const std::map<Handle, std::pair<std::string, int32_t>>& before)
    {
        std::vector<std::string> renumbered;
        for (Handle h : OnLayer("DialogBuilderControl"))
            if (const auto was = before.find(h); was != before.end() && Long(h, "id") != was->second.second)
                renumbered.push_back("\"" + was->second.first + "\", ID " +
                                     std::to_string(was->second.second) + " became " +
                                     std::to_string(Long(h, "id")));
        return renumbered;
    }

    ExtensionHost::Extension* menu = nullptr;
};

TEST_F(DB5ConversionTest, AnOldLayoutBecomesControlsAndLayoutDataAfterTheUserAgrees)
{
    const Handle dialog = Old("DB5 Dialog Window", 0, 0);
    const char* texts[] = {"My Dialog", "Title", "Go", "Goes.", "Stop", "Stops."};
    for (uint32_t i = 0; i < 6; ++i)
        T(dialog, i, texts[i]);
    P(dialog).SetParamBool(6u, false);
    L(dialog, 12, 12000);

    const Handle plain = OldControl("DB5 Check Box", 10, 20, 7, "kPlain", 0, "kLeft", "kShift");
    T(plain, 2, "Plain");
    for (uint32_t i = 18; i < 22; ++i)
        R(plain, i, 100.0 + i);
    OldControl("DB5 Check Box", 10, 60, 8, "kAligned", 3, "kLeft", "kShift");
    const Handle color = OldControl("DB5 Pulldown Menu", 10, 100, 9, "kColor", 0, "", "");
    L(color, 17, 120);
    T(color, 18, "color popup");
    const Handle other = OldControl("DB5 Pulldown Menu", 10, 140, 10, "kOther", 0, "", "");
    T(other, 18, "Fancy Popup");
    const Handle list = OldControl("DB5 List Box", 10, 180, 11, "kList", 0, "", "");
    L(list, 18, 5);
    T(list, 19, "List Browser");
    for (uint32_t i = 27; i < 31; ++i)
        R(list, i, 200.0 + i);
    const Handle slider = OldControl("DB5 Slider", 10, 220, 12, "kSlider", 0, "", "");
    L(slider, 2, 42);
    const Handle survivor = Old("DB5 System Color", 0, 0);
    const Handle line = Line(0, 0, 5, 5);

    host.Dialogs().QueueAlertAnswer(1);
    const std::size_t regenerated = host.Parametrics().Regenerations().size();
    EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 6), 0);
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_EQ(host.Dialogs().Alerts()[0].kind, StandIn::AlertRecord::Kind::Question);

    // Every old object is gone (a new object may since hold a freed handle).
    EXPECT_FALSE(DialogBuilder::HoldsOldDB5Objects(layer));
    EXPECT_TRUE(drawing.Contains(survivor));
    EXPECT_TRUE(drawing.Contains(line));

    DialogBuilder::Controls::CLayoutData data;
    data.ReadData(layer);
    EXPECT_STREQ(data.fDialogName.GetCharPtr(), "My Dialog");
    EXPECT_STREQ(data.fOKText.GetCharPtr(), "Go");
    EXPECT_STREQ(data.fCancelHelp.GetCharPtr(), "Stops.");
    EXPECT_FALSE(data.fHasHelpBox);
    EXPECT_EQ(data.fHelpStringsStartID, 12000u);

    const std::vector<Handle> made = OnLayer("DialogBuilderControl");
    ASSERT_EQ(made.size(), 6u);
    struct Expected
    {
        const char* type;
        int32_t id;
        const char* label; // null: not checked
        const char* value;
        const char* alignGroup;
        const char* width;
        const char* lines;
    };
    const Expected expected[] = {
        {"kCheckBox", 7, "Plain", "", "0", "16", "1"}, {"kCheckBox", 8, "", "", "3", "16", "1"},
        {"kColorPopup", 9, "", "", "0", "120", "1"},   {"kTextPopup", 10, "", "", "0", "0", "1"},
        {"kListBrowser", 11, "", "", "0", "0", "5"},   {"kSlider", 12, nullptr, "42", "0", "16", "1"},
    };
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(Text(made[i], "type"), e.type);
        EXPECT_EQ(Long(made[i], "id"), e.id);
        if (e.label != nullptr)
        {
            EXPECT_EQ(Text(made[i], "label"), e.label); // a slider's is the model's
        }
        EXPECT_EQ(Text(made[i], "value"), e.value);
        EXPECT_EQ(Text(made[i], "alignGroup"), e.alignGroup);
        EXPECT_EQ(Text(made[i], "ctrlWidth"), e.width);
        EXPECT_EQ(Text(made[i], "ctrlLinesCnt"), e.lines);
        EXPECT_EQ(Text(made[i], "helpText"), ""); // an empty old text stays empty
        EXPECT_EQ(Text(made[i], "horzOffset"), "3");
        EXPECT_EQ(Text(made[i], "vertOffset"), "-2");
        EXPECT_EQ(Text(made[i], "bindLeft"), "kFixed");
        EXPECT_EQ(Text(made[i], "bindRight"), "kProp");
        EXPECT_EQ(Text(made[i], "bindBottom"), "kFixed");
        EXPECT_DOUBLE_EQ(Position(made[i]).y, 20.0 + 40.0 * static_cast<double>(i));
    }
    EXPECT_EQ(Text(made[0], "__arrAlignments"), "");
    EXPECT_EQ(Text(made[1], "alignEdge"), "kLeft");
    EXPECT_EQ(Text(made[1], "alignMode"), "kShift");
    EXPECT_EQ(Text(made[0], "constName"), "kPlain");

    // Each new control was regenerated as it was made, then all again, in order, at the end.
    const auto& regenerations = host.Parametrics().Regenerations();
    ASSERT_GE(regenerations.size(), regenerated + 12);
    const std::vector<Handle> last(regenerations.end() - 6, regenerations.end());
    EXPECT_EQ(last, made);
}

TEST_F(DB5ConversionTest, NoChangesNothingAndALayerWithoutOldControlsAsksNothing)
{
    Old("DB5 System Color", 0, 0);
    EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 6), 0);
    EXPECT_TRUE(host.Dialogs().Alerts().empty());

    const Handle old = OldControl("DB5 Check Box", 0, 0, 7, "kA", 0, "", "");
    const std::size_t objects = Objects();
    host.Dialogs().QueueAlertAnswer(0);
    host.Extensions().ChooseMenuItem(*menu, 6);
    EXPECT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_TRUE(drawing.Contains(old));
    EXPECT_EQ(Objects(), objects);
    EXPECT_TRUE(OnLayer("DialogBuilderControl").empty());
    // Unanswered, the question takes its default button, which converts nothing either.
    host.Extensions().ChooseMenuItem(*menu, 6);
    EXPECT_TRUE(drawing.Contains(old));
}

TEST_F(DB5ConversionTest, OldControlsBeyondTheFreeIdsAreRefusedBeforeTheQuestion)
{
    // One id left free: two old controls are refused, one is converted and takes it.
    ControlsWithIDs(DialogBuilder::kFirstFreeID, DialogBuilder::kLastControlID - 1);
    const Handle first = OldControl("DB5 Check Box", 0, 0, 7, "kA", 0, "", "");
    const Handle second = OldControl("DB5 Check Box", 0, 40, 8, "kB", 0, "", "");
    const std::size_t objects = Objects();
    const auto& alerts = host.Dialogs().Alerts();
    host.Extensions().ChooseMenuItem(*menu, 6);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, StandIn::AlertRecord::Kind::Critical);
    EXPECT_EQ(alerts[0].text,
              "The layer has too few free control IDs from 4 to 32767 for the old controls, one "
              "for each; nothing was converted: old controls: 2, free IDs: 1");
    EXPECT_TRUE(drawing.Contains(first));
    EXPECT_TRUE(drawing.Contains(second));
    EXPECT_EQ(Objects(), objects);

    drawing.Delete(second);
    host.Dialogs().QueueAlertAnswer(1);
    host.Extensions().ChooseMenuItem(*menu, 6);
    ASSERT_EQ(alerts.size(), 3u); // the question, then what the conversion renumbered
    EXPECT_EQ(alerts[1].kind, StandIn::AlertRecord::Kind::Question);
    EXPECT_FALSE(DialogBuilder::HoldsOldDB5Objects(layer));
    // It keeps its id; the others from there move up into the free one, no two sharing one.
    const std::vector<Handle> controls = OnLayer("DialogBuilderControl");
    EXPECT_EQ(Long(controls.back(), "id"), 7);
    std::set<int32_t> ids;
    for (Handle h : controls)
        ids.insert(Long(h, "id"));
    EXPECT_EQ(ids.size(), controls.size());
    EXPECT_EQ(*ids.rbegin(), DialogBuilder::kLastControlID);
    // Those moved up are counted, as many named as the alert holds.
    EXPECT_EQ(alerts[2].kind, StandIn::AlertRecord::Kind::Inform);
    EXPECT_LE(alerts[2].text.size(), 255u);
    EXPECT_EQ(alerts[2].text.rfind(CountedList::ChangedHead(DialogBuilder::kLastControlID - 7), 0), 0u)
        << alerts[2].text;
}

// The conversion keeps an old control's ID and moves the layer's controls at or
// above it up, as the builder does; every control so renumbered (or renamed) is
// named in a notice after it, counted first, with its old and new ID, as far as
// the alert holds, then how many more. Nothing changed: nothing told.
TEST_F(DB5ConversionTest, TheControlsTheConversionRenumbersAreCountedAndNamed)
{
    const struct
    {
        const char* name;
        int32_t first, last; // the IDs of the layer's controls, "k" and the ID their names
        int32_t oldID;
        const char* oldName;
        const char* text; // the notice exactly; null: read against the layer; empty: none
    } cases[] = {
        {"one clash", 4, 6, 5, "kOld",
         "2 controls given a new ID or name: \"k5\", ID 5 became 6; \"k6\", ID 6 became 7"},
        {"above them all", 4, 6, 7, "kOld", ""},
        {"a name of the layer", 4, 4, 9, "k4", "1 control given a new ID or name: \"k4\", renamed \"k41\""},
        {"under a hundred controls", 4, 103, 4, "kOld", nullptr},
    };
    const auto& alerts = host.Dialogs().Alerts();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        layer = Layer(c.name);
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        ControlsWithIDs(c.first, c.last);
        const auto before = Held();
        const Handle old = OldControl("DB5 Check Box", 200, 0, c.oldID, c.oldName, 0, "", "");
        const std::size_t seen = alerts.size();
        host.Dialogs().QueueAlertAnswer(1);
        EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 6), 0);
        EXPECT_FALSE(drawing.Contains(old));
        // The converted control keeps its old ID.
        EXPECT_EQ(Long(OnLayer("DialogBuilderControl").back(), "id"), c.oldID);
        const std::vector<std::string> renumbered = Renumbered(before);
        if (c.text != nullptr && *c.text == 0)
        {
            EXPECT_TRUE(renumbered.empty());
            EXPECT_EQ(alerts.size(), seen + 1); // the question alone
            continue;
        }
        ASSERT_EQ(alerts.size(), seen + 2);
        const StandIn::AlertRecord& notice = alerts.back();
        EXPECT_EQ(notice.kind, StandIn::AlertRecord::Kind::Inform);
        EXPECT_EQ(notice.advice, "The old layout was converted; no two controls may share an ID or a name.");
        if (c.text != nullptr)
        {
            EXPECT_EQ(notice.text, c.text);
            continue;
        }
        ASSERT_EQ(renumbered.size(), static_cast<std::size_t>(c.last - c.oldID + 1));
        EXPECT_LE(notice.text.size(), 255u);
        std::size_t at = 0;
        EXPECT_GE(
            CountedList::Read(notice.text, at, CountedList::ChangedHead(renumbered.size()), renumbered, "; "),
            1u);
        EXPECT_EQ(at, notice.text.size()) << notice.text;
    }
}
} // namespace
