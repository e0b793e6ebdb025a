/*
 * Tests how a dialog binds program variables to its controls and moves values between them, using
 * the StandIn dialog host, which records items, choices, alerts and scripted button presses. A
 * static table pairs each binding type with the item kind it needs, a lambda that binds one set of
 * variables and a lambda that renders the bound values as text. The fixture adds one layout item
 * per table row, so each row binds to an item of its own. Each round trip runs in one order: bind,
 * UpdateData(true) pushes the variables into the control, the variables are overwritten, and
 * UpdateData(false) reads the control back. Further tests cover selection keys whose objects
 * disagree, number fields holding no number, class popups that show user class names, selection
 * support over parametric objects, and the ready-made text dialog.
 */
#include "DialogTestSupport.h"

#include "Framework/Base/TXStringArray.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/UI/CStandardEditTextBoxDlg.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXSelectionSupport.h"

#include <sstream>

namespace
{
using namespace QXFC::QXUI;
using QXFC::Tools::QXSelectionSupport;
using StandIn::ItemKind;

// A minimal concrete dialog. Layout creation reports success without adding items, because each
// test adds the StandIn items itself. DDX initialization binds nothing, so the DDX list holds only
// what a test binds.
class DDXDialog : public QXDialog
{
protected:
    bool CreateDialogLayout() override { return true; }
    void OnDDXInitialize() override {}
};

// Every kind of bound variable, filled with one of two distinct sets of values.
struct Vars
{
    // text is bound only by the static text row and editText only by the edit field, so the two
    // rows never share a variable even though Fill gives both the same value.
    TXString text, editText, pullText, className, proposedName;
    bool flag = false, checkGroup = false, radio = false, radioGroup = false;
    unsigned char byte = 0, radioByte = 0;
    RGBColor button{}, popup{}, fore{}, back{};
    int32_t integer = 0, slider = 0, marker = 0;
    double real = 0;
    short pullIndex = 0, listIndex = 0, pattern = 0, style = 0, weight = 0, lineStyle = 0, lineWeight = 0,
          classIndex = 0, proposedIndex = 0;
    unsigned short colorIndex = 0;
    SMarkerStyle markerStyle{};
    // The forms generated dialog classes bind.
    long longInteger = 0, longSlider = 0;
    short patternAlone = 0;
    RGBColor patternColor{};
    TXString classByName;

