// The exporter every export of the reference runs through: it validates the
// database, owns the output files of the engine, Python and interface exports,
// collects the run's messages and offers what every generator writes alike:
// the generated-file banner, version comments and the doc-link expansion.
#pragma once

#include "CStdFileWrapper.h"
#include "DocLinks.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"
#include "Quadrix/UIInterfaces.h"
#include "Framework/Tools/XMLNodeRef.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace KXFR::Data
{
class CItemData;
class CItemsProvider;

// The generated-file banner of C++ and Python files, closed by a null.
extern const char* const gBannerLines[];

class CKXExport
{
public:
    CKXExport();
    // Releases every file; writes nothing.
    virtual ~CKXExport() = default;
    CKXExport(const CKXExport&) = delete;
    CKXExport& operator=(const CKXExport&) = delete;

    const std::vector<TXString>& GetMessages() const { return m_messages; }

    // Implemented procedures and functions need a category: each one without
    // is a message ("Empty category: PROCEDURE - Name") and the answer is false.
    bool Validate(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    bool GetProblemsReported() const { return m_problemsReported; }

    // Each line's "%NOW%" becomes the local time now, "%DBFile%" nothing; with
    // `pythonComments` a leading "//" becomes "# ".
    void RenderStringArrayInFile(CStdFileWrapper& file, const char* const* lines, bool pythonComments);
    // Writes "// First implemented in version V" between empty lines when the
    // version differs from the last one written; answers the version now current.
    TXString VersionComment(const TXString& lastVersion, const TXString& version, CStdFileWrapper& file);
    // "ERROR (Name) -- text" or "WARNING (Name) -- text"; either sets the problems flag.
    void ReportMessage(bool isError, const CItemData& item, const TXString& text);

    // The markup of an entry's text expanded for the target; problems are
    // warnings against the entry.
    TXString ReplaceDocLinks(const IDocNotes* notes, const CItemData& item, const TXString& text,
                             EDocTarget target);
    // The text inside a quoted resource string: '"' and '\' escaped, each line
    // break (CR LF, CR or LF) a "\r" with a warning.
    TXString ConvertResourceString(const CItemData& item, const TXString& text);

    // The method-definition file: for each implemented procedure and function
    // in name order its name ("#"), its signature ("@") and its description
    // ("%", at most 100 characters a line).
    void WriteDEFFile(CStdFileWrapper& file, std::vector<const CItemData*> entries, const IDocNotes* notes);
    // Asks for the file with the host's save chooser and writes it; false when
    // the user cancelled or the file was not written (an error message then
    // names it). With a progress dialog the writing is one step, which its
    // cancel ends with the file as it was.
    bool ExportDEFFile(const std::vector<const CItemData*>& entries, const IDocNotes* notes,
                       Quadrix::UI::IProgressDialog* progress = nullptr);

    // The folder figure links are looked for in (the HTML export sets it).
    void SetGraphicsFolder(Quadrix::Filing::IFolderIdentifier* folder);

    // One output of an export: the file and the wrapper its lines go to.
    struct SOutput
    {
        CStdFileWrapper* fWrapper;
        Quadrix::Filing::IFileIdentifier* fFile;
    };
    // The frame of the file exports, once their outputs are open: `generate`
    // writes into the wrappers, then each output is closed in order. A cancel
    // (the integer 111) or any failure while generating closes none, so no file
    // is replaced by a part of one, and says so in the messages without setting
    // the problems flag. The engine export (`engineExport`) shows a progress
    // text per file closed and, when problems were reported, leaves each engine
    // file holding only the error line. False when not every file was written.
    bool RunExport(Quadrix::UI::IProgressDialog* progress, const std::vector<SOutput>& outputs,
                   const std::function<void()>& generate, bool engineExport);
    // The progress pattern of the generators: a step, the cancel query (a cancel
    // throws the integer 111), then the text of list 11001 at `index`.
    static void ProgressStep(Quadrix::UI::IProgressDialog* progress, short index);

protected:
    // A message of the export as a whole ("ERROR -- text"); the problems flag stays.
    void ReportExportMessage(bool isError, const TXString& text);

    enum ECodeFile
    {
        kExecuteDefs,
        kProcCallsDefs,
        kProcCallsInit,
        kProcCallsSwitch,
        kStringResources,
        kIndexResources,
        kCodeFileCount
    };
    std::array<QXCOMPtr<Quadrix::Filing::IFileIdentifier>, kCodeFileCount> m_codeFiles;
    std::array<CStdFileWrapper, kCodeFileCount> m_codeWrappers;
    // The HTML export's pages, index and graphics folders; the graphics folder
    // is where figure links are found.
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> m_htmlFolder;
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> m_htmlPagesFolder;
    std::unique_ptr<Quadrix::Filing::IFolderIdentifier, QXFC::Tools::QXUnknownReleaser> m_graphicsFolder;
    std::array<QXCOMPtr<Quadrix::Filing::IFileIdentifier>, 6> m_htmlFiles;
    std::vector<TXString> m_newPages;
    std::vector<TXString> m_existingPages;
    bool m_codeFilesReady = false;
    std::array<QXCOMPtr<Quadrix::Filing::IFileIdentifier>, 3> m_ikxFiles;
    std::array<CStdFileWrapper, 3> m_ikxWrappers;
    bool m_pythonFilesReady = false;
    std::array<QXCOMPtr<Quadrix::Filing::IFileIdentifier>, 2> m_pythonFiles;
    std::array<CStdFileWrapper, 2> m_pythonWrappers;
    std::vector<TXString> m_messages;
    bool m_problemsReported = false;
};
} // namespace KXFR::Data
