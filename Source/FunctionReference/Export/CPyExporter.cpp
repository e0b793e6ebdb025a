/*
 * Turns one reference entry into two outputs: the C++ body of its Python wrapper, and its stub in
 * the Python help module. A parameter's type code indexes a table built from PascalTypes.def, and
 * a result's type name is looked up in a short list. Either lookup gives an SChoice, which Make
 * turns into the matching CPyExportBase template. WhyNoWrapper tests the conditions that the
 * Export paths depend on, so callers check it before calling Export. Export picks one of four
 * writers: the plain wrapper, the alert dialog, an InquiryParser call for criteria entries, or a
 * forward to a kx_py_ function for special overrides.
 */
#include "CPyExporter.h"
#include "DocLinks.h"

#include "FunctionReference/Data/CItemUtils.h"

#include "Framework/Base/TXUniString.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/ScriptLiterals.h"

#include <algorithm>
#include <array>

namespace KXFR::Data
{
namespace
{
namespace PyBinding
{
// Selects which CPyExportBase subclass Make builds. None means the binding has no template: Create
// then returns null, and WhyNoWrapper rejects the entry.
enum class ETemplate
{
    None,
    Row,
    Array,
    StringHandle,
    Point,
    Point3D,
};

// The template of a parameter type code: its kind, how it passes and, for the
// points, whether it is moved into the host's coordinates and with what.
struct SChoice
{
    ETemplate kind;
    // Read only when kind is Row.
    EPyRowKind row;
    EParamRefType ref;
    // Read only for Point and Point3D and passed to their constructors unchanged.
    bool translate = false;
    bool translation = false;
};
// Make returns null for ETemplate::None before reading row or ref, so their values here have no
// effect.
constexpr SChoice None{ETemplate::None, EPyRowKind::Bool, kParamInput};
constexpr SChoice Row(EPyRowKind row, EParamRefType ref)
{
    return {ETemplate::Row, row, ref};
}
// row is set to Bool but Make reads it only for Row, so it has no effect for these kinds.
constexpr SChoice Of(ETemplate kind, EParamRefType ref, bool translate = false, bool translation = false)
{
    return {kind, EPyRowKind::Bool, ref, translate, translation};
}
// Short aliases so that the python column of PascalTypes.def can read like PyRow(Int, In).
constexpr EParamRefType In = kParamInput, Out = kParamOutput, InOut = kParamInputOutput;

// By type code: the Python-template column of the type table.
#define PyRow(row, ref) Row(EPyRowKind::row, ref)
// The variadic form lets a row omit the point flags, which then default to false in Of.
#define PyOf(kind, ...) Of(ETemplate::kind, __VA_ARGS__)
#define PyNone None
// One element per PASCAL_TYPE row, in file order, indexed by type code, so the rows must follow
// the codes. With fewer rows than kPascalTypeCount, the remaining elements are value-initialized:
// kind ETemplate::None, so those codes have no template. With more rows the code does not compile.
constexpr std::array<SChoice, kPascalTypeCount> kChoices = {
#define PASCAL_TYPE(stored, display, passing, script, scriptWhole, cType, interfaceType, expanded,           \
                    engineMode, python)                                                                      \
    python,
#include "FunctionReference/Data/PascalTypes.def"
};
#undef PyRow
#undef PyOf
#undef PyNone

struct SReturnChoice
{
    const char* type;
    SChoice choice;
};
// Every result passes as In. The point kinds have both translate and translation on, so the point
// is moved back into script coordinates after the call. VECTOR uses the 3-D point template.
constexpr SReturnChoice kReturnChoices[] = {
    {"INTEGER", Row(EPyRowKind::Int, In)},
    {"REAL", Row(EPyRowKind::Real, In)},
    {"CHAR", Row(EPyRowKind::Char, In)},
    {"LONGINT", Row(EPyRowKind::Long, In)},
    {"STRING", Row(EPyRowKind::PString, In)},
    {"BOOLEAN", Row(EPyRowKind::Bool, In)},
    {"HANDLE", Row(EPyRowKind::Handle, In)},
    {"VECTOR", Of(ETemplate::Point3D, In, true, true)},
    {"POINT", Of(ETemplate::Point, In, true, true)},
    {"POINT3D", Of(ETemplate::Point3D, In, true, true)},
    {"DYNARRAY[] of CHAR", Of(ETemplate::StringHandle, In)},
};

// Builds the template for a choice. index -1 with fReturnParam makes a result template; 0 and up
// makes a parameter template.
std::unique_ptr<CPyExportBase> Make(const SChoice& choice, int32_t index, const SItemParam& param)
{
    switch (choice.kind)
    {
    case ETemplate::None:
        return nullptr;
    case ETemplate::Row:
        return std::make_unique<CPyExportRow>(choice.row, index, param, choice.ref);
    case ETemplate::Array:
        return std::make_unique<CPyExport_Array>(index, param, choice.ref);
    case ETemplate::StringHandle:
        return std::make_unique<CPyExport_StringHandle>(index, param, choice.ref);
    case ETemplate::Point:
        return std::make_unique<CPyExport_Point>(index, param, choice.ref, choice.translate,
                                                 choice.translation);
    case ETemplate::Point3D:
        return std::make_unique<CPyExport_Point3D>(index, param, choice.ref, choice.translate,
                                                   choice.translation);
    }
    // Reached only by an ETemplate value outside the named enumerators.
    return nullptr;
}

// Guards names that are pasted into the generated C++ as calls or constants.
bool IsCIdentifier(const TXString& text)
{
    return QXFC::Tools::IsCppIdentifier(text.GetCharPtr());
}

// A name Python takes: other characters become '_', a digit first gets '_'
// before it, a keyword takes '_' after it.
TXString PythonIdentifier(const TXString& name)
{
    TXString out(QXFC::Tools::IdentifierOf(name.GetCharPtr()).c_str());
    // For example, "class" becomes "class_".
    if (QXFC::Tools::IsPythonKeyword(out.GetCharPtr())) out << '_';
    return out;
}

// A text inside a ''' docstring: a backslash or a quote can neither end nor change it.
TXString DocText(TXString text)
{
    // Fixed first, so only printable ASCII, the tab and the replacements reach the literal
    // conversion.
    _FixStringChars(text);
    return QXFC::Tools::PythonLiteral(text.GetCharPtr(), false).c_str();
}

// Only pads: text already at least `width` long comes back unchanged.
TXString Padded(TXString text, uint32_t width)
{
    while (text.GetLength() < width)
        text << ' ';
    return text;
}

// The parameters the criteria call names, 1-based.
std::vector<int> CriteriaArguments(const TXString& idName)
{
    // Must name the same parameters that ExportCriteria's InquiryParser calls read. Eval passes
    // param_2 as the criteria and param_1 in the fifth slot. The order here only decides which
    // missing template is reported first.
    if (idName.CompareNoCase("funcEval") == 0 || idName.CompareNoCase("funcEvalStr") == 0) return {2, 1};
    if (idName.CompareNoCase("funcComponentArea") == 0 || idName.CompareNoCase("funcComponentVolume") == 0)
        return {1, 2};
    // Every other criteria entry reads only param_1.
    return {1};
}
} // namespace PyBinding
} // namespace

