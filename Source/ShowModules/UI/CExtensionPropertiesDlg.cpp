/*
 * Lists the properties of one host extension as name and value rows in a two-column list. The
 * caller first passes the extension's interface ID to one or more of the Set…Extension calls, each
 * of which queries one interface kind into its member. OnInitializeContent then adds a section of
 * rows for each member that was found. Codes become names through ExtensionCodes, and texts the
 * host leaves null show as empty. CShowExtensionData is a separate dialog that only binds three
 * edit texts.
 */
#include "CExtensionPropertiesDlg.h"

#include "ShowModules/Data/ExtensionCodes.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/UI/QXListBrowserCtrl.h"

#include <string>
#include <vector>

namespace ShowModules
{
using Data::CodeName;
using Data::ECodeTable;
using namespace Quadrix::Extension;

namespace
{
constexpr short kPropertiesLayout = 14003;
constexpr short kDataLayout = 14002;
constexpr int32_t kList = 4;

// The index goes to the format as a signed int to match %d.
TXString Formatted(const char* format, uint32_t index)
{
    TXString text;
    text.Format(format, static_cast<int32_t>(index));
    return text;
}

const char* Bool(bool value)
{
    return value ? "TRUE" : "FALSE";
}

// A list of texts the host fills.
class CTextList final : public IHostTextListOut
{
public:
    void Clear() override { fTexts.clear(); }
    // Each call adds one text of exactly `length` bytes, so the bytes need no terminator.
    void Append(const char* bytes, std::size_t length) override
    {
        TXString text;
        text.SetEqual(bytes, static_cast<uint32_t>(length));
        fTexts.push_back(text);
    }
    std::vector<TXString> fTexts;
};

// Host getters may answer null, which becomes an empty text.
TXString Text(const char* text)
{
    return text != nullptr ? TXString(text) : TXString();
}
} // namespace

int32_t CExtensionPropertiesDlg::SetMenuExtension(const QXIID& iid)
{
    // Returns the query's result, which is 0 when the extension has the menu interface; only a
    // filled member gets its section when the content is initialised.
    return fMenu.Query(iid);
}

int32_t CExtensionPropertiesDlg::SetParamExtension(const QXIID& iid)
{
    return fParametric.Query(iid);
}

int32_t CExtensionPropertiesDlg::SetToolExtension(const QXIID& iid)
{
    return fTool.Query(iid);
}

int32_t CExtensionPropertiesDlg::SetKXFuncExtension(const QXIID& iid)
{
    return fKXFunctions.Query(iid);
}

bool CExtensionPropertiesDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kPropertiesLayout);
}

// Shows the number in decimal; bools, flags and codes reach it as integers.
void CExtensionPropertiesDlg::AddItem(const TXString& name, int32_t number)
{
    TXString text;
    text.Format("%d", number);
    AddItem(name, text);
}

void CExtensionPropertiesDlg::AddItem(const TXString& name, const TXString& text)
{
    QXFC::QXUI::QXListBrowserCtrl* list = GetListBrowserCtrlByID(kList);
    // Without the list control, or once the list is full and the row is negative, the row is
    // dropped without notice.
    if (list == nullptr) return;
    const int32_t row = list->AddRow(name, 0);
    if (row >= 0) list->GetItem(static_cast<uint32_t>(row), 1).SetItemText(text);
}

void CExtensionPropertiesDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    // The columns are added before any section adds rows.
    if (QXFC::QXUI::QXListBrowserCtrl* list = GetListBrowserCtrlByID(kList))
    {
        list->AddColumn("Name", 200);
        list->AddColumn("Value", 500);
    }
    // Several sections can appear, one after another, when more than one interface was found.
    if (fMenu) InitExtensionMenu();
    if (fParametric) InitExtensionParametric();
    if (fTool) InitExtensionTool();
    if (fKXFunctions) InitExtensionKXFunctions();
}

