// The exporter every export of the reference runs through: it validates the
// database, owns the output files of the engine, Python and interface exports,
// collects the run's messages and offers what every generator writes alike:
// the generated-file banner, version comments and the doc-link expansion.
#pragma once

#include "CStdFileWrapper.h"
#include "DocLinks.h"

#include "FunctionReference/Data/EntryKinds.h"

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
    // names it).
    bool ExportDEFFile(const std::vector<const CItemData*>& entries, const IDocNotes* notes);

    // The folder figure links are looked for in (the HTML export sets it).
    void SetGraphicsFolder(Quadrix::Filing::IFolderIdentifier* folder);

    // ---- The engine sources (and, through them, the Python binding)
    // Finds the engine's source tree beside the host application and checks the
    // six engine files and the two Python files (these only where the SDK's
    // folder is); true when they may be written. An alert names what is missing
    // or read-only, and then nothing is written.
    bool PrepareCodeOutputFiles();
    // False, after a critical alert naming the file's full path, when its state
    // cannot be read or it is read-only.
    bool CheckFileAttributes(Quadrix::Filing::IFileIdentifier* file, const TXString& filesText,
                             const TXString& folderHint);
    // The engine sources and the Python binding from a copy of the database;
    // true when every file was written and no problem was reported.
    bool ExportCode(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // Writes the six engine files into their wrappers (the database is re-sorted).
    void DoCodeExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // A tab, `text`, the engine mode of each of the entry's parameters, ");".
    void WriteCase(CStdFileWrapper& file, const TXString& text, const CItemData* item);
    // The entry's line of the symbol-table registration.
    void WriteInitCode(const CItemData& item, CStdFileWrapper& file, EEntryType type,
                       EImplementationDetail special, unsigned char major, unsigned char minor,
                       unsigned char third, const TXString& name, const TXString& mode,
                       const TXString& idName, const TXString& returnType);
    // "1300" gives 13, 0, 0 and "852" 8, 5, 2; "100" and "" give zeros. False
    // (and zeros) for a text that is not such a number.
    static bool VersionToNumber(const TXString& version, unsigned char& major, unsigned char& minor,
                                unsigned char& maintenance);
    // The type maps of the generated C++; an empty answer is reported as an error.
    TXString MapReturnTypeToC(const CItemData& item, const TXString& returnType);
    TXString MapModeTypeToC(const CItemData& item, EPascalType type);
    TXString MapReturnType(const CItemData& item, bool isFunction, const TXString& returnType);

    // ---- The Python binding
    // The binding source and the help module from the database (re-sorted).
    void DoPythonExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // The Python signatures into "python.out" of the host's scratch folder;
    // failures end it quietly.
    void ExportPythonWiki(const CItemsProvider& provider);
    void DoPythonWikiExport(CItemsProvider& provider);

    // A routine that passes values back through its parameters, for a listing.
    struct SPrintFunctionDef
    {
        bool byExtension = false;
        TXString definition;
        uint32_t paramCount = 0;
        uint32_t outCount = 0;
        uint32_t inOutCount = 0;

        // Database routines first, then fewer values passed back (or, when
        // neither passes any, fewer parameters).
        bool operator<(const SPrintFunctionDef& other) const;
    };
    // The routines passing values back, in listing order; no file is written.
    std::vector<SPrintFunctionDef> PrintFunctions(const CItemsProvider& provider);

    // ---- The scripting interface
    // Finds the interface folders and checks the three files, as the engine
    // sources' preparation does.
    bool PrepareIKXOutputFiles();
    // The interface header, the implementing class's header and its source;
    // true when every file was written.
    bool ExportIKX(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    void DoIKXExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // With `report`, each refusal is an error message.
    bool ItemIsSupportedForKXInterface(const CItemData& item, bool report);
    TXString CreateIKXFunctionPrototype(const CItemData& item, bool pure);
    void CreateIKXFunction(const CItemData& item);
    static TXString GetWorkingFunctionName(const TXString& name);
    static TXString GetWorkingParamName(const TXString& name);
    TXString MapReturnTypeToIKXReturnType(const CItemData& item, const TXString& returnType);
    TXString MapModeTypeToIKXParameter(const CItemData& item, EPascalType type);
    static bool IsModePointType(EPascalType type);
    static bool IsModePointVarType(EPascalType type);

    // One output of an export: the file and the wrapper its lines go to.
    struct SOutput
    {
        CStdFileWrapper* fWrapper;
        Quadrix::Filing::IFileIdentifier* fFile;
    };
    // The frame of the file exports: `generate` writes into the wrappers, then
    // each output not open yet is opened (all before any is closed) and each is
    // closed in order. A cancel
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

    // The folder at the first of the source-tree candidates beside the host
    // application that exists; false, with `searched` the first candidate's
    // full path, when none does.
    static bool FindSourceFolder(const char* tail, QXCOMPtr<Quadrix::Filing::IFolderIdentifier>& folder,
                                 TXString& searched);
    // The interface method's parameters as declared.
    TXString IKXParameterDeclarations(const CItemData& item);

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
