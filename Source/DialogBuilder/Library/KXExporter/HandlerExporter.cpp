/*
 * Writes, per control, the Kestrin lines that give it its opening state, as a visitor the
 * traverser walks. Each pass starts with SetTraverseType; Element hands every control to its
 * kind's Visit_ method, which calls Setup for the enabled and shown lines and then, for kinds with
 * list, check or pane state, a writer of its own. Setup writes only in the set-up pass, and
 * EndTraversing resets the type to none, so a pass whose type is not set writes nothing. The file
 * is held by a reference of its own for the exporter's life.
 */
#include "HandlerExporter.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/ListPresentation.h"
#include "DialogBuilder/Controls/NameTools.h"

#include <cstdint>
#include <cstdlib>

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;

namespace
{
// A list text as a Kestrin literal: "$name(text)" gives its text. A line break
// inside becomes Chr(), so no item can end the line early.
TXString HandlerListText(const TXString& text)
{
    const Controls::CNameTools tools(text);
    return TXString(
        KestrinLiteral((tools.IsVariable() ? tools.GetVariableText() : text).GetCharPtr()).c_str());
}

// The integer value of a text: its leading number, 0 without one, clamped to the int range.
int32_t HandlerIntValue(const TXString& text)
{
    // strtoll skips leading space and stops at the first non-digit: "12px" gives 12, "px" gives 0,
    // and "5000000000" clamps to INT32_MAX.
    const long long value = std::strtoll(text.GetCharPtr(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}
} // namespace

CKXHandlerExporter::CKXHandlerExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options)
    : fFile(file), fOptions(options)
{
    // Pairs with the Release in the destructor, keeping the file alive while lines can be written.
    if (fFile != nullptr) fFile->AddRef();
}

CKXHandlerExporter::~CKXHandlerExporter()
{
    if (fFile != nullptr) fFile->Release();
}

void CKXHandlerExporter::Write(const TXString& line)
{
    // With no file the lines go nowhere, yet a pass still runs.
    if (fFile != nullptr) fFile->WriteLine(line.GetCharPtr());
}

void CKXHandlerExporter::StartTraversing()
{
    // Opens the set-up branch of the handler's CASE; EndTraversing closes it.
    if (fType == kTraverseSetup) Write("      SetupDialogC: BEGIN");
}

void CKXHandlerExporter::EndTraversing()
{
    if (fType == kTraverseSetup) Write("      END;");
    // Cleared after every pass, so the next pass must set its own type.
    fType = kTraverseNone;
}

void CKXHandlerExporter::Element(CDBControl* control)
{
    // Dispatches on the control's kind to the matching Visit_ method.
    if (control != nullptr) control->VisitContorl(this);
}

TXString CKXHandlerExporter::GetControlConstantName(const CControlData& data, bool /*markLeft*/) const
{
    // The same identifier the constants and creation lines give the control.
    return CreatedControlID(fOptions, data);
}

void CKXHandlerExporter::ExportCommonSetup(const CControlData& data)
{
    const TXString id = GetControlConstantName(data, true);
    TXString line;
    // Only states that differ from an opened dialog's default are written: a disabled or a hidden
    // control.
    if (!data.fEnabled)
    {
        line.Format("            EnableItem( dialog, %s, FALSE );", id.GetCharPtr());
        Write(line);
    }
    if (!data.fVisible)
    {
        line.Format("            ShowItem( dialog, %s, FALSE );", id.GetCharPtr());
        Write(line);
    }
}

bool CKXHandlerExporter::Setup(const CControlData& data)
{
    // Outside the set-up pass nothing is written and the kind writers in HANDLER_WITH are skipped.
    if (fType != kTraverseSetup) return false;
    ExportCommonSetup(data);
    return true;
}

void CKXHandlerExporter::WriteBoolean(const CControlData& data)
{
    TXString line;
    line.Format("            SetBooleanItem( dialog, %s, %s );",
                GetControlConstantName(data, true).GetCharPtr(), data.fBValue ? "TRUE" : "FALSE");
    Write(line);
}

void CKXHandlerExporter::WriteChoices(const CControlData& data, const std::vector<TXString>& items)
{
    const TXString id = GetControlConstantName(data, true);
    // Choices get their 0-based position: items A and B give AddChoice with index 0 and with index
    // 1.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        TXString line;
        line.Format("            AddChoice( dialog, %s, %s, %d );", id.GetCharPtr(),
                    HandlerListText(items[i]).GetCharPtr(), static_cast<int>(i));
        Write(line);
    }
}

void CKXHandlerExporter::WritePopupChoices(const CControlData& data)
{
    std::vector<TXString> items;
    // The value holds the list in encoded form; pop-ups and list boxes decode it alike.
    Controls::DecodeListInfo(data.fValue, items);
    WriteChoices(data, items);
}

void CKXHandlerExporter::WriteListBox(const CControlData& data)
{
    std::vector<TXString> items;
    Controls::DecodeListInfo(data.fValue, items);
    WriteChoices(data, items);
}

