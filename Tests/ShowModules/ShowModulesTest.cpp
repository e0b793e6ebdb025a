// The extension lister and the extension properties through the entry of the
// module build with every command, over the module's own extensions and
// host-side ones.
#include "Support/AllCommandsEntry.h"
#include "Support/ModuleHost.h"

#include "Extensions/KXFunctionsExtension.h"
#include "Extensions/SampleExtensions.h"
#include "ShowModules/CExtMenuShowModules.h"
#include "ShowModules/Data/ExtensionCodes.h"
#include "ShowModules/UI/CExtensionPropertiesDlg.h"

#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "Framework/Tools/UUID.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Quadrix::Extension;
using StandIn::DialogScript;

// Builds identifiers that share their first fifteen bytes and differ only in the last, so a test
// can offer several host-side extensions under distinct, predictable identifiers such as Id(1) and
// Id(2).
constexpr QXIID Id(uint8_t last)
{
    return {{0x3c, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0, 0xc0, 0xd0, 0xe0, last}};
}

// The rows of each list browser of a closing dialog, by item id.
using SShownRows = std::map<int32_t, std::vector<std::vector<std::string>>>;

// Each test here runs the module's registration once in the constructor. After that, every time a
// dialog closes, the rows of its list browsers are collected into shown, so tests read results
// after the dialogs have gone.
class ShowModulesTest : public ModuleHostTest
{
protected:
    ShowModulesTest()
    {
        host.SetEntry(&AllCommandsEntry);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        gSDK = &host.SDK();
        // The observer runs on each open and each close but keeps only closes, so shown holds one
        // entry per dialog in the order the dialogs closed. A nested dialog therefore comes before
        // the one that raised it.
        host.Dialogs().SetShowObserver(
            [this](const StandIn::DialogLayout& layout, bool opening)
            {
                if (opening) return;
                SShownRows state;
                for (int32_t id : layout.Order())
                {
                    const auto* item = layout.Find(id);
                    if (item == nullptr || item->kind != StandIn::ItemKind::ListBrowser) continue;
                    // state[id] creates the row list for this browser, and row 0 always holds the
                    // column titles, even when the browser has no rows, so an empty list has size
                    // 1.
                    auto& rows = state[id];
                    rows.push_back({});
                    for (const auto& column : item->columns)
                        rows[0].push_back(column.title); // the column titles first
                    for (const auto& row : item->rows)
                        rows.push_back(row.cells);
                }
                shown.push_back(state);
            });
    }
    // Queues the scripts in order before choosing the command's first menu item, because the
    // lister's dialog and any dialog it opens each take the next queued script. If the ASSERT
    // fails, the function returns early without running the command.
    void RunLister(std::vector<DialogScript> scripts)
    {
        auto* command = host.Extensions().Create(ShowModules::CExtMenuShowModules::_GetIID());
        ASSERT_NE(command, nullptr);
        for (auto& script : scripts)
            host.Dialogs().QueueScript(std::move(script));
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
    }
    // The properties of one extension as "name=value" lines.
    std::vector<std::string> Properties(int32_t (ShowModules::CExtensionPropertiesDlg::*set)(const QXIID&),
                                        const QXIID& iid)
    {
        shown.clear();
        // The setter, passed as a member pointer, fills the dialog for iid before RunDialogLayout
        // shows it.
        ShowModules::CExtensionPropertiesDlg dialog;
        (dialog.*set)(iid);
        // A single Cancel step closes the dialog at once, so the observer records its list
        // browsers as first laid out.
        host.Dialogs().QueueScript(DialogScript().Cancel());
        dialog.RunDialogLayout("test");
        Enter();
        std::vector<std::string> lines;
        // If no dialog closed, there are no lines.
        if (shown.empty()) return lines;
        // Item 4 is the properties list browser. Indexing the map with [] yields an empty row list
        // when the dialog had no such browser, and the loop below then adds nothing.
        const auto& rows = shown.back()[4];
        // Row 0 holds the column titles, so reading starts at 1. A row with a single cell gives
        // "name=", as with section headers such as "Param[0] -----=" expected below.
        for (std::size_t r = 1; r < rows.size(); ++r)
            lines.push_back(rows[r][0] + "=" + (rows[r].size() > 1 ? rows[r][1] : ""));
        return lines;
    }

