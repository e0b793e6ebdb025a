// The reference editor on databases built in memory, through the stand-in's
// scripted modal loop: the list and its position, categories, languages,
// entry editing and the declaration texts.
#include "../../Framework/UI/DialogTestSupport.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/UI/CKXFRDlg.h"
#include "Scripting/KestrinChecker.h"

#include "Framework/Tools/ScriptClock.h"

#include <memory>

using KXFR::Data::CItemData;
using KXFR::Data::CItemsProvider;
using KXFR::UI::CKXFRDlg;
using StandIn::DialogScript;

namespace
{
// The title every run's dialog is found by, both when scripts are queued and when items are
// inspected afterwards.
constexpr const char* kTitle = "Function Reference";

class ReferenceEditorTest : public DialogTest
{
protected:
    // Sets the name and type again on the entry the provider just created and returns it, so
    // callers can chain further setters before Run.
    CItemData& Add(const char* name, KXFR::Data::EEntryType type, const char* category = "")
    {
        const std::size_t index = provider.AddItem(TXString(name));
        CItemData& entry = provider.GetItemData(index);
        entry.SetNameAndType(TXString(name), type);
        entry.SetCategory(TXString(category));
        return entry;
    }
    // Runs the editor; the script closes it with Cancel (and the answer 1,
    // should the editor have something to ask) unless it ends otherwise.
    int32_t Run(DialogScript script, bool closeWithCancel = true)
    {
        // Cancel is appended after the caller's steps, so it always runs last. The queued answer 1
        // is there for a discard question that Cancel may raise.
        if (closeWithCancel)
        {
            script.Cancel();
            Dialogs().QueueAlertAnswer(1);
        }
        Dialogs().QueueScript(std::move(script));
        // A new editor for each run over the same provider. It is kept in the fixture so tests can
        // call GetCurrentIndex after the run.
        editor = std::make_unique<CKXFRDlg>(provider);
        return editor->RunDialogLayout(TXString("KXFunctionReference"));
    }
    static DialogScript Script() { return DialogScript(kTitle); }
    StandIn::DialogItem& Item(int id) { return *Dialogs().FindByTitle(kTitle)->Find(id); }
    // Takes the first cell of each row, or an empty string for a row without cells.
    std::vector<std::string> Rows(int id)
    {
        std::vector<std::string> rows;
        for (const auto& row : Item(id).rows)
            rows.push_back(row.cells.empty() ? "" : row.cells[0]);
        return rows;
    }
    // Returns the index of the first selected row, or -1 when no row is selected.
    int SelectedRow(int id)
    {
        const auto& rows = Item(id).rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].selected) return static_cast<int>(i);
        return -1;
    }
    static std::string Text(const TXString& text) { return text.GetCharPtr(); }

    CItemsProvider provider;
    std::unique_ptr<CKXFRDlg> editor;
};

TEST_F(ReferenceEditorTest, AnEmptyDatabaseOpensWithNothingCurrent)
{
    // Cancel with nothing to discard returns 2. The category popup still offers its all-categories
    // row, counting 0.
    EXPECT_EQ(Run(Script()), 2);
    EXPECT_TRUE(Rows(14).empty());
    EXPECT_EQ(editor->GetCurrentIndex(), CKXFRDlg::kNone);
    EXPECT_EQ(Item(11).text, "");
    EXPECT_EQ(Item(9).choices, (std::vector<std::string>{"All categories (0)"}));
}

TEST_F(ReferenceEditorTest, PositionTextCountsRowsFromZeroAndFollowsNavigation)
{
    Add("Alpha", KXFR::Data::kEntryProcedure);
    Add("Beta", KXFR::Data::kEntryProcedure);
    Add("Gamma", KXFR::Data::kEntryProcedure);
    struct Case
    {
        std::vector<int> presses;
        std::string position;
        std::string name;
    };
    // Positions count from zero: with three rows the first reads 0 / 3 and the last 2 / 3. Item 12
    // steps forward and item 10 steps back, so two forward presses reach Gamma, and forward then
    // back returns to Alpha.
    const Case cases[] = {
        {{}, "0 / 3", "Alpha"},
        {{12, 12}, "2 / 3", "Gamma"},
        {{12, 10}, "0 / 3", "Alpha"},
    };
    // Each case runs a new editor that starts on the first entry, so presses never carry over
    // between cases.
    for (const Case& c : cases)
    {
        DialogScript script = Script();
        for (int press : c.presses)
            script.Press(press);
        Run(script);
        EXPECT_EQ(Item(11).text, c.position);
        EXPECT_EQ(Item(28).text, c.name);
        // The back button is disabled only on the first row, and the forward button only on the
        // last.
        EXPECT_EQ(Item(10).enabled, c.position != "0 / 3");
        EXPECT_EQ(Item(12).enabled, c.position != "2 / 3");
    }
}

