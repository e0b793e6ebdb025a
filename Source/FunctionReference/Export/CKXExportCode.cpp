// The engine sources: the six files through which the Kestrin engine knows its
// built-in constants, procedures and functions, written into the engine's
// source tree beside the host application.
#include "CKXExport.h"
#include "PythonNames.h"
#include "EngineTables.h"
#include "ProviderNotes.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/ScriptLiterals.h"
#include "Framework/UI/QXDialog.h"

#include <set>
#include <string>

namespace KXFR::Data
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;

namespace
{
namespace EngineSources
{
// The string list that Str loads every engine-export text from; the EEngineStrings values below
// are indexes into it.
constexpr short kEngineStrings = 11001;
// Indexes into the kEngineStrings list, used for alerts and also passed to ProgressStep as the
// progress text of each writing phase.
enum EEngineStrings : short
{
    kPreparing = 4,
    kWritingConstants = 5,
    kWritingRoutines = 6,
    kWritingResources = 7,
    kWritingPrototypes = 8,
    kWritingSwitch = 9,
    kWritingRegistration = 10,
    kTreeAdvice = 30,
    kReadOnly = 34,
    kFilesWritten = 35,
    kStateUnreadable = 36,
    kTreeNotFound = 37,
    kFolderNotFound = 47,
    kFileNotWritten = 64,
};

// The host application's folder lies a few levels inside the source tree.
constexpr const char* kTreePrefixes[] = {"../../../", "../", "../../", "../../../../"};

// A resource string holds at most this many bytes.
constexpr uint32_t kResourceLimit = 255;
// Resource numbers are 16-bit.
constexpr int32_t kLastResource = 32767;

// One generated source file: its path relative to the folder it is written in, which of the two
// folders holds it, and the include guard wrapped around its text.
struct SCodeFile
{
    const char* name; // inside its folder
    bool core;        // in the Core folder, else in the engine folder
    // Null for the resource files, which get the banner but no #ifndef/#define/#endif lines.
    const char* guard;
};
// Rows are read by position in PrepareCodeOutputFiles and by ECodeFile value in WriteCodeHead and
// WriteCodeTail, so their order must match that enumeration and m_codeFiles/m_codeWrappers.
constexpr SCodeFile kCodeFiles[] = {
    {"Source/Pascal.Execute.Defs.h", false, "_PASCAL_EXECUTE_DEFS_"},
    {"Source/Pascal.ProcCalls.Defs.h", false, "_PASCAL_PROCCALLS_DEFS_"},
    {"Source/Pascal.ProcCallsInit.Defs.cpp", false, "_PASCAL_PROCCALLSINIT_DEFS_"},
    {"Source/Pascal.ProcCallsSwitch.Defs.cpp", false, "_PASCAL_PROCCALLSSWITCH_DEFS_"},
    {"MacResources/PascalStrings.r", true, nullptr},
    {"MacResources/PascalIndex.r", true, nullptr},
};

// Loads entry `index` of the kEngineStrings list; an empty entry is accepted and returned as empty
// text.
TXString Str(short index)
{
    TXString text;
    text.Load(kEngineStrings, index, kEmptyAllowed);
    return text;
}

// The file's full path for an alert, or empty text when there is no file or its path cannot be
// read, so a message can still be formatted.
TXString FullPath(IFileIdentifier* file)
{
    TXString path;
    TXStringOut out(path);
    if (file == nullptr || file->GetFileFullPath(out) != 0) path.Clear();
    return path;
}

// A name C++ takes for a constant or a function of its own.
bool IsIdentifier(const TXString& text)
{
    return QXFC::Tools::IsCppIdentifier(text.GetCharPtr());
}

// An ID the engine's 16-bit constants hold: decimal digits, at most 32767.
bool IsGoodID(const TXString& id)
{
    // The length cap of five digits keeps atoi within range before the value check: "32767"
    // passes, "32768" and "123456" fail, "040" passes as 40.
    if (id.IsEmpty() || id.GetLength() > 5) return false;
    for (uint32_t i = 0; i < id.GetLength(); ++i)
        if (id[i] < '0' || id[i] > '9') return false;
    return id.atoi() <= kLastResource;
}

bool IsRoutine(const CItemData& item)
{
    return item.GetType() == kEntryProcedure || item.GetType() == kEntryFunction;
}

// Entries the engine sources are made of.
bool Selected(const CItemData& item)
{
    // Entries not implemented, or supplied by an extension, are left out of every generated file.
    return item.GetImplemented() && !item.GetProvidedByExtension();
}

// The bytes a text takes in the resource file, which is written in UTF-8: a
// character beyond ASCII takes two or three there.
uint32_t FileBytes(const TXString& text)
{
    TXString utf8(text);
    // When the conversion fails, three bytes per character is taken as an upper bound, so the
    // limit check errs on the side of cutting.
    return utf8.MacToUTF8() ? utf8.GetLength() : 3 * text.GetLength();
}

// The longest start of `text` that the resource limit holds, whole characters.
TXString CutToLimit(const TXString& text)
{
    // Texts within the limit are returned unchanged; only longer ones are measured character by
    // character.
    if (FileBytes(text) <= kResourceLimit) return text;
    uint32_t bytes = 0, n = 0;
    for (; n < text.GetLength(); ++n)
    {
        // Each character is measured alone, so a multi-byte character is either kept whole or
        // dropped. Example: 200 ASCII characters followed by many 'ä' reach 254 bytes after 27 of
        // them; the 28th would make 256, so the result keeps 227 characters.
        const uint32_t size = FileBytes(text.Mid(n, 1));
        if (bytes + size > kResourceLimit) break;
        bytes += size;
    }
    return text.Mid(0, n);
}

// A text cut to the resource limit, then as a C literal: the cut never splits
// an escape or a character.
TXString ResourceLiteral(const TXString& text)
{
    // Cutting happens before escaping, so the byte limit applies to the text itself and the
    // literal's escapes cannot be split.
    return QXFC::Tools::CLiteral(CutToLimit(text).GetCharPtr()).c_str();
}

// The script declaration of a routine in the engine's help.
TXString Declaration(const CItemData& item)
{
    // Builds "Name(params);" or, for a function, "Name(params):ReturnType;"; a routine without
    // parameters gets no parentheses at all.
    TXString text(item.GetName());
    const TXString parameters = CItemUtils::CreateParametersList(item);
    if (!parameters.IsEmpty()) text << "(" << parameters << ")";
    if (item.GetType() == kEntryFunction) text << ":" << item.GetReturnType();
    text << ";";
    // Open dynamic-array brackets are dropped from the shown declaration; WriteStringResources
    // does the same to the Python call form.
    text.Replace("DYNARRAY[]", "DYNARRAY");
    return text;
}

// Ends a resource's string list.
void EndResource(CStdFileWrapper& file)
{
    // Closes the inner and outer braces opened by the "resource 'STR#' (...) {" and "\t{" lines
    // the callers write.
    file.WriteNewLine();
    file.WriteStringLine("\t}");
    file.WriteStringLine("};");
    file.WriteNewLine();
}

// The loader of the names beginning with `first`: a letter ignoring case, a
// digit or '_' as it is, any other byte by its code, so that the name is one.
TXString LoaderName(const TXString& name)
{
    // Example: "alpha" gives "LoadASymbols", "Beta" gives "LoadBSymbols", "_x" gives
    // "Load_Symbols", and a first byte of 0xC4 gives "LoadXC4Symbols".
    TXString loader("Load");
    // An empty name still gets a valid loader name, so every declared item lands in some loader.
    if (name.IsEmpty()) return loader << "NoNameSymbols";
    // Read as unsigned so bytes above 127 compare and format as their codes, not as negative
    // values.
    const auto c = static_cast<unsigned char>(name[0]);
    if (c >= 'a' && c <= 'z')
        loader << static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
        loader << static_cast<char>(c);
    else
    {
        TXString code;
        // Two hex digits of the byte keep the loader name a C++ identifier whatever the first byte
        // is.
        code.Format("X%02X", c);
        loader << code;
    }
    return loader << "Symbols";
}
} // namespace EngineSources
} // namespace