    // Writes one of two value sets. The first set is pushed into a control and the second
    // overwrites the variables, so a row that reads back shows the first set again and a row that
    // does not shows the second.
    void Fill(bool second)
    {
        const RGBColor white{65535, 65535, 65535}, black{0, 0, 0};
        text = editText = second ? "beta" : "alpha";
        pullText = second ? "y" : "z";
        flag = checkGroup = radio = radioGroup = second;
        // Byte-backed check and radio buttons get 1 in the first set and 0 in the second, the
        // reverse of the bool fields.
        byte = radioByte = second ? 0 : 1;
        button = second ? RGBColor{1, 2, 3} : RGBColor{100, 200, 300};
        popup = fore = second ? white : black;
        back = second ? black : white;
        integer = second ? 5 : 7;
        slider = second ? 10 : 20;
        marker = second ? 11 : 33;
        real = second ? 1.5 : 2.25;
        // Both indices stay within the three choices x, y, z that the fixture gives each pull-down
        // and list: 2 selects z and 0 selects x.
        pullIndex = listIndex = second ? 0 : 2;
        pattern = second ? 3 : 4;
        style = lineStyle = second ? 1 : 2;
        weight = lineWeight = second ? 7 : 14;
        classIndex = second ? 0 : 1;
        className = second ? "x" : "y";
        // -1: select the class of the name, which the binding listed.
        proposedName = second ? "x" : "q";
        // The second set pairs index 0 with name x, the first choice the layout lists.
        proposedIndex = second ? 0 : -1;
        colorIndex = second ? 5 : 9;
        // Row 22 renders only style and size, so the other members only need to be stored.
        markerStyle = second ? SMarkerStyle{1, 2, 3, 4, 5, 6} : SMarkerStyle{7, 8, 9, 10, 11, 12};
        longInteger = second ? -3 : 70000;
        longSlider = second ? 1 : 9;
        patternAlone = second ? 2 : 5;
        patternColor = second ? black : white; // colours the palette holds exactly
        classByName = second ? "x" : "z";
    }
};

// One table row. type is the code the DDX list entry must record for the binding, and kind is the
// StandIn item the fixture creates for it. bind adds the binding at a given item id under a given
// selection key, and show turns the bound variables into one string so that two states compare
// with a single equality.
struct Case
{
    int32_t type;
    ItemKind kind;
    std::function<void(QXDialog&, int32_t, Vars&, const TXString&)> bind;
    std::function<std::string(const Vars&)> show;
};

// Builds a string array in the order given, so {"q", "r"} yields q then r, the extra classes a
// class popup lists after its layout choices.
TXStringArray Classes(std::initializer_list<const char*> names)
{
    TXStringArray classes;
    for (const char* name : names)
        classes.Append(name);
    return classes;
}

// Formats a colour as red,green,blue, so {100, 200, 300} becomes "100,200,300".
std::string Rgb(const RGBColor& c)
{
    std::ostringstream s;
    s << c.red << "," << c.green << "," << c.blue;
    return s.str();
}

// Returns the table of bindings. The order fixes each row's item id, because Id(const Case&)
// derives the id from the row's position.
const std::vector<Case>& Cases()
{
    using D = QXDialog;
    using V = Vars;
    using K = const TXString&;
    // Built once and kept for the program's life, so references and the data() pointer that Id
    // uses stay valid across tests. After the three class-popup rows of type 23, types 24 to 27
    // use the keyless overloads, and those lambdas ignore the key argument.
    static const std::vector<Case> cases = {
        {0, ItemKind::StaticText, [](D& d, int32_t i, V& v, K k) { d.AddDDX_StaticText(i, &v.text, k); },
         [](const V&) { return std::string("static: not read back"); }},
        {1, ItemKind::CheckBox, [](D& d, int32_t i, V& v, K k) { d.AddDDX_CheckButton(i, &v.flag, k); },
         [](const V& v) { return std::to_string(v.flag); }},
        {2, ItemKind::CheckBox, [](D& d, int32_t i, V& v, K k) { d.AddDDX_CheckButton(i, &v.byte, k); },
         [](const V& v) { return std::to_string(v.byte); }},
        {3, ItemKind::CheckGroupBox,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_CheckGroupBox(i, &v.checkGroup, k); },
         [](const V& v) { return std::to_string(v.checkGroup); }},
        {4, ItemKind::ColorButton, [](D& d, int32_t i, V& v, K k) { d.AddDDX_ColorButton(i, &v.button, k); },
         [](const V& v) { return Rgb(v.button); }},
        {5, ItemKind::EditInteger, [](D& d, int32_t i, V& v, K k) { d.AddDDX_EditInteger(i, &v.integer, k); },
         [](const V& v) { return std::to_string(v.integer); }},
        {6, ItemKind::EditReal,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_EditReal(i, &v.real, QXEditRealCtrl::kEditReal, k); },
         [](const V& v) { return std::to_string(v.real); }},
        {7, ItemKind::EditText,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_EditText(i, &v.editText, false, k); },
         [](const V& v) { return std::string(v.editText.GetCharPtr()); }},
        {8, ItemKind::Slider, [](D& d, int32_t i, V& v, K k) { d.AddDDX_Slider(i, &v.slider, k); },
         [](const V& v) { return std::to_string(v.slider); }},
        {9, ItemKind::RadioButton, [](D& d, int32_t i, V& v, K k) { d.AddDDX_RadioButton(i, &v.radio, k); },
         [](const V& v) { return std::to_string(v.radio); }},
        {10, ItemKind::RadioButton,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_RadioButton(i, &v.radioByte, k); },
         [](const V& v) { return std::to_string(v.radioByte); }},
        {11, ItemKind::RadioGroupBox,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_RadioGroupBox(i, &v.radioGroup, k); },
         [](const V& v) { return std::to_string(v.radioGroup); }},
        {12, ItemKind::PullDown,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_PulldownMenu(i, &v.pullIndex, k); },
         [](const V& v) { return std::to_string(v.pullIndex); }},
        {13, ItemKind::PullDown, [](D& d, int32_t i, V& v, K k) { d.AddDDX_PulldownMenu(i, &v.pullText, k); },
         [](const V& v) { return std::string(v.pullText.GetCharPtr()); }},
        {14, ItemKind::PullDown, [](D& d, int32_t i, V& v, K k) { d.AddDDX_PulldownMenu(i, &v.marker, k); },
         [](const V& v) { return std::to_string(v.marker); }},
        {15, ItemKind::ListBox, [](D& d, int32_t i, V& v, K k) { d.AddDDX_ListBox(i, &v.listIndex, k); },
         [](const V& v) { return std::to_string(v.listIndex); }},
        {16, ItemKind::ColorPopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_ColorPopup(i, &v.popup, false, k); },
         [](const V& v) { return Rgb(v.popup); }},
        {17, ItemKind::ColorPopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_ColorPopupCustom(i, &v.colorIndex, k); },
         [](const V& v) { return std::to_string(v.colorIndex); }},
        {18, ItemKind::PatternPopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_PatternPopup(i, &v.pattern, &v.fore, &v.back, k); },
         [](const V& v) { return std::to_string(v.pattern) + " " + Rgb(v.fore) + " " + Rgb(v.back); }},
        {19, ItemKind::LineAttributePopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_LineAttribsPopup(i, &v.style, &v.weight, k, k); },
         [](const V& v) { return std::to_string(v.style) + " " + std::to_string(v.weight); }},
        {20, ItemKind::LineStylePopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_LineStylePopup(i, &v.lineStyle, k); },
         [](const V& v) { return std::to_string(v.lineStyle); }},
        {21, ItemKind::LineWeightPopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_LineWeightPopup(i, &v.lineWeight, k); },
         [](const V& v) { return std::to_string(v.lineWeight); }},
        {22, ItemKind::MarkerPopup,
         [](D& d, int32_t i, V& v, K k) { d.AddDDX_MarkerPopup(i, &v.markerStyle, k); },
         [](const V& v)
         { return std::to_string(v.markerStyle.style) + " " + std::to_string(v.markerStyle.size); }},
        {23, ItemKind::ClassPopup,
         [](D& d, int32_t i, V& v, K) { d.AddDDX_ChooseClassPopup(i, &v.className, &v.classIndex); },
         [](const V& v) { return std::to_string(v.classIndex) + " " + v.className.GetCharPtr(); }},
        // The class popup's forms that list classes of their own.
        {23, ItemKind::ClassPopup,
         [](D& d, int32_t i, V& v, K) {
             // Binds with the proposed name p and the extra classes q and r. Only the name is
             // rendered and compared.
             d.AddDDX_ChooseClassPopup(i, &v.proposedName, &v.proposedIndex, TXString("p"),
                                       Classes({"q", "r"}));
         },
         [](const V& v) { return std::string(v.proposedName.GetCharPtr()); }},
        {23, ItemKind::ClassPopup,
         [](D& d, int32_t i, V& v, K) {
             // The same binding without a proposed name: only the extra classes q and r.
             d.AddDDX_ChooseClassPopup(i, &v.proposedName, &v.proposedIndex, Classes({"q", "r"}));
         },
         [](const V& v) { return std::string(v.proposedName.GetCharPtr()); }},
        // The forms generated dialog classes bind, each without a key.
        {24, ItemKind::EditInteger, [](D& d, int32_t i, V& v, K) { d.AddDDX_EditInteger(i, &v.longInteger); },
         [](const V& v) { return std::to_string(v.longInteger); }},
        {25, ItemKind::Slider, [](D& d, int32_t i, V& v, K) { d.AddDDX_Slider(i, &v.longSlider); },
         [](const V& v) { return std::to_string(v.longSlider); }},
        {26, ItemKind::PatternPopup,
         [](D& d, int32_t i, V& v, K) { d.AddDDX_PatternPopup(i, &v.patternAlone, &v.patternColor); },
         [](const V& v) { return std::to_string(v.patternAlone) + " " + Rgb(v.patternColor); }},
        {27, ItemKind::ClassPopup,
         [](D& d, int32_t i, V& v, K) { d.AddDDX_ChooseClassPopup(i, &v.classByName); },
         [](const V& v) { return std::string(v.classByName.GetCharPtr()); }},
    };
    return cases;
}

