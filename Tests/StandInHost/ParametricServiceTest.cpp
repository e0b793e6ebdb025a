// Parametric objects in the stand-in host, reached as the module reaches them:
// types from their extensions' tables, objects through the module's wrapper,
// regeneration through the type's event sink.
#include "Framework/Objects/ObjectsFixture.h"

#include "DialogBuilder/Extensions/CExtObjects.h"
#include "Framework/Host/QXExtensionParametric.h"
#include "Framework/Objects/QXLine2DObj.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Parametric/ParametricService.h"

#include <cstring>
#include <functional>

namespace
{
using namespace QXFC::PluginSupport;
using QXFC::Math::QXPoint2D;
using QXFC::QXObjects::kNoParam;
using QXFC::QXObjects::QXParametricObj;
using StandIn::ExtensionHost;
using StandIn::PaletteState;
using StandIn::ParametricService;

constexpr const char* kControlType = "TestControl";
// String list kTexts backs every index in the tables. The fixture fills it so that index 3 gives
// Label the name "Caption", and choices 7 and 8 read "Tick Box" and "Slide Bar".
constexpr int16_t kTexts = 29000;
constexpr QXIID kControlIID = {
    {0x71, 0x02, 0x5c, 0x9e, 0x13, 0x3a, 0x4b, 0x0d, 0x8e, 0x22, 0x61, 0x90, 0xaa, 0x04, 0x3c, 0x17}};

// A control-like object type: a choice, a text, an integer, a Boolean and a
// coordinate whose default reads in millimetres.
constexpr SParametricDef kControlDef = {kTexts, 1, 0, true, true, false, false, false, false};
// Each row gives a field name, a list, a string index, two default texts and further numbers, and
// a null row ends the table. Height's two defaults differ, "1" and "20mm", and the object reads
// 20.0.
constexpr SParametricParamDef kControlParams[] = {
    {"ControlKind", kTexts, 2, "Check Box", "Check Box", 8, 1},
    {"Label", kTexts, 3, "Label", "Label", 4, 0},
    {"Width", kTexts, 4, "120", "120", 1, 0},
    {"Enabled", kTexts, 5, "True", "True", 2, 0},
    {"Height", kTexts, 6, "1", "20mm", 7, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
// These are the choices of ControlKind, whose localized texts are strings 7 and 8; the zero row
// ends the table.
constexpr SParametricParamChc kControlChoices[] = {
    {1, "Check Box", kTexts, 7},
    {1, "Slider", kTexts, 8},
    {0, nullptr, 0, 0},
};

// What the test wants a regeneration to do.
using Recalculation = std::function<void(TQObjectHandle)>;

// Passes each Recalculate to the test's function along with the object being regenerated, and
// answers 0; an empty function does nothing.
class ControlSink final : public QXParametric_EventSink
{
public:
    ControlSink(IQXUnknown* parent, Recalculation& recalculate)
        : QXParametric_EventSink(parent), mRecalculate(recalculate)
    {
    }
    int32_t Recalculate() override
    {
        if (mRecalculate) mRecalculate(GetCurrentObject());
        return 0;
    }

private:
    // A reference, so a test can change the function after the type is registered; the function
    // must outlive the sink.
    Recalculation& mRecalculate;
};

class ControlType final : public QXExtensionParametric
{
public:
    ControlType(CallBackBlock* cbp, Recalculation& recalculate)
        : QXExtensionParametric(cbp, kControlDef, kControlParams, kControlChoices), mRecalculate(recalculate)
    {
    }
    const char* GetUniversalName() override { return kControlType; }
    int32_t GetVersion() override { return 1; }

protected:
    // A new sink is made per call, each sharing the fixture's function.
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override
    {
        return new ControlSink(parent, mRecalculate);
    }

private:
    Recalculation& mRecalculate;
};

class ParametricServiceTest : public ObjectsTest
{
protected:
    ParametricServiceTest()
    {
        // The layer is named Design, a name that later must not pass as an object type.
        Layer("Design");
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        host.Resources().DefineStringList(kTexts, {"Test Control", "Kind", "Caption", "Width", "Enabled",
                                                   "Height", "Tick Box", "Slide Bar"});
        // The type is made, adopted under kControlIID, and the record Adopt returns is what
        // RegisterType takes.
        control = std::make_unique<ControlType>(cbp(), recalculate);
        adopted = host.Extensions().Adopt(kControlIID, control.get());
        host.Parametrics().RegisterType(*adopted);
        Enter();
    }
    ~ParametricServiceTest() override
    {
        // The function is cleared first, so a regeneration during teardown calls no test code.
        recalculate = nullptr;
        host.Extensions().Destroy(*adopted);
    }

    // A new control through the module's wrapper, as the module's tools make them.
    Handle NewControl(double x = 0, double y = 0)
    {
        // The wrapper converts to its Handle, and the object stays in the drawing after the
        // wrapper goes.
        QXParametricObj made(kControlType, QXPoint2D(x, y), 0);
        return made;
    }
    // Returns the regenerations recorded at or after index from, in order; from must not exceed
    // their count.
    std::vector<Handle> Regenerated(std::size_t from) const
    {
        const auto& all = service.Regenerations();
        return std::vector<Handle>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    // Find must know h, and the members are the objects made during its regeneration.
    std::vector<Handle> Members(Handle h) const { return drawing.Find(h)->members; }

    ParametricService& service = host.Parametrics();
    Recalculation recalculate;
    std::unique_ptr<ControlType> control;
    ExtensionHost::Extension* adopted = nullptr;
};

TEST_F(ParametricServiceTest, TheModulesLinkTypeIsLoadedThroughItsEntryAndCreatedWithItsDefaults)
{
    QXParametricObj link("Dialog Builder Link", QXPoint2D(10, 20), 90);
    ASSERT_NE(static_cast<Handle>(link), nullptr);
    // Type names compare without regard to case, here and in FindType below.
    EXPECT_TRUE(QXParametricObj::IsParametricObject(link, "dialog builder link"));
    EXPECT_EQ(link.GetParametricName(), "Dialog Builder Link");
    ASSERT_EQ(link.GetParamsCount(), 3u);
    struct Param
    {
        uint32_t index;
        const char* name;
        int32_t style;
        const char* value;
    };
    for (const Param& p :
         {Param{0, "ParentObj", 4, ""}, Param{1, "RelatedObj", 4, ""}, Param{2, "ParentMode", 1, "0"}})
    {
        EXPECT_EQ(link.GetParamName(p.index), p.name);
        EXPECT_EQ(link.GetParamIndex(TXString(p.name)), p.index);
        EXPECT_EQ(link.GetParamStyle(TXString(p.name)), p.style);
        EXPECT_EQ(link.GetParamValue(p.index), p.value);
    }
    EXPECT_EQ(link.GetPointObjectPos(), QXPoint2D(10, 20));
    EXPECT_DOUBLE_EQ(link.Get2DRotation180(), 90.0);
    // The host took the extension from the module, and regenerated the new object once.
    const auto* type = service.FindType("DIALOG BUILDER LINK");
    ASSERT_NE(type, nullptr);
    // The type came from the module's own table, so it was not adopted like the fixture's control.
    EXPECT_FALSE(type->extension->adopted);
    EXPECT_EQ(type->params[1].localizedName, "Related Object");
    EXPECT_EQ(service.Regenerations(), std::vector<Handle>{link});
    EXPECT_EQ(drawing.Parent(link), drawing.CurrentLayer());
    // A second object of the type shares its format, not its record.
    QXParametricObj other("Dialog Builder Link", QXPoint2D(0, 0), 0);
    other.SetParamLong("ParentMode", 2);
    // The two objects share a record format but hold separate values, so the write to other leaves
    // link's ParentMode at 0.
    EXPECT_EQ(other.GetRecordFormat(), link.GetRecordFormat());
    EXPECT_EQ(link.GetParamLong("ParentMode"), 0);
}

TEST_F(ParametricServiceTest, AnUnknownTypeMakesNoObjectAndTheWrapperAnswersItsDefaults)
{
    // Design names a layer, not a type, so it fails like the unknown and empty names.
    for (const char* name : {"NoSuchObject", "", "Design"})
    {
        EXPECT_FALSE(QXParametricObj::DefineCustomObject(name, false)) << name;
        QXParametricObj nothing(name, QXPoint2D(1, 1), 0);
        EXPECT_EQ(static_cast<Handle>(nothing), nullptr) << name;
        EXPECT_EQ(nothing.GetParamsCount(), 0u);
        // An empty wrapper answers style 1, kNoParam and an empty text. It clears the choices it
        // was handed even while answering false.
        EXPECT_EQ(nothing.GetParamStyle(uint32_t{0}), 1);
        EXPECT_EQ(nothing.GetParamIndex("Width"), kNoParam);
        EXPECT_EQ(nothing.GetParamValue("Width"), "");
        std::vector<TXString> choices{"keep"};
        EXPECT_FALSE(nothing.GetParamChoices(0, choices));
        EXPECT_TRUE(choices.empty());
    }
    // Made on a path, the failed object leaves the path on the layer, and no regeneration is
    // recorded.
    const Handle path = Line(0, 0, 5, 0);
    EXPECT_EQ(static_cast<Handle>(QXParametricObj("NoSuchObject", path)), nullptr);
    EXPECT_EQ(drawing.Parent(path), drawing.CurrentLayer()); // the path stays where it was
    EXPECT_TRUE(service.Regenerations().empty());
}

TEST_F(ParametricServiceTest,
       DefaultsReadByFieldStyleAndNamesAndChoicesComeFromTheProviderOrTheTypesResources)
{
    QXParametricObj made(kControlType, QXPoint2D(0, 0), 0);
    // Each default text is read by its field's style: "120" as 120, "True" as true, "20mm" as
    // 20.0.
    EXPECT_EQ(made.GetParamValue("ControlKind"), "Check Box");
    EXPECT_EQ(made.GetParamString("Label"), "Label");
    EXPECT_EQ(made.GetParamLong("Width"), 120);
    EXPECT_TRUE(made.GetParamBool("Enabled"));
    EXPECT_DOUBLE_EQ(made.GetParamReal("Height"), 20.0);

    // Without resources: field names, and the choices of the type's parameters provider.
    std::vector<TXString> choices;
    // Without resources the localized name falls back to the field name, while localized choices
    // already come from strings 7 and 8.
    EXPECT_EQ(made.GetParamLocalizedName(1u), "Label");
    EXPECT_TRUE(made.GetParamChoices(0, choices));
    EXPECT_EQ(choices, (std::vector<TXString>{"Check Box", "Slider"}));
    EXPECT_TRUE(made.GetParamLocalizedChoices(0, choices));
    EXPECT_EQ(choices, (std::vector<TXString>{"Tick Box", "Slide Bar"}));

    // The type's own "Prm#" 128 and "Chc#" lists, made from its tables.
    ASSERT_TRUE(service.BuildParamResources(kControlType));
    EXPECT_EQ(made.GetParamLocalizedName(1u), "Caption");
    EXPECT_EQ(made.GetParamLocalizedName(4u), "Height");
    EXPECT_TRUE(made.GetParamLocalizedChoices(0, choices));
    EXPECT_EQ(choices, (std::vector<TXString>{"Tick Box", "Slide Bar"}));
    // A list of the type's file wins over the provider's.
    std::string list(2 + 512, '\0');
    list[0] = 1;
    list[2] = 1;
    list[3] = 'X';
    ASSERT_TRUE(service.DefineTypeResource(kControlType, MakeResType("Chc#"), 128, list));
    EXPECT_TRUE(made.GetParamChoices(0, choices));
    EXPECT_EQ(choices, std::vector<TXString>{"X"});
    // No resource read along the way is left held.
    EXPECT_EQ(host.Resources().OutstandingResources(), 0u);
    EXPECT_FALSE(service.DefineTypeResource("NoSuchObject", MakeResType("Chc#"), 128, list));
}

TEST_F(ParametricServiceTest, ObjectsCreatedDuringRecalculateBecomeTheObjectsGeometry)
{
    std::vector<Handle> lines;
    // Each regeneration makes one 10-unit line and records it in lines.
    recalculate = [&](TQObjectHandle) { lines.push_back(QXFC::QXObjects::QXLine2DObj(0, 0, 10, 0)); };
    const Handle h = NewControl();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Members(h), lines);
    EXPECT_EQ(drawing.Parent(lines[0]), h);

    // A new regeneration replaces the old geometry; afterwards objects go to the layer again.
    const std::size_t objects = drawing.Count();
    // The reset makes a second line and drops the first, so the drawing's count is unchanged.
    HX_ResetObject(cbp(), h);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Members(h), std::vector<Handle>{lines[1]});
    EXPECT_EQ(drawing.Count(), objects);
    recalculate = nullptr;
    EXPECT_EQ(drawing.Parent(Line(0, 0, 1, 1)), drawing.CurrentLayer());
}

TEST_F(ParametricServiceTest, AResetAskedForDuringARegenerationRunsAfterIt)
{
    // During first's regeneration the function asks for second twice and first once. None may run
    // inside, and afterwards the record shows first, second, first.
    const Handle first = NewControl(), second = NewControl(5, 0);
    bool ranInside = false;
    recalculate = [&](TQObjectHandle h)
    {
        if (h != first) return;
        const std::size_t before = service.Regenerations().size();
        HX_ResetObject(cbp(), second);
        HX_ResetObject(cbp(), second); // asked twice, run once
        HX_ResetObject(cbp(), first);  // its own: after the others
        if (service.Regenerations().size() != before) ranInside = true;
    };
    const std::size_t mark = service.Regenerations().size();
    HX_ResetObject(cbp(), first);
    EXPECT_FALSE(ranInside);
    // The first run asks for the object once more; that run asks again, and so on,
    // until the host stops the chain.
    const std::vector<Handle> runs = Regenerated(mark);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], first);
    EXPECT_EQ(runs[1], second);
    EXPECT_EQ(runs[2], first);
    // 300 only bounds the chain; its exact length is not checked.
    EXPECT_LE(runs.size(), 300u);
    recalculate = nullptr;
    HX_ResetObject(cbp(), second);
    // Once the chain stops, a reset of second runs at once and is the last recorded.
    EXPECT_EQ(service.Regenerations().back(), second); // the queue is empty again
}

