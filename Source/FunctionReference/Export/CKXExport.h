// The exporter every export of the reference runs through: it validates the
// database, owns the output files of the engine, Python and interface exports,
// collects the run's messages and offers what every generator writes alike:
// the generated-file banner, version comments and the doc-link expansion.
#pragma once

#include "CStdFileWrapper.h"
#include "DocLinks.h"

#include "FunctionReference/Data/EntryKinds.h"
#include "FunctionReference/Data/LocaleRecords.h"
#include "FunctionReference/Data/PascalTypes.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"
#include "Quadrix/UIInterfaces.h"
#include "Framework/Tools/XMLNodeRef.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace KXFR::Data
{
class CItemData;
class CItemsProvider;
class CPythonNames;
struct SItemParam;

// Both texts upper-cased, then compared ignoring case: the by-name order.
bool _SortTXStringCaseless(TXString a, TXString b);

// The generated-file banner of C++ and Python files, closed by a null.
extern const char* const gBannerLines[];

// Thrown by a generator that has told why it stops in a message of its own:
// the export ends without a second, vaguer one.
struct SToldFailure
{
};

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
    // The text inside a quoted resource string, escaped as every C literal of
    // the generators is: each line break (CR LF, CR or LF) a "\r" with a
    // warning, '"', '\' and the other control characters escaped.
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

    // ---- The engine sources (and, through them, the Python binding)
    // Finds the engine's source tree beside the host application and checks the
    // six engine files and the two Python files; true when they may be written.
    // An alert names the folder missing or the file read-only, and then nothing
    // is written.
    bool PrepareCodeOutputFiles();
    // False, after a critical alert naming the file's full path, when its state
    // cannot be read or it is read-only.
    bool CheckFileAttributes(Quadrix::Filing::IFileIdentifier* file, const TXString& filesText);
    // Sets `file` to `name` in `folder` and checks it; false after a critical
    // alert naming the file and the cause (a host that refuses the path: a
    // link leading out of the tree, a name too long) or the file's state.
    bool PrepareOutputFile(Quadrix::Filing::IFileIdentifier* file, Quadrix::Filing::IFolderIdentifier* folder,
                           const char* name, const TXString& filesText);
    // The engine sources and the Python binding from a copy of the database;
    // true when every file was written and no problem was reported.
    bool ExportCode(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // Writes the six engine files into their wrappers (the database is re-sorted):
    // the validation pass reports every problem first, then one writer per file
    // writes what the pass let through.
    void DoCodeExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // A tab, `text`, the engine mode of each of the entry's parameters, ");".
    void WriteCase(CStdFileWrapper& file, const TXString& text, const CItemData* item);
    // The entry's line of the symbol-table registration (its problems are the
    // validation pass's).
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
    // The Python signatures into "python.out" of the host's scratch folder,
    // put in place whole; false, with an error message naming the file and
    // the cause, when it was not written.
    bool ExportPythonWiki(const CItemsProvider& provider);
    void DoPythonWikiExport(CItemsProvider& provider, CStdFileWrapper& out);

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
    // ---- The HTML reference (HTMLExport.cpp, HTMLPages.cpp, HTMLText.cpp)
    // Implemented procedures and functions: the entries the pages document.
    static bool IsDocumented(const CItemData& item);
    // The face attribute of every FONT tag of the pages.
    static constexpr const char* kFontFace = "FACE = \"Arial\",\"Helvetica\",\"sans-serif\"";
    // Upper-cased, trimmed entry names to their links ("Class.html#Name").
    using LinkMap = std::map<TXString, TXString, CNoCaseLess>;
    // Shows a list after the HTML export: the user's information window.
    using ListPresenter =
        std::function<void(const TXString& title, const std::vector<TXString>& items, const char* helpID)>;
    void SetListPresenter(ListPresenter presenter) { m_listPresenter = std::move(presenter); }

    // Asks for the help folder and writes every page into its "Pages" folder.
    // Pages replace their files only when the whole export succeeded; then the
    // earlier export's pages not written again are removed, other files stay.
    void ExportHTML(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // Runs the folder chooser and makes sure the pages folder exists, listing
    // the pages it held; false (nothing written) when the user cancelled or
    // the folder cannot be made.
    bool PrepareHTMLOutputFiles(Quadrix::Filing::IFolderIdentifier* defaultFolder);
    void AddNewPageFile(const TXString& name);
    // Composes every page in memory; nothing reaches the disk. A cancel throws
    // the integer 111.
    void DoHTMLExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    const std::vector<TXString>& GetNewPages() const { return m_newPages; }
    const std::vector<TXString>& GetExistingPages() const { return m_existingPages; }

    // The class page's file name, "#", and the entry's name.
    TXString GetURLString(const TXString& className, const TXString& name) const;
    static TXString GetURLFromName(const LinkMap& links, const TXString& name);
    // ASCII letters, digits, "_" and "." of the class name, then ".html";
    // "Class.html" when none is left. An export numbers clashing names.
    static TXString GetClassFileName(const TXString& className);
    static void WriteHTMLHeader(CStdFileWrapper& file, const TXString& title);
    static void WriteHTMLTrailer(CStdFileWrapper& file);
    static TXString DumpNameList(const LinkMap& links, const std::vector<TXString>& names,
                                 bool letterDividers);
    static TXString GetIndexDivider(const TXString& text, bool anchored);
    // "&", "<", ">" and '"' as references; control characters other than tab,
    // CR and LF go, as no page or XML file may hold them.
    static TXString PreapreHTMLText(const TXString& text);
    static TXString VersionToString(const TXString& version);
    static TXString VersionNumToString(const TXString& version);
    static void WriteSectionHeader(CStdFileWrapper& file, const TXString& face, const TXString& anchor,
                                   const TXString& title, const TXString& subtitle, const TXString& className,
                                   const TXString& version, const TXString& obsoleteCaption,
                                   const TXString& obsoleteVersion);
    static TXString CreateTableEntriesForParam(const SItemParam& param, bool tableForm, bool continuation,
                                               bool semicolon);
    static TXString CreateTableEntriesForParam(const TXString& name, EPascalType type, bool tableForm,
                                               bool continuation, bool semicolon);
    // Links every identifier that names an entry, the bold names set in bold;
    // character references and tags of the (escaped) text stay whole.
    static TXString HyperLinkExampleCode(const LinkMap& links, const TXString& text,
                                         const std::vector<TXString>& boldNames);

    // ---- The MediaWiki form (WikiExport.cpp)
    // Asks for the file, then writes the chosen entries' pages; false when
    // cancelled or not written.
    bool ExportWIKI(const CItemsProvider& provider, const std::vector<TXString>& names);
    bool ExportWIKI(CItemsProvider& provider, Quadrix::Filing::IFileIdentifier* file,
                    const std::vector<TXString>& names);
    // "<timestamp>YYYY-MM-DDThh:mm:ssZ</timestamp>" of the clock's time in UTC.
    static TXString WIKIGetTimeStamp();
    // The chosen entries' category table, as message lines.
    void ExportWIKIFunctionReference(const CItemsProvider& provider, const std::vector<TXString>& names);
    // The names a user typed for the wiki choices: separated by commas,
    // trimmed, empty ones left out.
    static std::vector<TXString> SplitEntryNames(const TXString& text);
    // Named in the list (ignoring case), or, with no names, of version "1900".
    static bool _DetermineIfToExport(const std::vector<TXString>& names, const CItemData& item);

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
    // `removed`: files the set removes when it is put in place (read after
    // `generate`, which may fill it).
    bool RunExport(Quadrix::UI::IProgressDialog* progress, const std::vector<SOutput>& outputs,
                   const std::function<void()>& generate, bool engineExport,
                   const std::vector<QXCOMPtr<Quadrix::Filing::IFileIdentifier>>& removed = {});
    // Takes the locks of the folders an export writes into, before anything is
    // composed; false, with an error message naming the lock when another
    // export holds it, else the export's first file (`first`) and the cause.
    bool TakeOutputLock(QXFC::Tools::COutputLock& lock,
                        const std::vector<Quadrix::Filing::IFolderIdentifier*>& folders,
                        Quadrix::Filing::IFileIdentifier* first);
    // The progress pattern of the generators: a step, the cancel query (a cancel
    // throws the integer 111), then the text of list 11001 at `index`.
    static void ProgressStep(Quadrix::UI::IProgressDialog* progress, short index);

protected:
    // One page of the HTML export, composed before any is written.
    struct SPage
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fFile;
        std::unique_ptr<CStdFileWrapper> fWrapper;
        TXString fName;
    };
    // A page of the pages folder; a name the host refuses is an error naming
    // the page (and the category a class page is about), and the export stops.
    CStdFileWrapper& NewPage(const TXString& name, const TXString& category = TXString());
    void WriteIndexPages(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    void WriteClassPages(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress);
    // `pythonNames` tells how the binding calls the entry.
    void WriteEntrySection(CItemsProvider& provider, CStdFileWrapper& page, const CItemData& item,
                           const CPythonNames& pythonNames);
    // Opens every output not yet open; a failure names the file and throws, so
    // that the frame writes none of them.
    void OpenOutputs(const std::vector<SOutput>& outputs);
    // The pages of the chosen ones of `entries`, in their order, into `file`.
    bool WriteWikiFile(const CItemsProvider& provider, const std::vector<const CItemData*>& entries,
                       Quadrix::Filing::IFileIdentifier* file, const std::vector<TXString>& names);
    void WriteWikiPage(const CItemsProvider& provider, CStdFileWrapper& file, const CItemData& item,
                       const TXString& stamp, const CPythonNames& pythonNames);

    // "This file could not be written: PATH (cause)".
    static TXString NotWrittenMessage(const QXFC::Tools::SOutputProblem& problem);
    // "PATH (cause)" of the file `name` of `folder` that the host refused to
    // set (`file` the identifier that was refused, which may tell why).
    static TXString RefusedFile(Quadrix::Filing::IFolderIdentifier* folder, const TXString& name,
                                Quadrix::Filing::IFileIdentifier* file);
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
    // What the engine sources' validation pass found, for the writers.
    struct SCodeModel
    {
        // Entries whose ID and ID name are good and unique: only these are named.
        std::set<const CItemData*> declared;
        // Routines whose internal function name is no identifier: never called.
        std::set<const CItemData*> badCalls;
        // Each routine's help as its category's string list holds it; a
        // routine beyond the resource numbers has none.
        std::map<const CItemData*, TXString> help;
    };
    // Looks at every entry the engine sources hold and reports each problem
    // (the database is re-sorted); writes nothing.
    SCodeModel ValidateCode(CItemsProvider& provider);
    // The banner and include guard of an engine file, and its end.
    void WriteCodeHead(ECodeFile file);
    void WriteCodeTail(ECodeFile file);
    // One writer per engine file; none reports a problem.
    void WriteProcCallsDefs(CItemsProvider& provider, const SCodeModel& model,
                            Quadrix::UI::IProgressDialog* progress);
    void WriteStringResources(CItemsProvider& provider, const SCodeModel& model);
    void WriteIndexResources(CItemsProvider& provider, const SCodeModel& model);
    void WriteExecuteDefs(CItemsProvider& provider, const SCodeModel& model);
    void WriteDispatchSwitch(CItemsProvider& provider, const SCodeModel& model);
    void WriteSymbolRegistration(CItemsProvider& provider, const SCodeModel& model);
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
    // The pages folder did not exist before this export made it.
    bool m_pagesFolderMade = false;
    // The lock of the folder the running export writes into, when it was taken
    // before the export's outputs were known (the HTML pages folder).
    QXFC::Tools::COutputLock m_outputLock;
    std::vector<SPage> m_pages;
    LinkMap m_links;
    std::map<TXString, TXString, CNoCaseLess> m_classFiles;
    ListPresenter m_listPresenter;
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