// Works on UTF-16 units. A low surrogate (0xDC00–0xDFFF) is skipped. Its high half falls to the
// last branch, so a supplementary character yields a single '_'. Example: "3° é" becomes "3  _".
void _FixStringChars(TXString& text)
{
    // By characters of the application encoding, so that a double-byte
    // character becomes one '_' and the encoding's own quotes are found.
    const TXUniString characters(text);
    TXString fixed;
    for (uint32_t i = 0; i < characters.GetLength(); ++i)
    {
        const unsigned short c = characters[i];
        if (c == 0x201C || c == 0x201D)
            fixed << '"';
        else if (c == 0x00B0 || c == '~')
            fixed << ' ';
        else if (c == '\t' || (c >= 32 && c <= 125))
            fixed << static_cast<char>(c);
        else if (c >= 0xDC00 && c <= 0xDFFF)
            continue; // the second half of a character beyond 16 bits
        else
            fixed << '_';
    }
    text = fixed;
}

void _EnsureChars(TXString& text, uint32_t width)
{
    _FixStringChars(text);
    // Example: with width 5, "abcdefg" becomes "abcde" and "ab" becomes "ab" followed by three
    // blanks.
    if (text.GetLength() > width) text.Truncate(width);
    text = PyBinding::Padded(text, width);
}

// fReturnParam stays default-constructed. It is the SItemParam given to every result template.
CPyExporter::CPyExporter(const CItemData& entry, const TXString& pythonName)
    : fEntry(entry), fPythonName(pythonName.IsEmpty() ? PythonName(entry.GetName()) : pythonName)
{
}