TEST_F(ParametricServiceTest, ResetsWithCallBackInvalidationOffWaitUntilItIsTurnedOn)
{
    const Handle first = NewControl(), second = NewControl(5, 0);
    const std::size_t mark = service.Regenerations().size();
    // ResetCount counts requests, which go on rising while regenerations wait.
    const int asked = drawing.ResetCount(first);
    HX_SetCallBackInval(cbp(), false);
    for (Handle h : {first, second, first})
        HX_ResetObject(cbp(), h);
    EXPECT_TRUE(Regenerated(mark).empty());
    EXPECT_EQ(drawing.ResetCount(first), asked + 2); // asked for twice all the same
    HX_SetCallBackInval(cbp(), true);
    // Turned on, the waiting resets run once each, in order of first request: first, second.
    EXPECT_EQ(Regenerated(mark), (std::vector<Handle>{first, second}));
    HX_SetCallBackInval(cbp(), true); // nothing left
    EXPECT_EQ(Regenerated(mark).size(), 2u);

    // Turned off during a regeneration: the queued reset waits as well.
    recalculate = [&](TQObjectHandle h)
    {
        if (h != first) return;
        HX_ResetObject(cbp(), second);
        HX_SetCallBackInval(cbp(), false);
    };
    HX_ResetObject(cbp(), first);
    // Only the new run of first is added; the reset of second asked during it waits for
    // invalidation to come back on.
    EXPECT_EQ(Regenerated(mark).size(), 3u);
    recalculate = nullptr;
    HX_SetCallBackInval(cbp(), true);
    EXPECT_EQ(Regenerated(mark), (std::vector<Handle>{first, second, first, second}));
}