void CExtensionPropertiesDlg::InitExtensionMenu()
{
    AddItem("Title", Text(fMenu->GetTitle()));
    AddItem("Category", Text(fMenu->GetCategory()));
    AddItem("HelpText", Text(fMenu->GetHelpText()));
    AddItem("ContextualHelpID", Text(fMenu->GetContextualHelpID(kNoMenuItem)));
    uint16_t needs = 0, needsNot = 0;
    // The out parameters start at zero, so a getter that writes nothing shows 0.
    fMenu->GetNeedsFlags(needs, needsNot);
    AddItem("Flags: Needs", needs);
    AddItem("Flags: Needs Not", needsNot);
    int16_t created = 0, modified = 0, retired = 0;
    fMenu->GetVersionInfo(created, modified, retired);
    AddItem("Version: Created", created);
    AddItem("Version: Modified", modified);
    AddItem("Version: Retired", retired);

    QXCOMSinkPtr<IMenuChunk2Provider> chunks2;
    // Query returns 0 when the menu also implements the interface. Both chunk sections list every
    // item, the newer one also with its help text, and both can appear.
    if (chunks2.Query(fMenu, IID_MenuChunk2Provider) == 0)
    {
        AddItem("--- IMenuChunk2Provider --------------------", "");
        AddItem("Type", CodeName(ECodeTable::MenuChunkType, chunks2->GetType()));
        for (uint32_t i = 0; i < chunks2->GetItemsCount(); ++i)
        {
            const TXString prefix = Formatted("Item[%d].", i);
            AddItem(prefix + "title", Text(chunks2->GetItemTitle(i)));
            AddItem(prefix + "helpID", Text(chunks2->GetContextualHelpID(i)));
            AddItem(prefix + "help", Text(chunks2->GetItemHelp(i)));
        }
    }
    QXCOMSinkPtr<IMenuChunkProvider> chunks;
    if (chunks.Query(fMenu, IID_MenuChunkProvider) == 0)
    {
        AddItem("--- IMenuChunkProvider --------------------", "");
        for (uint32_t i = 0; i < chunks->GetItemsCount(); ++i)
        {
            const TXString prefix = Formatted("    Item[%d].", i);
            AddItem(prefix + "title", Text(chunks->GetItemTitle(i)));
            AddItem(prefix + "helpID", Text(chunks->GetContextualHelpID(i)));
        }
    }
}

void CExtensionPropertiesDlg::InitExtensionParametric()
{
    AddItem("LocalizedName", Text(fParametric->GetLocalizedName()));
    AddItem("ObjectType", CodeName(ECodeTable::ObjectType, fParametric->GetObjectType()));
    bool onMove = false, onRotate = false;
    fParametric->GetResetModeOnMove(onMove, onRotate);
    AddItem("OnMove", Bool(onMove));
    AddItem("OnRotate", Bool(onRotate));
    bool insert = false, noBreak = false, halfBreak = false, hideCaps = false;
    fParametric->GetWallInsertMode(insert, noBreak, halfBreak, hideCaps);
    AddItem("No Break;", Bool(noBreak));
    AddItem("Half Break", Bool(halfBreak));
    AddItem("Hide Caps", Bool(hideCaps));

    QXCOMSinkPtr<IParametricParamsProvider> parameters;
    // Without the parameter interface, the section ends after the wall-insert rows.
    if (parameters.Query(fParametric, IID_ParametricParamsProvider) != 0) return;
    AddItem("--- IParametricParamsProvider --------------------", "");
    for (uint32_t i = 0; i < parameters->GetParamsCount(); ++i)
    {
        AddItem(Formatted("Param[%d] -----", i), "");
        TXString universalName;
        TXStringOut universalOut(universalName);
        EFieldStyle style = 0;
        parameters->GetParamAt(i, universalOut, style);
        AddItem("  UniversalName", universalName);
        AddItem("  Type", CodeName(ECodeTable::FieldStyle, style));
        AddItem("  Name", Text(parameters->GetParamNameAt(i)));
        TXString imperial, metric;
        TXStringOut imperialOut(imperial), metricOut(metric);
        parameters->GetParamDefValueImperial(i, imperialOut);
        parameters->GetParamDefValueMetric(i, metricOut);
        AddItem("  Def value (Imperial)", imperial);
        AddItem("  Def value (Metric)", metric);
        CTextList universal, display;
        // Universal and display names come as two lists; a choice with no display entry shows an
        // empty display name.
        parameters->GetParamChoices(i, universal, display);
        for (std::size_t j = 0; j < universal.fTexts.size(); ++j)
        {
            const TXString prefix = Formatted("      choice[%d].", static_cast<uint32_t>(j));
            AddItem(prefix + "universal_name", universal.fTexts[j]);
            AddItem(prefix + "display_name", j < display.fTexts.size() ? display.fTexts[j] : TXString());
        }
    }
}