std::unique_ptr<CPyExportBase> CPyExporter::Create(std::size_t index) const
{
    // An index out of range, or a type code outside the table, returns null, the same as
    // ETemplate::None, so callers cannot tell these cases apart.
    if (index >= fEntry.GetParamsCount()) return nullptr;
    const auto code = static_cast<int32_t>(fEntry.GetParam(index).fType);
    if (code < 0 || code >= kPascalTypeCount) return nullptr;
    return PyBinding::Make(PyBinding::kChoices[static_cast<std::size_t>(code)], static_cast<int32_t>(index),
                           fEntry.GetParam(index));
}

std::unique_ptr<CPyExportBase> CPyExporter::Create(const TXString& returnType) const
{
    // Matched case-insensitively against the whole text, with the first matching row winning.
    // "DYNARRAY[] of CHAR" must match exactly, spacing included.
    for (const auto& row : PyBinding::kReturnChoices)
        if (returnType.CompareNoCase(row.type) == 0) return PyBinding::Make(row.choice, -1, fReturnParam);
    return nullptr;
}

EParamRefType CPyExporter::GetParamRefType(std::size_t index) const
{
    // Builds a whole template only to read how the parameter passes.
    const auto made = Create(index);
    return made != nullptr ? made->GetRefType() : kParamInput;
}

TXString CPyExporter::GetPascalDefinition() const
{
    // Produces the form FUNCTION Name(VAR a:T1; b:T2) : R;, with names and type strings from
    // CItemUtils. A procedure has no result part, and an entry with no parameters has no
    // parentheses.
    TXString text(fEntry.GetType() == kEntryFunction ? "FUNCTION " : "PROCEDURE ");
    text << fEntry.GetName();
    if (fEntry.GetParamsCount() != 0)
    {
        text << "(";
        for (std::size_t i = 0; i < fEntry.GetParamsCount(); ++i)
        {
            const SItemParam& param = fEntry.GetParam(i);
            if (i > 0) text << "; ";
            if (CItemUtils::IsParameterVARType(param.fType)) text << "VAR ";
            text << CItemUtils::GetParameterName(param.fName, param.fType, false) << ":"
                 << CItemUtils::GetParameterTypeString(param.fType, false);
        }
        text << ")";
    }
    if (fEntry.GetType() == kEntryFunction) text << " : " << fEntry.GetReturnType();
    text << ";";
    // Applied to the whole text, names included.
    text.Replace("DYNARRAY[]", "DYNARRAY");
    return text;
}

TXString CPyExporter::GetPythonDefinition() const
{
    TXString outputs;
    // CreateParametersListPython also fills `outputs`. When it is not empty the call is written as
    // "outputs = kx.name(...)".
    const TXString parameters = CItemUtils::CreateParametersListPython(fEntry, outputs);
    TXString text;
    if (!outputs.IsEmpty()) text << outputs << " = ";
    text << "kx." << fPythonName << "(" << parameters << ")";
    text.Replace("DYNARRAY[]", "DYNARRAY");
    return text;
}