TEST_F(ParametricServiceTest, AnObjectDeletedDuringItsRegenerationLeavesTheHostSound)
{
    const Handle h = NewControl();
    recalculate = [&](TQObjectHandle current)
    {
        // The function makes a line, asks for its own object again, then deletes it. The object is
        // gone afterwards, and a new line still goes to the layer.
        QXFC::QXObjects::QXLine2DObj(0, 0, 1, 0);
        HX_ResetObject(cbp(), current);
        HX_DeleteObject(cbp(), current, 1);
    };
    HX_ResetObject(cbp(), h);
    EXPECT_FALSE(drawing.Contains(h));
    recalculate = nullptr;
    EXPECT_EQ(drawing.Parent(Line(0, 0, 1, 1)), drawing.CurrentLayer());
}

TEST_F(ParametricServiceTest, APartIsSoughtInTheAuxiliaryListAsItStands)
{
    const Handle path = Line(0, 0, 10, 0);
    QXParametricObj along(kControlType, path);
    ASSERT_NE(static_cast<Handle>(along), nullptr);
    drawing.NewDataObject(along, 1, 60);
    // With the path named twice in the auxiliary list, no profile group is reported and the path
    // is still found.
    drawing.Find(along)->aux.push_back(path); // a damaged list names the path twice
    EXPECT_EQ(along.GetObjectProfileGroup(), nullptr);
    EXPECT_EQ(along.GetObjectPath(), path);
}