// The Python call form lives with the Python binding; the engine's help shows it too.
TXString PythonCallForm(const CItemData& item, const TXString& pythonName);

// Tries each prefix in kTreePrefixes order under the host folder and returns true at the first
// existing folder. `searched` keeps the first path that resolved, for the caller's alert; on
// failure `folder` is left null and `searched` is at least `tail`.
bool CKXExport::FindSourceFolder(const char* tail, QXCOMPtr<IFolderIdentifier>& folder, TXString& searched)
{
    searched.Clear();
    for (const char* prefix : EngineSources::kTreePrefixes)
    {
        // Each attempt starts from a freshly created identifier; if one cannot be created the
        // search stops at once.
        folder = static_cast<IFolderIdentifier*>(nullptr);
        if (folder.Query(Quadrix::Filing::IID_FolderIdentifier) != 0) return false;
        // A prefix that cannot be resolved is skipped without being recorded in `searched`.
        if (folder->SetRelativeToHostFolder(1, false, (TXString(prefix) + tail).GetCharPtr()) != 0) continue;
        if (searched.IsEmpty())
        {
            TXStringOut out(searched);
            if (folder->GetFullPath(out) != 0) searched.Clear();
        }
        bool exists = false;
        // A folder whose existence cannot be checked counts as missing and the next prefix is
        // tried.
        if (folder->ExistsOnDisk(exists) == 0 && exists) return true;
    }
    if (searched.IsEmpty()) searched = tail;
    folder = static_cast<IFolderIdentifier*>(nullptr);
    return false;
}

// Shows a critical alert and returns false when the file is missing, its lock state cannot be read
// (with the tree advice), or it is locked (with the list of files being written); otherwise
// returns true.
bool CKXExport::CheckFileAttributes(IFileIdentifier* file, const TXString& filesText)
{
    using namespace EngineSources;
    const TXString path = FullPath(file);
    bool locked = false;
    if (file == nullptr || file->IsFileLocked(locked) != 0)
    {
        TXString text;
        text.Format("%s\n%s", Str(kStateUnreadable).GetCharPtr(), path.GetCharPtr());
        QXFC::QXUI::QXDialog::AlertCritical(text, Str(kTreeAdvice));
        return false;
    }
    // A locked file is refused before anything is opened, so no file of the set is half written.
    if (locked)
    {
        TXString text;
        text.Format("%s %s", Str(kReadOnly).GetCharPtr(), path.GetCharPtr());
        QXFC::QXUI::QXDialog::AlertCritical(text, filesText);
        return false;
    }
    return true;
}