TEST_F(ReferenceEditorTest, CancelClosesOnlyOnTheAffirmativeAnswer)
{
    Add("Alpha", KXFR::Data::kEntryProcedure);
    // Nothing changed, looked at or not: nothing to ask.
    EXPECT_EQ(Run(Script().ListBrowserEvent(14, 3, 0, 0).Choose(5, int16_t{1}).Cancel(), false), 2);
    EXPECT_TRUE(Dialogs().Alerts().empty());
    // A change not saved yet, or one saved into the entry: asked, and only 1 discards.
    for (bool saved : {false, true})
    {
        Dialogs().ClearAlerts();
        DialogScript script = Script().SetText(65, "changed");
        if (saved) script.ListBrowserEvent(14, 3, 0, 0);
        // The first Cancel is answered 2 and keeps the editor open. The second is answered 1,
        // which closes it with 2, so exactly two questions are recorded.
        EXPECT_EQ(Run(script.Cancel().AnswerAlert(2).Cancel().AnswerAlert(1), false), 2);
        ASSERT_EQ(Dialogs().Alerts().size(), 2u);
        EXPECT_EQ(Dialogs().Alerts()[0].text, "Discard the changes made in the reference editor?");
    }
}

TEST_F(ReferenceEditorTest, EntriesEqualButForCaseEachKeepTheirRow)
{
    // Two names that are equal but for case, with different versions, so a mix-up between their
    // rows would show.
    Add("Move", KXFR::Data::kEntryProcedure).SetVersion(TXString("900"));
    Add("MOVE", KXFR::Data::kEntryProcedure).SetVersion(TXString("1300"));
    // Selects row 1, types a comment, then selects row 0. Leaving row 1 saves the comment into
    // index 1 only, and row 0 shows its own version, 900.
    Run(Script().ListBrowserEvent(14, 3, 1, 0).SetText(65, "second's").ListBrowserEvent(14, 3, 0, 0));
    EXPECT_EQ(Rows(14), (std::vector<std::string>{"Move", "MOVE"}));
    EXPECT_EQ(Item(19).text, "900");
    EXPECT_EQ(Text(provider.GetItemData(1).GetComments()), "second's");
    EXPECT_EQ(Text(provider.GetItemData(0).GetComments()), "");
}