    // One entry per closed dialog, filled by the show observer and cleared by Properties.
    std::vector<SShownRows> shown;
};

TEST_F(ShowModulesTest, ListsEveryGroupInRegistrationOrder)
{
    RunLister({DialogScript().Cancel()});
    ASSERT_EQ(shown.size(), 1u);
    const SShownRows& lists = shown[0];
    const std::vector<std::string> titles = {"Universal name", "Identifier", "Notes"};
    // Items 4, 15, 16 and 17 are the list browsers checked here, and all four carry the same three
    // column titles.
    for (int32_t id : {4, 15, 16, 17})
    {
        ASSERT_TRUE(lists.count(id)) << id;
        EXPECT_EQ(lists.at(id)[0], titles) << id;
    }
    // The module's extensions, in the order the entry registered them, and each
    // identifier text parses back to the identifier the host reports.
    const std::map<int32_t, QXIID> groups = {
        {4, GROUPID_ExtensionMenu}, {15, GROUPID_ExtensionParametric}, {16, GROUPID_ExtensionTool}};
    // The map iterates in key order, so item 4 is compared with the menu group, 15 with the
    // parametric group and 16 with the tool group.
    for (const auto& [id, group] : groups)
    {
        SCOPED_TRACE(id);
        const auto members = host.Registry().Container(group);
        const auto& rows = lists.at(id);
        // The list has one title row plus one row per registered member, so row i + 1 holds member
        // i. A missing or extra row fails before any identifier is compared.
        ASSERT_EQ(rows.size(), members.size() + 1);
        for (std::size_t i = 0; i < members.size(); ++i)
        {
            QXIID parsed{};
            // The identifier column is text. Parsing it back and comparing it with the registry
            // checks both the order and the text form; for example, the second data row must match
            // members[1].
            QXFC::Tools::UUID(TXString(rows[i + 1][1].c_str())).GetUUID(parsed);
            EXPECT_EQ(parsed, members[i]) << rows[i + 1][0];
        }
    }
    // The menu list starts with these two commands and ends with the lister's own command.
    EXPECT_EQ(lists.at(4)[1][0], "KXFuntionReferenceMenu");
    EXPECT_EQ(lists.at(4)[2][0], "DBMenu");
    EXPECT_EQ(lists.at(4).back()[0], "ShowModulesMenu");
    EXPECT_EQ(lists.at(15)[1][0], "DialogBuilderControl");
    // No script-function extension: the list keeps its columns and has no rows.
    EXPECT_EQ(lists.at(17).size(), 1u);
}

TEST_F(ShowModulesTest, HostExtensionsFollowTheModulesAndAnUnqueryableOneIsLeftOut)
{
    StandIn::SampleMenuExtension menu;
    StandIn::KXFunctionsExtension functions;
    // Three host-side offers: a queryable menu extension, a menu identifier with no object behind
    // it, and a script-function extension for the group shown in list 17.
    host.Registry().OfferInGroup(GROUPID_ExtensionMenu, Id(1), &menu);
    host.Registry().OfferInGroup(GROUPID_ExtensionMenu, Id(2), nullptr);
    host.Registry().OfferInGroup(GROUPID_ExtensionKXFunctions, Id(3), &functions);
    RunLister({DialogScript().Cancel()});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at(4).back()[0], "SampleMenu");
    // The registry counts Id(2), but the list leaves it out, and the title row takes its place in
    // the count. With N registered menu extensions the list has N - 1 data rows plus the titles, N
    // rows in all.
    EXPECT_EQ(shown[0].at(4).size(), host.Registry().Container(GROUPID_ExtensionMenu).size());
    ASSERT_EQ(shown[0].at(17).size(), 2u);
    // The identifier text is compared with the UUID's ToString(true) form.
    EXPECT_EQ(shown[0].at(17)[1][1], QXFC::Tools::UUID(Id(3)).ToString(true).GetCharPtr());
}