// Fixture with one dialog holding an item per table row, plus the marker pull-down rebuilt so that
// its items carry the marker values Vars uses.
class DataExchangeTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // CreateDialog must succeed before the layout can be looked up by the dialog's id. The
        // assertion stops SetUp, so no test runs on a missing layout.
        ASSERT_TRUE(dialog.CreateDialog(TXString("DDX"), TXString("OK"), TXString("Cancel"), false));
        StandIn::DialogLayout& layout = *Dialogs().Find(dialog.GetDialogID());
        for (const Case& c : Cases())
        {
            // Row n gets item id 10 + n with the row's item kind. No two rows share an item, even
            // when they share a type, as the three class popups of type 23 do.
            StandIn::DialogItem& item = layout.Add(Id(c), c.kind);
            // Choice-based items get x, y, z, and Fill's indices 0 and 2 and its names x, y, z
            // pick among these.
            if (c.kind == ItemKind::PullDown || c.kind == ItemKind::ListBox || c.kind == ItemKind::ClassPopup)
                item.choices = {"x", "y", "z"};
        }
        // Row 14 binds an int32_t marker rather than an index. Its pull-down is rebuilt with
        // markers 11, 22 and 33 on x, y and z, so Fill's 33 and 11 name z and x.
        QXPullDownMenuCtrl* markers = dialog.GetPullDownMenuCtrlByID(Id(14));
        for (uint32_t i = 0; i < 3; ++i)
            markers->SetItemMarker(i, 0);
        // Clear removes the three layout choices before they are added again at the end with their
        // markers, leaving exactly three items.
        markers->Clear();
        for (const auto& [text, marker] : {std::pair{"x", 11}, {"y", 22}, {"z", 33}})
            markers->AddItem(TXString(text), QXChoiceListCtrl::kAtEnd, marker);
    }
    // Rows 0 to 23 are the types of the same code, then two class popups and the
    // generated forms; each row has an item of its own.
    static int32_t Id(int32_t row) { return 10 + row; }
    // A row's index is its distance from the start of the static table: the first extra
    // class-popup form, at index 24, gets id 34. This works only for references into Cases(),
    // never for a copy of a Case.
    static int32_t Id(const Case& c) { return Id(static_cast<int32_t>(&c - Cases().data())); }
    // Looks the item up by row index. For rows 0 to 23 the row equals the binding type, which lets
    // the tests pass a type here.
    StandIn::DialogItem& Item(int32_t type) { return *Dialogs().FindItem(dialog.GetDialogID(), Id(type)); }
    // Shared by every test of the fixture. ClearDDX empties its bindings between rows while the
    // layout items stay.
    DDXDialog dialog;
};