// Points `file` at `name` inside `folder` and then checks that it can be written. A null `file`
// fails without an alert.
bool CKXExport::PrepareOutputFile(IFileIdentifier* file, IFolderIdentifier* folder, const char* name,
                                  const TXString& filesText)
{
    if (file == nullptr) return false;
    if (file->SetFromFolder(folder, name) != 0)
    {
        // A link leading out of the tree, a name the file system cannot hold.
        TXString text;
        text.Format(EngineSources::kEngineStrings, EngineSources::kFileNotWritten,
                    RefusedFile(folder, name, file).GetCharPtr());
        QXFC::QXUI::QXDialog::AlertCritical(text, filesText);
        return false;
    }
    // The name resolved, so the attribute checks decide.
    return CheckFileAttributes(file, filesText);
}

// Finds the engine, core and SDK folders and prepares all eight output files; any failure raises
// one alert and returns false with both ready flags false. Nothing is opened or written here.
bool CKXExport::PrepareCodeOutputFiles()
{
    using namespace EngineSources;
    // Cleared first so that every early return leaves the export reporting nothing ready.
    m_codeFilesReady = false;
    m_pythonFilesReady = false;

    // Both folders are found before any file is looked at.
    QXCOMPtr<IFolderIdentifier> engine, core;
    TXString searched;
    // Engine first, then core; the first missing folder ends the export with its searched path
    // shown.
    for (auto [folder, tail] :
         {std::pair{&engine, "/Source/CoreKestrin/"}, std::pair{&core, "/Source/Core/"}})
    {
        if (FindSourceFolder(tail, *folder, searched)) continue;
        TXString text;
        text.Format("%s\n%s", Str(kTreeNotFound).GetCharPtr(), searched.GetCharPtr());
        QXFC::QXUI::QXDialog::AlertCritical(text, Str(kTreeAdvice));
        return false;
    }

    // The list of files shown in alerts about a locked or refused engine file.
    const TXString codeText =
        Str(kFilesWritten) +
        "'Pascal.Execute.Defs.h', 'Pascal.ProcCalls.Defs.h', 'Pascal.ProcCallsInit.Defs.cpp', "
        "'Pascal.ProcCallsSwitch.Defs.cpp', 'PascalStrings.r', 'PascalIndex.r' ,'Python.ProcCalls.cpp'";
    bool codeFiles = true;
    // The loop stops at the first file that fails, and only that file has been alerted about.
    for (std::size_t k = 0; k < kCodeFileCount && codeFiles; ++k)
    {
        const SCodeFile& row = kCodeFiles[k];
        // Each wrapper is abandoned before its file is prepared, whether or not the preparation
        // then succeeds.
        m_codeWrappers[k].Abandon();
        codeFiles = PrepareOutputFile(m_codeFiles[k], row.core ? core : engine, row.name, codeText);
    }
    // A refused file stops the whole export: after an alert nothing is written.
    if (!codeFiles) return false;

    // The Python binding: its source beside the engine's, its help module in the
    // SDK. It belongs to the export like the engine files: a tree without the
    // SDK's folder is refused, or an older binding would stay beside new sources.
    QXCOMPtr<IFolderIdentifier> sdk;
    TXString sdkPath;
    // The list of files shown in alerts about the two Python files.
    const TXString pythonText = Str(kFilesWritten) + "'Python.ProcCalls.cpp' and 'SDKLib/Include/kx.py'";
    // Both Python wrappers are abandoned before the SDK folder is looked for, so this happens even
    // when that search fails.
    for (CStdFileWrapper& wrapper : m_pythonWrappers)
        wrapper.Abandon();
    // A missing SDK folder refuses the whole export, although the engine files were already
    // prepared.
    if (!FindSourceFolder("/Source/SDKLib/Include/", sdk, sdkPath))
    {
        TXString text;
        text.Format("%s\n%s", Str(kFolderNotFound).GetCharPtr(), sdkPath.GetCharPtr());
        QXFC::QXUI::QXDialog::AlertCritical(text, Str(kTreeAdvice));
        return false;
    }
    // The binding source goes into the engine folder beside the engine files and the help module
    // into the SDK folder; the second file is prepared only if the first succeeds.
    if (!PrepareOutputFile(m_pythonFiles[0], engine, "Source/Python.ProcCalls.cpp", pythonText) ||
        !PrepareOutputFile(m_pythonFiles[1], sdk, "kx.py", pythonText))
        return false;
    // The files are opened when their text is whole (RunExport).
    m_codeFilesReady = m_pythonFilesReady = true;
    return true;
}

// Runs the full export: prepare the files, then let RunExport open them and run the code and
// Python writers over a copy of the provider. Returns true only if everything was written and no
// problem was reported.
bool CKXExport::ExportCode(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    // Messages from an earlier run are dropped so that m_problemsReported and the report reflect
    // this run.
    m_messages.clear();
    if (progress != nullptr)
    {
        progress->BeginTask(true);
        progress->SetText(EngineSources::Str(EngineSources::kPreparing).GetCharPtr());
        progress->DoStep();
    }
    // Preparation has already alerted the user when it fails.
    if (!PrepareCodeOutputFiles()) return false;

    // Pairs each wrapper with its file, engine files first and then the two Python files, for
    // RunExport to open once the text is complete.
    std::vector<SOutput> outputs;
    if (m_codeFilesReady)
        for (std::size_t k = 0; k < kCodeFileCount; ++k)
            outputs.push_back({&m_codeWrappers[k], m_codeFiles[k]});
    if (m_pythonFilesReady)
        for (std::size_t k = 0; k < m_pythonFiles.size(); ++k)
            outputs.push_back({&m_pythonWrappers[k], m_pythonFiles[k]});
    // The writers re-sort the provider many times; sorting a copy leaves the caller's order
    // untouched.
    CItemsProvider copy(provider);
    const bool written = RunExport(
        progress, outputs,
        [&]
        {
            if (m_codeFilesReady) DoCodeExport(copy, progress);
            if (m_pythonFilesReady) DoPythonExport(copy, progress);
        },
        true);
    // Problems reported during validation turn a completed write into a false result.
    return written && m_codeFilesReady && m_pythonFilesReady && !m_problemsReported;
}