TEST_F(ParametricServiceTest, PaletteStatePathAndProfileAreKeptPerObject)
{
    const Handle path = Line(0, 0, 10, 0);
    QXParametricObj along(kControlType, path);
    ASSERT_NE(static_cast<Handle>(along), nullptr);
    EXPECT_EQ(along.GetObjectPath(), path);
    // The path becomes owned by the object it was given to.
    EXPECT_EQ(drawing.Owner(path), static_cast<Handle>(along));
    const Handle profile = Group(drawing.CurrentLayer());
    EXPECT_TRUE(along.SetObjectProfileGroup(profile));
    EXPECT_EQ(along.GetObjectProfileGroup(), profile);
    const Handle newPath = Line(0, 0, 0, 10);
    EXPECT_TRUE(along.SetObjectPath(newPath));
    EXPECT_EQ(along.GetObjectPath(), newPath);
    EXPECT_FALSE(drawing.Contains(path)); // the old path went with its replacement
    // Null, or the object itself, is refused as a path.
    EXPECT_FALSE(along.SetObjectPath(nullptr));
    EXPECT_FALSE(along.SetObjectPath(along));

    along.SetControlPtVisibility(0, false);
    along.EnableParameter_OBSOLETE(2, false);
    along.SetParameterVisibility_OBSOLETE(1, false);
    along.SetParameterVisibility_OBSOLETE(3, true);
    along.SetParameterVisibility_OBSOLETE(1, true); // set again: the last setting holds
    along.SetParameterVisibility_OBSOLETE(1, false);
    const PaletteState* palette = service.Palette(along);
    ASSERT_NE(palette, nullptr);
    using Entries = std::vector<std::pair<int16_t, bool>>;
    // The wrapper's indexes are stored one higher: control point 0 as 1, parameter 2 as 3, 1 as 2
    // and 3 as 4. Setting parameter 1 again left one entry with the last value, false.
    EXPECT_EQ(palette->controlPointsVisible.entries, (Entries{{1, false}}));
    EXPECT_EQ(palette->enabledParams.entries, (Entries{{3, false}}));
    EXPECT_EQ(palette->visibleParams.entries, (Entries{{2, false}, {4, true}}));

    // Objects that are not parametric have no palette and refuse a path.
    const Handle line = Line(0, 0, 1, 1);
    EXPECT_FALSE(HX_SetCustomObjectControlPointVisibility(cbp(), line, 1, false));
    // The host call refuses index 0 even on the parametric object, while the wrapper's 0 was
    // stored as 1.
    EXPECT_FALSE(HX_SetCustomObjectControlPointVisibility(cbp(), static_cast<Handle>(along), 0, false));
    EXPECT_FALSE(HX_SetCustomObjectPath(cbp(), line, Line(0, 0, 2, 2)));
    EXPECT_EQ(service.Palette(line), nullptr);
}
} // namespace