void CKXHandlerExporter::WriteListBrowser(const CControlData& data)
{
    Controls::SListBrowserPres pres;
    std::vector<Controls::SListBrowserPresColumn> columns;
    Controls::DecodeListBrowserInfo(data.fValue, pres, columns);
    const TXString id = GetControlConstantName(data, true);
    TXString line;
    // Every column is inserted first, with its index, name and width, before any row.
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        line.Format("            tmp := InsertLBColumn( dialog, %s, %d, %s, %d );", id.GetCharPtr(),
                    static_cast<int>(c), HandlerListText(columns[c].name).GetCharPtr(),
                    static_cast<int>(columns[c].width));
        Write(line);
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        const auto& items = columns[c].items;
        // Column 0 creates the rows: items a, b, c go in as c, b, a, each at row 0, leaving a in
        // row 0 and c in row 2.
        if (c == 0)
        {
            // Each row is inserted at the top, so the first item ends up in row 0.
            for (auto item = items.rbegin(); item != items.rend(); ++item)
            {
                line.Format("            tmp := InsertLBItem( dialog, %s, 0, %s );", id.GetCharPtr(),
                            HandlerListText(item->text).GetCharPtr());
                Write(line);
            }
            continue;
        }
        // Later columns fill row j of column c for each of their items, in the rows column 0
        // created.
        for (std::size_t j = 0; j < items.size(); ++j)
        {
            line.Format("            boo := SetLBItemInfo( dialog, %s, %d, %d, %s, 0 );", id.GetCharPtr(),
                        static_cast<int>(j), static_cast<int>(c),
                        HandlerListText(items[j].text).GetCharPtr());
            Write(line);
        }
    }
}

void CKXHandlerExporter::WriteSwapControl(const CControlData& data)
{
    // The stored value is 0-based and the pane number 1-based: "2" shows pane 3, an empty value
    // pane 1. The sum is taken in 64 bits, so INT32_MAX plus 1 does not overflow.
    const int64_t pane = data.fValue.IsEmpty() ? 1 : int64_t{HandlerIntValue(data.fValue)} + 1;
    TXString line;
    line.Format("            DisplayTabPane( dialog, %s, %lld );",
                GetControlConstantName(data, true).GetCharPtr(), static_cast<long long>(pane));
    Write(line);
}

// Kinds with no lines of their own.
#define HANDLER_COMMON_ONLY(visit)                                                                           \
    void CKXHandlerExporter::Visit_##visit(CControlData& data)                                               \
    {                                                                                                        \
        Setup(data);                                                                                         \
    }
// These kinds get only the enabled and shown lines; the kinds listed after them also get their
// writer's lines, in the set-up pass only.
HANDLER_COMMON_ONLY(Separator)
HANDLER_COMMON_ONLY(StaticText)
HANDLER_COMMON_ONLY(CenteredStaticText)
HANDLER_COMMON_ONLY(PushButton)
HANDLER_COMMON_ONLY(ColorButton)
HANDLER_COMMON_ONLY(EditIntegerBox)
HANDLER_COMMON_ONLY(EditRealBox)
HANDLER_COMMON_ONLY(EditTextBox)
HANDLER_COMMON_ONLY(TextEnhancedPopup)
HANDLER_COMMON_ONLY(MarkerPopup)
HANDLER_COMMON_ONLY(PatternPopup)
HANDLER_COMMON_ONLY(LineWeightPopup)
HANDLER_COMMON_ONLY(LineStylePopup)
HANDLER_COMMON_ONLY(LineAttribsPopup)
HANDLER_COMMON_ONLY(ColorPopup)
HANDLER_COMMON_ONLY(ImagePopup)
HANDLER_COMMON_ONLY(Slider)
HANDLER_COMMON_ONLY(GradientSlider)
HANDLER_COMMON_ONLY(StaticTextGroup)
HANDLER_COMMON_ONLY(TabControl)
HANDLER_COMMON_ONLY(TabPane)
HANDLER_COMMON_ONLY(SwapPane)
HANDLER_COMMON_ONLY(StandardIconControl)
HANDLER_COMMON_ONLY(ImagePanel)
HANDLER_COMMON_ONLY(SymbolDisplayControl)
HANDLER_COMMON_ONLY(CustomControl)
HANDLER_COMMON_ONLY(TreeControl)
HANDLER_COMMON_ONLY(PushButtonIcon)
HANDLER_COMMON_ONLY(ClassPopup)
HANDLER_COMMON_ONLY(DesignLayerPopup)
HANDLER_COMMON_ONLY(SheetLayerPopup)
HANDLER_COMMON_ONLY(ImageControlPath)
#undef HANDLER_COMMON_ONLY

#define HANDLER_WITH(visit, writer)                                                                          \
    void CKXHandlerExporter::Visit_##visit(CControlData& data)                                               \
    {                                                                                                        \
        if (Setup(data)) writer(data);                                                                       \
    }
HANDLER_WITH(CheckButton, WriteBoolean)
HANDLER_WITH(ThreeStateCheckButton, WriteBoolean)
HANDLER_WITH(RadioButton, WriteBoolean)
HANDLER_WITH(CheckGroup, WriteBoolean)
HANDLER_WITH(RadioGroup, WriteBoolean)
HANDLER_WITH(ListBox, WriteListBox)
HANDLER_WITH(ListBrowser, WriteListBrowser)
HANDLER_WITH(TextPopup, WritePopupChoices)
HANDLER_WITH(PullDownMenuGroup, WritePopupChoices)
HANDLER_WITH(SwapControl, WriteSwapControl)
#undef HANDLER_WITH
} // namespace DialogBuilder::Library::KXExporter
