/*
 * Generates a C++ dialog class from the current design layer. Export checks the strings start ID,
 * builds a CLayerTraverser over the current layer and prepares it, checks the custom-string limits
 * and builds the unique C++ names. It then asks for a save path and hands a header and source pair
 * to WritePair. WriteHFile and WriteCPPFile stream fixed text through CLines and let the part
 * exporters write each control, visited in the traverser's array order, into the same file.
 * CPPCtrlIDTexts runs the same checks and naming but collects only the constants into two strings.
 * Every writer reads fOptions.fNames, so Build must run before any of them.
 */
#include "QXFCExporter.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Library/GeneratedFile.h"
#include "DialogBuilder/Library/ExportChecks.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCPartExporters.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TextGrowth.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"

namespace DialogBuilder::Library::QXFCExporter
{
using Quadrix::Filing::IFileChooserDialog;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;

namespace
{
constexpr short kLockedFileIndex = 4;
constexpr short kChooserTitleIndex = 44;
constexpr short kBadDialogIDIndex = 45;
constexpr short kBadCustomStringIndex = 46;
constexpr short kBadIncludeNameIndex = 133;
// The largest value the (short) casts in the generated custom-string lines keep.
constexpr uint64_t kLargestReference = 32767;
// The narrowest column a padded constant name takes; it seeds CNameMaxLenListener, so the width is
// never below it.
constexpr uint32_t kMinimumColumn = 20;

// Lines written into an open generated file, which keeps every result.
class CLines
{
public:
    // The file is not owned here; it must stay open while lines are written.
    explicit CLines(IStdFile* file) : fFile(file) {}