// The host writes a record as the user's edits do; the module reads what it wrote,
// texts of any length moving the others along the record.
TEST_F(ParametricServiceTest, ParametersTheHostWritesAreWhatTheModuleReads)
{
    QXParametricObj made(kControlType, QXPoint2D(0, 0), 0);
    const Handle h = made;
    const std::string longText(301, 'w');
    struct SCase
    {
        const char* label;
        const char* kind;
    };
    // The cases cover a 301-character label, an empty text, quotes and non-ASCII bytes. The kinds
    // "" and "x" are not among the choices, yet they are still written.
    for (const SCase& c : {SCase{"odd", "Slider"}, SCase{longText.c_str(), ""}, SCase{"", "Check Box"},
                           SCase{"Größe \"€\"", "x"}})
    {
        // The trace keeps only the first 20 bytes, so the long label stays readable.
        SCOPED_TRACE(std::string(c.label).substr(0, 20));
        ASSERT_TRUE(service.SetParameterText(h, "Label", c.label));
        ASSERT_TRUE(service.SetParameterText(h, "ControlKind", c.kind));
        EXPECT_EQ(made.GetParamString("Label"), c.label);
        EXPECT_EQ(made.GetParamValue("ControlKind"), c.kind);
    }
    // -2147483647 - 1 is the lowest int32_t value, written this way because 2147483648 does not
    // fit an int.
    ASSERT_TRUE(service.SetParameterLong(h, "Width", -2147483647 - 1));
    ASSERT_TRUE(service.SetParameterBool(h, "Enabled", false));
    EXPECT_EQ(made.GetParamLong("Width"), -2147483647 - 1);
    EXPECT_FALSE(made.GetParamBool("Enabled"));
    // Height, never written, still reads 20.0 after the record rewrites.
    EXPECT_DOUBLE_EQ(made.GetParamReal("Height"), 20.0);
    // The module's own write still finds its place in the record the host rewrote.
    made.SetParamString("Label", "by the module");
    // Entry 1 of ParameterValues is Label's, with second holding its text.
    EXPECT_EQ(service.ParameterValues(h)[1].second, "by the module");

    // A parameter of another kind, or none of that name, or a text the record's
    // offsets cannot reach: nothing written.
    EXPECT_FALSE(service.SetParameterLong(h, "Label", 1));
    EXPECT_FALSE(service.SetParameterText(h, "Width", "1"));
    EXPECT_FALSE(service.SetParameterBool(h, "Height", true));
    // Caption is Label's localized name, not a field name, so it is not found.
    EXPECT_FALSE(service.SetParameterText(h, "Caption", "x"));
    EXPECT_FALSE(service.SetParameterText(h, "Label", std::string(70000, 'x')));
    EXPECT_FALSE(service.SetParameterText(Line(0, 0, 1, 1), "Label", "x"));
    // The failed writes left the values set before them unchanged.
    EXPECT_EQ(made.GetParamString("Label"), "by the module");
    EXPECT_EQ(made.GetParamLong("Width"), -2147483647 - 1);
}