TEST_F(DataExchangeTest, EveryTypeCarriesItsVariablesToTheControlAndBack)
{
    ASSERT_EQ(Cases().size(), 30u); // the 28 types and two more forms of the class popup
    for (const Case& c : Cases())
    {
        SCOPED_TRACE("row " + std::to_string(Id(c) - Id(0)));
        // Each row starts with an empty DDX list, so the single-entry check below sees only this
        // row's binding.
        dialog.ClearDDX();
        // expected keeps the first set to compare against after the read-back.
        Vars vars, expected;
        expected.Fill(false);
        vars.Fill(false);
        // With an empty key and no selection support set, every row binds as plain DDX.
        c.bind(dialog, Id(c), vars, TXString());
        ASSERT_EQ(dialog.GetDDXList().size(), 1u);
        EXPECT_EQ(dialog.GetDDXList()[0].type, c.type);
        dialog.UpdateData(true);
        // Overwrites the variables with the second set, which is what the static text row must
        // keep.
        vars.Fill(true);
        const std::string untouched = c.show(vars);
        // Reads each control back into its variables.
        dialog.UpdateData(false);
        // The control shows the first values: reading it back restores them (a static text reads nothing
        // back).
        EXPECT_EQ(c.show(vars), c.type == 0 ? untouched : c.show(expected));
    }
    // Row 0 was last pushed with the first set's text, and no later row touches item 10, so its
    // text is still alpha.
    EXPECT_EQ(Item(0).text, "alpha");
}

TEST_F(DataExchangeTest, MixedValuesShowIndeterminateAndAreNotReadBackUnlessEdited)
{
    // One item under the key Shared. Binding under that key makes the dialog treat the control as
    // mixed and unedited, as the checks after the loop show.
    QXSelectionSupport support;
    const TXString key("Shared");
    support.AddItem(key, TXString("v"), false, false);
    dialog.SetSelectionSupport(&support);
    for (const Case& c : Cases())
    {
        SCOPED_TRACE("row " + std::to_string(Id(c) - Id(0)));
        dialog.ClearDDX();
        Vars vars;
        vars.Fill(false);
        // Every row is bound under the key. The rows from type 23 on ignore it.
        c.bind(dialog, Id(c), vars, key);
        dialog.UpdateData(true);
        vars.Fill(true);
        const std::string kept = c.show(vars);
        dialog.UpdateData(false);
        // c.type >= 23 covers the class popups and the generated forms. They take no key and are
        // reported as edited, so UpdateData(false) replaces the second set.
        if (c.type == 23 || c.type >= 24)
            EXPECT_NE(c.show(vars),
                      kept); // a class popup and the generated forms take no key: always read back
        else
            EXPECT_EQ(c.show(vars), kept); // the colour button and the slider too: they were not edited
    }
    EXPECT_EQ(Item(1).value, 2);                           // a check button shows its mixed state
    EXPECT_EQ(Item(7).text, "");                           // a text field is emptied
    EXPECT_EQ(Item(12).selected, -1);                      // a pull-down selects nothing
    EXPECT_TRUE(Item(16).indeterminate);                   // a popup shows indeterminate
    EXPECT_FALSE(dialog.IsComponentIndeterminate(Id(23))); // a class popup has no key
    EXPECT_TRUE(dialog.IsComponentEdited(Id(23)));
    Vars popupVars;
    // Rebinding row 16 under the key, with no UpdateData call, is enough for the dialog to report
    // it as indeterminate and not edited.
    Cases()[16].bind(dialog, Id(16), popupVars, key);
    EXPECT_TRUE(dialog.IsComponentIndeterminate(Id(16)));
    EXPECT_FALSE(dialog.IsComponentEdited(Id(16)));

    // Once the user edits the control, its value is read back.
    dialog.ClearDDX();
    Vars vars;
    vars.Fill(false);
    // Row 4, the colour button, bound under the key. The first set goes into the control, then the
    // second set into the variables.
    Cases()[4].bind(dialog, Id(4), vars, key);
    dialog.UpdateData(true);
    vars.Fill(true);
    // Marks the key as edited. The last argument is the bit value, 0 here as in
    // SelectionSupportTest's edit of Width.
    support.SetEdited(key, true, 0);
    dialog.UpdateData(false);
    // With the key edited, reading back replaces the second set's 1,2,3 with the control's
    // 100,200,300.
    EXPECT_EQ(Rgb(vars.button), "100,200,300");
}