TXString CPyExporter::WhyNoWrapper() const
{
    switch (fEntry.GetImplementationDetails())
    {
    case kImplementationNormal:
    {
        // Always writable, because ExportAlert reads the arguments itself and ignores the declared
        // parameters.
        if (fEntry.GetIDName().CompareNoCase("procAlrtDialog") == 0) return {};
        // The internal name becomes the call target in ExportDefault.
        if (!PyBinding::IsCIdentifier(fEntry.GetInternalFunctionName()))
            return "Internal function name is not an identifier";
        for (std::size_t i = 0; i < fEntry.GetParamsCount(); ++i)
        {
            // Without a template, ExportDefault would name an undeclared Param_<i> in the call.
            if (Create(i) == nullptr)
                return "Parameter " + FirstLine(fEntry.GetParam(i).fName) + " has no Python template";
            // The engine's prototype leaves such a parameter out.
            if (CItemUtils::MapModeTypeToC(fEntry.GetParam(i).fType).IsEmpty())
                return "Parameter " + FirstLine(fEntry.GetParam(i).fName) + " has no C type";
        }
        // A result needs either a template or a C type. With only a C type, ExportDefault still
        // declares funcRetValue with it, but builds the Python return value from the outputs
        // alone.
        const bool valued = fEntry.GetType() == kEntryFunction && !fEntry.GetReturnType().IsEmpty();
        if (valued && Create(fEntry.GetReturnType()) == nullptr &&
            CItemUtils::MapReturnTypeToC(fEntry.GetReturnType()).IsEmpty())
            return "Illegal return value " + FirstLine(fEntry.GetReturnType());
        return {};
    }
    case kImplementationCriteria:
        // The ID name is written as the procIndex constant of the InquiryParser call.
        if (!PyBinding::IsCIdentifier(fEntry.GetIDName())) return "ID name is not an identifier";
        // n - 1 turns the 1-based list into an index. An entry with too few parameters makes
        // Create return null and is rejected.
        for (const int n : PyBinding::CriteriaArguments(fEntry.GetIDName()))
            if (Create(static_cast<std::size_t>(n - 1)) == nullptr)
                return TXString("Criteria parameter ") << n << " has no Python template";
        return {};
    case kImplementationSpecial:
    {
        // Only the text before the first '(' is used. For example, "Foo(a, b)" gives kx_py_Foo,
        // the same name ExportSpecial writes.
        TXString call(fEntry.GetSpecialOverride());
        const int32_t open = call.Find('(');
        if (open >= 0) call.Truncate(static_cast<uint32_t>(open));
        if (!PyBinding::IsCIdentifier("kx_py_" + call)) return "Special override is not a call";
        if (!PyBinding::IsCIdentifier(fEntry.GetIDName())) return "ID name is not an identifier";
        return {};
    }
    }
    // Reached only by an implementation kind outside the three cases, which Export writes nothing
    // for.
    return {};
}

void CPyExporter::Export(CStdFileWrapper& file) const
{
    switch (fEntry.GetImplementationDetails())
    {
    case kImplementationNormal:
        if (fEntry.GetIDName().CompareNoCase("procAlrtDialog") == 0)
            ExportAlert(file);
        else
            ExportDefault(file);
        break;
    case kImplementationCriteria:
        ExportCriteria(file);
        break;
    case kImplementationSpecial:
        ExportSpecial(file);
        break;
    }
}

void CPyExporter::ExportDefault(CStdFileWrapper& file) const
{
    // Holds one entry per parameter, nulls included, so that positions match the call's arguments.
    TPyExportBaseArray slots;
    int outputs = 0, inOuts = 0;
    bool reading = false;
    for (std::size_t i = 0; i < fEntry.GetParamsCount(); ++i)
    {
        slots.push_back(Create(i));
        CPyExportBase* slot = slots.back().get();
        if (slot == nullptr) continue;
        // An output-only parameter is declared but not read from the arguments, so argIndex does
        // not advance for it.
        if (slot->GetRefType() == kParamOutput)
        {
            slot->DefineParameter(true, file);
            ++outputs;
            continue;
        }
        // argIndex is declared once, just before the first parameter that is read from the
        // arguments.
        if (!reading) file.WriteStringLine("\tPy_ssize_t\targIndex\t= 0;");
        reading = true;
        slot->DefineParameter(false, file);
        if (slot->GetRefType() == kParamInputOutput) ++inOuts;
    }
    if (fEntry.GetParamsCount() != 0) file.WriteNewLine();

    const bool valued = fEntry.GetType() == kEntryFunction && !fEntry.GetReturnType().IsEmpty();
    // Built even for a procedure, where it is used only when `valued` holds.
    const std::unique_ptr<CPyExportBase> result = Create(fEntry.GetReturnType());
    TXString call;
    if (valued)
        call.Format("\t%s\tfuncRetValue = %s( ",
                    (result != nullptr ? result->GetReturnType()
                                       : CItemUtils::MapReturnTypeToC(fEntry.GetReturnType()))
                        .GetCharPtr(),
                    fEntry.GetInternalFunctionName().GetCharPtr());
    else
        call.Format("\t%s( ", fEntry.GetInternalFunctionName().GetCharPtr());
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (i > 0) call << ", ";
        if (slots[i] != nullptr)
            call << slots[i]->GetParamName();
        else
            call << "Param_" << static_cast<int>(i);
    }
    file.WriteStringLine(call << " );");
    file.WriteNewLine();

    // Converts each out and in/out slot, in parameter order, and stores it from `position` on.
    // PyTuple_SetItem takes over the reference of each "_py_out" object. Example: a result with
    // two outputs gives PyTuple_New(3), with the result at 0 and the outputs at 1 and 2.
    const auto tupleItems = [&](int position)
    {
        for (const auto& slot : slots)
        {
            if (slot == nullptr || slot->GetRefType() == kParamInput) continue;
            slot->ProcessVarParamAfterCall(file);
            TXString line;
            line.Format("\tPyTuple_SetItem( pyResult, %d, %s_py_out );", position++,
                        slot->GetParamName().GetCharPtr());
            file.WriteStringLine(line);
            file.WriteNewLine();
        }
        file.WriteStringLine("\treturn pyResult;");
    };
    TXString line;
    if (valued && result != nullptr)
    {
        // With no outputs, the result object alone is returned, with no tuple.
        if (outputs + inOuts == 0)
        {
            result->ExportReturn(file);
            file.WriteStringLine("\treturn pyReturnValue;");
            return;
        }
        line.Format("\tPyObject*\tpyResult = PyTuple_New( %d );", outputs + inOuts + 1);
        file.WriteStringLine(line);
        result->ExportReturn(file);
        file.WriteStringLine("\tPyTuple_SetItem( pyResult, 0, pyReturnValue );");
        tupleItems(1);
        return;
    }
    // One out or in/out value and no Python result: that value is returned by itself rather than
    // as a 1-tuple.
    if (outputs + inOuts == 1)
    {
        // The one value passed back, alone.
        for (const auto& slot : slots)
        {
            if (slot == nullptr || slot->GetRefType() == kParamInput) continue;
            slot->ProcessVarParamAfterCall(file);
            file.WriteNewLine();
            file.WriteStringLine("\treturn " + slot->GetParamName() + "_py_out;");
            return;
        }
    }
    if (outputs + inOuts == 0)
    {
        // A returned object must be a new reference, so None is incremented before it is returned.
        file.WriteStringLine("\tPy_INCREF(Py_None);");
        file.WriteStringLine("\treturn Py_None;");
        return;
    }
    line.Format("\tPyObject*\tpyResult = PyTuple_New( %d );", outputs + inOuts);
    file.WriteStringLine(line);
    tupleItems(0);
}

