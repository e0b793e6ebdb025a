#include "ScriptExportDriver.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/KXExporter/ScriptSections.h"
#include "DialogBuilder/Library/ExportChecks.h"
#include "DialogBuilder/Library/KXExporter/TextsExporter.h"
#include "DialogBuilder/Library/GeneratedFile.h"
#include "Framework/Base/TextGrowth.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringArray.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ScriptInterfaces.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CLayoutData;
using Quadrix::Filing::IFileChooserDialog;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using Quadrix::Filing::IStdFile;

namespace
{
constexpr short kHostStrings = 13100;
constexpr short kLockedText = 4;
constexpr short kChooserTitle = 43;
constexpr short kListIDText = 130;
constexpr short kSharedListIDText = 78;
constexpr short kListIDAdvice = 120;
constexpr short kHelpListMovedHead = 106; // and 107 for more than one
constexpr short kLabelsPastText = 108;
constexpr short kLabelsAndTablesPastText = 109;
constexpr short kListTooLongText = 110;
constexpr short kTableTooLongText = 111;
constexpr short kLowerStartIDAdvice = 112;
constexpr short kTablesOwnListsAdvice = 113;
constexpr short kFewerNumbersAdvice = 114;
constexpr short kHelpListIsLabelsText = 115;
constexpr short kHelpListIsTableText = 116;
constexpr short kHelpListIDAdvice = 117;
constexpr short kHelpListTakenText = 139;
constexpr short kBuilderStrings = 13005;
constexpr short kFormQuestion = 14;
constexpr short kFormAdvice = 15;
constexpr short kPlugInButton = 16;
constexpr short kLegacyButton = 17;
constexpr short kPlugInNotOpened = 18;
constexpr short kSelfContainedButton = 19;

constexpr uint32_t kMaxListID = 32767;

// The path gives way, its folders first, to the text before it.
void AlertNaming(short index, const TXString& path)
{
    QXFC::QXUI::QXDialog::AlertCritical(
        QXFC::QXUI::CAlertText::WithPath(Controls::LoadedText(kHostStrings, index), path), TXString());
}

TXString PathOf(IFileIdentifier* file)
{
    TXString path;
    TXStringOut out(path);
    file->GetFileFullPath(out);
    return path;
}

// A file that exists and may not be written stops the export.
bool Writable(IFileIdentifier* file)
{
    bool exists = false, locked = false;
    if (file->ExistsOnDisk(exists) == 0 && exists && file->IsFileLocked(locked) == 0 && locked)
    {
        AlertNaming(kLockedText, PathOf(file));
        return false;
    }
    return true;
}

// An identifier handed out with its reference, released at the end of the scope.
class CChosenFile
{
public:
    CChosenFile() = default;
    ~CChosenFile()
    {
        if (fFile != nullptr) fFile->Release();
    }
    CChosenFile(const CChosenFile&) = delete;
    CChosenFile& operator=(const CChosenFile&) = delete;