// A number field whose text is no number keeps its variable, and OK is refused
// with an alert until it holds one or the user cancels; under a selection key
// of objects that differ the same holds, so nothing reaches the objects.
TEST_F(DataExchangeTest, FieldWithoutANumberKeepsItsVariableAndRefusesOK)
{
    // Each case starts from 42, 42 and 2.5, values no case types, so an unchanged variable shows
    // that nothing was read.
    struct Variables
    {
        int32_t integer = 42;
        long longInteger = 42;
        double real = 2.5;
    };
    // kept is the variable rendered after Cancel. std::to_string prints a double with six
    // decimals, hence 2.500000.
    struct NumberCase
    {
        const char* what;
        ItemKind kind;
        std::function<void(QXDialog&, Variables&, const TXString&)> bind;
        std::function<std::string(const Variables&)> show;
        const char* typed;
        bool keyed; // bound under a key the selected objects do not share
        std::string kept;
    };
    using D = QXDialog;
    using V = Variables;
    using K = const TXString&;
    // Every case uses item 30 in a dialog of its own, so the fixture dialog's item 30 (row 20) is
    // not involved.
    const auto integer = [](D& d, V& v, K k) { d.AddDDX_EditInteger(30, &v.integer, k); };
    const auto longInteger = [](D& d, V& v, K k) { d.AddDDX_EditInteger(30, &v.longInteger, k); };
    const auto real = [](D& d, V& v, K k) { d.AddDDX_EditReal(30, &v.real, QXEditRealCtrl::kEditReal, k); };
    const auto showInteger = [](const V& v) { return std::to_string(v.integer); };
    const auto showLong = [](const V& v) { return std::to_string(v.longInteger); };
    const auto showReal = [](const V& v) { return std::to_string(v.real); };
    const NumberCase cases[] = {
        {"integer, letters", ItemKind::EditInteger, integer, showInteger, "abc", false, "42"},
        {"integer, empty", ItemKind::EditInteger, integer, showInteger, "", false, "42"},
        {"long, letters", ItemKind::EditInteger, longInteger, showLong, "abc", false, "42"},
        {"real, letter first", ItemKind::EditReal, real, showReal, "x1", false, "2.500000"},
        {"real, empty", ItemKind::EditReal, real, showReal, "", false, "2.500000"},
        {"integer of differing objects", ItemKind::EditInteger, integer, showInteger, "abc", true, "42"},
        {"real of differing objects", ItemKind::EditReal, real, showReal, "", true, "2.500000"},
    };
    for (const NumberCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t alerts = Dialogs().Alerts().size();
        QXSelectionSupport support;
        // Unkeyed cases pass an empty key and set no selection support on the dialog.
        const TXString key(c.keyed ? "Width" : "");
        // Keyed cases register Width so that the binding runs under selection support.
        if (c.keyed) support.AddItem(key, TXString("42"), false, false);
        Variables vars;
        DDXDialog cancelled;
        ASSERT_TRUE(cancelled.CreateDialog(TXString("DDX"), TXString("OK"), TXString("Cancel"), false));
        Dialogs().Find(cancelled.GetDialogID())->Add(30, c.kind);
        if (c.keyed) cancelled.SetSelectionSupport(&support);
        c.bind(cancelled, vars, key);
        // Types the text, presses OK, answers the resulting alert with its first button, then
        // cancels. RunDialogLayout returns 2 for Cancel and 1 for OK, as the checks show.
        Dialogs().QueueScript(StandIn::DialogScript().SetText(30, c.typed).OK().AnswerAlert(1).Cancel());
        EXPECT_EQ(cancelled.RunDialogLayout(TXString()), 2);
        EXPECT_EQ(c.show(vars), c.kept);
        // Exactly one alert, raised by the refused OK, and it is critical.
        ASSERT_EQ(Dialogs().Alerts().size(), alerts + 1);
        EXPECT_EQ(Dialogs().Alerts().back().kind, StandIn::AlertRecord::Kind::Critical);
        // No scripted step failed, so OK was enabled and could be pressed. The refusal came from
        // the dialog's check of the field.
        EXPECT_EQ(Dialogs().TakeFailures(), std::vector<std::string>{});

        // Once the field holds a number, OK closes and the number is read.
        DDXDialog corrected;
        ASSERT_TRUE(corrected.CreateDialog(TXString("DDX"), TXString("OK"), TXString("Cancel"), false));
        Dialogs().Find(corrected.GetDialogID())->Add(30, c.kind);
        // The same variables, still at their initial values after the cancel, bound without a key.
        c.bind(corrected, vars, TXString());
        // The bad text is refused once more before 7 is typed, so OK succeeds only on the second
        // press.
        Dialogs().QueueScript(
            StandIn::DialogScript().SetText(30, c.typed).OK().AnswerAlert(1).SetText(30, "7").OK());
        EXPECT_EQ(corrected.RunDialogLayout(TXString()), 1);
        // Only the first character is compared, because integers render as 7 and the real as
        // 7.000000.
        EXPECT_EQ(c.show(vars).substr(0, 1), "7");
        EXPECT_EQ(Dialogs().TakeFailures(), std::vector<std::string>{});
    }
}

