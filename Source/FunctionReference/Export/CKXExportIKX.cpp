// The scripting interface: a component interface through which other modules
// call the Kestrin routines directly, its implementing class and the methods
// that forward each call to the engine's function.
#include "CKXExport.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"

#include <set>

namespace KXFR::Data
{
using Quadrix::Filing::IFolderIdentifier;

namespace
{
namespace Interface
{
constexpr short kInterfaceStrings = 11001;
enum EInterfaceStrings : short
{
    kPreparing = 4,
    kTreeAdvice = 30,
    kFilesWritten = 35,
    kTreeNotFound = 37,
    kWritingHeads = 57,
    kWritingClass = 58,
    kWritingFunctions = 59,
};
// Indexes into m_ikxWrappers and m_ikxFiles; the order matches the rows in PrepareIKXOutputFiles:
// IKestrin.h, KestrinImpl.h, then KestrinImpl.cpp.
enum EFile
{
    kInterfaceHeader,
    kImplementationHeader,
    kImplementationSource,
};
// Separator written after the opening brace of namespace Quadrix in both headers.
constexpr const char* kRule =
    "\t// "
    "---------------------------------------------------------------------------------------------------";

// Loads the entry at `index` from the kInterfaceStrings list, passing kEmptyAllowed to Load; each
// use here is one of the EInterfaceStrings values.
TXString Str(short index)
{
    TXString text;
    text.Load(kInterfaceStrings, index, kEmptyAllowed);
    return text;
}

// Used to refuse any item whose exported or called name could not be written as a C++ name.
bool IsIdentifier(const TXString& text)
{
    return QXFC::Tools::IsCppIdentifier(text.GetCharPtr());
}

// A name made an identifier: other characters become '_', a digit first gets
// '_' before it.
TXString IdentifierOf(const TXString& name)
{
    return TXString(QXFC::Tools::IdentifierOf(name.GetCharPtr()).c_str());
}

// The generator's own names inside a method: its locals, the types and
// macros its body and its class name. No parameter or derived name takes one.
constexpr const char* kGeneratorNames[] = {
    "returnVar",         "hReturn",
    "ppString",          "Str255",
    "WorldPt",           "WorldPt3",
    "DynarrayDesc",      "KXParamEntry",
    "BlankHandle",       "QXCOM_CALLTYPE",
    "CKestrin",          "IKestrin",
    "eCharDynarrayMode", "eCharDynarrayVarMode",
};

// Names of a method's own locals, which a parameter must not take.
bool IsReservedInMethod(const TXString& name)
{
    // These three are the locals CreateIKXFunction may write into a body: returnVar for every
    // function, and hReturn and ppString for a dynarray-of-char result. A C++ keyword counts as
    // reserved too.
    for (const char* local : {"returnVar", "hReturn", "ppString"})
        if (name == local) return true;
    return QXFC::Tools::IsCppKeyword(name.GetCharPtr());
}

// Linear membership test, for example Is(type, {arrayMode, arrayVarMode}).
bool Is(EPascalType type, std::initializer_list<EPascalType> codes)
{
    for (const EPascalType code : codes)
        if (type == code) return true;
    return false;
}

// The parameter names of one method: N as the derived names use it, W as the
// parameter itself is named.
struct SParamNames
{
    // Base for derived names such as n_x, n_pt, ps_n, nDAD and nKXParam.
    TXString n;
    // GetWorkingParamName(n), so a base "class" gives "classparam" while the derived names keep
    // "class".
    TXString w;
};

// Every name the method declares for a parameter of `type` named N and W: the
// parameter (or, for a point, its coordinates) and the locals the body makes.
std::vector<TXString> DeclaredNames(EPascalType type, const TXString& n, const TXString& w)
{
    // A type with no interface mapping declares nothing, matching how IKXParameterDeclarations and
    // CreateIKXFunction skip it.
    if (CItemUtils::MapModeTypeToIKXParamater(type).IsEmpty()) return {};
    // A point passed by value becomes two doubles and needs no local.
    if (CKXExport::IsModePointType(type)) return {n + "_x", n + "_y"};
    // A var point also gets the local n_pt, the WorldPt built before the call and read back after
    // it.
    if (CKXExport::IsModePointVarType(type)) return {n + "_x", n + "_y", n + "_pt"};
    if (type == d3PtMode) return {n + "_x", n + "_y", n + "_z"};
    if (type == d3PtVarMode) return {n + "_x", n + "_y", n + "_z", n + "_pt3"};
    // By-reference strings get the Str255 local ps_n alongside the parameter W.
    if (Is(type, {strVarMode, stringInOutMode})) return {w, "ps_" + n};
    // Dynarray parameters get a DynarrayDesc nDAD and a KXParamEntry nKXParam beside W.
    if (Is(type, {eCharDynarrayMode, eCharDynarrayVarMode, eCharDynarrayInOutMode}))
        return {w, n + "DAD", n + "KXParam"};
    return {w};
}

// The identifiers of a C++ type text ("const WorldPt3&" gives WorldPt3).
void AddTypeNames(const TXString& type, std::set<TXString>& names)
{
    TXString word;
    // Runs one step past the end; the space at i == length flushes the last word, so "const
    // WorldPt3&" inserts both "const" and "WorldPt3".
    for (uint32_t i = 0; i <= type.GetLength(); ++i)
    {
        const char c = i < type.GetLength() ? type[i] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            word << c;
        else if (!word.IsEmpty())
        {
            names.insert(word);
            word.Clear();
        }
    }
}

// One map of every name the method uses: the generator's own names, the types
// of its signature, and each parameter's declared names as they are chosen. A
// parameter whose names would meet any of them takes a number after its base
// name, so that no declaration redeclares or shadows another.
std::vector<SParamNames> ParamNames(const CItemData& item)
{
    // Seeding with the generator names means a parameter called returnVar or Str255 is renumbered
    // instead of clashing with a local or type.
    std::set<TXString> taken(std::begin(kGeneratorNames), std::end(kGeneratorNames));
    // Return-type identifiers are taken too, so a parameter never shadows a type named in the
    // return.
    if (item.GetType() == kEntryFunction)
        AddTypeNames(CItemUtils::MapReturnTypeToIKXReturnType(item.GetReturnType()), taken);
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
        AddTypeNames(CItemUtils::MapModeTypeToIKXParamater(item.GetParam(i).fType), taken);
    // True only when no name the parameter would declare is taken already or is a keyword.
    const auto free = [&](const std::vector<TXString>& declared)
    {
        for (const TXString& name : declared)
            if (taken.count(name) != 0 || QXFC::Tools::IsCppKeyword(name.GetCharPtr())) return false;
        return true;
    };

    // Bases already chosen; this catches duplicate names even for unmapped types, whose declared
    // list is empty and so always free.
    std::set<TXString> bases;
    std::vector<SParamNames> names;
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
    {
        const EPascalType type = item.GetParam(i).fType;
        const TXString base = IdentifierOf(item.GetParam(i).fName);
        TXString n = base;
        // Tries the base, then base2, base3 and so on. W is recomputed from each candidate, so two
        // parameters both named h give n = "h" and n = "h2".
        for (int k = 2;
             bases.count(n) != 0 || !free(DeclaredNames(type, n, CKXExport::GetWorkingParamName(n))); ++k)
            n = base + (TXString() << k);
        // Recomputed from the final n, so it is exactly the W that passed the test.
        const TXString w = CKXExport::GetWorkingParamName(n);
        bases.insert(n);
        for (const TXString& name : DeclaredNames(type, n, w))
            taken.insert(name);
        // One entry per parameter, unmapped ones included, so callers can index names[i] by
        // parameter index.
        names.push_back({n, w});
    }
    return names;
}

// What the method calls: the special override when there is one, else the internal function.
const TXString& Callee(const CItemData& item)
{
    // Returns a reference into item, so item must outlive its use.
    return item.GetSpecialOverride().IsEmpty() ? item.GetInternalFunctionName() : item.GetSpecialOverride();
}
} // namespace Interface
} // namespace

TXString CKXExport::GetWorkingFunctionName(const TXString& name)
{
    // Any casing of EOF becomes KX_EOF; every other name passes unchanged.
    if (name.CompareNoCase("EOF") == 0) return "KX_EOF";
    return name;
}

TXString CKXExport::GetWorkingParamName(const TXString& name)
{
    // CLASS and DEFAULT, in any case, get the "param" suffix, as do method locals and keywords;
    // for example "Default" becomes "Defaultparam".
    if (name.CompareNoCase("CLASS") == 0 || name.CompareNoCase("DEFAULT") == 0 ||
        Interface::IsReservedInMethod(name))
        return name + "param";
    return name;
}

bool CKXExport::IsModePointType(EPascalType type)
{
    // These three by-value point types become two doubles.
    return Interface::Is(type, {ePointMode, globPtMode, tdPtMode});
}

bool CKXExport::IsModePointVarType(EPascalType type)
{
    // These three by-reference point types become two double references plus a WorldPt local.
    return Interface::Is(type, {ePointVarMode, globPtVarMode, globPtInOutMode});
}

TXString CKXExport::MapReturnTypeToIKXReturnType(const CItemData& item, const TXString& returnType)
{
    // Reports an error when there is no mapping but still returns the empty text, so callers test
    // IsEmpty.
    const TXString text = CItemUtils::MapReturnTypeToIKXReturnType(returnType);
    if (text.IsEmpty()) ReportMessage(true, item, "Illegal return value " + returnType);
    return text;
}

TXString CKXExport::MapModeTypeToIKXParameter(const CItemData& item, EPascalType type)
{
    const TXString text = CItemUtils::MapModeTypeToIKXParamater(type);
    if (text.IsEmpty())
    {
        TXString message;
        // The type is printed as its integer value.
        message.Format("Illegal modeType Parameter = %d", static_cast<int>(type));
        ReportMessage(true, item, message);
    }
    return text;
}

bool CKXExport::ItemIsSupportedForKXInterface(const CItemData& item, bool report)
{
    // Reports only when `report` is true and always returns false, so each check can return it
    // directly.
    const auto refuse = [&](const char* text)
    {
        if (report) ReportMessage(true, item, text);
        return false;
    };
    // Checks run in order, and the first refusal met is the one reported.
    if (!item.GetImplemented()) return refuse("Funciton not implemented");
    for (const char* name :
         {"GetPt", "GetPtL", "GetRect", "GetLine", "GetPt3D", "GetPtL3D", "GetLine3D", "GetRect3D"})
        if (item.GetName().CompareNoCase(name) == 0) return refuse("Flagged for Removal");
    if (item.GetImplementationDetails() == kImplementationSpecial) return refuse("Special Function");
    if (item.GetImplementationDetails() == kImplementationCriteria) return refuse("Criteria Function");
    // An entry that is neither a procedure nor a function is refused without a message.
    if (item.GetType() != kEntryProcedure && item.GetType() != kEntryFunction) return false;
    if (item.GetLowLevel() || item.GetProvidedByExtension()) return false;
    bool supported = true;
    // Every array parameter is checked. With `report`, each one produces a message before the item
    // is refused.
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
        if (Interface::Is(item.GetParam(i).fType, {arrayMode, arrayVarMode}))
            supported = refuse("Unsupported Parameter type");
    if (!supported) return false;
    for (const char* category :
         {"Dialogs - Classic", "Dialogs - Handler", "Dialogs - Modern", "Dialogs - Modern - Browser"})
        if (item.GetCategory().CompareNoCase(category) == 0) return refuse("Dialog function");

    // What the generated code could not name or type is refused, not written.
    if (!Interface::IsIdentifier(GetWorkingFunctionName(item.GetName())))
        return refuse("The name is not an identifier of C++");
    if (!Interface::IsIdentifier(Interface::Callee(item)))
        return refuse("Internal function name is not an identifier");
    // With `report`, the reporting mapper is used so the missing type is named; otherwise
    // CItemUtils maps silently. Either way, empty text refuses the item.
    if (item.GetType() == kEntryFunction &&
        (report ? MapReturnTypeToIKXReturnType(item, item.GetReturnType())
                : CItemUtils::MapReturnTypeToIKXReturnType(item.GetReturnType()))
            .IsEmpty())
        return false;
    // The loop continues past a failure, so every unmapped parameter is reported before false is
    // returned.
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
        if ((report ? MapModeTypeToIKXParameter(item, item.GetParam(i).fType)
                    : CItemUtils::MapModeTypeToIKXParamater(item.GetParam(i).fType))
                .IsEmpty())
            supported = false;
    return supported;
}

TXString CKXExport::IKXParameterDeclarations(const CItemData& item)
{
    // Names derive only from item, so the prototype, the override and the body all get identical
    // names.
    const std::vector<Interface::SParamNames> names = Interface::ParamNames(item);
    TXString text;
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
    {
        const EPascalType type = item.GetParam(i).fType;
        const TXString interfaceType = CItemUtils::MapModeTypeToIKXParamater(type);
        if (interfaceType.IsEmpty()) continue;
        if (i > 0) text << ", ";
        const char* n = names[i].n.GetCharPtr();
        TXString declaration;
        // Points are expanded to coordinates. Var and in-out kinds are references so the callee's
        // changes reach the caller.
        if (Interface::Is(type, {ePointMode, globPtMode, tdPtMode}))
            declaration.Format("double %s_x, double %s_y ", n, n);
        else if (Interface::Is(type, {ePointVarMode, globPtVarMode, globPtInOutMode}))
            declaration.Format("double& %s_x, double& %s_y ", n, n);
        else if (type == d3PtMode)
            declaration.Format("double %s_x, double %s_y, double %s_z", n, n, n);
        else if (type == d3PtVarMode)
            declaration.Format("double& %s_x, double& %s_y, double& %s_z ", n, n, n);
        else
            declaration << interfaceType << " " << names[i].w;
        text << declaration;
    }
    return text;
}

TXString CKXExport::CreateIKXFunctionPrototype(const CItemData& item, bool pure)
{
    // For example, a procedure Foo with a point p gives "\t\tvirtual void QXCOM_CALLTYPE
    // Foo(double p_x, double p_y ) = 0;" when pure.
    TXString text("\t\tvirtual ");
    text << (item.GetType() == kEntryFunction ? CItemUtils::MapReturnTypeToIKXReturnType(item.GetReturnType())
                                              : TXString("void"));
    text << " QXCOM_CALLTYPE " << GetWorkingFunctionName(item.GetName()) << "("
         << IKXParameterDeclarations(item) << ")";
    // DoIKXExport passes true for IKestrin.h and false for KestrinImpl.h.
    if (pure) text << " = 0";
    return text << ";";
}

void CKXExport::CreateIKXFunction(const CItemData& item)
{
    // Bodies go only into KestrinImpl.cpp.
    CStdFileWrapper& file = m_ikxWrappers[Interface::kImplementationSource];
    const bool function = item.GetType() == kEntryFunction;
    const TXString returnType =
        function ? CItemUtils::MapReturnTypeToIKXReturnType(item.GetReturnType()) : TXString("void");
    const std::vector<Interface::SParamNames> names = Interface::ParamNames(item);

    file.WriteNewLine();
    file.WriteStringLine(returnType + " CKestrin::" + GetWorkingFunctionName(item.GetName()) + "(" +
                         IKXParameterDeclarations(item) + ")");
    file.WriteStringLine("{");
    if (function)
    {
        // returnVar is declared before any conversion locals.
        file.WriteStringLine("\t" + returnType + " returnVar;");
        file.WriteNewLine();
    }

    // First pass: writes each conversion local before the call and gathers the arguments in
    // parameter order.
    TXString arguments;
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
    {
        const EPascalType type = item.GetParam(i).fType;
        if (CItemUtils::MapModeTypeToIKXParamater(type).IsEmpty()) continue;
        const char* n = names[i].n.GetCharPtr();
        const char* w = names[i].w.GetCharPtr();
        TXString argument, line;
        // The string is copied into a Str255 and ps_n is passed; the second pass copies it back
        // into W.
        if (Interface::Is(type, {strVarMode, stringInOutMode}))
        {
            file.WriteStringLine(TXString("\tStr255 ps_") + n + ";");
            line.Format("\t%s.CopyInto(ps_%s);", w, n);
            file.WriteStringLine(line);
            file.WriteNewLine();
            argument = TXString("ps_") + n;
        }
        else if (IsModePointVarType(type))
        {
            // The WorldPt is built from the referenced coordinates and passed by name, so the
            // callee's change can be read back.
            line.Format("\tWorldPt %s_pt( %s_x, %s_y ); ", n, n, n);
            file.WriteStringLine(line);
            file.WriteNewLine();
            argument.Format("%s_pt", n);
        }
        else if (type == d3PtVarMode)
        {
            line.Format("\tWorldPt3 %s_pt3( %s_x, %s_y, %s_z ); ", n, n, n, n);
            file.WriteStringLine(line);
            file.WriteNewLine();
            argument.Format("%s_pt3", n);
        }
        else if (IsModePointType(type))
            argument.Format(" WorldPt( %s_x, %s_y ) ", n, n);
        else if (type == d3PtMode)
            argument.Format(" WorldPt3( %s_x, %s_y, %s_z ) ", n, n, n);
        else if (Interface::Is(type, {eCharDynarrayMode, eCharDynarrayVarMode, eCharDynarrayInOutMode}))
        {
            file.WriteStringLine(TXString("\tDynarrayDesc ") + n + "DAD;");
            // The descriptor is filled with W's text and length before the call.
            line.Format("\t%sDAD.PutText( (char*)(const char*)%s, %s.GetLength() );", n, w, w);
            file.WriteStringLine(line);
            file.WriteNewLine();
            file.WriteStringLine(TXString("\tKXParamEntry  ") + n + "KXParam;");
            // Only the plain kind is marked eCharDynarrayMode; both the var and in-out kinds are
            // marked eCharDynarrayVarMode.
            file.WriteStringLine(
                TXString("\t") + n + "KXParam" +
                (type == eCharDynarrayMode ? ".mode = eCharDynarrayMode;" : ".mode = eCharDynarrayVarMode;"));
            file.WriteStringLine(TXString("\t") + n + "KXParam.dad  = & " + n + "DAD;");
            file.WriteNewLine();
            // The address of the KXParamEntry is passed, not the text.
            argument = TXString("&") + n + "KXParam";
        }
        else
            argument = w;
        if (!arguments.IsEmpty()) arguments << ", ";
        arguments << argument;
    }

    TXString call("\t");
    // A "DYNARRAY[] of CHAR" return type, in any case, is received as a BlankHandle and converted
    // after the copy-backs.
    const bool handleResult = function && item.GetReturnType().CompareNoCase("DYNARRAY[] of CHAR") == 0;
    if (function) call << (handleResult ? "BlankHandle hReturn = " : "returnVar = ");
    // The leading :: calls the global function, for example "\treturnVar = ::Foo(a, b );". With no
    // parameters the call ends "();".
    call << "::" << Interface::Callee(item) << "(" << arguments
         << (item.GetParamsCount() == 0 ? ");" : " );");
    file.WriteStringLine(call);

    // Second pass: copies changed values back into the reference parameters once the call returns.
    for (std::size_t i = 0; i < item.GetParamsCount(); ++i)
    {
        const EPascalType type = item.GetParam(i).fType;
        const char* n = names[i].n.GetCharPtr();
        const char* w = names[i].w.GetCharPtr();
        TXString line;
        if (Interface::Is(type, {strVarMode, stringInOutMode}))
        {
            file.WriteNewLine();
            file.WriteStringLine(TXString("\t") + w + " = ps_" + n + ";");
        }
        else if (IsModePointVarType(type) || type == d3PtVarMode)
        {
            // Selects the local that the first pass declared for this kind of point.
            const char* suffix = type == d3PtVarMode ? "_pt3" : "_pt";
            line.Format("\t%s_x = %s%s.x;", n, n, suffix);
            file.WriteStringLine(line);
            line.Format("\t%s_y = %s%s.y;", n, n, suffix);
            file.WriteStringLine(line);
            if (type == d3PtVarMode)
            {
                line.Format("\t%s_z = %s%s.z;", n, n, suffix);
                file.WriteStringLine(line);
            }
        }
        else if (Interface::Is(type, {eCharDynarrayVarMode, eCharDynarrayInOutMode}))
            file.WriteStringLine(TXString("\t") + w + " = " + n + "DAD.TextPtr();");
        else
            continue;
        file.WriteNewLine();
    }

    // The handle is read as char** and its first pointer becomes returnVar.
    if (handleResult)
    {
        file.WriteNewLine();
        file.WriteStringLine("\tchar** ppString = (char**) hReturn;");
        file.WriteStringLine("\treturnVar = *ppString;");
        file.WriteNewLine();
    }
    if (function) file.WriteStringLine("\treturn returnVar;");
    file.WriteStringLine("}");
}

bool CKXExport::PrepareIKXOutputFiles()
{
    using namespace Interface;
    // Both source folders must be found before any file is prepared.
    QXCOMPtr<IFolderIdentifier> include, implementation;
    TXString searched;
    for (auto [folder, tail] : {std::pair{&include, "/Source/Include/Interfaces/Quadrix/"},
                                std::pair{&implementation, "/Source/Core/Source/Interfaces/Quadrix/"}})
    {
        // On success FindSourceFolder sets the folder. On failure an alert shows the searched path
        // and the advice text, and nothing is written.
        if (FindSourceFolder(tail, *folder, searched)) continue;
        QXFC::QXUI::QXDialog::AlertCritical(
            QXFC::QXUI::CAlertText::WithPath(Str(kTreeNotFound) + "\n", searched), Str(kTreeAdvice));
        return false;
    }
    struct SRow
    {
        const char* name;
        IFolderIdentifier* folder;
    };
    // Rows follow EFile order, because rows[k] pairs with m_ikxFiles[k] and m_ikxWrappers[k].
    const SRow rows[] = {
        {"IKestrin.h", include},
        {"KestrinImpl.h", implementation},
        {"KestrinImpl.cpp", implementation},
    };
    const TXString filesText = Str(kFilesWritten) + "'IKestrin.h', 'KestrinImpl.h', 'KestrinImpl.cpp' ";
    // Each wrapper is abandoned before its file is prepared, and the loop stops at the first file
    // that fails.
    for (std::size_t k = 0; k < m_ikxFiles.size(); ++k)
    {
        m_ikxWrappers[k].Abandon();
        if (!PrepareOutputFile(m_ikxFiles[k], rows[k].folder, rows[k].name, filesText)) return false;
    }
    // The files are opened when their text is whole (RunExport).
    return true;
}

bool CKXExport::ExportIKX(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    // Cleared so that only this run's reports remain.
    m_messages.clear();
    if (progress != nullptr)
    {
        progress->BeginTask(true);
        progress->SetText(Interface::Str(Interface::kPreparing).GetCharPtr());
        progress->DoStep();
    }
    // Returns false before any writing if folders or files cannot be prepared.
    if (!PrepareIKXOutputFiles()) return false;
    std::vector<SOutput> outputs;
    for (std::size_t k = 0; k < m_ikxFiles.size(); ++k)
        outputs.push_back({&m_ikxWrappers[k], m_ikxFiles[k]});
    // The lambda captures this copy by reference, and RunExport calls it while the copy is still
    // alive; DoIKXExport takes a non-const provider.
    CItemsProvider copy(provider);
    return RunExport(
        progress, outputs, [&] { DoIKXExport(copy, progress); }, false);
}

void CKXExport::DoIKXExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    using namespace Interface;
    // The three writers named by EFile; each line below goes to exactly one of them unless a loop
    // covers all three.
    CStdFileWrapper& face = m_ikxWrappers[kInterfaceHeader];
    CStdFileWrapper& head = m_ikxWrappers[kImplementationHeader];
    CStdFileWrapper& source = m_ikxWrappers[kImplementationSource];
    // Starts a labelled progress step; does nothing without a progress dialog.
    const auto text = [&](short index)
    {
        if (progress == nullptr) return;
        progress->BeginTask(true);
        progress->SetText(Str(index).GetCharPtr());
        progress->DoStep();
    };
    const auto lines = [](CStdFileWrapper& file, std::initializer_list<const char*> texts)
    {
        for (const char* line : texts)
            file.WriteStringLine(line);
    };