TEST_F(ShowModulesTest, ADoubleClickOpensTheFirstSelectedRow)
{
    // Rows 2 and 0 are selected and the double-click lands on row 2, yet the properties dialog
    // shows the first selected row in list order, row 0. The second script, titled for the
    // properties dialog, cancels it.
    RunLister({DialogScript().Select(4, {2, 0}).ListBrowserEvent(4, 0, 2, 0, true).Cancel(),
               DialogScript("Extension Properties").Cancel()});
    // The properties dialog closes inside the lister's handler, before the lister does, so
    // shown[0] holds its list and shown[1] holds the lister's.
    ASSERT_EQ(shown.size(), 2u);
    const auto& rows = shown[0].at(4);
    ASSERT_GE(rows.size(), 2u);
    // Row 0 of the menu list is KXFuntionReferenceMenu, as the first test checks, and its Title
    // line is what the properties show here.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Title", "Function Reference..."}));
}

TEST_F(ShowModulesTest, PropertiesOfEachKind)
{
    // Host-side sample extensions, each set up to reach one branch of the properties listing. Some
    // values have names that the expectations below spell out, and some have none, such as bar
    // display 27, tool type 6 and field style 12.
    StandIn::SampleMenuExtension menu;
    menu.chunks.type = 1;
    menu.chunks.chunks = {{"First", "FirstHelp", "The first item."}};
    StandIn::SampleToolExtension tool26, tool27;
    tool26.barDisplay = 26;
    tool27.barDisplay = 27;
    tool27.type = 6;
    StandIn::SampleParametricExtension object;
    object.objectType = 50;
    object.parameters.parameters = {{"Width", "Width", "1\"", "25mm", 12, {}},
                                    {"Kind", "Kind", "A", "A", 8, {"A", "B"}}};
    StandIn::KXFunctionsExtension functions;
    functions.functions = {{"Sample", "Samples", "A sample.", 2, 3, true, {{"f", 37}, {"g", 38}, {"h", 2}}}};
    host.Registry().OfferInGroup(GROUPID_ExtensionMenu, Id(1), &menu);
    host.Registry().OfferInGroup(GROUPID_ExtensionTool, Id(2), &tool26);
    host.Registry().OfferInGroup(GROUPID_ExtensionTool, Id(3), &tool27);
    host.Registry().OfferInGroup(GROUPID_ExtensionParametric, Id(4), &object);
    host.Registry().OfferInGroup(GROUPID_ExtensionKXFunctions, Id(5), &functions);

    using Dlg = ShowModules::CExtensionPropertiesDlg;
    // A properties case: the dialog setter for the extension's kind, the identifier to show, and
    // the lines that must appear in this order.
    struct Case
    {
        const char* name;
        int32_t (Dlg::*set)(const QXIID&);
        QXIID iid;
        std::vector<std::string> expected; // in this order, not necessarily adjacent
    };
    const Case cases[] = {
        {"the module's DBMenu",
         &Dlg::SetMenuExtension,
         DialogBuilder::CExtMenuDBMenu::_GetIID(),
         {"Title=Dialog Builder", "--- IMenuChunk2Provider --------------------=", "Item[0].title=*"}},
        {"the module's DialogBuilderControl, its parameters and choices",
         &Dlg::SetParamExtension,
         DialogBuilder::CExtObjDBControl::_GetIID(),
         {"LocalizedName=*", "ObjectType=*",
          "--- IParametricParamsProvider --------------------=", "Param[0] -----=", "  UniversalName=*",
          "  Type=*", "      choice[0].universal_name=*", "      choice[0].display_name=*"}},
        {"both chunk providers, the newer first",
         &Dlg::SetMenuExtension,
         Id(1),
         {"Title=Sample", "Flags: Needs=0", "Version: Retired=0",
          "--- IMenuChunk2Provider --------------------=", "Type=eMenuChunkType_Dynamic",
          "Item[0].title=First", "Item[0].helpID=FirstHelp", "Item[0].help=The first item.",
          "--- IMenuChunkProvider --------------------=", "    Item[0].title=First",
          "    Item[0].helpID=FirstHelp"}},
        {"bar display 26",
         &Dlg::SetToolExtension,
         Id(2),
         {"Type=eExtensionToolType_Normal", "PickAndUpdate=1", "WaitMoveDistance=3",
          "BarDisplay=kToolBarDisplay_LADxDyXY", "IconSpec=Samples/Tool.png",
          "DefaultCursorImageSpec=Samples/Cursor.png"}},
        {"bar display 27, type 6",
         &Dlg::SetToolExtension,
         Id(3),
         {"Type=Unknown (6)", "BarDisplay=Unknown (27)"}},
        {"object type 50, style 12",
         &Dlg::SetParamExtension,
         Id(4),
         {"LocalizedName=Sample Object", "ObjectType=kParametricSubType_Custom", "OnMove=FALSE",
          "OnRotate=TRUE", "No Break;=FALSE", "Half Break=TRUE", "Hide Caps=FALSE",
          "--- IParametricParamsProvider --------------------=", "Param[0] -----=", "  UniversalName=Width",
          "  Type=Unkonwn (12)", "  Def value (Imperial)=1\"", "  Def value (Metric)=25mm", "Param[1] -----=",
          "  Type=kFieldPopUp", "      choice[1].universal_name=B", "      choice[1].display_name=B"}},
        {"argument codes 37 and 38",
         &Dlg::SetKXFuncExtension,
         Id(5),
         {"FunctionsCount=1",
          "funcIndex=0 -------------------------------------------=", "  FunctionName=Sample",
          "  FunctionVersion=2", "  FunctionScope=3", "  FunctionHasReturnValue=true",
          "      Param[0].name=f", "      Param[0].type=(37) kFunctionkArgType", "      Param[1].type=(38) ",
          "      Param[2].type=(2) kIntegerVarArgType"}},
        {"an identifier nothing answers", &Dlg::SetToolExtension, Id(9), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = Properties(c.set, c.iid);
        // at is not reset between expectations, so each wanted line must be found at or after the
        // previous match, and other lines between them are skipped.
        std::size_t at = 0;
        for (const std::string& wanted : c.expected)
        {
            // "name=*": any value.
            const bool anyValue = wanted.size() > 1 && wanted.ends_with("=*");
            // For "ObjectType=*" the prefix is "ObjectType=", so any line naming that property
            // matches, whatever its value.
            const std::string prefix = anyValue ? wanted.substr(0, wanted.size() - 1) : wanted;
            while (at < lines.size() && (anyValue ? !lines[at].starts_with(prefix) : lines[at] != wanted))
                ++at;
            // Once at reaches the end, every later expectation fails as well, so one missing line
            // also reports every line after it.
            EXPECT_LT(at, lines.size()) << "missing or out of order: " << wanted;
        }
        // A case with no expectations, such as Id(9), under which nothing was offered, requires
        // the listing to be empty.
        if (c.expected.empty())
        {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// CodeName turns a code into its name for the given table. Unknown codes give a word followed by
// the number in parentheses, except argument types, which give an empty text, as codes 39 and 0
// show.
TEST(ExtensionCodes, NamesAndUnknownCodes)
{
    using ShowModules::Data::CodeName;
    using ShowModules::Data::ECodeTable;
    struct Case
    {
        ECodeTable table;
        int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {ECodeTable::BarDisplay, 0, "kToolBarDisplay_NoDataBar"},
        {ECodeTable::BarDisplay, -1, "Unknown (-1)"},
        {ECodeTable::FieldStyle, 13, "Unkonwn (13)"},
        {ECodeTable::FieldStyle, 22, "kFieldVolume"},
        {ECodeTable::ObjectType, 5, "Unknown (5)"},
        {ECodeTable::ArgumentType, 48, "kVectorInOutArgType"},
        {ECodeTable::ArgumentType, 39, ""},
        {ECodeTable::ArgumentType, 0, ""},
        {ECodeTable::MenuChunkType, 3, "Unknown (3)"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CodeName(c.table, c.code).GetCharPtr(), c.name) << c.code;
}
} // namespace