TEST_F(DataExchangeTest, ControlValueAsTextOnlyForEditFields)
{
    Vars vars;
    vars.Fill(false);
    // Ids 20 and 21 are only bound here, and the values are read through the DDX list with no
    // UpdateData call.
    dialog.AddDDX_CheckButton(20, &vars.flag, TXString());
    dialog.AddDDX_EditInteger(21, &vars.integer, TXString());
    TXString out;
    EXPECT_FALSE(dialog.GetDDXControlValue(20, out));
    EXPECT_TRUE(dialog.GetDDXControlValue(21, out));
    // The edit integer reports the first set's integer, 7, as text. The check button returns
    // false, since only edit fields report text.
    EXPECT_EQ(out, TXString("7"));
}

TEST_F(DataExchangeTest, ClassPopupShowsUserClassesAndReadsBackStandardNames)
{
    // The drawing's class-name standards: user names in column 2.
    QXFC::QXObjects::QXRecordFormatObj setup(TXString("Setup Record_10"));
    setup.AddParamString("Active Class Std", "2", false);
    // Rows 1 to 3 of the sheet pair a standard name in column 1 with a user name in column 2.
    StandIn::Worksheet& sheet =
        *host.Drawing().WorksheetOf(host.Drawing().CreateWorksheet("ClassNameStds", 3, 9));
    for (const auto& [row, standard, user] :
         {std::tuple{1, "A-Wall", "Wall-Main"}, {2, "A-Door", "Door-Main"}, {3, "A-Roof", "Roof-Main"}})
    {
        sheet.SetText(static_cast<int16_t>(row), 1, standard);
        sheet.SetText(static_cast<int16_t>(row), 2, user);
    }

    struct Form
    {
        const char* what;
        std::function<void(TXString*, short*)> bind;
        std::vector<std::string> listed; // after x, y, z of the layout
    } forms[] = {
        {"proposed",
         [&](TXString* n, short* i) { dialog.AddDDX_ChooseClassPopup(40, n, i, TXString("A-Door")); },
         {"Door-Main"}},
        {"proposed and classes",
         [&](TXString* n, short* i) {
             // The extra classes are listed before the user name of the proposed class, as the
             // expected list shows.
             dialog.AddDDX_ChooseClassPopup(41, n, i, TXString("A-Door"), Classes({"Extra 1", "Extra 2"}));
         },
         {"Extra 1", "Extra 2", "Door-Main"}},
        {"classes",
         [&](TXString* n, short* i) {
             // Without a proposed name, A-Roof is listed under its standard name, not as
             // Roof-Main.
             dialog.AddDDX_ChooseClassPopup(42, n, i, Classes({"Extra 1", "A-Roof"}));
         },
         {"Extra 1", "A-Roof"}}, // listed as they stand
    };
    StandIn::DialogLayout& layout = *Dialogs().Find(dialog.GetDialogID());
    int32_t id = 40;
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.what);
        // Each form gets its own item, 40, 41 or 42, starting with x, y, z. ClearDDX makes back()
        // below this form's entry.
        layout.Add(id, ItemKind::ClassPopup).choices = {"x", "y", "z"};
        dialog.ClearDDX();
        TXString name("A-Wall");
        short index = -1;
        form.bind(&name, &index);
        // The proposed forms store A-Door as the entry's secondKey, and the classes-only form
        // stores an empty one.
        EXPECT_EQ(dialog.GetDDXList().back().secondKey, TXString(id == 42 ? "" : "A-Door"));
        StandIn::DialogItem& item = *Dialogs().FindItem(dialog.GetDialogID(), id);
        std::vector<std::string> expected{"x", "y", "z"};
        expected.insert(expected.end(), form.listed.begin(), form.listed.end());
        EXPECT_EQ(item.choices, expected);

        // Index -1: the user class of the name is listed, selected, and its index written back.
        dialog.UpdateData(true);
        // UpdateData(true) appends the user name of A-Wall, Wall-Main, at the end. For the
        // proposed form the list becomes x, y, z, Door-Main, Wall-Main and index becomes 4.
        expected.push_back("Wall-Main");
        EXPECT_EQ(item.choices, expected);
        EXPECT_EQ(index, static_cast<short>(expected.size() - 1));
        EXPECT_EQ(item.selected, index);

        // The user picks a user class: the variable gets its standard name.
        StandIn::SelectChoiceOf(item, static_cast<int32_t>(expected.size() - 2), true);
        dialog.UpdateData(false);
        EXPECT_EQ(index, static_cast<short>(expected.size() - 2));
        // Door-Main is read back as its standard name A-Door, while A-Roof is already a standard
        // name and is kept as it stands.
        EXPECT_EQ(name, TXString(id == 42 ? "A-Roof" : "A-Door"));
        ++id;
    }
}