    bool Take(IFileChooserDialog* chooser)
    {
        return chooser->GetSelectedFile(0, &fFile) == 0 && fFile != nullptr;
    }
    IFileIdentifier* Get() const { return fFile; }
    IFileIdentifier* operator->() const { return fFile; }

private:
    IFileIdentifier* fFile = nullptr;
};

bool TakeChosen(IFileChooserDialog* chooser, CChosenFile& file, const char* extension)
{
    return file.Take(chooser) && file->SetFileExtension(extension) == 0;
}

std::vector<const char*> Pointers(const TXStringArray& texts)
{
    std::vector<const char*> pointers;
    for (uint32_t i = 0; i < texts.GetSize(); ++i)
        pointers.push_back(texts.GetAt(i).GetCharPtr());
    return pointers;
}

void RefuseLists(const TXString& text, const TXString& advice)
{
    QXFC::QXUI::CAlertText alert;
    alert.Add(text);
    QXFC::QXUI::QXDialog::AlertCritical(alert.Text(), advice);
}

// Tells, once the lists are in place, that the help texts took the help list
// though the layout keeps them with the labels.
void TellHelpListMoved(const CLayoutData& layout, uint32_t maxID, bool plugIn, CLayerTraverser& traverser)
{
    if (!STextLists::For(layout, maxID, plugIn).HelpMoved()) return;
    std::size_t controls = 0;
    for (std::size_t i = 0; i < traverser.GetControlsCount(); ++i)
        if (traverser.GetControlAt(i)->GetCommonData() != nullptr) ++controls;
    TXString text;
    text.Format(Controls::kBuilderTexts, controls == 1 ? kHelpListMovedHead : kHelpListMovedHead + 1,
                controls, layout.fHelpStringsStartID);
    QXFC::QXUI::QXDialog::AlertInform(text, TXString(), false);
}

// A string list the export puts into the plug-in file.
struct SPlugInList
{
    TXString fName;
    uint32_t fID = 0;
    TXStringArray fStrings;
};

struct SDiscard final : IHostTextOut, IHostTextListOut
{
    void Assign(const char*, std::size_t) override {}
    void Clear() override {}
    void Append(const char*, std::size_t) override {}
};

// The list with this ID gets the name and the strings; without one, a list is
// added. False when the file could not be read or changed: a list missed while
// looking would be added a second time.
bool PutList(Quadrix::IScriptFile* plugIn, const SPlugInList& list)
{
    SDiscard discard;
    const std::vector<const char*> strings = Pointers(list.fStrings);
    const auto count = static_cast<uint32_t>(strings.size());
    const char* name = list.fName.GetCharPtr();
    uint32_t lists = 0;
    if (plugIn->GetListCount(lists) != 0) return false;
    for (uint32_t i = 0; i < lists; ++i)
    {
        uint16_t listID = 0;
        if (!plugIn->GetList(i, discard, listID, discard)) return false;
        if (listID == list.fID)
            return plugIn->SetListName(i, name) == 0 && plugIn->SetListStrings(i, strings.data(), count) == 0;
    }
    return plugIn->AddList(name, static_cast<uint16_t>(list.fID), strings.data(), count) == 0;
}

// The help list takes the first list at its ID, as PutList does: unless that
// one is the dialog's own help list from an earlier export, it is another
// dialog's, which the export must not write over; its name is the answer then.
// A list that cannot be read is left to the writing, which fails.
std::optional<TXString> HelpListHolder(Quadrix::IScriptFile* plugIn, const SPlugInList& help)
{
    uint32_t lists = 0;
    if (plugIn->GetListCount(lists) != 0) return std::nullopt;
    SDiscard discard;
    for (uint32_t i = 0; i < lists; ++i)
    {
        TXString name;
        TXStringOut nameOut(name);
        uint16_t listID = 0;
        if (!plugIn->GetList(i, nameOut, listID, discard)) return std::nullopt;
        if (listID != help.fID) continue;
        if (name == help.fName) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

// The refusal of an export whose help list would take another dialog's list.
void AlertHelpListTaken(const SPlugInList& help, const TXString& holder, IFileIdentifier* file)
{
    // A long name gives way at a word's end, leaving the path room.
    constexpr uint32_t kNameShare = 64;
    TXString head;
    head.Format(Controls::kBuilderTexts, kHelpListTakenText, help.fID);
    head << '"' << QXFC::QXUI::CAlertText::CutAtWord(holder, kNameShare) << "\" in ";
    QXFC::QXUI::QXDialog::AlertCritical(QXFC::QXUI::CAlertText::WithPath(head, PathOf(file)),
                                        Controls::BuilderText(kHelpListIDAdvice));
}

// The host's words for the last failure on a file, or `otherwise`.
TXString PlugInCause(IFileIdentifier* file, const char* otherwise)
{
    TXString cause;
    TXStringOut out(cause);
    if (file == nullptr || file->GetLastProblem(out) != 0 || cause.IsEmpty()) cause = otherwise;
    return cause;
}

// A plug-in file larger than this is not one the export copies.
constexpr uint64_t kMaxPlugInBytes = 1u << 30;

// The bytes of `from` into `to`, made new; false with `cause` set when they
// could not all be read or written.
bool CopyPlugInFile(IFileIdentifier* from, IFileIdentifier* to, TXString& cause)
{
    QXCOMPtr<Quadrix::Filing::IRawOSFile> in, out;
    uint64_t size = 0;
    if (in.Query(Quadrix::Filing::IID_RawOSFile) != 0 || in->Open(from, true, false, true, false) != 0 ||
        in->GetFileSize(size) != 0 || size > kMaxPlugInBytes)
    {
        cause = "it could not be read";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    uint64_t count = size;
    const bool read = in->Read(0, count, bytes.data()) == 0 && count == size;
    in->Close();
    if (!read)
    {
        cause = "it could not be read";
        return false;
    }
    if (out.Query(Quadrix::Filing::IID_RawOSFile) != 0 || out->Open(to, false, true, false, true) != 0)
    {
        cause = PlugInCause(to, "its new copy could not be made");
        return false;
    }
    // A copy released unclosed is dropped by the host.
    count = size;
    if (out->Write(0, count, bytes.data()) != 0 || count != size || out->Close() != 0)
    {
        cause = PlugInCause(to, "its new copy could not be written whole");
        return false;
    }
    return true;
}

// The dialog's texts into the string lists of a plug-in file the user picks,
// put in place with `script` (when given) as one set: the lists go into a copy
// of the file beside it, which takes its place only when the script's file is
// whole too. The plug-in file is opened before anything is written, so one
// that cannot be read as one is told first; its lists are read, checked and
// written only under the folder's lock, once what an interrupted export left
// there is settled, so that another export's lists landing meanwhile are seen.
void PutPlugInStrings(SKXExporterOptions& options, CLayerTraverser& traverser, CGeneratedFile* script)
{
    const CLayoutData& layout = options.fLayoutData;
    if (!CheckStringListIDs(layout) || !CheckTextLists(layout, traverser.GetMaxID(), true)) return;
    QXCOMPtr<IFileChooserDialog> chooser;
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return;
    chooser->SetTitle(Controls::LoadedText(kHostStrings, kChooserTitle).GetCharPtr());
    chooser->AddFileType("kxo;kxm;kxt", "Script Files (kxo;kxm;kxt)");
    chooser->SetDefaultExtension("kxo");
    if (chooser->RunOpenDialog() != 0) return;
    CChosenFile chosen;
    if (!chosen.Take(chooser.Get())) return;

    CTextsExporter texts(options);
    traverser.RunElementsByArray(&texts);
    std::vector<SPlugInList> lists(1);
    lists[0].fName = layout.fDialogName;
    lists[0].fID = layout.fStringsStartID;
    // The script reads the help texts from a list of their own.
    const bool helpList = texts.Lists(true).helpList;
    if (helpList)
    {
        SPlugInList& help = lists.emplace_back();
        help.fName = layout.fDialogName;
        help.fName << "_HelpStrings";
        help.fID = layout.fHelpStringsStartID;
    }
    {
        // Released unclosed, which keeps the file as it is.
        QXCOMPtr<Quadrix::IScriptFile> plugIn;
        if (plugIn.Query(Quadrix::IID_ScriptFile) != 0 || plugIn->Open(chosen.Get()) != 0)
        {
            TXString cause(" (");
            cause << PlugInCause(chosen.Get(), "it is not a plug-in file the host can read") << ")";
            QXFC::QXUI::QXDialog::AlertCritical(
                Controls::LoadedText(kBuilderStrings, kPlugInNotOpened),
                QXFC::QXUI::CAlertText::WithPath(TXString(), PathOf(chosen.Get()), cause));
            return;
        }
    }
    const bool composed =
        helpList ? texts.WriteSplit(lists[0].fStrings, lists[1].fStrings) : texts.Write(lists[0].fStrings);
    // A list text that could not grow would be put cut short.
    if (!composed || QXFC::TextGrowthFailures() != options.fTextMark)
    {
        AlertNotWritten(
            QXFC::Tools::SOutputProblem{PathOf(chosen.Get()), "its texts could not be composed whole"});
        return;
    }
    IFileIdentifier* const original = chosen.Get();
    // The list the help list would have written over, found under the lock: told
    // in place of a failure to write, as nothing failed.
    std::optional<TXString> taken;
    // Runs under the folder's lock, after an interrupted export there was
    // settled: the file it copies is the one the lists go into, checked here.
    const QXFC::Tools::ScratchWriter putLists = [&](IFileIdentifier* copy, TXString& cause)
    {
        if (!CopyPlugInFile(original, copy, cause)) return false;
        QXCOMPtr<Quadrix::IScriptFile> plugIn;
        if (plugIn.Query(Quadrix::IID_ScriptFile) != 0 || plugIn->Open(copy) != 0)
        {
            cause = PlugInCause(copy, "its copy could not be opened");
            return false;
        }
        if (helpList) taken = HelpListHolder(plugIn.Get(), lists[1]);
        // Released unclosed, the copy is dropped with the set.
        if (taken)
        {
            cause = "its help list's number holds another list";
            return false;
        }
        for (const SPlugInList& list : lists)
            if (!PutList(plugIn.Get(), list))
            {
                cause = "its string lists could not be read or changed";
                return false;
            }
        // The host writes the lists on closing, whole or not at all.
        if (plugIn->Close() != 0)
        {
            cause = PlugInCause(copy, "its string lists could not be written whole");
            return false;
        }
        return true;
    };
    std::vector<CGeneratedFile*> files;
    if (script != nullptr) files.push_back(script);
    const auto tellFailure = [&](const QXFC::Tools::SOutputProblem& problem)
    {
        if (taken)
            AlertHelpListTaken(lists[1], *taken, original);
        else
            AlertNotWritten(problem);
    };
    if (CGeneratedFile::FinishAll(files, {{original, putLists}}, tellFailure))
        TellHelpListMoved(layout, traverser.GetMaxID(), true, traverser);
}

void WriteBanner(IStdFile* file, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        file->WriteLine(line);
}
} // namespace

bool CheckStringListIDs(const CLayoutData& layout)
{
    std::vector<uint32_t> ids{layout.fStringsStartID};
    if (layout.fHelpStringsInTable) ids.push_back(layout.fHelpStringsStartID);
    if (!layout.fTablesAddToDlgRes)
    {
        std::vector<DialogBuilder::Controls::SResourceTable> tables;
        layout.GetTables(tables);
        for (const auto& table : tables)
            ids.push_back(table.fTableID);
    }
    std::set<uint32_t> seen;
    for (const uint32_t id : ids)
    {
        const bool outside = id < 1 || id > kMaxListID;
        if (outside || !seen.insert(id).second)
        {
            TXString text = Controls::LoadedText(kHostStrings, outside ? kListIDText : kSharedListIDText);
            text << std::to_string(id).c_str();
            QXFC::QXUI::QXDialog::AlertCritical(text, Controls::LoadedText(kHostStrings, kListIDAdvice));
            return false;
        }
    }
    return true;
}

bool CheckTextLists(const CLayoutData& layout, uint32_t maxID, bool plugIn)
{
    const STextLists lists = STextLists::For(layout, maxID, plugIn);
    const auto last = static_cast<unsigned long long>(lists.LastLabel());
    const auto kept = static_cast<unsigned long long>(lists.kept);
    TXString text, advice;
    if (!lists.LabelsFit())
    {
        if (plugIn)
        {
            if (lists.kept == 0)
                text.Format(Controls::kBuilderTexts, kLabelsPastText, maxID, layout.fStringsStartID, last);
            else
                text.Format(Controls::kBuilderTexts, kLabelsAndTablesPastText, maxID, kept,
                            layout.fStringsStartID, last);
            // The highest first ID at which the labels and the strings kept with them still fit.
            const uint64_t room = STextLists::kLastNumber + 1 - lists.labels - lists.kept;
            if (lists.labels + lists.kept <= STextLists::kLastNumber)
                advice.Format(Controls::kBuilderTexts, kLowerStartIDAdvice,
                              static_cast<unsigned long long>(room));
            else
                advice = Controls::BuilderText(kFewerNumbersAdvice);
        }
        else
        {
            text.Format(Controls::kBuilderTexts, kListTooLongText, maxID, kept, last, layout.fStringsStartID);
            advice = Controls::BuilderText(kTablesOwnListsAdvice);
        }
        RefuseLists(text, advice);
        return false;
    }
    std::vector<DialogBuilder::Controls::SResourceTable> tables;
    layout.GetTables(tables);
    // A legacy table not kept with the labels has a list of its own.
    if (!plugIn && !layout.fTablesAddToDlgRes)
        for (const auto& table : tables)
            if (table.fValues.size() > STextLists::kLastNumber)
            {
                text.Format(Controls::kBuilderTexts, kTableTooLongText, table.fValues.size(), table.fTableID);
                text << '"' << table.fTableName << '"';
                RefuseLists(text, Controls::BuilderText(kFewerNumbersAdvice));
                return false;
            }
    if (!lists.HelpMoved()) return true;
    // The help list the layout names for the help texts, as its own setting would use it.
    const uint32_t help = layout.fHelpStringsStartID;
    if (help < 1 || help > kMaxListID)
    {
        text = Controls::LoadedText(kHostStrings, kListIDText);
        text << std::to_string(help).c_str();
        RefuseLists(text, Controls::LoadedText(kHostStrings, kListIDAdvice));
        return false;
    }
    if (help == layout.fStringsStartID)
    {
        text.Format(Controls::kBuilderTexts, kHelpListIsLabelsText, help);
        RefuseLists(text, Controls::BuilderText(kHelpListIDAdvice));
        return false;
    }
    if (!layout.fTablesAddToDlgRes)
        for (const auto& table : tables)
            if (table.fTableID == help)
            {
                text.Format(Controls::kBuilderTexts, kHelpListIsTableText, help);
                text << '"' << table.fTableName << '"';
                RefuseLists(text, Controls::BuilderText(kHelpListIDAdvice));
                return false;
            }
    return true;
}

void RunScriptExport(SKXExporterOptions& options, const SScriptTarget& target,
                     const ScriptWriter& writeScript)
{
    CLayoutData& layout = options.fLayoutData;
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    CLayerTraverser traverser(layer);
    layout.ReadData(layer);
    layout.Validate();
    if (!CheckStringListIDs(layout) || !PrepareLayerForExport(traverser, true)) return;

    QXCOMPtr<IFileChooserDialog> chooser;
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return;
    chooser->SetTitle(Controls::LoadedText(kHostStrings, kChooserTitle).GetCharPtr());
    chooser->AddFileTypeList(target.fileTypes, target.fileTypeCount, target.fileTypeName);
    chooser->SetProposedFileName(layout.fDialogName.GetCharPtr());
    chooser->SetDefaultExtension(target.scriptExtension);
    if (chooser->RunSaveDialog() != 0) return;

    CChosenFile script, side;
    if (!TakeChosen(chooser.Get(), script, target.scriptExtension) ||
        !TakeChosen(chooser.Get(), side, target.sideExtension))
        return;
    if (!Writable(script.Get()) || !Writable(side.Get())) return;
    IFolderIdentifier* folder = nullptr;
    if (script->GetFolder(&folder) == 0 && folder != nullptr)
    {
        bool exists = true;
        if (folder->ExistsOnDisk(exists) == 0 && !exists) folder->CreateOnDisk();
        folder->Release();
    }

    const auto answer = QXFC::QXUI::QXDialog::AlertQuestion(
        Controls::LoadedText(kBuilderStrings, kFormQuestion),
        Controls::LoadedText(kBuilderStrings, kFormAdvice), QXFC::QXUI::eDialogButtonOK,
        Controls::LoadedText(kBuilderStrings, kPlugInButton),
        Controls::LoadedText(kBuilderStrings, kLegacyButton),
        Controls::LoadedText(kBuilderStrings, kSelfContainedButton), TXString());
    const bool plugIn = answer == QXFC::QXUI::eDialogButtonOK;
    const bool selfContained = answer == QXFC::QXUI::eDialogButtonCustom1;
    // A list form whose texts cannot be numbered is refused before anything is written.
    if (!selfContained && !CheckTextLists(layout, traverser.GetMaxID(), plugIn)) return;
    // The script and the file that holds its texts (the plug-in file or the
    // legacy resource file) are one set: neither is replaced unless both are whole.
    CGeneratedFile scriptFile(options.fTextMark);
    scriptFile.Open(script.Get());
    ComposeScript(scriptFile, [&](IStdFile* out) { writeScript(out, traverser, selfContained, plugIn); });
    if (plugIn)
    {
        // A script that could not be composed is told before the plug-in file is asked for.
        if (scriptFile.Failed())
            scriptFile.Finish();
        else
            PutPlugInStrings(options, traverser, &scriptFile);
    }
    else if (selfContained)
    {
        scriptFile.Finish();
    }
    else
    {
        CGeneratedFile resources(options.fTextMark);
        if (ComposeLegacyResources(options, target, side.Get(), traverser, resources) &&
            CGeneratedFile::FinishAll({&scriptFile, &resources}))
            TellHelpListMoved(layout, traverser.GetMaxID(), false, traverser);
    }
}

void ExportPlugInStrings(SKXExporterOptions& options, CLayerTraverser& traverser)
{
    PutPlugInStrings(options, traverser, nullptr);
}

void ComposeScript(CGeneratedFile& out, const std::function<void(IStdFile*)>& write)
{
    try
    {
        write(&out);
    }
    catch (const SScriptWriteError&)
    {
        // A refused line has marked the file already; a layout that could not be
        // put into the script as text has not.
        if (!out.Text().Failed()) out.Text().MarkFailed("the script could not be composed whole");
    }
}

bool WriteScriptFile(IFileIdentifier* file, const std::function<void(IStdFile*)>& write, uint64_t textMark)
{
    CGeneratedFile out(textMark);
    if (!out.Open(file)) return false;
    ComposeScript(out, write);
    return out.Close() == 0;
}

bool ComposeLegacyResources(SKXExporterOptions& options, const SScriptTarget& target,
                            IFileIdentifier* sideFile, CLayerTraverser& traverser, CGeneratedFile& out)
{
    const CLayoutData& layout = options.fLayoutData;
    if (sideFile == nullptr || !CheckStringListIDs(layout) ||
        !CheckTextLists(layout, traverser.GetMaxID(), false))
        return false;
    CTextsExporter texts(options);
    TXString baseName;
    TXStringOut nameOut(baseName);
    sideFile->GetFileNameWithoutExtension(nameOut);
    if (!out.Open(sideFile))
    {
        AlertNotWritten(sideFile);
        return false;
    }
    IStdFile* file = &out;

    file->WriteLine("/**********************************************");
    file->WriteLine((TXString("\tThis file was automatically generated ") << GetTimeStamp()).GetCharPtr());
    WriteBanner(file, {"\t", "\tDO NOT EDIT THIS FILE -- Use Dialog Builder Tools to edit this file.",
                       "***********************************************/", "", ""});
    if (layout.GetInsertResIncludesInR())
        WriteBanner(file, {"#ifndef REZ_FOR_MACHO", "    #define REZ_FOR_MACHO 0", "#endif", "",
                           "#if REZ_FOR_MACHO", "    #include <Carbon/Carbon.r>", "#else",
                           "    #include \"MacTypes.r\"", "#endif", "", "#include \"HXRsrc.r\"", ""});
    else
        WriteBanner(file, {"", ""});
    // Both names are written as C string literals, so quotes and backslashes in them stay text.
    const std::string scriptName = std::string(baseName.GetCharPtr()) + "." + target.scriptExtension;
    const std::string text = "read 'TEXT' (" + std::to_string(layout.fStringsStartID) + ", " +
                             CLiteral(layout.fDialogName.GetCharPtr()) + ")\t\t\t\t\t" +
                             CLiteral(scriptName) + ";";
    file->WriteLine(text.c_str());
    file->WriteLine("");
    traverser.RunElementsByArray(&texts);
    texts.WriteLegacyRFile(file);
    return true;
}

void ExportLegacyResources(SKXExporterOptions& options, const SScriptTarget& target,
                           IFileIdentifier* sideFile, CLayerTraverser& traverser)
{
    CGeneratedFile out(options.fTextMark);
    if (ComposeLegacyResources(options, target, sideFile, traverser, out) && out.Finish())
        TellHelpListMoved(options.fLayoutData, traverser.GetMaxID(), false, traverser);
}

void ExportStringsFile(SKXExporterOptions& options, IFileIdentifier* target, CLayerTraverser& traverser)
{
    CTextsExporter texts(options);
    CGeneratedFile out(options.fTextMark);
    if (!out.Open(target))
    {
        AlertNotWritten(target);
        return;
    }
    IStdFile* file = &out;
    file->PrepareUTF16Writing();
    const std::string stamp = GetTimeStamp().GetCharPtr();
    for (const std::string& line :
         {std::string("// **********************************************"),
          "// \tThis file was automatically generated " + stamp, std::string("//"),
          std::string("//\tThe string values can be modified only for purposes of locatization!"),
          std::string("//\tOtherwise: DO NOT CHANGE THIS FILE -- Use Dialog Builder Tools to to so."),
          std::string("// ***********************************************/"), std::string(), std::string()})
    {
        const std::u16string wide(line.begin(), line.end());
        file->WriteUTF16Line(wide.c_str(), wide.size());
    }
    traverser.RunElementsByArray(&texts);
    texts.Write(file);
    out.Finish();
}
} // namespace DialogBuilder::Library::KXExporter