// Writes one tab-indented call line: `text`, then for each parameter ", " and its engine mode text
// (parameters whose mode text is empty are skipped), then ");". A null item adds no parameters.
void CKXExport::WriteCase(CStdFileWrapper& file, const TXString& text, const CItemData* item)
{
    TXString line("\t");
    line << text;
    if (item != nullptr)
        for (std::size_t i = 0; i < item->GetParamsCount(); ++i)
        {
            // Example: with text "CHECK2(kFoo, Foo" and two parameters whose modes are m1 and m2,
            // the line becomes "\tCHECK2(kFoo, Foo, m1, m2);".
            const char* mode = EngineModeText(item->GetParam(i).fType);
            if (*mode != 0) line << ", " << mode;
        }
    line << ");";
    file.WriteStringLine(line);
}

// Splits a version of up to five digits into major (all but the last two digits), minor (second to
// last) and maintenance (last). "1234" gives 12, 3, 4; "25" gives 0, 2, 5; "7" gives 0, 0, 7.
bool CKXExport::VersionToNumber(const TXString& version, unsigned char& major, unsigned char& minor,
                                unsigned char& maintenance)
{
    major = minor = maintenance = 0;
    const uint32_t n = version.GetLength();
    // An empty version is valid and stays 0.0.0.
    if (n == 0) return true;
    if (n > 5) return false;
    for (uint32_t i = 0; i < n; ++i)
        if (version[i] < '0' || version[i] > '9') return false;
    // The value 100 is accepted but left as 0.0.0 rather than split into 1, 0, 0.
    if (version.atoi() == 100) return true;
    // With five digits the high part can be up to 999; anything above 255 is rejected, since it
    // cannot fit in an unsigned char.
    const int32_t high = n > 2 ? version.Mid(0, n - 2).atoi() : 0;
    if (high > 255) return false;
    major = static_cast<unsigned char>(high);
    // A non-digit returns false with all three still zero, as they were set at the top.
    minor = static_cast<unsigned char>(n >= 2 ? version[n - 2] - '0' : 0);
    maintenance = static_cast<unsigned char>(version[n - 1] - '0');
    return true;
}

// Maps a routine's return type to its C type and reports an error against the item when there is
// no mapping; the empty result is passed through to the caller.
TXString CKXExport::MapReturnTypeToC(const CItemData& item, const TXString& returnType)
{
    const TXString text = CItemUtils::MapReturnTypeToC(returnType);
    // Procedures reach here with an empty return type, so an empty mapping is reported for them
    // too.
    if (text.IsEmpty()) ReportMessage(true, item, "Illegal return value " + returnType);
    return text;
}

// Maps one parameter's type to its C type and reports an error, with the type's numeric value,
// when there is none.
TXString CKXExport::MapModeTypeToC(const CItemData& item, EPascalType type)
{
    const TXString text = CItemUtils::MapModeTypeToC(type);
    if (text.IsEmpty())
    {
        TXString message;
        message.Format("Illegal modeType Parameter = %d", static_cast<int>(type));
        ReportMessage(true, item, message);
    }
    return text;
}

// Maps a return type to the engine's mode text, as a function's result or as a constant's type,
// reporting an error when there is no mapping.
TXString CKXExport::MapReturnType(const CItemData& item, bool isFunction, const TXString& returnType)
{
    const TXString text = CItemUtils::MapReturnType(returnType, isFunction);
    if (text.IsEmpty()) ReportMessage(true, item, "Illegal return value");
    return text;
}

// Writes one AddPredefined line for an item: name literal, version mode, major and minor, then the
// kind-specific tail. Procedures and functions also get their parameter modes; constants get none.
void CKXExport::WriteInitCode(const CItemData& item, CStdFileWrapper& file, EEntryType type,
                              EImplementationDetail special, unsigned char major, unsigned char minor,
                              unsigned char /*third*/, const TXString& name, const TXString& mode,
                              const TXString& idName, const TXString& returnType)
{
    TXString text("AddPredefined(");
    // The name goes in as a C literal so quotes and backslashes in it stay valid source.
    text << QXFC::Tools::CLiteral(name.GetCharPtr()).c_str() << ", " << mode << ", "
         << static_cast<int>(major) << ", " << static_cast<int>(minor);
    switch (type)
    {
    case kEntryProcedure:
        WriteCase(file, text << ", pProcDef, " << idName, &item);
        break;
    case kEntryFunction:
        WriteCase(file,
                  text << ", pFuncDef, " << idName << ", " << CItemUtils::MapReturnType(returnType, true),
                  &item);
        break;
    case kEntryConstant:
        // Special constants are registered elsewhere, so they produce no line here.
        if (special == kImplementationSpecial) break;
        WriteCase(file, text << ", " << idName << ", " << CItemUtils::MapReturnType(returnType, false),
                  nullptr);
        break;
    default:
        break;
    }
}