void CExtensionPropertiesDlg::InitExtensionTool()
{
    AddItem("Type", CodeName(ECodeTable::ToolType, fTool->GetType()));
    AddItem("Title", Text(fTool->GetTitle()));
    AddItem("Category", Text(fTool->GetCategory()));
    AddItem("HelpText", Text(fTool->GetHelpText()));
    AddItem("Message", Text(fTool->GetMessage()));
    AddItem("ContextualHelpID", Text(fTool->GetContextualHelpID()));
    AddItem("ParametricName", Text(fTool->GetParametricName()));
    AddItem("PickAndUpdate", fTool->GetPickAndUpdate() ? 1 : 0);
    AddItem("NeedScreenPlane", fTool->GetNeedScreenPlane() ? 1 : 0);
    AddItem("Need3DProjection", fTool->GetNeed3DProjection() ? 1 : 0);
    AddItem("Use2DCursor", fTool->GetUse2DCursor() ? 1 : 0);
    AddItem("ConstrainCursor", fTool->GetConstrainCursor() ? 1 : 0);
    AddItem("NeedPerspective", fTool->GetNeedPerspective() ? 1 : 0);
    AddItem("ShowScreenHints", fTool->GetShowScreenHints() ? 1 : 0);
    AddItem("NeedsPlanarContext", fTool->GetNeedsPlanarContext() ? 1 : 0);
    AddItem("Deprecated15", fTool->Deprecated15());
    AddItem("Deprecated16", fTool->Deprecated16());
    AddItem("WaitMoveDistance", fTool->GetWaitMoveDistance());
    AddItem("ConstraintFlags", fTool->GetConstraintFlags());
    AddItem("BarDisplay", CodeName(ECodeTable::BarDisplay, fTool->GetBarDisplay()));
    AddItem("MinimumCompatibleVersion", fTool->GetMinimumCompatibleVersion());
    uint16_t created = 0, modified = 0, retired = 0;
    fTool->GetVersionInfo(created, modified, retired);
    AddItem("Version: Created", created);
    AddItem("Version: Modified", modified);
    AddItem("Version: Retired", retired);
    // The newer tool interface extends the older one: the object's own type tells.
    if (auto* tool2 = dynamic_cast<IExtension2Tool*>(fTool.Get()))
    {
        TXString icon, cursor;
        TXStringOut iconOut(icon), cursorOut(cursor);
        tool2->GetIconSpec(iconOut);
        tool2->GetDefaultCursorImageSpec(cursorOut);
        AddItem("IconSpec", icon);
        AddItem("DefaultCursorImageSpec", cursor);
    }
}

void CExtensionPropertiesDlg::InitExtensionKXFunctions()
{
    // The count is read once and used both for the row and for the loop.
    const uint32_t count = fKXFunctions->GetFunctionCount();
    AddItem("FunctionsCount", static_cast<int32_t>(count));
    for (uint32_t f = 0; f < count; ++f)
    {
        AddItem(Formatted("funcIndex=%d -------------------------------------------", f), "");
        TXString name, category, description;
        TXStringOut nameOut(name), categoryOut(category), descriptionOut(description);
        fKXFunctions->GetFunctionName(f, nameOut);
        fKXFunctions->GetFunctionCategory(f, categoryOut);
        fKXFunctions->GetFunctionDescription(f, descriptionOut);
        AddItem("  FunctionName", name);
        AddItem("  FunctionCategory", category);
        AddItem("  FunctionDescription", description);
        AddItem("  FunctionVersion", fKXFunctions->GetFunctionVersion(f));
        // The scope is narrowed to int8_t before printing, so it shows as a small signed number.
        AddItem("  FunctionScope", static_cast<int8_t>(fKXFunctions->GetFunctionScope(f)));
        AddItem("  FunctionHasReturnValue", fKXFunctions->GetFunctionReturnsValue(f) ? "true" : "false");
        const uint32_t arguments = fKXFunctions->GetArgumentCount(f);
        for (uint32_t p = 0; p < arguments; ++p)
        {
            const TXString prefix = Formatted("      Param[%d].", p);
            TXString argument;
            TXStringOut argumentOut(argument);
            fKXFunctions->GetArgumentName(f, p, argumentOut);
            AddItem(prefix + "name", argument);
            const int16_t code = fKXFunctions->GetArgumentType(f, p);
            TXString type;
            // The row shows the raw code in brackets before its name. An unknown code leaves just
            // "(n) ", because CodeName gives argument types an empty text.
            type.Format("(%d) ", code);
            type << CodeName(ECodeTable::ArgumentType, code);
            AddItem(prefix + "type", type);
        }
    }
}

bool CShowExtensionData::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kDataLayout);
}

void CShowExtensionData::OnDDXInitialize()
{
    // Binds the edit fields 6, 8 and 10 to fText1, fText2 and fText3.
    AddDDX_EditText(6, &fText1, false, "");
    AddDDX_EditText(8, &fText2, false, "");
    AddDDX_EditText(10, &fText3, false, "");
}
} // namespace ShowModules