TEST_F(ReferenceEditorTest, ACategoryWithoutTheCurrentEntryKeepsItCurrent)
{
    Add("Alpha", KXFR::Data::kEntryProcedure, "Objects");
    Add("Beta", KXFR::Data::kEntryProcedure, "layers");
    Add("Gamma", KXFR::Data::kEntryProcedure, "");
    Add("Delta", KXFR::Data::kEntryProcedure, "OBJECTS");
    struct Case
    {
        int16_t row;
        std::vector<std::string> rows;
    };
    // Popup rows: 0 is all categories, 1 is entries with no category, then the categories sorted
    // ignoring case, with Objects and OBJECTS merged into one row shown as Objects.
    const Case cases[] = {
        {1, {"Gamma"}}, {2, {"Beta"}}, {3, {"Alpha", "Delta"}}, {0, {"Alpha", "Beta", "Gamma", "Delta"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        Run(Script().Choose(9, c.row));
        EXPECT_EQ(Item(9).choices,
                  (std::vector<std::string>{"All categories (4)", "(no category)", "layers", "Objects"}));
        EXPECT_EQ(Rows(14), c.rows);
        // Filtering never moves the current entry. When Alpha's row is hidden, Alpha stays current
        // at index 0, no row is selected, and the position reads "- / " followed by the visible
        // count.
        EXPECT_EQ(editor->GetCurrentIndex(), 0u);
        EXPECT_EQ(Item(28).text, "Alpha");
        EXPECT_EQ(SelectedRow(14), c.rows[0] == "Alpha" ? 0 : -1);
        EXPECT_EQ(Item(11).text, (c.rows[0] == "Alpha" ? "0 / " : "- / ") + std::to_string(c.rows.size()));
    }
}

TEST_F(ReferenceEditorTest, DeclarationTextsFollowTheKind)
{
    struct Case
    {
        KXFR::Data::EEntryType type;
        const char* name;
        const char* returns;
        std::vector<std::pair<const char*, KXFR::Data::EPascalType>> params;
        std::string declaration;
        std::string prototype;
    };
    // A procedure lists one parameter per line, with its name padded into a column before the
    // colon. A constant has no parameter list. Only the function case has a prototype to compare
    // in item 83.
    const Case cases[] = {
        {KXFR::Data::kEntryProcedure,
         "Foo",
         "",
         {{"a", KXFR::Data::intMode}, {"bb", KXFR::Data::realMode}},
         "PROCEDURE Foo(\n            a       : INTEGER;\n            bb      : REAL);",
         ""},
        {KXFR::Data::kEntryConstant, "kX", "INTEGER", {}, "CONST kX : INTEGER;", ""},
        {KXFR::Data::kEntryFunction, "F", "REAL", {}, "FUNCTION F : REAL;", "double_hx F();"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        const std::size_t index = provider.AddItem(TXString(c.name));
        CItemData& entry = provider.GetItemData(index);
        entry.SetProvidedByExtension(true); // the name keeps the case of its first letter
        entry.SetNameAndType(TXString(c.name), c.type);
        entry.SetReturnType(TXString(c.returns));
        for (const auto& [name, type] : c.params)
            entry.AddParam({TXString(name), type, TXString()});
        Run(Script());
        EXPECT_EQ(Item(38).text, c.declaration);
        if (!c.prototype.empty())
        {
            EXPECT_EQ(Item(83).text, c.prototype);
        }
        // A constant declaration has no body, so it is not checked as Kestrin.
        if (c.type == KXFR::Data::kEntryConstant) continue;
        // With a body the declaration is Kestrin the host's engine reads.
        const std::string script = c.declaration + "\nBEGIN\nEND;\nRUN(" + c.name + ");\n";
        // A function's body must assign its result, so the function case is checked with F := 1.0
        // in place of the RUN call.
        const auto checked = StandIn::Kestrin::Check(
            c.type == KXFR::Data::kEntryFunction ? c.declaration + "\nBEGIN\n  F := 1.0;\nEND;\n" : script);
        EXPECT_TRUE(checked.ok) << checked.message << " at line " << checked.line << "\n" << script;
    }
}

TEST_F(ReferenceEditorTest, ParametersAreAddedMovedAndDeletedInTheList)
{
    CItemData& entry = Add("Foo", KXFR::Data::kEntryProcedure);
    entry.AddParam({TXString("a"), KXFR::Data::realMode, TXString()});
    // Add selects the new row; up moves it above a; delete asks first.
    Run(Script()
            .Press(47)
            .SetText(55, "count")
            .Press(49)
            .Press(47)
            .Press(48)
            .AnswerAlert(2)
            .Press(48)
            .AnswerAlert(1)
            .OK(),
        false);
    const CItemData& saved = provider.GetItemData(0);
    ASSERT_EQ(saved.GetParamsCount(), 2u);
    EXPECT_EQ(Text(saved.GetParam(0).fName), "count");
    EXPECT_EQ(saved.GetParam(0).fType, KXFR::Data::intMode);
    EXPECT_EQ(Text(saved.GetParam(1).fName), "a");
    const auto& questions = Dialogs().Alerts();
    // At least the two delete questions have been asked.
    ASSERT_GE(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Delete the selected parameter?");
}

// A parameter the entry has is chosen in its list in the base language, then
// retyped, moved or deleted; OK saves the rows and stamps the entry.
TEST_F(ReferenceEditorTest, AnEntrysParameterIsEditedInTheBaseLanguage)
{
    // An earlier stamp: any saved change to the list replaces it, and an unchanged list keeps it.
    const KXFR::Data::SDateTime before(TXString("2001:02:03T04:05:00"));
    static constexpr const char* kUnchanged = "a:REAL b:INTEGER c:COLOR";
    struct Case
    {
        const char* what;
        DialogScript steps;
        const char* saved; // name:type, in order
    };
    // Parameter rows count from 0. Row 1 (b) is retyped to REAL, row 2 (c) moves above b, and row
    // 0 (a) moves below b or is deleted.
    const Case cases[] = {
        {"retyped", Script().ListBrowserEvent(46, 3, 1, 0).Choose(56, int16_t{KXFR::Data::realMode}),
         "a:REAL b:REAL c:COLOR"},
        {"moved up", Script().ListBrowserEvent(46, 3, 2, 0).Press(49), "a:REAL c:COLOR b:INTEGER"},
        {"moved down", Script().ListBrowserEvent(46, 3, 0, 0).Press(50), "b:INTEGER a:REAL c:COLOR"},
        {"deleted", Script().ListBrowserEvent(46, 3, 0, 0).Press(48).AnswerAlert(1), "b:INTEGER c:COLOR"},
        {"kept when the delete is not confirmed",
         Script().ListBrowserEvent(46, 3, 0, 0).Press(48).AnswerAlert(2), kUnchanged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        provider.Clear();
        CItemData& entry = Add("Foo", KXFR::Data::kEntryProcedure);
        entry.AddParam({TXString("a"), KXFR::Data::realMode, TXString("first")});
        entry.AddParam({TXString("b"), KXFR::Data::intMode, TXString("second")});
        entry.AddParam({TXString("c"), KXFR::Data::colorMode, TXString("third")});
        entry.SetChangedDate(before);
        // A copy, because the cases are const and OK() changes the script it is called on.
        DialogScript script = c.steps;
        Run(script.OK(), false);
        const CItemData& saved = provider.GetItemData(0);
        std::string params;
        for (std::size_t i = 0; i < saved.GetParamsCount(); ++i)
            params += (i == 0 ? "" : " ") + Text(saved.GetParam(i).fName) + ":" +
                      Text(KXFR::Data::CItemUtils::GetParameterTypeString(saved.GetParam(i).fType, true));
        EXPECT_EQ(params, c.saved);
        // The entry is stamped exactly when the saved list differs from the original.
        EXPECT_EQ(saved.GetChangedDate() == before, std::string(c.saved) == kUnchanged);
    }
}

// The parameter name field refuses, saying why, what the declaration cannot
// hold once the user goes on (here OK, which then leaves the editor open);
// the row and the field have the row's name back. Typing may pass through a
// refused name. The row is one just added, or one the entry has, selected in
// the base language.
TEST_F(ReferenceEditorTest, TheParameterNameFieldRefusesWhatADeclarationCannotHold)
{
    static constexpr int kAdded = -1;
    struct Case
    {
        std::vector<const char*> typed; // into the name of the row, in turn
        const char* saved;
        const char* alert; // none: accepted
        int row = kAdded;  // the new row, "param", or the entry's row x1, y1, c
    };
    // A new row is named param. Typing may pass through end on the way to endPoint because the
    // check runs only when the user goes on. X1 clashes with x1 when case is ignored, and cG
    // clashes with c because c is a COLOR that writes cR, cG and cB.
    const Case cases[] = {
        {{"y2"}, "y2", nullptr},
        {{"PARAM"}, "PARAM", nullptr}, // its own name in another case
        {{"e", "en", "end", "endPoint"}, "endPoint", nullptr},
        {{"end"},
         "param",
         "The name \"end\" cannot be given to a parameter: it is a word of the Kestrin language."},
        {{""}, "param", "A parameter cannot be left without a name."},
        {{"X1"},
         "param",
         "The name \"X1\" cannot be given to a parameter: the parameter \"x1\" writes it already, and "
         "Kestrin "
         "ignores letter case."},
        {{"cG"},
         "param",
         "The name \"cG\" cannot be given to a parameter: the parameter \"c\" writes it already, and Kestrin "
         "ignores letter case."},
        {{"x y"},
         "param",
         "The name \"x y\" cannot be given to a parameter: a name holds only letters, digits and \"_\", and "
         "does not begin with a digit."},
        {{"width"}, "width", nullptr, 1},
        {{"X1"}, "X1", nullptr, 0}, // its own name in another case
        {{"end"},
         "y1",
         "The name \"end\" cannot be given to a parameter: it is a word of the Kestrin language.",
         1},
        {{""}, "c", "A parameter cannot be left without a name.", 2},
        {{"X1"},
         "y1",
         "The name \"X1\" cannot be given to a parameter: the parameter \"x1\" writes it already, and "
         "Kestrin ignores letter case.",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed.back()) + " in row " + std::to_string(c.row));
        provider.Clear();
        Dialogs().ClearAlerts();
        CItemData& entry = Add("Foo", KXFR::Data::kEntryProcedure);
        entry.AddParam({TXString("x1"), KXFR::Data::realMode, TXString()});
        entry.AddParam({TXString("y1"), KXFR::Data::realMode, TXString()});
        entry.AddParam({TXString("c"), KXFR::Data::colorMode, TXString()});
        DialogScript script = Script();
        if (c.row == kAdded)
            script.Press(47);
        else
            script.ListBrowserEvent(46, 3, c.row, 0);
        // Each text is set in turn, so only the last one is present when OK checks the name.
        for (const char* typed : c.typed)
            script.SetText(55, typed);
        script.OK();
        // A refused name keeps the editor open, so a second OK is needed to close it.
        if (c.alert != nullptr) script.OK();
        Run(script, false);
        // A new row lands at index 3, after the entry's three rows.
        const std::size_t row = c.row == kAdded ? 3 : static_cast<std::size_t>(c.row);
        ASSERT_EQ(provider.GetItemData(0).GetParamsCount(), c.row == kAdded ? 4u : 3u);
        EXPECT_EQ(Text(provider.GetItemData(0).GetParam(row).fName), c.saved);
        if (c.alert == nullptr)
        {
            EXPECT_TRUE(Dialogs().Alerts().empty());
            continue;
        }
        ASSERT_EQ(Dialogs().Alerts().size(), 1u);
        EXPECT_EQ(Dialogs().Alerts()[0].text, c.alert);
        // Both the name field and the row's first cell show the row's name again after the
        // refusal.
        EXPECT_EQ(Item(55).text, c.saved);
        EXPECT_EQ(Item(46).rows.at(row).cells.at(0), c.saved);
    }
    // Going on with a row button checks the name too; new rows take a name no
    // other row writes.
    provider.Clear();
    Dialogs().ClearAlerts();
    Add("Bar", KXFR::Data::kEntryProcedure).AddParam({TXString("param2"), KXFR::Data::intMode, TXString()});
    // Add, type begin, then Add again: the refusal keeps param in row 1. The next new row is named
    // param3 because param and param2 are already taken.
    Run(Script().Press(47).SetText(55, "begin").Press(47).OK(), false);
    EXPECT_EQ(Dialogs().Alerts().size(), 1u);
    ASSERT_EQ(provider.GetItemData(0).GetParamsCount(), 3u);
    EXPECT_EQ(Text(provider.GetItemData(0).GetParam(1).fName), "param");
    EXPECT_EQ(Text(provider.GetItemData(0).GetParam(2).fName), "param3");
}

// A type is checked as the name field checks a name: a type whose parts'
// names clash with another parameter's, or make a Kestrin word, is refused
// saying why, and the row and the popup keep the type. A clash the rows held
// already is left to the name check and the exports.
TEST_F(ReferenceEditorTest, AParameterTypeThatMakesTheNamesClashIsRefused)
{
    using KXFR::Data::EPascalType;
    struct Case
    {
        const char* what;
        int row;
        const char* typed; // into the row's name first, unless null
        EPascalType type;
        const char* saved; // name:type, in order
        const char* alert; // none: accepted
        const char* advice;
    };
    static constexpr const char* kUnchanged = "c:REAL cR:REAL O:INTEGER e:COLOR eG:REAL";
    // c as COLOR would write cR, which clashes with row 1. A name typed first (k) is what the type
    // check sees. Typed e would write eR, eG and eB, which the COLOR e in row 3 writes already. O
    // would write OR, a Kestrin word. POINT3D clashes with nothing. eG already clashed before, so
    // retyping it is allowed.
    const Case cases[] = {
        {"COLOR writes cR beside cR", 0, nullptr, KXFR::Data::colorMode, kUnchanged,
         "The type COLOR is not given to the parameter \"c\"; it keeps its type.",
         "As COLOR it would write cR, cG, cB, and the parameter \"cR\" writes cR already (Kestrin ignores "
         "letter case)."},
        {"the name typed counts before it is checked", 0, "k", KXFR::Data::colorMode,
         "k:COLOR cR:REAL O:INTEGER e:COLOR eG:REAL", nullptr, nullptr},
        {"a name typed that the type makes clash", 0, "e", KXFR::Data::colorMode,
         "e:REAL cR:REAL O:INTEGER e:COLOR eG:REAL",
         "The type COLOR is not given to the parameter \"e\"; it keeps its type.",
         "As COLOR it would write eR, eG, eB, and the parameter \"e\" writes eR, eG, eB already (Kestrin "
         "ignores letter case)."},
        {"a Kestrin word among the parts", 2, nullptr, KXFR::Data::colorMode, kUnchanged,
         "The type COLOR is not given to the parameter \"O\"; it keeps its type.",
         "As COLOR it would write OR, OG, OB, and one of these is a word of the Kestrin language."},
        {"parts that clash with nothing", 0, nullptr, KXFR::Data::d3PtMode,
         "c:POINT3D cR:REAL O:INTEGER e:COLOR eG:REAL", nullptr, nullptr},
        {"a clash held before", 4, nullptr, KXFR::Data::intMode,
         "c:REAL cR:REAL O:INTEGER e:COLOR eG:INTEGER", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        provider.Clear();
        Dialogs().ClearAlerts();
        CItemData& entry = Add("Foo", KXFR::Data::kEntryProcedure);
        entry.AddParam({TXString("c"), KXFR::Data::realMode, TXString()});
        entry.AddParam({TXString("cR"), KXFR::Data::realMode, TXString()});
        entry.AddParam({TXString("O"), KXFR::Data::intMode, TXString()});
        entry.AddParam({TXString("e"), KXFR::Data::colorMode, TXString()});
        entry.AddParam({TXString("eG"), KXFR::Data::realMode, TXString()});
        DialogScript script = Script().ListBrowserEvent(46, 3, c.row, 0);
        if (c.typed != nullptr) script.SetText(55, c.typed);
        // The popup index is the type's enum value itself, as the check on the selection at the
        // end of the loop relies on.
        script.Choose(56, static_cast<int16_t>(c.type));
        Run(script.OK(), false);
        const CItemData& saved = provider.GetItemData(0);
        std::string params;
        for (std::size_t i = 0; i < saved.GetParamsCount(); ++i)
            params += (i == 0 ? "" : " ") + Text(saved.GetParam(i).fName) + ":" +
                      Text(KXFR::Data::CItemUtils::GetParameterTypeString(saved.GetParam(i).fType, true));
        // In the refused cases a typed name is still saved, while the row keeps its old type.
        EXPECT_EQ(params, c.saved);
        const auto row = static_cast<std::size_t>(c.row);
        // The row's type cell shows the saved type, so a refused type leaves the old one
        // displayed.
        EXPECT_EQ(Item(46).rows.at(row).cells.at(1),
                  Text(KXFR::Data::CItemUtils::EncodePascalTypeForUI(saved.GetParam(row).fType)));
        if (c.alert == nullptr)
        {
            EXPECT_TRUE(Dialogs().Alerts().empty());
            continue;
        }
        ASSERT_EQ(Dialogs().Alerts().size(), 1u);
        EXPECT_EQ(Dialogs().Alerts()[0].text, c.alert);
        EXPECT_EQ(Dialogs().Alerts()[0].advice, c.advice);
        EXPECT_EQ(Item(56).selected, static_cast<int16_t>(saved.GetParam(row).fType));
    }
}

TEST_F(ReferenceEditorTest, SavingComparesTextsWithTheirCaseAndStampsBaseEdits)
{
    // Local time fields for the fixed clock below. The expected stamp string is formatted from
    // these fields.
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 30;
    // The fixed clock lives for the whole test, so every save in each case reads the same time.
    QXFC::Tools::CScriptClock::CFixed clock(1735810200, local);
    struct Case
    {
        const char* example; // typed into the example field
        const char* stored;
        bool stamped;
    };
    const Case cases[] = {
        {"Beep;", "Beep;", false}, // unchanged
        {"BEEP;", "BEEP;", true},  // a change of case alone is an edit
        {"Beep;\r\nBeep;", "Beep;[[BR]]Beep;", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.example);
        provider.Clear();
        Add("Alpha", KXFR::Data::kEntryProcedure).SetExample(TXString("Beep;"));
        // An earlier stamp that only an actual change of the example replaces.
        provider.GetItemData(0).SetChangedDate(KXFR::Data::SDateTime(TXString("2001:02:03T04:05:00")));
        Run(Script().SetText(68, c.example).OK(), false);
        const CItemData& saved = provider.GetItemData(0);
        EXPECT_EQ(Text(saved.GetExample()), c.stored);
        EXPECT_EQ(Text(saved.GetChangedDate().ToString()),
                  c.stamped ? "2025:01:02T09:30:00" : "2001:02:03T04:05:00");
    }
}

TEST_F(ReferenceEditorTest, TheKindRewritesTheIdentifierNamesPrefix)
{
    struct Case
    {
        const char* idName;
        int16_t kind;
        const char* expect;
    };
    // Popup index 0 gives proc, 1 gives func and 2 gives k. A known prefix is replaced whatever
    // its case (FUNCY becomes kY), and a name with no such prefix gets the new prefix in front.
    const Case cases[] = {
        {"procX", 1, "funcX"}, {"FUNCY", 2, "kY"}, {"kZ", 0, "procZ"}, {"plain", 1, "funcplain"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.idName);
        provider.Clear();
        Add("X", KXFR::Data::kEntryProcedure).SetIDName(TXString(c.idName));
        Run(Script().Choose(21, c.kind));
        EXPECT_EQ(Item(73).text, c.expect);
    }
}

TEST_F(ReferenceEditorTest, ANewEntryIsAddedAndShown)
{
    Add("Alpha", KXFR::Data::kEntryProcedure);
    // Press 93 opens a name dialog, which takes the second queued script. The Cancel after it is
    // answered 1 because the added entry counts as a change.
    Dialogs().QueueScript(Script().Press(93).Cancel().AnswerAlert(1));
    Dialogs().QueueScript(DialogScript().SetText(5, "zeta line").OK());
    CKXFRDlg dialog(provider);
    dialog.RunDialogLayout(TXString("KXFunctionReference"));
    ASSERT_EQ(provider.GetItemsCount(), 2u);
    // The typed "zeta line" is cleaned to ZetaLine, appended after Alpha, selected, and shown at
    // position 1 / 2.
    EXPECT_EQ(Rows(14), (std::vector<std::string>{"Alpha", "ZetaLine"}));
    EXPECT_EQ(SelectedRow(14), 1);
    EXPECT_EQ(Item(28).text, "ZetaLine");
    EXPECT_EQ(Item(11).text, "1 / 2");
}

TEST_F(ReferenceEditorTest, RenameAndCategoryGoThroughTheirDialogs)
{
    Add("Alpha", KXFR::Data::kEntryProcedure, "Objects");
    Add("Beta", KXFR::Data::kEntryProcedure, "Layers");
    // Scripts are consumed in order: the rename dialog for 29, the Category dialog for 30, then
    // the Version dialog for 19.
    Dialogs().QueueScript(Script().Press(29).Press(30).Press(19).Cancel().AnswerAlert(1));
    Dialogs().QueueScript(DialogScript().SetText(5, "first one").OK());
    Dialogs().QueueScript(DialogScript("Category").Choose(4, int16_t{0}).OK());
    Dialogs().QueueScript(DialogScript("Version").Choose(5, int16_t{13}).OK());
    CKXFRDlg dialog(provider);
    dialog.RunDialogLayout(TXString("KXFunctionReference"));
    EXPECT_EQ(Text(provider.GetItemData(0).GetName()), "FirstOne");
    EXPECT_EQ(Text(provider.GetItemData(0).GetCategory()), "Layers");
    EXPECT_EQ(Item(19).text.substr(0, 2), "14"); // major 14, the minor and maintenance digits kept
    EXPECT_EQ(Rows(14), (std::vector<std::string>{"FirstOne", "Beta"}));
    // Once no entry uses Objects, that category drops out of the popup, and the all-categories row
    // counts both entries.
    EXPECT_EQ(Item(9).choices, (std::vector<std::string>{"All categories (2)", "Layers"}));
}

TEST_F(ReferenceEditorTest, EditingFieldsFollowTheLanguageAndTheSelection)
{
    CItemData& alpha = Add("Alpha", KXFR::Data::kEntryFunction);
    alpha.AddParam({TXString("a"), KXFR::Data::realMode, TXString()});
    alpha.AddParam({TXString("b"), KXFR::Data::intMode, TXString()});
    Run(Script());
    struct Expect
    {
        int id;
        bool enabled;
    };
    // Base language with no parameter row chosen: parameter delete (48) and the name and type
    // fields (55, 56) stay disabled, while entry-level buttons are open.
    const Expect base[] = {{19, true}, {36, true},  {47, true},  {48, false}, {93, true},  {96, true},
                           {99, true}, {43, false}, {94, false}, {28, false}, {26, false}, {5, true},
                           {14, true}, {46, true},  {55, false}, {56, false}};
    for (const Expect& e : base)
        EXPECT_EQ(Item(e.id).enabled, e.enabled) << e.id;
    for (int id : {6, 7, 98})
        EXPECT_FALSE(Item(id).visible) << id;

    // A parameter row chosen in the base language opens its fields and buttons;
    // its description is the translations' field.
    Run(Script().ListBrowserEvent(46, 3, 1, 0));
    const Expect chosen[] = {{48, true}, {49, true}, {50, false}, {53, true},  {54, true},
                             {55, true}, {56, true}, {51, false}, {57, false}, {58, false}};
    for (const Expect& e : chosen)
        EXPECT_EQ(Item(e.id).enabled, e.enabled) << e.id;
    EXPECT_EQ(Item(55).text, "b");
    EXPECT_EQ(Item(56).selected, KXFR::Data::intMode);

    provider.GetLocalesManager().GetLocale(5); // a language in the manager is one the popup offers
    // Popup row 1 is the language added above. In it, entry-level edits close and the translation
    // fields open, and row 2 of the popup is the separator "-".
    Run(Script().Choose(5, int16_t{1}));
    const Expect translated[] = {{19, false}, {36, false}, {47, false}, {93, false}, {96, false},
                                 {99, true},  {43, true},  {61, true},  {46, true},  {94, true}};
    for (const Expect& e : translated)
        EXPECT_EQ(Item(e.id).enabled, e.enabled) << e.id;
    EXPECT_EQ(Item(5).choices[2], "-");
    EXPECT_EQ(provider.GetActiveLocale(), 5);
}

TEST_F(ReferenceEditorTest, TheSeparatorRowActivatesTheBaseLanguage)
{
    Add("Alpha", KXFR::Data::kEntryProcedure);
    provider.GetLocalesManager().GetLocale(5);
    // Choosing the separator row switches to the base language and selects popup row 0, rather
    // than leaving the separator chosen.
    Run(Script().Choose(5, int16_t{1}).Choose(5, int16_t{2}));
    EXPECT_EQ(provider.GetActiveLocale(), 0);
    EXPECT_EQ(Item(5).selected, 0);
}

TEST_F(ReferenceEditorTest, ATranslationEditLeavesTheBaseTextAndTheStamp)
{
    Add("Alpha", KXFR::Data::kEntryProcedure).SetDescription(TXString("Base text"));
    provider.GetItemData(0).SetChangedDate(KXFR::Data::SDateTime(TXString("2001:02:03T04:05:00")));
    provider.GetLocalesManager().GetLocale(5);
    // The lone CR typed into the translation is stored as one marker in locale 5's data. The base
    // description and the stamp stay as they were.
    Run(Script().Choose(5, int16_t{1}).SetText(43, "Line one\rLine two").OK(), false);
    const CItemData& saved = provider.GetItemData(0);
    EXPECT_EQ(Text(saved.GetDescription()), "Base text");
    EXPECT_EQ(Text(saved.GetChangedDate().ToString()), "2001:02:03T04:05:00");
    EXPECT_EQ(Text(provider.GetLocalesManager().GetLocaleData(5, TXString("Alpha")).fDescription),
              "Line one[[BR]]Line two");
}
TEST_F(ReferenceEditorTest, LookingAtAnEntryInAnyLanguageChangesNothing)
{
    // Stored texts whatever their line breaks: visited and left, in the base
    // and in a language, they and the stamp stay as they were.
    const char* texts[] = {"raw\nbreak", "raw\r\nbreaks\n\n", "marked[[BR]]break", "mixed\r[[BR]]"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        provider.Clear();
        // Creates locale 59's data before the run, so popup row 1 has a language to switch to.
        provider.GetLocalesManager().GetLocaleData(59, TXString("Other")).fDescription = TXString(text);
        CItemData& entry = Add("Alpha", KXFR::Data::kEntryProcedure);
        entry.SetDescription(TXString(text));
        entry.SetExample(TXString(text));
        entry.AddParam({TXString("a"), KXFR::Data::intMode, TXString(text)});
        entry.SetChangedDate(KXFR::Data::SDateTime(TXString("2001:02:03T04:05:00")));
        Add("Other", KXFR::Data::kEntryProcedure).SetDescription(TXString(text));
        // A copy taken before the run. Afterwards every language must hold the same content, so
        // merely visiting an entry must not write back any conversion of raw line breaks.
        const KXFR::Data::CLocalesManager before = provider.GetLocalesManager();
        Run(Script()
                .ListBrowserEvent(14, 3, 1, 0)
                .ListBrowserEvent(14, 3, 0, 0)
                .Choose(5, int16_t{1})
                .ListBrowserEvent(14, 3, 1, 0)
                .ListBrowserEvent(14, 3, 0, 0)
                .Choose(5, int16_t{0})
                .OK(),
            false);
        EXPECT_TRUE(Dialogs().Alerts().empty());
        const CItemData& saved = provider.GetItemData(0);
        EXPECT_EQ(Text(saved.GetDescription()), text);
        EXPECT_EQ(Text(saved.GetExample()), text);
        EXPECT_EQ(Text(saved.GetParam(0).fDescription), text);
        EXPECT_EQ(Text(saved.GetChangedDate().ToString()), "2001:02:03T04:05:00");
        const auto& after = provider.GetLocalesManager().GetLocales();
        ASSERT_EQ(after.size(), before.GetLocales().size());
        for (const auto& [locale, language] : before.GetLocales())
            EXPECT_TRUE(after.at(locale).SameContent(language)) << locale;
    }
}

TEST_F(ReferenceEditorTest, ALanguageSwitchSavesInTheLanguageTheEntryWasShownIn)
{
    CItemData& entry = Add("Alpha", KXFR::Data::kEntryProcedure);
    entry.AddParam({TXString("a"), KXFR::Data::intMode, TXString("base a")});
    entry.SetChangedDate(KXFR::Data::SDateTime(TXString("2001:02:03T04:05:00")));
    KXFR::Data::CLocalesManager& locales = provider.GetLocalesManager();
    locales.GetLocaleData(59, TXString("Alpha")).fDescription = TXString("Deutsch");

    // German to base: the German parameter text goes to German, the base keeps its own and its stamp.
    Run(Script()
            .Choose(5, int16_t{1})
            .ListBrowserEvent(46, 3, 0, 0)
            .SetText(58, "deutsch a")
            .Choose(5, int16_t{0}));
    EXPECT_EQ(Text(provider.GetItemData(0).GetParam(0).fDescription), "base a");
    EXPECT_EQ(Text(provider.GetItemData(0).GetChangedDate().ToString()), "2001:02:03T04:05:00");
    ASSERT_EQ(locales.GetLocaleData(59, TXString("Alpha")).fParams.size(), 1u);
    EXPECT_EQ(Text(locales.GetLocaleData(59, TXString("Alpha")).fParams[0].fDescription), "deutsch a");

    // Base to German: a parameter added in the base is there in German, shown with the base text.
    Run(Script().Press(47).Choose(5, int16_t{1}).OK(), false);
    ASSERT_EQ(provider.GetItemData(0).GetParamsCount(), 2u);
    EXPECT_NE(Text(provider.GetItemData(0).GetChangedDate().ToString()), "2001:02:03T04:05:00");
    ASSERT_EQ(Item(46).rows.size(), 2u);
    EXPECT_EQ(Item(46).rows[0].cells.at(2), "deutsch a");
    EXPECT_EQ(Item(43).text, "Deutsch");
    // Nothing was copied into German by looking.
    EXPECT_EQ(locales.GetLocaleData(59, TXString("Alpha")).fParams.size(), 1u);
}

TEST_F(ReferenceEditorTest, RenameRefusesAnotherEntrysNameInAnyCaseAndIgnoresItsOwn)
{
    struct Case
    {
        const char* typed;
        const char* name;  // Alpha's name afterwards
        const char* alert; // the start of the alert's text, or none
    } cases[] = {
        {"Alpha", "Alpha", nullptr},
        {"alpha", "Alpha", nullptr}, // cleans to Alpha: its own name
        {"ALPHA", "ALPHA", nullptr}, // its own name in another case
        {"beta", "Alpha", "The name \"Beta\" cannot be given to an entry: the entry \"Beta\" has it"},
        {"BETA", "Alpha",
         "The name \"BETA\" cannot be given to an entry: it differs from the entry \"Beta\""},
        {"begin", "Alpha", "The name \"Begin\" cannot be given to an entry: it is a word"},
        {"9", "Alpha", "The name \"9\" cannot be given to an entry: a name begins with a letter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        provider.Clear();
        Add("Alpha", KXFR::Data::kEntryProcedure);
        Add("Beta", KXFR::Data::kEntryProcedure);
        provider.GetItemData(0).SetChangedDate(KXFR::Data::SDateTime(TXString("2001:02:03T04:05:00")));
        Dialogs().ClearAlerts();
        Dialogs().QueueScript(Script().Press(29).OK());
        Dialogs().QueueScript(DialogScript().SetText(5, c.typed).OK());
        CKXFRDlg dialog(provider);
        dialog.RunDialogLayout(TXString("KXFunctionReference"));
        EXPECT_EQ(Text(provider.GetItemData(0).GetName()), c.name);
        // Only a real rename stamps. Typing the same name, or one that cleans to it, leaves the
        // date.
        const bool renamed = std::string(c.name) != "Alpha";
        EXPECT_EQ(Text(provider.GetItemData(0).GetChangedDate().ToString()) != "2001:02:03T04:05:00",
                  renamed);
        if (c.alert == nullptr)
            EXPECT_TRUE(Dialogs().Alerts().empty());
        else
        {
            ASSERT_EQ(Dialogs().Alerts().size(), 1u);
            // rfind at position 0 checks that the alert begins with the expected text.
            EXPECT_EQ(Dialogs().Alerts()[0].text.rfind(c.alert, 0), 0u) << Dialogs().Alerts()[0].text;
        }
    }
}

} // namespace