// Checks every entry that will reach the generated files and reports every problem before anything
// is written. Returns which items are declared, which routines cannot be called directly
// (badCalls), and each routine's help text. The writers read only this model.
CKXExport::SCodeModel CKXExport::ValidateCode(CItemsProvider& provider)
{
    using namespace EngineSources;
    // Built from the provider's current entries before the sorts below, and used to resolve
    // document links in the help.
    const CProviderNotes notes(provider);
    const auto error = [&](const CItemData& item, const TXString& text) { ReportMessage(true, item, text); };
    SCodeModel model;

    // The identifiers, constants first. Only what is declared is named by the
    // files: a bad or repeated ID or ID name is an error, never a line.
    std::set<TXString> declaredNames;
    // Only routine IDs are checked for reuse; a constant may share its number with a routine. ID
    // names are checked across both kinds.
    std::set<int32_t> routineIDs;
    // The first failing check reports one error and leaves the item undeclared, so it appears in
    // none of the ID-based files or loaders.
    const auto declare = [&](const CItemData& item, const char* noID)
    {
        const TXString& id = item.GetID();
        const TXString& idName = item.GetIDName();
        if (id.IsEmpty()) return error(item, noID);
        if (!IsGoodID(id)) return error(item, "ID is not a decimal number from 0 to 32767: " + FirstLine(id));
        if (!IsIdentifier(idName)) return error(item, "ID name is not an identifier: " + FirstLine(idName));
        // Constants are declared before routines and each kind in ID order, so when two items
        // share an ID name the later one is the error.
        if (declaredNames.count(idName) != 0) return error(item, "ID name used twice: " + idName);
        if (IsRoutine(item) && !routineIDs.insert(id.atoi()).second)
            return error(item, "ID used twice: " + id);
        declaredNames.insert(idName);
        model.declared.insert(&item);
    };
    // Sorted by ID so the "used twice" errors fall on the higher ID of each pair.
    provider.Sort(kSortByID);
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // Constants come first so that routines cannot take their ID names.
        if (Selected(item) && item.GetType() == kEntryConstant) declare(item, "Constant has no ID");
    }
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!Selected(item) || !IsRoutine(item)) continue;
        declare(item, item.GetImplementationDetails() == kImplementationCriteria
                          ? "Criteria routine has no ID"
                          : "Function or Procedure has no ID");
    }

    // The help of each routine, as its category's string list holds it.
    provider.Sort(kSortByCategoryThenName);
    TXString category;
    // The count mirrors WriteStringResources, which numbers categories from 7001: the n-th
    // category gets 7000 + n, so at most 25767 categories fit below 32768.
    int32_t resource = 7001;
    bool firstCategory = true, tooMany = false;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!Selected(item) || !IsRoutine(item)) continue;
        if (firstCategory || item.GetCategory().CompareNoCase(category) != 0)
        {
            // Once the numbers run out, the error is reported once, and every routine of a later
            // category is left out of model.help and so out of both resource files.
            if (resource > kLastResource)
            {
                if (!tooMany) error(item, "More categories than resource numbers up to 32767");
                tooMany = true;
                continue;
            }
            category = item.GetCategory();
            ++resource;
            firstCategory = false;
        }
        // Document links are resolved for the engine's help before the byte length is measured.
        TXString help = ReplaceDocLinks(&notes, item, item.GetShortDescription(), EDocTarget::kEngineHelp);
        if (const uint32_t bytes = FileBytes(help); bytes > kResourceLimit)
        {
            // Counted as the file holds it: "ä" is two bytes of UTF-8.
            TXString message;
            message.Format("Short description too long by %u bytes. Needs to be up to 255 bytes in UTF-8.",
                           bytes - kResourceLimit);
            ReportMessage(false, item, message);
            help = CutToLimit(help);
        }
        // A text holding "\r\n" becomes one CR, and a lone LF becomes a CR as well.
        if (help.FindOneOf("\r\n") >= 0)
        {
            // The engine shows a CR as the break.
            ReportMessage(false, item, "OnLine description contains CR.");
            help.Replace("\r\n", '\r');
            help.Replace("\n", '\r');
        }
        // An empty help still fills a string slot, so each routine always has three strings in its
        // category's list.
        if (help.IsEmpty())
        {
            help = "No description available.";
            ReportMessage(false, item, "OnLine description empty. " + item.GetName());
        }
        model.help[&item] = help;
    }

    // The prototypes of the routines the engine calls directly.
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // Only normal, non-low-level routines get prototypes and direct calls; criteria and
        // special routines are dispatched differently.
        if (!Selected(item) || !IsRoutine(item) || item.GetImplementationDetails() != kImplementationNormal ||
            item.GetLowLevel())
            continue;
        if (!IsIdentifier(item.GetInternalFunctionName()))
        {
            error(item, "Internal function name is not an identifier: " +
                            FirstLine(item.GetInternalFunctionName()));
            // Recorded so that WriteExecuteDefs and WriteDispatchSwitch skip a routine whose name
            // would not compile.
            model.badCalls.insert(&item);
            continue;
        }
        // The mapping is called only for its error report; procedures pass an empty return type.
        MapReturnTypeToC(item, item.GetType() == kEntryFunction ? item.GetReturnType() : TXString());
        for (std::size_t p = 0; p < item.GetParamsCount(); ++p)
            MapModeTypeToC(item, item.GetParam(p).fType);
    }

    // The dispatch switch.
    provider.Sort(kSortByID);
    // The same items, in the same ID order, that WriteDispatchSwitch walks.
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!Selected(item) || !IsRoutine(item) || item.GetLowLevel()) continue;
        const bool function = item.GetType() == kEntryFunction;
        const bool hasID = model.declared.count(&item) != 0;
        switch (item.GetImplementationDetails())
        {
        case kImplementationSpecial:
            break;
        case kImplementationCriteria:
        case kImplementationNormal:
            // A function's return mode is checked only where the switch would write a call line
            // for it.
            if (hasID && model.badCalls.count(&item) == 0 && function)
                MapReturnType(item, true, item.GetReturnType());
            break;
        default:
            error(item, TXString("Illegal implementation details: ")
                            << static_cast<int>(item.GetImplementationDetails()));
        }
    }

    // The symbol table.
    provider.Sort(kSortByName);
    // Walks the items WriteSymbolRegistration writes, in its name order.
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!Selected(item) || model.declared.count(&item) == 0) continue;
        const TXString& name = item.GetName();
        // Long routine names are allowed only when IsEngineLongName accepts them.
        if (IsRoutine(item) && name.GetLength() > kEngineNameLimit && !IsEngineLongName(name))
            error(item, "Function name too long. KX functions should be max 20 character long");
        // Functions and non-special constants get an engine type; any other kind, neither routine
        // nor constant, is an error.
        if (item.GetType() == kEntryFunction ||
            (item.GetType() == kEntryConstant && item.GetImplementationDetails() != kImplementationSpecial))
            MapReturnType(item, item.GetType() == kEntryFunction, item.GetReturnType());
        else if (!IsRoutine(item) && item.GetType() != kEntryConstant)
            error(item, TXString("Illegal 'Implemented as': ") << static_cast<int>(item.GetType()) << " ");
    }
    return model;
}