    text(kWritingHeads);
    // Each of the three files opens with the banner lines and a blank line.
    for (CStdFileWrapper& file : m_ikxWrappers)
    {
        RenderStringArrayInFile(file, gBannerLines, false);
        file.WriteNewLine();
    }
    if (progress != nullptr)
    {
        progress->DoStep();
        bool cancelled = false;
        // If the dialog reports a cancel, the int 111 is thrown out of this method before any
        // class text is written.
        if (progress->IsCancelled(cancelled) == 0 && cancelled) throw 111;
    }

    lines(face,
          {"", "#pragma once", "", "namespace Quadrix", "{", kRule,
           "\t// {3A9E1448-C7CA-4854-A3B1-CC29E0B58D76}", "\tstatic const QXIID IID_Kestrin = ",
           "\t{ 0x3a9e1448, 0xc7ca, 0x4854, { 0xa3, 0xb1, 0xcc, 0x29, 0xe0, 0xb5, 0x8d, 0x76 } };", ""});
    // KestrinImpl.h includes IKestrin.h so CKestrin can derive from it.
    lines(head, {"", "#pragma once", "", "#include \"Interfaces/Quadrix/IKestrin.h\"", "",
                 "namespace Quadrix", "{", kRule});
    lines(source,
          {"",
           "#include \"StdHeaders.h\"\t// Must be first non-comment line.  See StdHeaders.h for explanation.",
           "", "#include \"KestrinImpl.h\"", "", "#include \"Parser.h\"", "#include \"Parser.Execute.h\"",
           "#include \"Pascal.Runtime.h\"", "#include \"Pascal.ProcCalls.Defs.h\"",
           "using namespace Quadrix;", ""});

