/*
 * Writes the one script call that creates each control. Each control kind has a row in kRows, in
 * the visitor's order, with one or two printf-like forms. The row's ESelect test picks a form from
 * the record, and each "%s" slot is filled from the EArg code at the same position. Element lets
 * the control visit the exporter, and its Visit_ method passes the kind's position to Write. Write
 * either writes the line to the file or, inside CreationLineOf, captures it.
 */
#include "CreationExporter.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"

#include <array>
#include <string>

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;

namespace CreationTable
{
// What fills each "%s" of a format.
enum class EArg : uint8_t
{
    // A form's unlisted slots are value-initialized to kEnd, which yields an empty argument.
    kEnd,
    kID,            // the item ID (12605 for the left control)
    kName,          // the control's constant, the string index of GetStr
    // Comes from a label starting with "$": "$count" names the variable count.
    kLabelVariable, // the variable a "$name(text)" label names
    kWidth,
    kHeight,
    kLines,
    kMargin,
    kStaticWidth,   // -1 when sized to its text, else the width
    // For example, a width of -3 gives 5, and a width of 40 gives the width argument, "40".
    kCenteredWidth, // 5 for a negative width
    kNumberValue,   // `value` as a number argument, 0 by default
    kRealEditType,  // 1 to 5
    kIconIndex,     // `value` as an integer
    kPathLiteral,   // `value` as a string literal
    kFrame,         // TRUE or FALSE
    kTrue,
    kNil,
    kRenderCode,
    kViewCode,
};

// Which of a row's two forms a record takes: the first when the test holds.
enum class ESelect : uint8_t
{
    kOnly,
    // The first form is taken when the label's variable is a usable identifier. Otherwise the
    // label is read as text through GetStr of the control's constant.
    kVariableLabel,
    // The first form is taken when the lines count is at most 1. For example, "3" lines selects
    // the multi-line form with a lines argument.
    kOneLine,
    // The first form is taken when the record is sized to its text.
    kSizeToText,
};

struct SForm
{
    const char* format;
    // Seven slots are the most any form uses; a form with fewer leaves the rest as kEnd.
    std::array<EArg, 7> args;
};

struct SRow
{
    const char* visit;
    ESelect select;
    SForm first;
    SForm second;
};

using A = EArg;
using S = ESelect;
// The second form of every kOnly row. It is never selected, because kOnly keeps `first` true.
constexpr SForm kNoForm{nullptr, {}};

// One row per kind, in the order of the visitor's operations.
constexpr SRow kRows[] = {
    {"Separator", S::kOnly, {"    CreateSeparator( dialog, %s, %s )", {A::kID, A::kWidth}}, kNoForm},
    {"StaticText",
     S::kVariableLabel,
     {"    CreateStaticText( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kStaticWidth}},
     {"    CreateStaticText( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kStaticWidth}}},
    {"CenteredStaticText",
     S::kVariableLabel,
     {"    CreateCenteredStaticText( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kCenteredWidth}},
     {"    CreateCenteredStaticText( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kCenteredWidth}}},
    {"PushButton",
     S::kVariableLabel,
     {"    CreatePushButton( dialog, %s, %s )", {A::kID, A::kLabelVariable}},
     {"    CreatePushButton( dialog, %s, GetStr(%s) )", {A::kID, A::kName}}},
    {"ColorButton", S::kOnly, {"    CreateControl( dialog, %s, 2, '', 0 )", {A::kID}}, kNoForm},
    {"CheckButton",
     S::kVariableLabel,
     {"    CreateCheckBox( dialog, %s, %s )", {A::kID, A::kLabelVariable}},
     {"    CreateCheckBox( dialog, %s, GetStr(%s) )", {A::kID, A::kName}}},
    {"ThreeStateCheckButton",
     S::kVariableLabel,
     {"    CreateThreeStateCheckBox( dialog, %s, %s )", {A::kID, A::kLabelVariable}},
     {"    CreateThreeStateCheckBox( dialog, %s, GetStr(%s) )", {A::kID, A::kName}}},
    {"RadioButton",
     S::kVariableLabel,
     {"    CreateRadioButton( dialog, %s, %s )", {A::kID, A::kLabelVariable}},
     {"    CreateRadioButton( dialog, %s, GetStr(%s) )", {A::kID, A::kName}}},
    {"EditIntegerBox",
     S::kOnly,
     {"    CreateEditInteger( dialog, %s, %s, %s )", {A::kID, A::kNumberValue, A::kWidth}},
     kNoForm},
    {"EditRealBox",
     S::kOnly,
     {"    CreateEditReal( dialog, %s, %s, %s, %s )", {A::kID, A::kRealEditType, A::kNumberValue, A::kWidth}},
     kNoForm},
    {"EditTextBox",
     S::kOneLine,
     {"    CreateEditText( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kWidth}},
     {"    CreateEditTextBox( dialog, %s, GetStr(%s), %s, %s )", {A::kID, A::kName, A::kWidth, A::kLines}}},
    {"ListBox",
     S::kOnly,
     {"    CreateListBox( dialog, %s, %s, %s )", {A::kID, A::kWidth, A::kLines}},
     kNoForm},
    {"ListBrowser",
     S::kOnly,
     {"    CreateLB( dialog, %s, %s, %s )", {A::kID, A::kWidth, A::kLines}},
     kNoForm},
    {"TextPopup", S::kOnly, {"    CreatePullDownMenu( dialog, %s, %s )", {A::kID, A::kWidth}}, kNoForm},
    {"TextEnhancedPopup",
     S::kOnly,
     {"    CreateEnhancedPullDownMenu( dialog, %s, %s, %s )", {A::kID, A::kWidth, A::kTrue}},
     kNoForm},
    {"MarkerPopup", S::kOnly, {"    CreateMarkerPopup( dialog, %s )", {A::kID}}, kNoForm},
    {"PatternPopup", S::kOnly, {"    CreatePatternPopup( dialog, %s )", {A::kID}}, kNoForm},
    {"LineWeightPopup", S::kOnly, {"    CreateLineWeightPopup( dialog, %s )", {A::kID}}, kNoForm},
    {"LineStylePopup", S::kOnly, {"    CreateLineStylePopup( dialog, %s )", {A::kID}}, kNoForm},
    {"LineAttribsPopup", S::kOnly, {"    CreateLineAttributePopup( dialog, %s )", {A::kID}}, kNoForm},
    {"ColorPopup", S::kOnly, {"    CreateColorPopup( dialog, %s, %s )", {A::kID, A::kWidth}}, kNoForm},
    {"ImagePopup", S::kOnly, {"    CreateThumbnailPopup( dialog, %s)", {A::kID}}, kNoForm},
    {"Slider", S::kOnly, {"    CreateControl( dialog, %s, 3, '', %s)", {A::kID, A::kNumberValue}}, kNoForm},
    {"GradientSlider", S::kOnly, {"    CreateControl( dialog, %s, 11, '', 25)", {A::kID}}, kNoForm},
    {"StaticTextGroup",
     S::kVariableLabel,
     {"    CreateGroupBox( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kFrame}},
     {"    CreateGroupBox( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kFrame}}},
    {"CheckGroup",
     S::kVariableLabel,
     {"    CreateCheckBoxGroupBox( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kFrame}},
     {"    CreateCheckBoxGroupBox( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kFrame}}},
    {"RadioGroup",
     S::kVariableLabel,
     {"    CreateRadioButtonGroupBox( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kFrame}},
     {"    CreateRadioButtonGroupBox( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kFrame}}},
    {"PullDownMenuGroup",
     S::kVariableLabel,
     {"    CreatePullDownMenuGroupBox( dialog, %s, %s, %s, %s )",
      {A::kID, A::kWidth, A::kLabelVariable, A::kFrame}},
     {"    CreatePullDownMenuGroupBox( dialog, %s, %s, GetStr(%s), %s )",
      {A::kID, A::kWidth, A::kName, A::kFrame}}},
    {"TabControl", S::kOnly, {"    CreateTabControl( dialog, %s )", {A::kID}}, kNoForm},
    {"TabPane",
     S::kVariableLabel,
     {"    CreateGroupBox( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kTrue}},
     {"    CreateGroupBox( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kTrue}}},
    {"SwapControl", S::kOnly, {"    CreateSwapControl( dialog, %s )", {A::kID}}, kNoForm},
    {"SwapPane",
     S::kVariableLabel,
     {"    CreateGroupBox( dialog, %s, %s, %s )", {A::kID, A::kLabelVariable, A::kTrue}},
     {"    CreateGroupBox( dialog, %s, GetStr(%s), %s )", {A::kID, A::kName, A::kTrue}}},
    {"StandardIconControl",
     S::kOnly,
     {"    CreateStandardIconControl( dialog, %s, %s )", {A::kID, A::kIconIndex}},
     kNoForm},
    {"ImagePanel",
     S::kSizeToText,
     {"    CreateImageControl2( dialog, %s, 0, 0, %s)", {A::kID, A::kPathLiteral}},
     {"    CreateImageControl( dialog, %s, %s, %s, %s )", {A::kID, A::kHeight, A::kWidth, A::kNil}}},
    {"SymbolDisplayControl",
     S::kOnly,
     {"    CreateSymbolDisplayControl( dialog, %s, '', %s, %s, %s, %s, %s )",
      {A::kID, A::kHeight, A::kWidth, A::kMargin, A::kRenderCode, A::kViewCode}},
     kNoForm},
    {"CustomControl",
     S::kOnly,
     {"    CreateCustomControl( dialog, %s, %s, %s )", {A::kID, A::kWidth, A::kHeight}},
     kNoForm},
    {"TreeControl",
     S::kOnly,
     {"    CreateTreeControl( dialog, %s, %s, %s )", {A::kID, A::kWidth, A::kHeight}},
     kNoForm},
    {"PushButtonIcon",
     S::kOnly,
     {"    CreateImagePushButton( dialog, %s, %s, %s)", {A::kID, A::kWidth, A::kPathLiteral}},
     kNoForm},
    {"ClassPopup", S::kOnly, {"    CreateClassPullDownMenu( dialog, %s, %s )", {A::kID, A::kWidth}}, kNoForm},
    {"DesignLayerPopup",
     S::kOnly,
     {"    CreateDesignLayerPullDownMenu( dialog, %s, %s )", {A::kID, A::kWidth}},
     kNoForm},
    {"SheetLayerPopup",
     S::kOnly,
     {"    CreateSheetLayerPullDownMenu( dialog, %s, %s )", {A::kID, A::kWidth}},
     kNoForm},
    {"ImageControlPath", S::kOnly, {"    SetImageControlPath( dialog, %s, '' )", {A::kID}}, kNoForm},
};

// The visit names in ControlKinds.def order, to check kRows against.
constexpr const char* kVisitNames[] = {
#define DB_KIND(position, name, cls, visit, desc) #visit,
#include "DialogBuilder/Controls/ControlKinds.def"
};

// Compares the characters up to the first difference. It is equal only when both texts end at the
// same point, so "ListBox" does not match "ListBrowser".
constexpr bool SameText(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b)
    {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Fails when the counts differ, or when any row's visit name differs from the kind at the same
// position.
constexpr bool RowsFollowTheKinds()
{
    if (std::size(kRows) != std::size(kVisitNames)) return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (!SameText(kRows[i].visit, kVisitNames[i])) return false;
    return true;
}
// Adding, removing or moving a kind in ControlKinds.def without the matching row breaks the build,
// rather than indexing a wrong row at run time.
static_assert(RowsFollowTheKinds(), "one creation row per control kind, in visitor order");

// The host's render codes by render mode; other modes give 0.
constexpr int kRenderCodes[] = {0, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 17, 18};

// The defaults of the size parameters, for sizes left empty or unreadable.
const CControlData& Defaults()
{
    // A default-constructed record, built once on first use and shared afterward. Its size fields
    // are the fallbacks passed to NumericArgument.
    static const CControlData defaults;
    return defaults;
}
} // namespace CreationTable

CCreationExporter::CCreationExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                     const CScriptDialect& dialect)
    : fFile(file), fOptions(options), fDialect(dialect)
{
    // A null file is allowed: lines can still be captured through CreationLineOf, but Write writes
    // nothing.
    if (fFile != nullptr) fFile->AddRef();
}

CCreationExporter::~CCreationExporter()
{
    if (fFile != nullptr) fFile->Release();
}

void CCreationExporter::Element(CDBControl* control)
{
    if (control == nullptr) return;
    // The control calls back the Visit_ method of its own kind, which passes that kind's row
    // position to Write.
    control->VisitContorl(this);
}

TXString CCreationExporter::GetControlConstantName(const CControlData& data, bool markLeft) const
{
    const TXString name = ControlIdentifier(fOptions, data);
    // Only the ID slot of the left control is replaced by 12605. Other controls, and the GetStr
    // name slot, keep the plain constant.
    if (!markLeft || !IsLeftControl(fOptions, data)) return name;
    // Python has no comment inside a line: its constant goes to the line's end (see Write).
    if (fDialect.IsPython()) return TXString("12605");
    // Outside Python the constant stays inline in braces after the number, for example
    // "12605\t{kName} ".
    TXString id("12605\t{");
    id << name << "} ";
    return id;
}

// Outside Python the statement only gains ";". In Python the line's spaces and tabs are trimmed at
// both ends and re-indented with the module prefix.
void CCreationExporter::FixLine(TXString& line) const
{
    if (!fDialect.IsPython())
    {
        line << ";";
        return;
    }
    std::string text = line.GetCharPtr();
    const auto begin = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    // A line of only blanks has no first non-blank character, so it becomes empty and then yields
    // just the prefix.
    text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    // For example, "    CreateSeparator( dialog, kSep, 100 )" becomes "    kx.CreateSeparator(
    // dialog, kSep, 100 )".
    line = TXString(("    kx." + text).c_str());
}

TXString CCreationExporter::CreationLine(std::size_t kind, const CControlData& data) const
{
    using namespace CreationTable;
    // A kind with no row gives an empty line, which Write then leaves unwritten.
    if (kind >= std::size(kRows)) return TXString();
    const SRow& row = kRows[kind];
    const CControlData& defaults = Defaults();

    // A label of only "$" is shorter than two characters, so it names no variable.
    const TXString labelVariable = ScriptIdentifier(
        TXString(data.fLabel.GetLength() >= 2 && data.fLabel[0] == '$' ? data.fLabel.GetCharPtr() + 1 : ""));
    bool first = true;
    switch (row.select)
    {
    case ESelect::kOnly:
        break;
    case ESelect::kVariableLabel:
        // A label naming no usable variable is a text like any other.
        first = IsUsableIdentifier(labelVariable);
        break;
    case ESelect::kOneLine:
        // The lines count is read as an integer for the test, so an empty or unreadable count
        // gives the one-line form only if it reads as 1 or less.
        first = data.fCtrlLinesCnt.atoi() <= 1;
        break;
    case ESelect::kSizeToText:
        first = data.fSizeToText;
        break;
    }
    const SForm& form = first ? row.first : row.second;

    // Computed once, since the width, static-width and centered-width slots all use it.
    const TXString width = NumericArgument(data.fCtrlWidth, defaults.fCtrlWidth);
    auto argument = [&](EArg arg) -> std::string
    {
        switch (arg)
        {
        case EArg::kEnd:
            break;
        case EArg::kID:
            return GetControlConstantName(data, true).GetCharPtr();
        case EArg::kName:
            return GetControlConstantName(data, false).GetCharPtr();
        case EArg::kLabelVariable:
            return labelVariable.GetCharPtr();
        case EArg::kWidth:
            return width.GetCharPtr();
        case EArg::kHeight:
            return NumericArgument(data.fCtrlHeight, defaults.fCtrlHeight).GetCharPtr();
        case EArg::kLines:
            return NumericArgument(data.fCtrlLinesCnt, defaults.fCtrlLinesCnt).GetCharPtr();
        case EArg::kMargin:
            return NumericArgument(data.fMargin, defaults.fMargin).GetCharPtr();
        case EArg::kStaticWidth:
            // A static text sized to its text passes -1 in place of a width.
            return data.fSizeToText ? "-1" : width.GetCharPtr();
        case EArg::kCenteredWidth:
            return data.fCtrlWidth.atoi() < 0 ? "5" : width.GetCharPtr();
        case EArg::kNumberValue:
            return NumericArgument(data.fValue, "0").GetCharPtr();
        case EArg::kRealEditType:
            // The edit type's enum position plus one: the first enumerator gives 1.
            return std::to_string(static_cast<int>(data.fRealEditType) + 1);
        case EArg::kIconIndex:
            return std::to_string(data.fValue.atoi());
        case EArg::kPathLiteral:
            return fDialect.Literal(data.fValue.GetCharPtr());
        case EArg::kFrame:
            return fDialect.Boolean(data.fHasFrame);
        case EArg::kTrue:
            return fDialect.True();
        case EArg::kNil:
            return fDialect.Nil();
        case EArg::kRenderCode:
        {
            const auto mode = static_cast<std::size_t>(data.fRenderMode);
            // The render mode indexes kRenderCodes. A mode past the table's end gives 0.
            return std::to_string(mode < std::size(kRenderCodes) ? kRenderCodes[mode] : 0);
        }
        case EArg::kViewCode:
        {
            const auto mode = static_cast<int>(data.fViewMode);
            // View modes 0 through 14 map to mode plus two, so mode 3 gives 5. Any other value
            // gives 2.
            return std::to_string(mode >= 0 && mode <= 14 ? mode + 2 : 2);
        }
        }
        // Reached only for kEnd, so an unlisted slot adds nothing.
        return std::string();
    };

    std::string line;
    // The slot index advances once per "%s" filled. A "%s" past the seventh slot stays in the line
    // as text.
    std::size_t next = 0;
    for (const char* c = form.format; *c != '\0';)
    {
        // Only "%s" is a slot, and each one consumes the next argument code in order.
        if (c[0] == '%' && c[1] == 's' && next < form.args.size())
        {
            line += argument(form.args[next++]);
            c += 2;
            continue;
        }
        // The text up to the next "%" (this one, when it is no argument, with it).
        const char* run = c + 1;
        // A "%" that is not followed by "s" is copied along with the text after it, up to the next
        // "%".
        while (*run != '\0' && *run != '%')
            ++run;
        line.append(c, static_cast<std::size_t>(run - c));
        c = run;
    }
    TXString result(line.c_str());
    // The dialect step runs on the whole line, so in Python the trailing comment below comes after
    // the trim and the prefix.
    FixLine(result);
    // Python cannot keep the constant inside the line, so the left control's name follows as a
    // line comment.
    if (fDialect.IsPython() && IsLeftControl(fOptions, data))
        result << "  # " << GetControlConstantName(data, false);
    return result;
}

void CCreationExporter::Write(std::size_t kind, const CControlData& data)
{
    // While CreationLineOf runs, the line is stored even when empty, and even when there is no
    // file.
    if (fCapture != nullptr)
    {
        *fCapture = CreationLine(kind, data);
        return;
    }
    if (fFile == nullptr) return;
    const TXString line = CreationLine(kind, data);
    // An empty line, from a kind with no row, is not written.
    if (line.GetLength() != 0) fFile->WriteLine(line.GetCharPtr());
}

TXString CCreationExporter::CreationLineOf(CDBControl* control)
{
    TXString line;
    if (control == nullptr) return line;
    // The capture pointer points at a local only for the duration of the visit, and it is cleared
    // before return so later visits write to the file again.
    fCapture = &line;
    control->VisitContorl(this);
    fCapture = nullptr;
    return line;
}

// Each operation writes its kind's row; the rows follow the operations' order.
namespace
{
// Each visit name gets its position in ControlKinds.def, which is the index of its row in kRows.
enum class ECreationKind : std::size_t
{
#define DB_KIND(position, name, cls, visit, desc) visit,
#include "DialogBuilder/Controls/ControlKinds.def"
};
} // namespace

// One Visit_ method per kind, each passing that kind's position to Write.
#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void CCreationExporter::Visit_##visit(CControlData& data)                                                \
    {                                                                                                        \
        Write(static_cast<std::size_t>(ECreationKind::visit), data);                                         \
    }
#include "DialogBuilder/Controls/ControlKinds.def"
} // namespace DialogBuilder::Library::KXExporter