// Writes the shared banner and, for files that have a guard, opens the include guard that
// WriteCodeTail closes.
void CKXExport::WriteCodeHead(ECodeFile file)
{
    CStdFileWrapper& wrapper = m_codeWrappers[file];
    RenderStringArrayInFile(wrapper, gBannerLines, false);
    if (EngineSources::kCodeFiles[file].guard == nullptr) return;
    wrapper.WriteStringLine(TXString("#ifndef ") + EngineSources::kCodeFiles[file].guard);
    wrapper.WriteStringLine(TXString("#define ") + EngineSources::kCodeFiles[file].guard);
    wrapper.WriteNewLine();
}

void CKXExport::WriteCodeTail(ECodeFile file)
{
    if (EngineSources::kCodeFiles[file].guard != nullptr) m_codeWrappers[file].WriteStringLine("#endif");
}

// Writes the ID constants: all declared constants, then all declared routines, each section in ID
// order with version comments interleaved, and criteria routines marked by a trailing comment.
void CKXExport::WriteProcCallsDefs(CItemsProvider& provider, const SCodeModel& model,
                                   Quadrix::UI::IProgressDialog* progress)
{
    using namespace EngineSources;
    CStdFileWrapper& procCalls = m_codeWrappers[kProcCallsDefs];
    const auto rule = "//////////////////////////////////";
    // Two blank lines, a rule, the title, a rule and two blank lines around each section.
    const auto section = [&](const char* title)
    {
        procCalls.WriteNewLine();
        procCalls.WriteNewLine();
        procCalls.WriteStringLine(rule);
        procCalls.WriteStringLine(title);
        procCalls.WriteStringLine(rule);
        procCalls.WriteNewLine();
        procCalls.WriteNewLine();
    };
    WriteCodeHead(kProcCallsDefs);
    ProgressStep(progress, kWritingConstants);
    section("// Constant definitions");
    provider.Sort(kSortByID);
    // Each VersionComment call receives the version returned by the previous one; the value is
    // cleared before the routine section so that section starts fresh.
    TXString lastVersion;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (item.GetType() != kEntryConstant || model.declared.count(&item) == 0) continue;
        lastVersion = VersionComment(lastVersion, item.GetVersion(), procCalls);
        procCalls.WriteStringLine("const short " + item.GetIDName() + " = " + item.GetID() + ";");
    }
    ProgressStep(progress, kWritingRoutines);

    section("// Procedure and function definitions");
    lastVersion.Clear();
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // Undeclared items are skipped even without a Selected check, because ValidateCode
        // declares only selected items.
        if (!IsRoutine(item) || model.declared.count(&item) == 0) continue;
        const bool criteria = item.GetImplementationDetails() == kImplementationCriteria;
        lastVersion = VersionComment(lastVersion, item.GetVersion(), procCalls);
        procCalls.WriteStringLine("const short " + item.GetIDName() + " = " + item.GetID() + ";" +
                                  (criteria ? " // CRITERIA" : ""));
    }
    procCalls.WriteNewLine();
    procCalls.WriteNewLine();
    WriteCodeTail(kProcCallsDefs);
}