// ---- Selection support over parametric objects ----

class SelectionSupportTest : public DialogTest
{
protected:
    // Objects are created on the current layer, so the fixture first creates the design layer L.
    SelectionSupportTest() { host.Drawing().CreateLayer("L", StandIn::kDesignLayer); }
    Handle Object(const char* label, int32_t width, int32_t flags)
    {
        // Every object shares the format SelTest. Fields are added only on the first call, when
        // the format has none.
        TFormatHandler format{TXString("SelTest"), true};
        if (format.GetNumOfFields() == 0)
        {
            TRecordItem text(4), number(1), bits(1);
            text.SetFieldValue("", 0);
            number.SetFieldValue(int32_t{0});
            bits.SetFieldValue(int32_t{0});
            format.AddField("Label", text, false);
            format.AddField("Width", number, false);
            format.AddField("Flags", bits, false);
        }
        // Each call makes a new parametric node, attaches the record and sets the three
        // parameters, so objects differ only in what the caller passes.
        const Handle object =
            host.Drawing().CreateObject(StandIn::kParametricNode, host.Drawing().CurrentLayer());
        format.AttachRecordToObject(object);
        QXFC::QXObjects::QXParametricObj p(object);
        p.SetParamString("Label", label);
        p.SetParamLong("Width", width);
        p.SetParamLong("Flags", flags);
        return object;
    }
};