    text(kWritingClass);
    // Every function prototype written later lands inside this class, after the two engine
    // methods.
    lines(face, {"\tclass DYNAMIC_ATTRIBUTE IKestrin : public IQXSingletonUnknown", "\t{",
                 "\tpublic:", "\t\tvirtual void QXCOM_CALLTYPE SetUpKestrinEngine() = 0;",
                 "\t\tvirtual void QXCOM_CALLTYPE SetDownKestrinEngine() = 0;"});
    lines(head, {"\tclass CKestrin : public IKestrin", "\t{", "\tpublic:", "\t\t\t\tCKestrin();",
                 "\t\tvirtual\t~CKestrin();", "", "\tpublic:", "\t\tvirtual long QXCOM_CALLTYPE\t\tAddRef();",
                 "\t\tvirtual long QXCOM_CALLTYPE\t\tRelease();",
                 "\t\tvirtual\tvoid QXCOM_CALLTYPE\t\tSetUpKestrinEngine();",
                 "\t\tvirtual\tvoid QXCOM_CALLTYPE\t\tSetDownKestrinEngine();", "", "\tpublic:"});
    // The count starts at zero and Release stops at zero, never going below it.
    lines(source, {"CKestrin::CKestrin()",
                   "{",
                   "\tfRefCnt = 0;",
                   "}",
                   "",
                   "CKestrin::~CKestrin()",
                   "{",
                   "}",
                   "",
                   "long CKestrin::AddRef()",
                   "{",
                   "\tfRefCnt++;",
                   "\treturn fRefCnt;",
                   "}",
                   "",
                   "long CKestrin::Release()",
                   "{",
                   "\tif ( fRefCnt > 0 ) {",
                   "\t\tfRefCnt--;",
                   "\t}",
                   "",
                   "\treturn fRefCnt;",
                   "}",
                   ""});

    text(kWritingFunctions);
    // Items are taken in provider order. Each supported item writes a pure prototype, an override
    // and a body, so the three files list functions in the same order.
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!ItemIsSupportedForKXInterface(item, true)) continue;
        face.WriteStringLine(CreateIKXFunctionPrototype(item, true));
        head.WriteStringLine(CreateIKXFunctionPrototype(item, false));
        CreateIKXFunction(item);
    }

    // Closes the class and namespace only after all functions. The implementation header adds the
    // private members, including the fRefCnt the generated constructor, AddRef and Release use.
    lines(face, {"\t};", "}"});
    lines(head, {"", "\tprivate:", "\t\tlong\t\tfRefCnt;", "\t\tstd::stack<Boolean>\tfgKXIsRunningStack;",
                 "\t\tstd::stack<Boolean>\tfgIsKXInterfaceRunningStack;",
                 "\t\tstd::stack<WorldPt>\tfgUserOrigins;", "\t};", "}"});
}
} // namespace KXFR::Data