// Writes one 'STR#' resource per category, numbered from 7001 and named by the category; each
// routine in it adds three strings: its declaration, its Python call form and its help text.
void CKXExport::WriteStringResources(CItemsProvider& provider, const SCodeModel& model)
{
    using namespace EngineSources;
    CStdFileWrapper& strings = m_codeWrappers[kStringResources];
    WriteCodeHead(kStringResources);
    provider.Sort(kSortByCategoryThenName);
    // Each routine is called as the binding names it.
    const CPythonNames pythonNames(provider.SortedEntries(-1));
    TXString category;
    int32_t resource = 7001;
    bool firstCategory = true, firstInCategory = true;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        const auto help = model.help.find(&item);
        // Routines with no entry in model.help are left out, and so are their categories when
        // every routine in them is.
        if (help == model.help.end()) continue;
        if (firstCategory || item.GetCategory().CompareNoCase(category) != 0)
        {
            category = item.GetCategory();
            // The previous category's list is closed before the next one opens.
            if (!firstCategory) EndResource(strings);
            TXString head;
            // The category name is cut to the resource limit and escaped.
            head.Format("resource 'STR#' (%d, %s, purgeable) {", static_cast<int>(resource++),
                        ResourceLiteral(category).GetCharPtr());
            strings.WriteStringLine(head);
            strings.WriteStringLine("\t{");
            firstCategory = false;
            firstInCategory = true;
        }
        // Routines are separated by a comma and a blank line; the last string of a list has no
        // comma.
        if (!firstInCategory)
        {
            strings.Write(",");
            strings.WriteNewLine();
            strings.WriteNewLine();
        }
        firstInCategory = false;
        TXString python = PythonCallForm(item, pythonNames.Of(item));
        python.Replace("DYNARRAY[]", "DYNARRAY");
        strings.WriteStringLine("\t\t" + ResourceLiteral(Declaration(item)) + ",");
        strings.WriteStringLine("\t\t" + ResourceLiteral(python) + ",");
        // Written without a line end, so a following comma or EndResource joins it correctly.
        strings.Write("\t\t" + ResourceLiteral(help->second));
    }
    // Closes the last list; with no routines at all, nothing but the banner is written.
    if (!firstCategory) EndResource(strings);
    WriteCodeTail(kStringResources);
}

// Writes resource 7000, listing each category name once. The sort and the model.help filter match
// WriteStringResources, so the n-th name here belongs to resource 7000 + n there.
void CKXExport::WriteIndexResources(CItemsProvider& provider, const SCodeModel& model)
{
    using namespace EngineSources;
    CStdFileWrapper& index = m_codeWrappers[kIndexResources];
    WriteCodeHead(kIndexResources);
    provider.Sort(kSortByCategoryThenName);
    index.WriteNewLine();
    index.WriteStringLine("resource 'STR#' (7000, \"Chapters\", purgeable) {");
    index.WriteStringLine("\t{");
    TXString category;
    bool firstCategory = true;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // Categories are compared ignoring case, and the first spelling met in the sort is the one
        // kept.
        if (model.help.count(&item) == 0 ||
            (!firstCategory && item.GetCategory().CompareNoCase(category) == 0))
            continue;
        category = item.GetCategory();
        if (!firstCategory)
        {
            index.Write(",");
            index.WriteNewLine();
        }
        index.Write("\t\t" + ResourceLiteral(category));
        firstCategory = false;
    }
    // Closed even when the list is empty.
    EndResource(index);
    WriteCodeTail(kIndexResources);
}

// Writes a C prototype for each directly called routine, grouped under a comment naming its
// category.
void CKXExport::WriteExecuteDefs(CItemsProvider& provider, const SCodeModel& model)
{
    using namespace EngineSources;
    CStdFileWrapper& execute = m_codeWrappers[kExecuteDefs];
    WriteCodeHead(kExecuteDefs);
    provider.Sort(kSortByCategoryThenName);
    TXString category;
    bool firstCategory = true;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // The category comment is written before the filter below, so a category without any
        // prototypes still gets its heading.
        if (!Selected(item) || !IsRoutine(item)) continue;
        if (firstCategory || item.GetCategory().CompareNoCase(category) != 0)
        {
            category = item.GetCategory();
            firstCategory = false;
            execute.WriteNewLine();
            execute.WriteStringLine("\t// Function class: \"" + FirstLine(category) + "\"");
            execute.WriteNewLine();
        }
        // The same routines ValidateCode checked for prototypes, minus those with bad internal
        // names.
        if (item.GetImplementationDetails() != kImplementationNormal || item.GetLowLevel() ||
            model.badCalls.count(&item) != 0)
            continue;
        TXString line = CItemUtils::MapReturnTypeToC(item.GetType() == kEntryFunction ? item.GetReturnType()
                                                                                      : TXString());
        line << " " << item.GetInternalFunctionName() << "(";
        bool first = true;
        for (std::size_t p = 0; p < item.GetParamsCount(); ++p)
        {
            const TXString cType = CItemUtils::MapModeTypeToC(item.GetParam(p).fType);
            // A parameter without a C type is left out of the prototype; ValidateCode has already
            // reported it.
            if (cType.IsEmpty()) continue;
            if (!first) line << ", ";
            line << cType;
            first = false;
        }
        execute.WriteStringLine(line << ");");
    }
    WriteCodeTail(kExecuteDefs);
}