void CPyExporter::ExportCriteria(CStdFileWrapper& file) const
{
    TPyExportBaseArray slots;
    // argIndex is declared only when there are parameters to read.
    if (fEntry.GetParamsCount() != 0)
    {
        file.WriteStringLine("\tPy_ssize_t\targIndex\t= 0;");
        for (std::size_t i = 0; i < fEntry.GetParamsCount(); ++i)
        {
            slots.push_back(Create(i));
            if (slots.back() != nullptr)
                slots.back()->DefineParameter(slots.back()->GetRefType() == kParamOutput, file);
        }
    }
    file.WriteNewLine();
    file.WriteStringLine("\tCPythonInquiryParserResultCallback\tinquiryParserResult;");
    // The parameter positions in these formats must agree with CriteriaArguments.
    const char* format = "\tInquiryParser( %s /*procIndex*/, param_1, 0, 0, 0, 0, 0, &inquiryParserResult );";
    const TXString& idName = fEntry.GetIDName();
    if (idName.CompareNoCase("funcEval") == 0 || idName.CompareNoCase("funcEvalStr") == 0)
        format = "\tInquiryParser( %s /*procIndex*/, param_2, 0, 0, param_1, 0,0, &inquiryParserResult );";
    else if (idName.CompareNoCase("funcComponentArea") == 0 ||
             idName.CompareNoCase("funcComponentVolume") == 0)
        format = "\tInquiryParser( %s /*procIndex*/, param_1, param_2, 0, 0, 0, 0, &inquiryParserResult );";
    TXString line;
    // The ID name is written unquoted as a C constant, so it must be an identifier; WhyNoWrapper
    // checks this.
    line.Format(format, idName.GetCharPtr());
    file.WriteStringLine(line);
    file.WriteNewLine();
    file.WriteStringLine("\treturn inquiryParserResult.GetResult();");
}

void CPyExporter::ExportSpecial(CStdFileWrapper& file) const
{
    const TXString& override = fEntry.GetSpecialOverride();
    file.WriteStringLine("\t// Special function");
    file.WriteStringLine("\t//");
    // Only the first line of the override is kept, so the generated comment stays on one line.
    file.WriteStringLine("\t// " + FirstLine(override));
    file.WriteNewLine();
    TXString call(override);
    const int32_t open = call.Find('(');
    if (open >= 0) call.Truncate(static_cast<uint32_t>(open));
    TXString line;
    // The ID name, self and args are passed straight through, so the kx_py_ function reads the
    // arguments itself.
    line.Format("\treturn kx_py_%s( %s, self, args );", call.GetCharPtr(), fEntry.GetIDName().GetCharPtr());
    file.WriteStringLine(line);
}