TEST_F(SelectionSupportTest, TwoObjectsAreWrittenBackOnlyWhereEdited)
{
    const Handle first = Object("Door", 10, 0b01);
    const Handle second = Object("door", 20, 0b11);
    QXSelectionSupport support;
    ASSERT_TRUE(support.InitFromParametricObject(first));
    EXPECT_FALSE(support.CompareToParametricObject(first)); // the host object itself
    // Flags is tracked bit by bit, for bits 0b01 and 0b10.
    ASSERT_TRUE(support.SetFlagsParameter(first, TXString("Flags"), {0b01, 0b10}));
    ASSERT_TRUE(support.CompareToParametricObject(second));
    bool answer = false;
    // The key label finds the parameter Label.
    EXPECT_TRUE(support.IsDeterminate(TXString("label"), answer, 0));
    EXPECT_TRUE(answer); // differs only in letter case
    EXPECT_TRUE(support.IsDeterminate(TXString("Width"), answer, 0));
    EXPECT_FALSE(answer);
    // Both objects have bit 0b01 set, so it is determinate. Bit 0b10 is 0 in first and 1 in
    // second, so it is not.
    EXPECT_TRUE(support.IsDeterminate(TXString("Flags"), answer, 0b01));
    EXPECT_TRUE(answer);
    EXPECT_TRUE(support.IsDeterminate(TXString("Flags"), answer, 0b10));
    EXPECT_FALSE(answer);
    // An empty name makes IsDeterminate return false and set answer to true.
    EXPECT_FALSE(support.IsDeterminate(TXString(), answer, 0));
    EXPECT_TRUE(answer);

    // A third object that agrees with the first does not make the bit determinate again.
    ASSERT_TRUE(support.CompareToParametricObject(Object("Door", 10, 0b01)));
    EXPECT_TRUE(support.IsDeterminate(TXString("Flags"), answer, 0b10));
    EXPECT_FALSE(answer);

    // The user edits the width and flag bit 0b10 in the dialog.
    QXFC::QXObjects::QXParametricObj reference(first);
    // The edited flag value is put on the host object and reloaded into the support, while Width
    // is set on the support directly.
    reference.SetParamLong("Flags", 0b10);
    support.UpdateValuesFromParametricObject(first);
    support.Setvalue(TXString("Width"), TXString("30"));
    support.SetEdited(TXString("Width"), true, 0);
    support.SetEdited(TXString("Flags"), true, 0b10);
    // Only edited entries are written. Width becomes 30, and Flags takes bit 0b10 from the host
    // (1) while keeping second's bit 0b01 (1), giving 0b11.
    EXPECT_TRUE(support.UpdateParametric(second));
    QXFC::QXObjects::QXParametricObj target(second);
    EXPECT_EQ(target.GetParamLong("Width"), 30);
    EXPECT_EQ(target.GetParamValue("Label"), TXString("door")); // not edited: untouched
    EXPECT_EQ(target.GetParamLong("Flags"), 0b11);              // bit 0b01 not edited, 0b10 set
    // WIDTH matches the existing Width apart from letter case, and AddItem returns false for it.
    EXPECT_FALSE(support.AddItem(TXString("WIDTH"), TXString("1"), true, true));
    EXPECT_FALSE(support.SetHostObject(second));
}

// ---- The ready-made text dialog ----

TEST_F(DataExchangeTest, TextDialogDisablesOKWhileEmptyAndReturnsTheText)
{
    // The text dialog's edit field is item 5, the id every script in this test addresses.
    CStandardEditTextBoxDlg empty(TXString("Name"), TXString("Enter a name:"), TXString(), TXString("OK"),
                                  TXString("Cancel"));
    // OK is disabled until a character is typed: pressing it first fails the script.
    Dialogs().QueueScript(StandIn::DialogScript().SetText(5, "Gate").OK());
    EXPECT_EQ(empty.RunDialogLayout(TXString()), 1);
    EXPECT_EQ(empty.GetValue(), TXString("Gate"));

    CStandardEditTextBoxDlg blocked(TXString("Name"), TXString("Enter a name:"), TXString(), TXString("OK"),
                                    TXString("Cancel"));
    Dialogs().QueueScript(StandIn::DialogScript().OK());
    EXPECT_EQ(blocked.RunDialogLayout(TXString()), 0 /* the script cannot press a disabled OK */);
    // The refused press is recorded as a script failure.
    EXPECT_FALSE(Dialogs().TakeFailures().empty());

    CStandardEditTextBoxDlg readOnly(TXString("Name"), TXString("Label"), TXString("Fixed"), TXString("OK"),
                                     TXString("Cancel"));
    // In read-only mode the typed text is ignored, and GetValue returns the initial Fixed.
    readOnly.SetReadOnly(true);
    Dialogs().QueueScript(StandIn::DialogScript().SetText(5, "Changed").OK());
    EXPECT_EQ(readOnly.RunDialogLayout(TXString()), 1);
    EXPECT_EQ(readOnly.GetValue(), TXString("Fixed"));

    CStandardEditTextBoxDlg cancelled(TXString("Name"), TXString("Label"), TXString("Old"), TXString("OK"),
                                      TXString("Cancel"));
    // Empty text is allowed here, and after Cancel GetValue returns the typed empty text rather
    // than Old.
    cancelled.SetAllowEmptyResult(true);
    Dialogs().QueueScript(StandIn::DialogScript().SetText(5, "").Cancel());
    EXPECT_EQ(cancelled.RunDialogLayout(TXString()), 2);
    EXPECT_EQ(cancelled.GetValue(), TXString());
}
} // namespace
