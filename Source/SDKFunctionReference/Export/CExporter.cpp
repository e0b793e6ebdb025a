/*
 * Builds the C# proxy text for one interface class and writes it, with three companion files, as
 * one set of four. Types are mapped through tables of rows filled from the ".def" files, matched
 * by name and a condition. A type with no row becomes "object" and is recorded in a list kept for
 * the whole process. BuildCSLines makes, for each function, a signature, array checks, boxes for
 * reference parameters, a dispatcher call by the function's index, and the unboxing. Export checks
 * name lengths first, then names the four files in one folder, fills them and commits them
 * together.
 */
#include "CExporter.h"

#include "Framework/Tools/OutputSet.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <string>

namespace SDKFR::DotNetExporter
{
using Data::SSDKFunctionDef;
using Data::SSDKParameterDef;
using Data::SSDKTypeDef;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using Quadrix::Filing::IStdFile;
using QXFC::Tools::TXStringExt;

namespace
{
// The test a row puts on a type besides its name; Any adds none and matches every pass mode and
// sign.
enum ECondition
{
    Any,
    ByValue,
    Signed,
    Unsigned,
};

// fResult is the C# type name in kCSTypes and a C++ expression in kCppDefaults.
struct STypeRow
{
    const char* fName;
    ECondition fCondition;
    const char* fResult;
};

// Rows keep the order of the ".def" file, and FindRow takes the first match, so an earlier row for
// a name shadows a later one with a looser condition.
constexpr STypeRow kCSTypes[] = {
#define SDK_CS_TYPE(name, condition, csName) {name, condition, csName},
#include "CSharpTypes.def"
};

constexpr STypeRow kCppDefaults[] = {
#define SDK_CPP_DEFAULT(name, condition, expression) {name, condition, expression},
#include "CppDefaultReturns.def"
};

// Names compare without regard to case, so "Long" and "long" hit the same row.
bool Matches(const STypeRow& row, const SSDKTypeDef& type)
{
    if (type.fName.CompareNoCase(row.fName) != 0) return false;
    switch (row.fCondition)
    {
    case ByValue:
        return type.fPassMode == Data::kPassByValue;
    case Signed:
        return !type.fIsUnsigned;
    case Unsigned:
        return type.fIsUnsigned;
    case Any:
        break;
    }
    return true;
}

// A linear search in table order; nullptr when no row matches.
template <std::size_t N> const STypeRow* FindRow(const STypeRow (&rows)[N], const SSDKTypeDef& type)
{
    const auto* row =
        std::find_if(std::begin(rows), std::end(rows), [&](const STypeRow& r) { return Matches(r, type); });
    return row != std::end(rows) ? row : nullptr;
}

// A function-local static shared by every CExporter and never cleared, so each description appears
// once for the process, whichever class met it first.
std::vector<TXString>& UndefinedTypes()
{
    static std::vector<TXString> types;
    return types;
}

// The counter of generated parameter names: never reset, never wrapping.
uint64_t& UndefinedNameCounter()
{
    static uint64_t counter = 0;
    return counter;
}

// Letters, digits and "_" stay; every other byte becomes "_"; a leading digit gets "_" before it.
TXString Identifier(const TXString& name)
{
    TXString id;
    for (uint32_t i = 0; i < name.GetLength(); ++i)
        id << (TXStringExt::IsDigitOrAlpha(name[i]) ? name[i] : '_');
    // For example "2d-pt" becomes "2d_pt" and then "_2d_pt"; an empty name becomes "_". The
    // keyword test runs last, so "class" becomes "@class".
    if (id.IsEmpty() || TXStringExt::IsDigit(id[0])) id.Insert(0, "_");
    if (QXFC::Tools::IsCSharpKeyword(id.GetCharPtr())) id.Insert(0, "@");
    return id;
}

// An array parameter is never "ref"; neither is a const pointer or reference, while a non-const
// pointer or reference is.
bool IsReferenceParameter(const SSDKTypeDef& type, uint32_t arraySize = 0)
{
    return arraySize == 0 && type.fPassMode != Data::kPassByValue && !type.fIsConst;
}

// The locals that box the reference parameters for the dispatcher: the prefix and the parameter's index.
const char* const kBoxPrefix = "prm_obj_";

// Index 3 gives "prm_obj_3"; the index is the parameter's position, so the names are unique within
// a method.
TXString BoxName(std::size_t index)
{
    TXString name(kBoxPrefix);
    name << index;
    return name;
}

// Names the proxy's method body uses besides the parameters.
bool IsProxyLocalName(const TXString& name)
{
    if (name == "theResultValue" || name == "fInterfaceID" || name == "QuadrixProxy") return true;
    const TXString prefix(kBoxPrefix);
    // Only names longer than the prefix match, so "prm_obj_" alone is free, while "prm_obj_x" is
    // taken as a local.
    return name.GetLength() > prefix.GetLength() && name.Mid(0, prefix.GetLength()) == prefix;
}

// C#'s compilers take names of at most this many characters, an "@" before a keyword aside.
constexpr uint32_t kCSNameLimit = 512;

bool FitsCSharp(const TXString& id)
{
    // The "@" of an escaped keyword is not counted: "@" plus 512 characters fits, 513 do not.
    return id.GetLength() - (id[0] == '@' ? 1u : 0u) <= kCSNameLimit;
}

// The header's name as a message shows it: its first characters when it is long.
TXString Shown(const TXString& name)
{
    constexpr uint32_t kShown = 40;
    // A 100-character name shows as its first 40 characters followed by "... (100 characters)".
    if (name.GetLength() <= kShown) return name;
    TXString shown(name.Mid(0, kShown));
    shown << "... (" << name.GetLength() << " characters)";
    return shown;
}

// Why the proxy is not written: `what` (of the header's function `function`) would get a C# name
// too long for C#.
TXString NameTooLong(const TXString& className, const TXString& function, const TXString& what,
                     const TXString& id)
{
    TXString text(Shown(className));
    text << "::" << Shown(function) << ": " << what << " would get a C# name of " << id.GetLength()
         << " characters; C# takes names of at most " << kCSNameLimit;
    return text;
}

const char* const kSeparatorComment =
    "// << ------------------------------------------------------------------------------------ >";
} // namespace

// Only references are kept: `definition` and `classDef` must outlive the exporter.
CExporter::CExporter(const Data::CSDKDefinition& definition, const Data::SSDKClassDef& classDef)
    : fDefinition(definition), fClass(classDef)
{
}

const std::vector<TXString>& CExporter::GetUndefinedTypes()
{
    return UndefinedTypes();
}

TXString CExporter::BuildCSType(const SSDKTypeDef& type)
{
    // Only by-value and by-reference types consult the table; a pointer, or a name with no
    // matching row, falls through to "object".
    if (type.fPassMode == Data::kPassByValue || type.fPassMode == Data::kPassByReference)
        if (const STypeRow* row = FindRow(kCSTypes, type)) return row->fResult;

    // A pointer to const Foo is recorded as "> Undefined type: Foo (ByPointer) - const".
    TXString description("> Undefined type: ");
    description << type.fName;
    if (type.fIsUnsigned) description << " - unsigned - ";
    switch (type.fPassMode)
    {
    case Data::kPassByPointer:
        description << " (ByPointer)";
        break;
    case Data::kPassByReference:
        description << " (ByRef)";
        break;
    case Data::kPassByValue:
        description << " (ByValue)";
        break;
    default:
        description << " (ByUnknown)";
        break;
    }
    if (type.fIsConst) description << " - const";
    auto& undefined = UndefinedTypes();
    if (std::find(undefined.begin(), undefined.end(), description) == undefined.end())
        undefined.push_back(description);
    return "object";
}

TXString CExporter::BuildCSParameter(const SSDKTypeDef& type, const TXString& name, uint32_t arraySize)
{
    TXString text;
    if (IsReferenceParameter(type, arraySize)) text << "ref ";
    text << BuildCSType(type) << (arraySize != 0 ? "[] " : " ") << name;
    return text;
}

TXString CExporter::BuildCSName(const TXString& name)
{
    // These four are replaced before Identifier runs, and case is ignored, so "Object" also
    // becomes "theObj".
    if (name.CompareNoCase("object") == 0) return "theObj";
    if (name.CompareNoCase("lock") == 0) return "lockValue";
    if (name.CompareNoCase("in") == 0) return "inValue";
    if (name.CompareNoCase("out") == 0) return "outValue";
    // The counter is shared by all exporters, so the first empty name gives "Undefined0", the next
    // "Undefined1", in any class.
    if (name.IsEmpty())
    {
        TXString generated("Undefined");
        generated << UndefinedNameCounter()++;
        return generated;
    }
    return Identifier(name);
}

TXString CExporter::BuildCPPTypeName(const SSDKTypeDef& type)
{
    // "Quadrix::IFoo" passed by pointer gives "Quadrix_IFoo_ByPointer"; const and unsigned add
    // "_const" and then "_unsigned".
    TXString text(type.fName);
    text.Replace(" ", "_");
    text.Replace("*", "Ptr");
    // Qualified and template names ("Quadrix::IFoo", "QXCOMPtr<IFoo>") stay identifiers too.
    text.Replace("::", "_");
    text.Replace("<", "_");
    text.Replace(">", "_");
    switch (type.fPassMode)
    {
    case Data::kPassByPointer:
        text << "_ByPointer";
        break;
    case Data::kPassByReference:
        text << "_ByRef";
        break;
    case Data::kPassByValue:
        text << "_ByValue";
        break;
    default:
        text << "_ByUnknown";
        break;
    }
    if (type.fIsConst) text << "_const";
    if (type.fIsUnsigned) text << "_unsigned";
    return text;
}

TXString CExporter::BuildCPPDefaultReturnValue(const SSDKTypeDef& type)
{
    const STypeRow* row = FindRow(kCppDefaults, type);
    // A type with no row in the defaults table gets "0".
    return row != nullptr ? TXString(row->fResult) : TXString("0");
}

std::vector<TXString> CExporter::BuildCSLines(TXString* problem) const
{
    std::vector<TXString> lines;
    std::vector<TXString> signatures;
    for (std::size_t i = 0; i < fClass.fFunctions.size(); ++i)
    {
        const SSDKFunctionDef& function = fClass.fFunctions[i];
        const SSDKTypeDef& returnType = fDefinition.GetType(function.fReturnTypeID);
        const TXString returnCS = BuildCSType(returnType);
        // Decides "ref" from the parameter's type and array size, the same test BuildCSParameter
        // uses, so boxing and the signature agree.
        const auto isReference = [&](const SSDKParameterDef& parameter)
        { return IsReferenceParameter(fDefinition.GetType(parameter.fTypeID), parameter.fArraySize); };

        // Each parameter's name is made once, so the signature and the body agree;
        // a name met before in the function, or one the body uses, gets its position.
        std::vector<TXString> names;
        bool anyReference = false;
        TXString parameters;
        TXString signatureKey;
        for (std::size_t j = 0; j < function.fParameters.size(); ++j)
        {
            const SSDKParameterDef& parameter = function.fParameters[j];
            const SSDKTypeDef& type = fDefinition.GetType(parameter.fTypeID);
            TXString name = BuildCSName(parameter.fName);
            // Two parameters named "a" give "a" and "a_1"; a parameter named "fInterfaceID" at
            // position 2 gives "fInterfaceID_2".
            if (IsProxyLocalName(name) || std::find(names.begin(), names.end(), name) != names.end())
                name << "_" << j;
            names.push_back(name);
            anyReference = anyReference || isReference(parameter);
            if (j > 0) parameters << ", ";
            parameters << BuildCSParameter(type, name, parameter.fArraySize);
            // The key holds only "ref", the C# type and any "[]", so two header overloads whose
            // types map to the same C# types get equal keys.
            signatureKey << BuildCSParameter(type, "", parameter.fArraySize) << ",";
        }
        // Overloads the C# side cannot tell apart (long and int both pass as int) get their index.
        TXString methodName = Identifier(function.fName);
        // A function named like a body local would be shadowed inside its own class, so it gets
        // its index.
        if (IsProxyLocalName(methodName)) methodName << "_" << i;
        TXString key(methodName);
        key << "(" << signatureKey;
        // Function 4 whose key repeats an earlier one becomes "Name_4"; its key is rebuilt, so
        // later functions compare against the new name.
        if (std::find(signatures.begin(), signatures.end(), key) != signatures.end())
        {
            methodName << "_" << i;
            key = methodName;
            key << "(" << signatureKey;
        }
        signatures.push_back(key);
        // Only the first overlong name is kept; after that the checks are skipped, but every line
        // is still built.
        if (problem != nullptr && problem->IsEmpty())
        {
            if (!FitsCSharp(methodName))
                *problem = NameTooLong(fClass.fName, function.fName, "the function", methodName);
            for (std::size_t j = 0; j < names.size() && problem->IsEmpty(); ++j)
                if (!FitsCSharp(names[j]))
                {
                    TXString what("parameter ");
                    what << j + 1 << " (" << Shown(function.fParameters[j].fName) << ")";
                    *problem = NameTooLong(fClass.fName, function.fName, what, names[j]);
                }
        }

        TXString signature("\t\tpublic ");
        signature << returnCS << "\t" << methodName << "(" << parameters << ")";
        lines.push_back(signature);
        lines.push_back("\t\t{");

        // Only a by-value "void" returns nothing; a "void" passed by pointer still yields a cast
        // result.
        const bool returnsNothing =
            returnType.fName.CompareNoCase("void") == 0 && returnType.fPassMode == Data::kPassByValue;
        TXString prefix;
        if (!returnsNothing)
        {
            // With reference parameters the boxes must be read back after the call, so the result
            // waits in theResultValue; otherwise the call line returns it at once.
            if (anyReference)
                prefix << returnCS << " theResultValue = (" << returnCS << ")";
            else
                prefix << "return (" << returnCS << ")";
        }
        // The host reads as many elements as the header's array holds: a shorter
        // array is refused before the call, as a .NET method refuses a bad argument.
        for (std::size_t j = 0; j < function.fParameters.size(); ++j)
        {
            const uint32_t size = function.fParameters[j].fArraySize;
            if (size == 0) continue;
            const TXString& name = names[j];
            // The name the exception reports, without the "@" of an escaped keyword.
            const TXString plain = name[0] == '@' ? name.Mid(1, name.GetLength() - 1) : name;
            TXString nullCheck("\t\t\tif (");
            nullCheck << name << " == null) throw new global::System.ArgumentNullException(\"" << plain
                      << "\");";
            lines.push_back(nullCheck);
            TXString sizeCheck("\t\t\tif (");
            sizeCheck << name << ".LongLength < " << size
                      << ") throw new global::System.ArgumentException(\"The array holds fewer than " << size
                      << " elements.\", \"" << plain << "\");";
            lines.push_back(sizeCheck);
        }
        // The lines are appended piece by piece: a name or type of any length stays whole.
        for (std::size_t j = 0; j < function.fParameters.size(); ++j)
        {
            // The dispatcher gets a boxed object for each reference parameter, which it can
            // replace; after the call each box is cast back to the parameter's C# type.
            if (!isReference(function.fParameters[j])) continue;
            TXString box("\t\t\tobject ");
            box << BoxName(j) << " = " << names[j] << ";";
            lines.push_back(box);
        }
        TXString call("\t\t\t");
        // The index is the function's position in fClass.fFunctions, which the dispatcher uses to
        // choose the function; reordering the functions changes every index.
        call << prefix << "QuadrixProxy.doCall( fInterfaceID, " << i;
        for (std::size_t j = 0; j < function.fParameters.size(); ++j)
        {
            call << ", ";
            if (isReference(function.fParameters[j]))
                call << BoxName(j);
            else if (function.fParameters[j].fArraySize != 0)
                // One argument: an array of objects alone would spread over the dispatcher's params.
                call << "(object) " << names[j];
            else
                call << names[j];
        }
        call << " );";
        lines.push_back(call);
        if (anyReference)
        {
            for (std::size_t j = 0; j < function.fParameters.size(); ++j)
            {
                if (!isReference(function.fParameters[j])) continue;
                TXString unbox("\t\t\t");
                unbox << names[j] << " = ("
                      << BuildCSType(fDefinition.GetType(function.fParameters[j].fTypeID)) << ") "
                      << BoxName(j) << ";";
                lines.push_back(unbox);
            }
            // Without reference parameters the call line itself returned the result.
            if (!returnsNothing) lines.push_back("\t\t\treturn theResultValue;");
        }
        lines.push_back("\t\t}");
        lines.push_back("");
    }
    return lines;
}

std::vector<TXString> CExporter::BuildCompanionLines()
{
    // The separators are comments, so the companions compile as they stand.
    return {kSeparatorComment, kSeparatorComment};
}

bool CExporter::Export(IFileIdentifier* file, TXString& failedFile, QXFC::Tools::SSettledWrites* unfinished,
                       QXFC::Tools::SSettledWrites* settled)
{
    failedFile.Clear();
    const auto pathOf = [](IFileIdentifier* id)
    {
        TXString path;
        TXStringOut out(path);
        if (id != nullptr) id->GetFileFullPath(out);
        return path;
    };
    // A null file fails with `failedFile` left empty.
    if (file == nullptr) return false;
    // A name C# cannot take is told before any file is touched.
    TXString tooLong;
    const std::vector<TXString> csLines = BuildCSLines(&tooLong);
    if (!tooLong.IsEmpty())
    {
        // Only the C# file's path is named, since the companion names are not yet made.
        failedFile = QXFC::Tools::SOutputProblem{pathOf(file), tooLong}.Text();
        return false;
    }

    IFolderIdentifier* rawFolder = nullptr;
    TXString base;
    TXStringOut baseOut(base);
    // A folder reference handed out on failure is released before returning.
    if (file->GetFolder(&rawFolder) != 0 || rawFolder == nullptr ||
        file->GetFileNameWithoutExtension(baseOut) != 0)
    {
        if (rawFolder != nullptr) rawFolder->Release();
        failedFile =
            QXFC::Tools::SOutputProblem{pathOf(file), "its folder or its name cannot be read"}.Text();
        return false;
    }
    QXCOMPtr<IFolderIdentifier> folder;
    folder = rawFolder;
    rawFolder->Release();

    // The C# file, then "Proxy_Def.cpp", "Proxy.cpp" and "Proxy.h".
    QXCOMPtr<IFileIdentifier> ids[4];
    ids[0] = file;
    const char* const suffixes[3] = {"Proxy_Def.cpp", "Proxy.cpp", "Proxy.h"};
    // Suffix k goes to ids[k + 1], keeping ids[0] for the C# file.
    for (int k = 0; k < 3; ++k)
    {
        TXString name(base);
        name << suffixes[k];
        if (ids[k + 1].Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
            ids[k + 1]->SetFromFolder(folder, name) != 0)
        {
            // No file of the set is written: the one the host would not name is told by its whole path.
            TXString path;
            TXStringOut folderOut(path);
            folder->GetFullPath(folderOut);
            // The folder path gets a "/" before the name unless it already ends in one.
            if (path.IsEmpty() || path.GetCharPtr()[path.GetLength() - 1] != '/') path << '/';
            path << name;
            failedFile =
                QXFC::Tools::SOutputProblem{path, "the host does not admit a file of that name there "
                                                  "(a symbolic link there leads out of its folders, say)"}
                    .Text();
            return false;
        }
    }
    // The four files are put in place together, once all are whole.
    QXFC::Tools::COutputStdFile files[4];
    const std::vector<TXString> companion = BuildCompanionLines();
    // The order matches ids: C# lines, an empty "Proxy_Def.cpp", then the companion lines for
    // "Proxy.cpp" and "Proxy.h".
    const std::vector<TXString> lines[4] = {csLines, {}, companion, companion};
    for (int k = 0; k < 4; ++k)
    {
        files[k].Open(ids[k]);
        for (const TXString& line : lines[k])
            files[k].WriteLine(line.GetCharPtr());
    }
    QXFC::Tools::SOutputProblem problem;
    // On failure `problem` describes the file and cause, and its text becomes `failedFile`.
    if (QXFC::Tools::COutputStdFile::CommitAll({&files[0], &files[1], &files[2], &files[3]}, &problem, {},
                                               settled, unfinished))
        return true;
    failedFile = problem.Text();
    return false;
}
} // namespace SDKFR::DotNetExporter