// Writes the body of the engine's switch on procID: one call line per declared, callable routine
// in ID order, plus special routines' own text.
void CKXExport::WriteDispatchSwitch(CItemsProvider& provider, const SCodeModel& model)
{
    CStdFileWrapper& dispatch = m_codeWrappers[kProcCallsSwitch];
    WriteCodeHead(kProcCallsSwitch);
    provider.Sort(kSortByID);
    dispatch.WriteStringLine("switch(procID) {");
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        // Low-level routines get no case here, as in ValidateCode.
        if (!EngineSources::Selected(item) || !EngineSources::IsRoutine(item) || item.GetLowLevel()) continue;
        const bool function = item.GetType() == kEntryFunction;
        // The parameter count, with "F" for a function, picks the macro: two parameters give "2("
        // or "2F(".
        const TXString count = TXString() << item.GetParamsCount() << (function ? "F(" : "(");
        const EImplementationDetail details = item.GetImplementationDetails();
        if (details == kImplementationSpecial)
        {
            // A special routine's override text is written as it stands, whether or not it was
            // declared.
            dispatch.WriteStringLine("\t" + item.GetSpecialOverride());
            continue;
        }
        // Only items that passed the ID checks and have a valid internal name get a call line.
        if ((details != kImplementationCriteria && details != kImplementationNormal) ||
            model.declared.count(&item) == 0 || model.badCalls.count(&item) != 0)
            continue;
        // Criteria routines are called by ID name alone; normal ones also name the internal
        // function.
        TXString text = details == kImplementationCriteria
                            ? "CHECKCRIT" + count + item.GetIDName()
                            : "CHECK" + count + item.GetIDName() + ", " + item.GetInternalFunctionName();
        const TXString mode = function ? CItemUtils::MapReturnType(item.GetReturnType(), true) : TXString();
        if (!mode.IsEmpty()) text << ", " << mode;
        WriteCase(dispatch, text, &item);
    }
    dispatch.WriteStringLine("}");
    WriteCodeTail(kProcCallsSwitch);
}

// Writes one static loader per first character of the declared names, each registering its items,
// then LoadSymbols, which calls every loader in order.
void CKXExport::WriteSymbolRegistration(CItemsProvider& provider, const SCodeModel& model)
{
    using namespace EngineSources;
    CStdFileWrapper& init = m_codeWrappers[kProcCallsInit];
    WriteCodeHead(kProcCallsInit);
    // One loader per first letter of the names.
    provider.Sort(kSortByName);
    // Calls for LoadSymbols, in the order the loaders were opened.
    std::vector<TXString> loaders;
    std::set<TXString> loaderNames;
    TXString letter;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (model.declared.count(&item) == 0) continue;
        TXString loader = LoaderName(item.GetName());
        // A new loader starts whenever the first character's loader name changes from the previous
        // item's.
        if (loaders.empty() || loader != letter)
        {
            letter = loader;
            // Names out of order ignoring case would open a loader twice.
            for (int n = 2; loaderNames.count(loader) != 0; ++n)
                loader = letter + (TXString() << n);
            if (!loaders.empty())
            {
                init.WriteStringLine("}");
                init.WriteNewLine();
                init.WriteNewLine();
            }
            // Example: a second run of 'A' names, after others sorted between them, becomes
            // "LoadASymbols2", since "LoadASymbols" is already taken.
            loaderNames.insert(loader);
            loaders.push_back("\t" + loader + "();");
            init.WriteStringLine("static void " + loader + "()");
            init.WriteStringLine("{");
        }
        // Items with an obsolete version are registered as archaic, with warning or error chosen
        // by their old-version mode.
        TXString mode = "eKXModern";
        if (!item.GetOldVersion().IsEmpty())
            mode = item.GetOldVersionMode() == kOldVersionWarning ? "eKXArchaic_AsWarning"
                   : item.GetOldVersionMode() == kOldVersionError ? "eKXArchaic_AsError"
                                                                  : "eKXArchaic";
        // The obsolete version often holds the obsolete name: it counts as zeros.
        unsigned char major = 0, minor = 0, third = 0;
        // An unreadable version leaves all three zero; the result is not checked.
        VersionToNumber(item.GetOldVersion(), major, minor, third);
        WriteInitCode(item, init, item.GetType(), item.GetImplementationDetails(), major, minor, third,
                      item.GetName(), mode, item.GetIDName(), item.GetReturnType());
    }
    // Closes the last loader, if any was opened.
    if (!loaders.empty())
    {
        init.WriteStringLine("}");
        init.WriteNewLine();
    }
    init.WriteStringLine("static void LoadSymbols()");
    init.WriteStringLine("{");
    init.WriteStringLine("\tASSERTPOINTER(kPelwin, predefinedGlobals, sizeof(TSymTable));");
    for (const TXString& call : loaders)
        init.WriteStringLine(call);
    init.WriteStringLine("}");
    init.WriteNewLine();
    WriteCodeTail(kProcCallsInit);
}

// Validates once, then writes the six engine files in a fixed order, advancing the progress text
// between phases.
void CKXExport::DoCodeExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    using namespace EngineSources;
    // Every problem is found before a line is written; the writers only write.
    const SCodeModel model = ValidateCode(provider);
    // The writers do not check sort order themselves; each one sorts the provider as it needs
    // before walking it.
    WriteProcCallsDefs(provider, model, progress);
    ProgressStep(progress, kWritingResources);
    WriteStringResources(provider, model);
    WriteIndexResources(provider, model);
    ProgressStep(progress, kWritingPrototypes);
    WriteExecuteDefs(provider, model);
    ProgressStep(progress, kWritingSwitch);
    WriteDispatchSwitch(provider, model);
    ProgressStep(progress, kWritingRegistration);
    WriteSymbolRegistration(provider, model);
}
} // namespace KXFR::Data
