/*
 * Tests that each control kind in the kinds table builds the definition class, description,
 * group-likeness and visit operation its row names, and checks per-kind validation, parameter
 * state, presentation dialogs and layout-data saving. CRecordingVisitor is generated from
 * ControlKinds.def, so it overrides every Visit_ method and records which one a control dispatches
 * to. Visits() replays a row's member pointer on a fresh recorder to get the name expected for
 * that row. The fixture installs host routines that write what the palette is told into static
 * maps. The fixture's constructor clears those maps, and a test that checks them more than once
 * must clear them again.
 */
#include "ControlFixture.h"

#include "DialogBuilder/Controls/ControlDialogs.h"
#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/Definitions.h"
#include "DialogBuilder/Controls/IControlVisitor.h"

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

using namespace DialogBuilder::Controls;

namespace
{
// Records which operation received which record.
class CRecordingVisitor : public IControlVisitor
{
public:
// Expands once per row of ControlKinds.def, giving each Visit_ override a body that appends the
// stringized visit name and the record's address; appending instead of overwriting lets a test see
// a second dispatch.
#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void Visit_##visit(CControlData& data) override                                                          \
    {                                                                                                        \
        calls.push_back({#visit, &data});                                                                    \
    }
#include "DialogBuilder/Controls/ControlKinds.def"
    // Entries appear in dispatch order; the stored address is compared with GetCommonData() to
    // show the control passes its own record.
    std::vector<std::pair<std::string, CControlData*>> calls;
};

// Maps each EKindClass enumerator to the typeid of the same-named class in Definition, so a row's
// kindClass can be checked against the dynamic type of GetDefinition(); at() throws for a class
// not listed here.
const std::map<EKindClass, std::type_index> kClassTypes = {
#define DB_CLASS(cls) {EKindClass::cls, typeid(Definition::cls)},
    DB_CLASS(CCheckButtonControl) DB_CLASS(CCustomControl) DB_CLASS(CEditControl) DB_CLASS(CGroupControl)
        DB_CLASS(CImagePanelControl) DB_CLASS(CImagePopupControl) DB_CLASS(CListControl)
            DB_CLASS(CPopupControl) DB_CLASS(CPushButtonControl) DB_CLASS(CRadioButtonControl)
                DB_CLASS(CSeparatorControl) DB_CLASS(CSliderControl) DB_CLASS(CStaticTextControl)
                    DB_CLASS(CSymbolDisplayControl) DB_CLASS(CTreeControl)
#undef DB_CLASS
};

// Finds the row whose name matches exactly and calls its visit member pointer on a new recorder
// with a blank record; returns the empty string when no row has that name.
std::string Visits(const char* kind)
{
    for (const SKindRow& row : KindsInVisitOrder())
        if (std::string(row.name) == kind)
        {
            CRecordingVisitor v;
            CControlData data;
            (v.*(row.visit))(data);
            // at(0) throws if calling the row's visit pointer recorded nothing.
            return v.calls.at(0).first;
        }
    return "";
}

class DefinitionsTest : public ControlTest
{
protected:
    // The maps are static and outlive each fixture, so they are cleared before the routines are
    // installed, or values from an earlier test would remain.
    DefinitionsTest()
    {
        shown.clear();
        enabled_.clear();
        sizeHandle.clear();
        // The host passes 1-based parameter indices; subtracting 1 keys the map like Index(), so
        // host index 5 is stored at key 4.
        host.Routines().Install<HXRow_SetParameterVisibility>(
            [](TQObjectHandle, int32_t index, int32_t visible) { shown[index - 1] = visible != 0; });
        host.Routines().Install<HXRow_EnableParameter>([](TQObjectHandle, int32_t index, int32_t enabled)
                                                       { enabled_[index - 1] = enabled != 0; });
        // Control points are stored under the number the host sends, unshifted; returning true
        // reports success to the caller.
        host.Routines().Install<HXRow_SetCustomObjectControlPointVisibility>(
            [](TQObjectHandle, int32_t point, int32_t visible) -> Boolean
            {
                sizeHandle[point] = visible != 0;
                return true;
            });
    }
    // A parameter the control never reported counts as shown, so only an explicit hide gives
    // false; an unknown name gives Index -1, which is never a key, and therefore also reads as
    // shown.
    bool Shown(const char* name) { return shown.count(Index(name)) == 0 || shown[Index(name)]; }
    static int32_t Index(const char* name)
    {
        // Linear search over EParam values 0 to kCount-1, comparing each ParamName with the given
        // text.
        for (int32_t i = 0; i < static_cast<int32_t>(EParam::kCount); ++i)
            if (std::string(ParamName(static_cast<EParam>(i))) == name) return i;
        return -1;
    }
    // What the palette was told; the host's routines are plain functions.
    static inline std::map<int32_t, bool> shown, enabled_, sizeHandle;
};

TEST_F(DefinitionsTest, EveryKindHasItsClassDescGroupLikenessAndVisit)
{
    for (const SKindRow& kind : KindsInVisitOrder())
    {
        // Builds the control from the row's name with the character at index 1 upper-cased, while
        // every result is still compared against the row itself.
        TXString odd(kind.name);
        odd.SetAt(1, static_cast<char>(std::toupper(odd[1])));
        CDBControl control(Control(odd));
        ASSERT_TRUE(control.Init());
        CCommonControl* definition = control.GetDefinition();
        ASSERT_NE(definition, nullptr) << kind.name;
        EXPECT_EQ(std::type_index(typeid(*definition)), kClassTypes.at(kind.kindClass)) << kind.name;
        EXPECT_EQ(definition->GetDesc(), kind.desc) << kind.name;
        EXPECT_EQ(control.IsGroupLike(), kind.kindClass == EKindClass::CGroupControl) << kind.name;
        CRecordingVisitor visitor;
        // The second call passes nullptr; the size-1 assertion below shows it dispatches nothing.
        control.VisitContorl(&visitor);
        control.VisitContorl(nullptr);
        ASSERT_EQ(visitor.calls.size(), 1u) << kind.name;
        EXPECT_EQ(visitor.calls[0].first, Visits(kind.name));
        EXPECT_EQ(visitor.calls[0].second, control.GetCommonData());
        EXPECT_EQ(control.GetCommonData()->fID, 4);
        EXPECT_FALSE(control.GetCommonData()->fUUID.IsEmpty());
    }
    // The trailing space makes the name unknown: Init still reports success, but there is no
    // definition and no common data, and SaveParameters refuses.
    CDBControl unknown(Control("kPushButton "));
    EXPECT_TRUE(unknown.Init());
    EXPECT_EQ(unknown.GetDefinition(), nullptr);
    EXPECT_EQ(unknown.GetCommonData(), nullptr);
    EXPECT_FALSE(unknown.SaveParameters());
    // An all-capitals name still resolves to the push-button class, so name matching ignores case,
    // but it does not ignore an added space.
    CDBControl capitals(Control("KPUSHBUTTON"));
    capitals.Init();
    EXPECT_NE(dynamic_cast<Definition::CPushButtonControl*>(capitals.GetDefinition()), nullptr);
}

TEST_F(DefinitionsTest, ValidationRulesPerKind)
{
    struct Case
    {
        const char* kind;
        const char* label;
        const char* value;
        const char* wantLabel;
        const char* wantValue;
    };
    // Traced rows: an integer box keeps "-5" and ".5" but turns "abc" and "+" into "0", and a real
    // box turns "x1" into "0.0". A push button with no label gets "None", and a slider with no
    // value gets "15". Edit, list, slider, icon, tab-control and tree kinds clear the label, while
    // text box, tab pane and check box keep it.
    const Case cases[] = {
        {"kEditIntegerBox", "L", "-5", "", "-5"},
        {"kEditIntegerBox", "L", "abc", "", "0"},
        {"kEditIntegerBox", "L", "+", "", "0"},
        {"kEditIntegerBox", "L", ".5", "", ".5"},
        {"kEditRealBox", "L", "x1", "", "0.0"},
        {"kEditRealBox", "L", "3.25", "", "3.25"},
        {"kEditTextBox", "L", "text", "text", "text"},
        {"kPushButton", "", "", "None", ""},
        {"kPushButtonIcon", "L", "", "", ""},
        {"kSlider", "L", "", "", "15"},
        {"kSlider", "L", "7", "", "7"},
        {"kTabPane", "L", "", "L", ""},
        {"kTabControl", "L", "", "", ""},
        {"kCheckBox", "L", "", "L", ""},
        {"kListBox", "L", "a;b", "", "a;b"},
        {"kTreeControl", "L", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const Handle h = Control(c.kind);
        Param(h).SetParamString("label", c.label);
        Param(h).SetParamString("value", c.value);
        // Validation happens in Init, reading the label and value parameters set on the handle
        // just above.
        CDBControl control(h);
        control.Init();
        EXPECT_EQ(control.GetCommonData()->fLabel, c.wantLabel) << c.kind << " " << c.value;
        EXPECT_EQ(control.GetCommonData()->fValue, c.wantValue) << c.kind << " " << c.value;
    }
}

TEST_F(DefinitionsTest, ParameterStatePerKind)
{
    struct Case
    {
        const char* kind;
        std::set<std::string> shownParams;
        bool label;
        bool sizeHandle;
    };
    // shownParams lists the kind parameters expected to be shown, and every other entry in
    // kindParams must be hidden. label is whether the label is shown, and sizeHandle is whether
    // control point 3 is made visible.
    const Case cases[] = {
        {"kEditRealBox", {"value", "ctrlWidth", "realEditType"}, false, false},
        {"kEditTextBox", {"value", "ctrlWidth", "ctrlLinesCnt"}, false, false},
        {"kPullDownMenuGroup", {"bValue", "ctrlWidth", "hasFrame"}, true, true},
        {"kSymbolDisplayControl",
         {"ctrlWidth", "ctrlHeight", "margin", "renderMode", "viewMode"},
         false,
         false},
        {"kPushButton", {}, true, false},
        {"kTabPane", {"hasFrame"}, true, true},
    };
    const char* kindParams[] = {"value",       "ctrlWidth",  "ctrlHeight", "ctrlLinesCnt", "realEditType",
                                "multiSelect", "sizeToText", "bValue",     "hasFrame",     "imagePICT",
                                "margin",      "renderMode", "viewMode"};
    for (const Case& c : cases)
    {
        // Cleared for each case because the same static maps record every control in this loop.
        shown.clear();
        sizeHandle.clear();
        CDBControl control(Control(c.kind));
        control.Init();
        // After Init, UpdateParamState reports visibility through the installed host routines into
        // the maps read below.
        control.UpdateParamState();
        for (const char* p : kindParams)
            EXPECT_EQ(Shown(p), c.shownParams.count(p) == 1) << c.kind << " " << p;
        EXPECT_EQ(Shown("label"), c.label) << c.kind;
        EXPECT_EQ(sizeHandle[3], c.sizeHandle) << c.kind; // host numbering from 1
        // These two hold for every kind: the first control-point coordinate is hidden and helpText
        // is left shown.
        EXPECT_FALSE(Shown("ControlPoint01X"));
        EXPECT_TRUE(Shown("helpText"));
    }
    // For an image panel, width and height are enabled exactly when sizeToText is off; with
    // sizeToText true both are disabled.
    for (const bool sizeToText : {true, false})
    {
        const Handle h = Control("kImagePanel");
        Param(h).SetParamBool("sizeToText", sizeToText);
        CDBControl control(h);
        control.Init();
        control.UpdateParamState();
        EXPECT_EQ(enabled_[Index("ctrlWidth")], !sizeToText);
        EXPECT_EQ(enabled_[Index("ctrlHeight")], !sizeToText);
    }
}

// Replaces the dialog UI: each Run method records the help ID it receives, commits edits only when
// ok is set, and returns ok as the dialog's result.
class CScriptedDialogs : public IControlDialogs
{
public:
    bool RunCommonSettings(CCommonControl&, CControlData&) override { return false; }
    bool RunListPresentation(CControlData& data, const TXString& helpID) override
    {
        help = helpID;
        if (ok) data.fValue = "edited";
        return ok;
    }
    // Routes through RunListPresentation, so a list browser also records its help ID and writes
    // "edited" on OK.
    bool RunListBrowserPresentation(CControlData& data, const TXString& helpID) override
    {
        return RunListPresentation(data, helpID);
    }
    // Keeps the incoming text in shownText so a test can see what the dialog started from, then
    // writes answer only on OK.
    bool RunEditText(const TXString&, const TXString&, TXString& text, const TXString& helpID) override
    {
        help = helpID;
        shownText = text;
        if (ok) text = answer;
        return ok;
    }
    bool ok = false;
    TXString help, shownText, answer;
};

TEST_F(DefinitionsTest, PresentationDialogsCommitOnlyOnOK)
{
    CScriptedDialogs dialogs;
    // The dialogs are registered globally and must be unregistered at the end, since this object
    // lives on the test's stack.
    SetControlDialogs(&dialogs);
    for (const bool ok : {false, true})
    {
        dialogs.ok = ok;
        dialogs.answer = "3 panes";
        const Handle swap = Control("kSwapControl");
        Param(swap).SetParamString("value", "");
        CDBControl control(swap);
        control.Init();
        // With an empty value the swap dialog starts from "0". On OK the answer "3 panes" is
        // stored as "3", and on cancel the value stays empty.
        control.ShowControlPresentationDialog();
        EXPECT_EQ(dialogs.shownText, "0");
        EXPECT_EQ(dialogs.help, "ShowPresentationValuesSwap");
        EXPECT_EQ(control.GetCommonData()->fValue, ok ? "3" : "");

        // The color popup goes through the list presentation, so its value becomes "edited" only
        // when ok is true.
        CDBControl popup(Control("kColorPopup"));
        popup.Init();
        popup.ShowControlPresentationDialog();
        EXPECT_EQ(dialogs.help, "PopupShowPresentation");
        EXPECT_EQ(popup.GetCommonData()->fValue, ok ? "edited" : "");
    }
    // Runs after the loop, so ok is still true here; only the help ID is checked.
    CDBControl browser(Control("kListBrowser"));
    browser.Init();
    browser.ShowControlPresentationDialog();
    EXPECT_EQ(dialogs.help, "ListBrowserShowPresentationValues");
    SetControlDialogs(nullptr);
}

TEST_F(DefinitionsTest, LayoutDataIsSavedBackOnlyWhenItChanged)
{
    const Handle h = Control("kCheckBox");
    // The first save writes a new object, the second save with unchanged data keeps that same
    // handle, and a changed title makes the third save replace it.
    CDBControl first(h);
    first.Init();
    EXPECT_TRUE(first.SaveParameters()); // the layer had none: written
    const Handle stored = drawing.FindDataObject(layer, CLayoutData::kTag);
    ASSERT_NE(stored, nullptr);
    CDBControl second(h);
    second.Init();
    EXPECT_TRUE(second.SaveParameters());
    EXPECT_EQ(drawing.FindDataObject(layer, CLayoutData::kTag), stored); // unchanged: not rewritten
    CDBControl third(h);
    third.Init();
    third.GetDefinition()->GetLayoutData().fTitle = "New";
    EXPECT_TRUE(third.SaveParameters());
    EXPECT_NE(drawing.FindDataObject(layer, CLayoutData::kTag), stored);
}

TEST_F(DefinitionsTest, ControlsShareTheLayersLayoutDataUntilOneChangesItAndReadersSaveNothing)
{
    const Handle h = Control("kCheckBox");
    CDBControl first(h);
    first.Init();
    ASSERT_TRUE(first.SaveParameters());
    CDBControl edited(h);
    edited.Init();
    CDBControl other(h);
    other.Init();
    // std::as_const selects the const GetLayoutData overload, so the only non-const access in this
    // block is the write made through edited.
    const TXString title = std::as_const(*other.GetDefinition()).GetLayoutData().fTitle;
    edited.GetDefinition()->GetLayoutData().fTitle = "Mine";
    EXPECT_EQ(std::as_const(*edited.GetDefinition()).GetLayoutData().fTitle, "Mine");
    // The other control keeps the title it read at Init, because the change made through edited
    // stays in edited alone.
    EXPECT_EQ(std::as_const(*other.GetDefinition()).GetLayoutData().fTitle, title);

    // A control opened for reading may change its data in memory, but SaveParameters returns
    // false, and a control opened afterwards still sees the label and title from the first save.
    CDBControl reader(h, CDBControl::EUse::kReading);
    reader.Init();
    const TXString label = reader.GetCommonData()->fLabel;
    reader.GetCommonData()->fLabel = "changed";
    reader.GetDefinition()->GetLayoutData().fTitle = "Mine";
    EXPECT_FALSE(reader.SaveParameters());
    CDBControl after(h);
    after.Init();
    EXPECT_EQ(after.GetCommonData()->fLabel, label);
    EXPECT_EQ(std::as_const(*after.GetDefinition()).GetLayoutData().fTitle, title);
}
} // namespace