// Joins every argument into one message: strings as they are, integers in decimal, reals with %f,
// handles in hex, and any other type skipped. It then shows the alert and returns None. Example:
// ("n=", 3, 0.5) gives "n=30.500000".
void CPyExporter::ExportAlert(CStdFileWrapper& file)
{
    for (const char* line : {"\tTXString\tpiece;",
                             "\tTXString\tmessage;",
                             "",
                             "\tPy_ssize_t\targsCnt\t= PyTuple_Size( args );",
                             "\tfor(Py_ssize_t iArg=0; iArg<argsCnt; iArg++)",
                             "\t{",
                             "\t\tPyObject*\targ\t= PyTuple_GetItem( args, iArg );",
                             "\t\tif ( PyUnicode_Check( arg ) )",
                             "\t\t\tmessage += kx_py_AsString( arg );",
                             "\t\telse if ( PyLong_Check( arg ) )",
                             "\t\t{",
                             "\t\t\tpiece.Format( \"%d\", PyLong_AsLong( arg ) );",
                             "\t\t\tmessage += piece;",
                             "\t\t}",
                             "\t\telse if ( PyFloat_Check( arg ) )",
                             "\t\t{",
                             "\t\t\tpiece.Format( \"%f\", PyFloat_AsDouble( arg ) );",
                             "\t\t\tmessage += piece;",
                             "\t\t}",
                             "\t\telse if ( kx_py_IsHandle( arg ) )",
                             "\t\t{",
                             "\t\t\tpiece.Format( \"%X\", kx_py_AsHandle( arg ) );",
                             "\t\t\tmessage += piece;",
                             "\t\t}",
                             "\t}",
                             "",
                             "\tGetDialogAlrt( message );",
                             "",
                             "\tPyObject*\tpyReturnValue;",
                             "\tPy_INCREF(Py_None);",
                             "\tpyReturnValue\t= Py_None;",
                             "\treturn pyReturnValue;"})
        file.WriteStringLine(line);
}

TXString CPyExporter::PythonName(const TXString& name)
{
    return PyBinding::PythonIdentifier(name);
}