    IStdFile* Get() { return fFile; }
    // Returns *this so that lines chain in one statement.
    CLines& operator<<(const TXString& line)
    {
        fFile->WriteLine(line.GetCharPtr());
        return *this;
    }
    CLines& operator<<(const char* line)
    {
        fFile->WriteLine(line);
        return *this;
    }

private:
    IStdFile* fFile;
};

// The name is passed twice, so a format with one %s or two works: "C%s::C%s()" with "Foo" gives
// "CFoo::CFoo()".
TXString Line(const char* format, const TXString& name)
{
    TXString line;
    line.Format(format, name.GetCharPtr(), name.GetCharPtr());
    return line;
}

// `locked` is reset first and asked only of a file on disk, so a missing file reads as unlocked.
bool Exists(IFileIdentifier* file, bool& locked)
{
    bool exists = false;
    locked = false;
    file->ExistsOnDisk(exists);
    if (exists) file->IsFileLocked(locked);
    return exists;
}

TXString FileName(IFileIdentifier* file)
{
    TXString name;
    TXStringOut out(name);
    file->GetFileName(out);
    return name;
}

// A header name the preprocessor reads back as written between quotes: no
// escape works there, so a quote, a backslash or a control character cannot
// be named at all.
bool IncludableName(const TXString& name)
{
    // Each byte is read as unsigned, so bytes above 0x7f pass and only quote, backslash, control
    // characters and DEL are refused.
    for (const char* c = name.GetCharPtr(); *c != '\0'; ++c)
    {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}
} // namespace

// The text-growth mark is taken before anything is written, so only failures during this
// exporter's work count against the pair.
CQXFCExporter::CQXFCExporter() : fTextMark(QXFC::TextGrowthFailures())
{
    fOptions.fLayoutData.ReadData(QXFC::QXObjects::QXLayerObj::GetCurrentLayer());
    fOptions.fLayoutData.Validate();
}

CQXFCExporter::~CQXFCExporter() = default;

// For example, with maxControlID 10 this gives 10 when help texts are in a table and 20 otherwise.
uint64_t CQXFCExporter::TextsBeforeTables(uint32_t maxControlID) const
{
    // The labels, then the help texts unless they have a list of their own.
    return (fOptions.fLayoutData.fHelpStringsInTable ? 1ull : 2ull) * maxControlID;
}

// The alert appends the refused number, for example " (0)".
bool CQXFCExporter::CheckDialogID() const
{
    if (IsValidDialogID(fOptions.fLayoutData.fStringsStartID)) return true;
    TXString message = Controls::BuilderText(kBadDialogIDIndex);
    TXString number;
    number.Format(" (%u)", fOptions.fLayoutData.fStringsStartID);
    message << number;
    QXFC::QXUI::QXDialog::AlertCritical(message, TXString());
    return false;
}

// Two modes: strings kept with the dialog's resource share one running index after the dialog's
// own texts, and that last index must stay within 32767. For example, maxControlID 100 with no
// help table and 50 strings ends at 250. Otherwise each non-empty table is checked alone, by its
// table ID and its count; empty tables are skipped.
bool CQXFCExporter::CheckCustomStrings(uint32_t maxControlID) const
{
    std::vector<DialogBuilder::Controls::SResourceTable> tables;
    fOptions.fLayoutData.GetTables(tables);
    uint64_t last = TextsBeforeTables(maxControlID);
    bool fits = true;
    for (const auto& table : tables)
    {
        last += table.fValues.size();
        if (!fOptions.fLayoutData.fTablesAddToDlgRes && !table.fValues.empty())
            fits = fits && table.fTableID <= kLargestReference && table.fValues.size() <= kLargestReference;
    }
    if (fOptions.fLayoutData.fTablesAddToDlgRes) fits = last <= kLargestReference;
    if (!fits) QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(kBadCustomStringIndex), TXString());
    return fits;
}

// The checks and the naming come before the chooser, so a layout that cannot be exported never
// asks for a file.
void CQXFCExporter::Export()
{
    if (!CheckDialogID()) return;
    CLayerTraverser traverser(QXFC::QXObjects::QXLayerObj::GetCurrentLayer());
    if (!PrepareLayerForExport(traverser, false) || !CheckCustomStrings(traverser.GetMaxID())) return;
    // Names must exist before any writer runs; CustomStringLines later adds its names to the same
    // set.
    fOptions.fNames.Build(fOptions.fLayoutData, traverser);

    QXCOMPtr<IFileChooserDialog> chooser;
    // When no chooser can be made, or the save dialog does not return 0 at 278, Export ends
    // without an alert.
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return;
    chooser->SetTitle(Controls::BuilderText(kChooserTitleIndex).GetCharPtr());
    const char* const extensions[] = {"cpp"};
    chooser->AddFileTypeList(extensions, 1, "C++ File");
    chooser->SetProposedFileName(fOptions.fLayoutData.fDialogName.GetCharPtr());
    chooser->SetDefaultExtension("cpp");
    if (chooser->RunSaveDialog() != 0) return;

    // Both identifiers come from the same selected file. Their extensions are then set to .cpp and
    // .h, so the header lies beside the source with the same base name.
    IFileIdentifier* source = nullptr;
    IFileIdentifier* header = nullptr;
    const bool chosen = chooser->GetSelectedFile(0, &source) == 0 &&
                        chooser->GetSelectedFile(0, &header) == 0 && source && header;
    if (chosen)
    {
        source->SetFileExtension("cpp");
        header->SetFileExtension("h");
        bool sourceLocked = false, headerLocked = false;
        const bool sourceExists = Exists(source, sourceLocked);
        const bool headerExists = Exists(header, headerLocked);
        // Only a file that exists and is locked blocks the export; when both are locked, the
        // source is the one named.
        IFileIdentifier* locked = sourceExists && sourceLocked   ? source
                                  : headerExists && headerLocked ? header
                                                                 : nullptr;
        if (locked != nullptr)
        {
            QXFC::QXUI::QXDialog::AlertCritical(
                QXFC::QXUI::CAlertText::WithPath(Controls::BuilderText(kLockedFileIndex),
                                                 QXFC::Tools::OutputPath(locked)),
                TXString());
        }
        else
            WritePair(header, source, traverser);
    }
    // Each identifier obtained is released, whether or not the pair was written.
    if (source != nullptr) source->Release();
    if (header != nullptr) header->Release();
}

bool CQXFCExporter::WritePair(IFileIdentifier* header, IFileIdentifier* source, CLayerTraverser& traverser)
{
    // The source's base name is also the header's, so it becomes the text of the #include line.
    TXString base;
    {
        TXStringOut out(base);
        source->GetFileNameWithoutExtension(out);
    }
    if (!IncludableName(base))
    {
        QXFC::QXUI::QXDialog::AlertCritical(
            QXFC::QXUI::CAlertText::CutAtWord(Controls::BuilderText(kBadIncludeNameIndex) + FileName(header),
                                              QXFC::QXUI::kAlertTextCharacters),
            TXString());
        return false;
    }
    // Both files are written whole before either takes its old file's place:
    // a source that cannot be written leaves the old header too.
    CGeneratedFile headerFile(fTextMark), sourceFile(fTextMark);
    // When the header fails to open, the source is not opened, so the alert names the header;
    // otherwise it names the source.
    if (!headerFile.Open(header) || !sourceFile.Open(source))
    {
        AlertNotWritten(headerFile.IsOpen() ? source : header);
        return false;
    }
    WriteHFile(&headerFile, traverser);
    WriteCPPFile(&sourceFile, base, traverser);
    // The pair's result is whatever FinishAll reports for both files together.
    return CGeneratedFile::FinishAll({&headerFile, &sourceFile});
}

void CQXFCExporter::WriteHFile(IStdFile* file, CLayerTraverser& traverser)
{
    CLines out(file);
    // Both part exporters write into the same file as `out`, so their lines land exactly where
    // their Run call falls.
    CDDXExporter members(out.Get(), fOptions, true);
    CEventHandlersExporter handlers(out.Get(), fOptions, true, false);
    const TXString& name = fOptions.fNames.DialogName();

    out << "#pragma once"
        << "" << Line("class C%s : public QXDialog", name) << "{"
        << "public:" << Line("\t\t\t\t\t\tC%s();", name) << Line("\tvirtual\t\t\t\t~C%s() override;", name)
        << ""
        << "// virtuals"
        << "protected:"
        << "\tvirtual bool\t\tCreateDialogLayout() override;"
        << "\tvirtual void\t\tOnInitializeContent() override;"
        << "\tvirtual void\t\tOnDDXInitialize() override;"
        << "\tvirtual void\t\tOnUpdateUI() override;"
        << ""
        << "// events"
        << "protected:"
        << ""
        << "// dispatch map"
        << "protected:"
        << "\tDEFINE_EVENT_DISPATCH_MAP;";
    // Handler declarations follow DEFINE_EVENT_DISPATCH_MAP and are written whether or not DDX is
    // on.
    traverser.RunElementsByArray(&handlers);
    out << "";
    if (fOptions.fDDX)
    {
        out << "// DDX"
            << "protected:";
        // DDX members are declared only when fDDX is set, matching the bindings in
        // OnDDXInitialize.
        traverser.RunElementsByArray(&members);
        out << "";
    }
    out << "// Inner data"
        << "private:"
        << ""
        << "};";
}

std::vector<TXString> CQXFCExporter::CustomStringLines(uint32_t width, uint32_t maxControlID)
{
    std::vector<TXString> lines;
    std::vector<DialogBuilder::Controls::SResourceTable> tables;
    fOptions.fLayoutData.GetTables(tables);
    const bool withDialog = fOptions.fLayoutData.fTablesAddToDlgRes;
    // With dialog-kept tables the index continues after the dialog's texts: maxControlID 10 with
    // no help table starts at 21 and runs on across tables. Otherwise each table restarts at 1
    // under its own table ID.
    uint64_t running = TextsBeforeTables(maxControlID) + 1;
    for (const auto& table : tables)
    {
        uint64_t position = 1;
        for (const auto& entry : table.fValues)
        {
            TXString text = fOptions.fLayoutData.fResConstPrefix;
            // The constant is the resource prefix plus the entry's constant, or plus its value
            // when it has no constant.
            text << (entry.fConstant.IsEmpty() ? entry.fValue : entry.fConstant);
            const uint64_t index = withDialog ? running++ : position++;
            // Each call claims a fresh name in fNames, so a second call in one export would give
            // suffixed names.
            const TXString constant = fOptions.fNames.CustomString(text, static_cast<uint32_t>(index));
            const uint64_t number = withDialog ? fOptions.fLayoutData.fStringsStartID : table.fTableID;
            TXString line;
            // CommentText keeps the value from breaking the trailing comment or joining it to the
            // next line.
            line.Format("#define\t\t%s  (short)%llu, (short)%llu\t\t// %s",
                        Padded(constant, width).GetCharPtr(), static_cast<unsigned long long>(number),
                        static_cast<unsigned long long>(index), CommentText(entry.fValue).GetCharPtr());
            lines.push_back(line);
        }
    }
    return lines;
}

void CQXFCExporter::WriteCPPFile(IStdFile* file, const TXString& base, CLayerTraverser& traverser)
{
    CLines out(file);
    CDDXExporter bindings(out.Get(), fOptions, false);
    CEventHandlersExporter dispatch(out.Get(), fOptions, false, true);
    CEventHandlersExporter bodies(out.Get(), fOptions, false, false);
    CConstantExporter constants(out.Get(), fOptions);
    CNameMaxLenListener longest(kMinimumColumn);
    // The longest name must be known before the first padded line, so this pass runs first.
    traverser.RunElementsByArray(&longest);
    const uint32_t width = longest.GetMaxNameLength();
    constants.SetTextOffset(width);
    const TXString& name = fOptions.fNames.DialogName();

    TXString line;
    out << "#include \"StdAfx.h\""
        << "";
    line.Format("#include \"%s.h\"", base.GetCharPtr());
    out << line << "#include \"PluginResource.h\""
        << ""
        << "// dialog control IDs";
    line.Format("#define\t\t%s  %u", Padded("kDialogID", width).GetCharPtr(),
                fOptions.fLayoutData.fStringsStartID);
    out << line;
    line.Format("#define\t\t%s  1", Padded("kOK", width).GetCharPtr());
    out << line;
    line.Format("#define\t\t%s  2", Padded("kCancel", width).GetCharPtr());
    out << line;
    traverser.RunElementsByArray(&constants);
    out << "";
    std::vector<DialogBuilder::Controls::SResourceTable> tables;
    fOptions.fLayoutData.GetTables(tables);
    if (!tables.empty())
    {
        out << "// custom strings IDs";
        // The max control ID is read from the constant exporter after its pass at 429 has run.
        const std::vector<TXString> custom = CustomStringLines(width, constants.GetMaxControlID());
        for (const TXString& text : custom)
            out << text;
    }
    // The dispatch exporter writes one map entry per handled control between the BEGIN and END
    // macros.
    out << "" << Line("EVENT_DISPATCH_MAP_BEGIN( C%s );", name);
    traverser.RunElementsByArray(&dispatch);
    out << "EVENT_DISPATCH_MAP_END;"
        << "";
    out << Line("C%s::C%s()", name) << "{"
        << "}"
        << "";
    out << Line("C%s::~C%s()", name) << "{"
        << "}"
        << "";
    out << Line("bool C%s::CreateDialogLayout()", name) << "{"
        << "\treturn this->CreateDialogLayoutFromRsrc( kDialogID );"
        << "}"
        << "";
    out << Line("void C%s::OnInitializeContent()", name) << "{"
        << "\tQXDialog::OnInitializeContent();"
        << ""
        << "\t// TODO: Fill up your dialog controls here"
        << "}"
        << "";
    out << Line("void C%s::OnDDXInitialize()", name) << "{";
    // Without DDX the OnDDXInitialize body stays empty.
    if (fOptions.fDDX)
    {
        traverser.RunElementsByArray(&bindings);
        out << "";
    }
    out << "}"
        << "";
    out << Line("void C%s::OnUpdateUI()", name) << "{"
        << "\tQXDialog::OnUpdateUI();"
        << "}"
        << "";
    // Handler bodies come last, after every framework override.
    traverser.RunElementsByArray(&bodies);
    out << "";
}

// Build clears the previous names, so repeated calls give the same constants.
bool CQXFCExporter::CPPCtrlIDTexts(TXString& defines, TXString& enums)
{
    if (!CheckDialogID()) return false;
    CLayerTraverser traverser(QXFC::QXObjects::QXLayerObj::GetCurrentLayer());
    if (!PrepareLayerForExport(traverser, false) || !CheckCustomStrings(traverser.GetMaxID())) return false;
    fOptions.fNames.Build(fOptions.fLayoutData, traverser);
    // The constant exporter gets "\n" instead of a file and collects its lines as define and enum
    // texts.
    CConstantExporter constants("\n", fOptions);
    CNameMaxLenListener longest(kMinimumColumn);
    traverser.RunElementsByArray(&longest);
    const uint32_t width = longest.GetMaxNameLength();
    constants.SetTextOffset(width);

    const uint32_t dialogID = fOptions.fLayoutData.fStringsStartID;
    defines = "// dialog control IDs\n";
    enums = "// dialog control IDs\n";
    TXString line;
    line.Format("enum E%s {\n", fOptions.fNames.DialogName().GetCharPtr());
    enums << line;
    line.Format("#define\t\t%s  %u\n#define\t\t%s  1\n#define\t\t%s  2\n",
                Padded("kDialogID", width).GetCharPtr(), dialogID, Padded("kOK", width).GetCharPtr(),
                Padded("kCancel", width).GetCharPtr());
    defines << line;
    line.Format("\t%s  = %u,\n\t%s  = 1,\n\t%s  = 2,\n", Padded("kDialogID", width).GetCharPtr(), dialogID,
                Padded("kOK", width).GetCharPtr(), Padded("kCancel", width).GetCharPtr());
    enums << line;
    traverser.RunElementsByArray(&constants);
    defines << constants.GetDefineTotalString();
    enums << constants.GetEnumTotalString();
    // Custom string lines go only into the defines text; the enumeration gets just the heading.
    const std::vector<TXString> custom = CustomStringLines(width, constants.GetMaxControlID());
    std::vector<DialogBuilder::Controls::SResourceTable> tables;
    fOptions.fLayoutData.GetTables(tables);
    if (!tables.empty())
    {
        defines << "\n// custom strings IDs\n";
        enums << "\n// custom strings IDs\n";
        for (const TXString& text : custom)
            defines << text << "\n";
    }
    enums << "};\n";
    return true;
}
} // namespace DialogBuilder::Library::QXFCExporter