void CPyExporter::ExportPy(CStdFileWrapper& file, const std::vector<TXString>& lines) const
{
    const TXString& name = fPythonName;
    using namespace PyBinding;
    struct SArgument
    {
        TXString name, type, description;
    };
    std::vector<SArgument> arguments;
    std::vector<TXString> outputs;
    std::set<TXString> taken;
    int counter = 1;
    for (std::size_t i = 0; i < fEntry.GetParamsCount(); ++i)
    {
        // The localized parameter supplies the names and descriptions. Its name is compared with
        // the entry's own name below.
        const SItemParam param = fEntry.Localized_GetParam(i);
        // Output parameters are not arguments; they appear only in the returned tuple.
        if (CItemUtils::IsParameterOutputType(param.fType))
        {
            outputs.push_back(param.fName);
            continue;
        }
        SArgument argument;
        TXString given = CItemUtils::GetParameterName(param.fName, param.fType, true);
        given.Replace(" ", "");
        // "class" is changed before the keyword check, so it becomes "clas" rather than "class_".
        if (given == "class") given = "clas";
        given = PythonIdentifier(given);
        argument.name = given;
        // counter is shared by all parameters and never reset. Example: "x", "x", "y", "y" give x,
        // x1, y, y2.
        while (taken.count(argument.name) != 0)
            argument.name = given + (TXString() << counter++);
        taken.insert(argument.name);
        argument.type = CItemUtils::GetParameterTypeString(param.fType, true);
        // An in/out parameter is both an argument and an output.
        if (CItemUtils::IsParameterInputOutputType(param.fType))
        {
            argument.type.Insert(0, "in/out ");
            outputs.push_back(param.fName);
        }
        TXString description = param.fDescription;
        // The description is cut at its first '\n', or at its first '\r' when there is none.
        int32_t cut = description.Find('\n');
        if (cut < 0) cut = description.Find('\r');
        if (cut >= 0) description.Truncate(static_cast<uint32_t>(cut));
        const TXString& own = fEntry.GetParam(i).fName;
        // When the localized name differs from the entry's own name, the localized name is
        // prefixed in parentheses.
        if (own.CompareNoCase(param.fName) != 0) description.Insert(0, TXString("(") + param.fName + ") ");
        argument.description = FirstLine(description);
        arguments.push_back(argument);
    }

    TXString line;
    if (arguments.empty())
        file.WriteStringLine("def " + name + "():");
    else
    {
        // Widths are measured before _EnsureChars, which then pads every entry to the same column.
        // Starting at 1 gives an empty column one blank.
        uint32_t nameWidth = 1, typeWidth = 1, descriptionWidth = 1;
        for (const SArgument& argument : arguments)
        {
            nameWidth = std::max(nameWidth, argument.name.GetLength());
            typeWidth = std::max(typeWidth, argument.type.GetLength());
            descriptionWidth = std::max(descriptionWidth, argument.description.GetLength());
        }
        file.WriteStringLine("def " + name + "(");
        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            TXString argumentName = arguments[i].name, type = arguments[i].type,
                     description = arguments[i].description;
            _EnsureChars(argumentName, nameWidth);
            _EnsureChars(type, typeWidth);
            _EnsureChars(description, descriptionWidth);
            // Every line but the last ends in a comma; the last gets a blank in its place, so the
            // "#" columns line up.
            line.Format("\t\t%s%c # %s - %s", argumentName.GetCharPtr(), i + 1 < arguments.size() ? ',' : ' ',
                        type.GetCharPtr(), description.GetCharPtr());
            file.WriteStringLine(line);
        }
        file.WriteStringLine("\t\t):");
    }

    file.WriteStringLine("\t'''");
    file.WriteStringLine("\t\tPython: " + DocText(GetPythonDefinition()));
    file.WriteStringLine("\t\tKestrin: " + DocText(GetPascalDefinition()));
    file.WriteStringLine("\t\t");
    file.WriteStringLine("\t\tCategory: " + DocText(fEntry.GetCategory()));
    for (TXString text : lines)
    {
        text.TrimLeft();
        text.TrimRight();
        if (!text.IsEmpty()) file.WriteStringLine("\t\t" + DocText(text));
    }
    file.WriteStringLine("\t'''");
    // The stub's body is "pass", followed by a return of string literals: the result's type and
    // the outputs' names, never real values.
    file.WriteStringLine("\tpass");

    // The values returned, each a literal: the result's type and the outputs' names.
    const TXString result = fEntry.GetType() == kEntryFunction ? fEntry.GetReturnType() : TXString();
    // The result's text follows "#" on one line: its lines are joined.
    TXString resultText = fEntry.Localized_GetResultInfo();
    // "\r\n" is replaced first, so a CRLF line break becomes one blank rather than two.
    resultText.Replace("\r\n", ' ');
    resultText.Replace("\r", ' ');
    resultText.Replace("\n", ' ');
    const auto literal = [](const TXString& text)
    { return TXString(QXFC::Tools::PythonLiteral(text.GetCharPtr()).c_str()); };
    // With no outputs, only a function returns something: the literal of its result type.
    if (outputs.empty() && !result.IsEmpty())
        file.WriteStringLine("\treturn " + literal(result) + " # " + resultText);
    else if (!outputs.empty())
    {
        // The width covers every literal, so the commas after the padded entries line up.
        uint32_t width = 1;
        for (const TXString& output : outputs)
            width = std::max(width, literal(output).GetLength());
        if (!result.IsEmpty())
        {
            width = std::max(width, literal(result).GetLength());
            file.WriteStringLine("\treturn ( " + Padded(literal(result), width) + ", # " + resultText);
        }
        for (std::size_t i = 0; i < outputs.size(); ++i)
        {
            // The first output opens the tuple only when there is no result line. Later lines are
            // indented by the width of "return ( ", so that they sit under its first element.
            const TXString head = i == 0 && result.IsEmpty() ? "\treturn ( " : "\t         ";
            file.WriteStringLine(head + Padded(literal(outputs[i]), width) +
                                 (i + 1 < outputs.size() ? ", " : " )"));
        }
    }
    // Two blank lines separate each stub from the next top-level definition.
    file.WriteNewLine();
    file.WriteNewLine();
}
} // namespace KXFR::Data
