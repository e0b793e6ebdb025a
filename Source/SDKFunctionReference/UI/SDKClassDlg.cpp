/*
 * Fills the class dialog's two lists from an analysed SDK definition, and exports the shown class
 * either as MediaWiki XML pages or through the .NET exporter. OnInitializeContent lists the
 * class's functions and every type in the definition. OnDDXInitialize binds the two page
 * checkboxes, and OnUpdateUI enables the wiki button only when an export would write a page. The
 * wiki export streams one XML file through an output object: a wrapper, then an interface page and
 * one page per selected function, each built from WritePageStart, escaped lines and WritePageEnd.
 * The file is committed once, at the end. Function page names come from FunctionPageName, whose
 * cache both page writers share, so links and titles agree.
 */
#include "SDKClassDlg.h"

#include "SDKFunctionReference/Export/CExporter.h"

#include "Framework/Base/FileChooserResult.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/Tools/ScriptClock.h"
#include "Framework/Tools/ScriptLiterals.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/SettledWrites.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SDKFR::UI
{
using Data::SSDKFunctionDef;
using Data::SSDKParameterDef;
using Data::SSDKTypeDef;
using Quadrix::Filing::IFileChooserDialog;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;
using QXFC::QXUI::QXListBrowserCtrl;

namespace
{
// The layout and the string resource share one resource number; Str reads its texts by index from
// kStrings.
constexpr short kLayout = 23000;
constexpr short kStrings = 23000;
constexpr int32_t kFunctionsList = 6;
constexpr int32_t kTypesList = 8;
constexpr int32_t kInterfacePageCheck = 10;
constexpr int32_t kFunctionPagesCheck = 11;
constexpr int32_t kWikiButton = 12;
constexpr int32_t kDotNetButton = 14;
// The parameters column is cut to this many characters before the row is filled.
constexpr uint32_t kParameterTextLimit = 200;

// Opening tag of the exported XML file. OnExportWIKIBtn writes it unescaped and closes it with the
// matching end tag after the last page.
const char* const kMediaWikiStart =
    "<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.mediawiki.org/xml/export-0.3/ "
    "http://www.mediawiki.org/xml/export-0.3.xsd\" version=\"0.3\" xml:lang=\"en\">";

// Loads entry `index` of the dialog's string resource; an empty entry is accepted and gives an
// empty text.
TXString Str(short index)
{
    TXString text;
    text.Load(kStrings, index, kEmptyAllowed);
    return text;
}

// A line of 107 dashes that separates the sections of each page. It is built once, on the first
// call, and shared afterwards.
const TXString& Separator()
{
    static const TXString separator = []
    {
        TXString s;
        s.SetEqual('-', 107);
        return s;
    }();
    return separator;
}

// The chooser's answer, or null when there is no chooser or the user cancelled.
QXCOMPtr<IFileIdentifier> ChooseSaveFile(const char* title, const TXString& proposedName,
                                         const char* extension, const char* description)
{
    QXCOMPtr<IFileChooserDialog> chooser;
    // A nonzero Query result means the host has no file chooser, and the export is dropped without
    // a message.
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return {};
    chooser->SetTitle(title);
    chooser->SetProposedFileName(proposedName);
    chooser->AddFileType(extension, description);
    chooser->PrepareDialog();
    // A nonzero result from the save dialog counts as a cancel.
    if (chooser->RunSaveDialog() != 0) return {};
    return QXFC::SelectedFile(*chooser);
}

// The cause first, then the file, its folders giving way.
void AlertNotWritten(const QXFC::Tools::SOutputProblem& problem)
{
    QXFC::SDK().AlertCritical("The file could not be written.",
                              QXFC::QXUI::CAlertText::WithPath(problem.fCause + ": ", problem.fPath));
}

// `failed` names the file.
void AlertNotWritten(const TXString& failed)
{
    QXFC::SDK().AlertCritical("The file could not be written.",
                              QXFC::QXUI::CAlertText::WithPath(TXString(), failed));
}
} // namespace

// The dialog keeps pointers into the definition, so the definition must outlive the dialog.
SDKClassDlg::SDKClassDlg(const Data::CSDKDefinition* definition, uint32_t classIndex)
    : fDefinition(definition), fClass(&definition->GetClass(classIndex))
{
}

bool SDKClassDlg::IsISDK() const
{
    // The comparison ignores case, so "isdk" also counts. The ISDK class gets no interface page,
    // and its function pages differ in the return section and the categories.
    return fClass->fName.CompareNoCase("ISDK") == 0;
}

bool SDKClassDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void SDKClassDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    // Each row's data is the function's index in the class and its text is the name; columns 1 and
    // 2 get the return type and the parameter text.
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionsList))
    {
        list->AddColumn(Str(30), 200);
        list->AddColumn(Str(32), 150);
        list->AddColumn(Str(31), 500);
        for (std::size_t i = 0; i < fClass->fFunctions.size(); ++i)
        {
            const SSDKFunctionDef& function = fClass->fFunctions[i];
            TXString parameters;
            // Builds "type name[size] = default" for each parameter, joined by commas. For
            // example, an int x defaulting to 0 and a double v[3] give "int x = 0, double v[3]".
            for (std::size_t j = 0; j < function.fParameters.size(); ++j)
            {
                const SSDKParameterDef& parameter = function.fParameters[j];
                if (j > 0) parameters << ", ";
                parameters << fDefinition->GetType(parameter.fTypeID).ToString() << " " << parameter.fName;
                if (parameter.fArraySize != 0) parameters << "[" << parameter.fArraySize << "]";
                if (!parameter.fDefaultValue.IsEmpty()) parameters << " = " << parameter.fDefaultValue;
            }
            parameters.Truncate(kParameterTextLimit);
            const int32_t row = list->AddRow(function.fName, static_cast<int32_t>(i));
            // A negative row means the host's list is full. One alert is shown for the whole list,
            // and the remaining functions are left out.
            if (row < 0)
            {
                AlertListFull("functions", fClass->fFunctions.size());
                break;
            }
            list->GetItem(static_cast<uint32_t>(row), 1)
                .SetItemText(fDefinition->GetType(function.fReturnTypeID).ToString());
            list->GetItem(static_cast<uint32_t>(row), 2).SetItemText(parameters);
        }
    }
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kTypesList))
    {
        list->AddColumn(Str(33), 200);
        list->AddColumn(Str(35), 150);
        list->AddColumn(Str(34), 150);
        // After the types, each element type the header's array parameters hold, with its size
        // ("WorldPt3[8]").
        std::vector<std::pair<uint32_t, uint32_t>> arrays;
        // Walks every class of the definition, not only this one, so the array rows cover the
        // whole header. A linear search keeps each (type, size) pair once, and the same type with
        // two sizes gives two rows.
        for (uint32_t c = 0; c < fDefinition->GetClassesCount(); ++c)
            for (const SSDKFunctionDef& function : fDefinition->GetClass(c).fFunctions)
                for (const SSDKParameterDef& parameter : function.fParameters)
                {
                    const std::pair<uint32_t, uint32_t> array(parameter.fTypeID, parameter.fArraySize);
                    if (array.second != 0 && std::find(arrays.begin(), arrays.end(), array) == arrays.end())
                        arrays.push_back(array);
                }
        // Adds one row whose data is the type id, fills in the pass mode and the modifiers, and
        // answers true. Array rows carry their element type's id. Once the list is full it alerts
        // with the total of types plus arrays and answers false.
        const auto addRow = [&](const TXString& text, uint32_t id)
        {
            const SSDKTypeDef& type = fDefinition->GetType(id);
            const int32_t row = list->AddRow(text, static_cast<int32_t>(id));
            if (row < 0)
            {
                AlertListFull("types", fDefinition->GetTypesCount() + arrays.size());
                return false;
            }
            // String 37 for by-reference, 38 for by-pointer, and 36 for any other pass mode.
            const short mode = type.fPassMode == Data::kPassByReference ? 37
                               : type.fPassMode == Data::kPassByPointer ? 38
                                                                        : 36;
            list->GetItem(static_cast<uint32_t>(row), 1).SetItemText(Str(mode));
            TXString modifiers;
            if (type.fIsConst) modifiers << Str(39);
            if (type.fIsUnsigned) modifiers << " " << Str(40);
            list->GetItem(static_cast<uint32_t>(row), 2).SetItemText(modifiers);
            return true;
        };
        // Types are listed first, in the definition's own order, then the array rows. `full` stops
        // both loops at the first refused row, so the alert comes only once.
        uint32_t id = fDefinition->GetFirstType();
        bool full = false;
        do
            full = !addRow(fDefinition->GetType(id).fName, id);
        while (!full && fDefinition->GetNextType(id));
        for (std::size_t i = 0; !full && i < arrays.size(); ++i)
        {
            TXString text(fDefinition->GetType(arrays[i].first).fName);
            text << "[" << arrays[i].second << "]";
            full = !addRow(text, arrays[i].first);
        }
    }
}

void SDKClassDlg::AlertListFull(const char* what, std::size_t count)
{
    // The host's lists hold no more rows: the user learns the rest is not shown.
    TXString message;
    // %u receives the host's row limit and %zu the number of items that should have been listed.
    message.Format("The list shows the first %u of the %zu %s; the host's lists hold no more rows.",
                   QXListBrowserCtrl::kMaxRows, count, what);
    QXFC::SDK().AlertInform(message, "", false, "", "", "");
}

const TXString& SDKClassDlg::FunctionPageName(std::size_t index) const
{
    // One page per overload: an overloaded name is told apart by its parameter
    // types, and two overloads the class lists with the same types (say one of
    // them const) by their number. Made once for the whole class.
    const auto& functions = fClass->fFunctions;
    // The cache is empty until the first call; a size that differs from the function count
    // triggers a full rebuild.
    if (fPageNames.size() != functions.size())
    {
        // `names` counts how often each name occurs in the class; `signatures` counts each
        // finished overload page name so that repeats can be numbered.
        std::map<std::string, std::size_t> names, signatures;
        for (const SSDKFunctionDef& function : functions)
            ++names[function.fName.GetCharPtr()];
        fPageNames.clear();
        for (const SSDKFunctionDef& function : functions)
        {
            TXString page(function.fName);
            // Unique names stay bare. For example, Foo(), Foo(int) and a second Foo(int) become
            // "Foo()", "Foo(int)" and "Foo(int) (2)", while a lone Bar stays "Bar".
            if (names[function.fName.GetCharPtr()] > 1)
            {
                page << "(";
                for (std::size_t j = 0; j < function.fParameters.size(); ++j)
                    page << (j > 0 ? ", " : "")
                         << fDefinition->GetType(function.fParameters[j].fTypeID).ToString();
                page << ")";
                // A page title holds no angle brackets: template arguments are parenthesised.
                page.Replace("<", "(");
                page.Replace(">", ")");
                // Counting happens after the bracket replacement, so two signatures that differ
                // only in angle versus round brackets are also numbered.
                const std::size_t same = ++signatures[page.GetCharPtr()];
                if (same > 1) page << " (" << static_cast<uint32_t>(same) << ")";
            }
            fPageNames.push_back(page);
        }
    }
    // `index` must be below the class's function count.
    return fPageNames[index];
}

void SDKClassDlg::OnDDXInitialize()
{
    // The checkboxes read and write these two fields, which OnUpdateUI and the wiki export then
    // test.
    AddDDX_CheckButton(kInterfacePageCheck, &fInterfacePage);
    AddDDX_CheckButton(kFunctionPagesCheck, &fFunctionPages);
}

void SDKClassDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    const QXListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionsList);
    const bool selected = list != nullptr && list->GetSelectedItemsCount() > 0;
    // The ISDK class never gets an interface page, whatever its checkbox holds.
    const bool interfacePage = !IsISDK() && fInterfacePage;
    EnableControl(kInterfacePageCheck, !IsISDK());
    EnableControl(kFunctionPagesCheck, selected);
    // With a selection, the button needs either page kind checked; without one, only the interface
    // page can be written. For example, the ISDK class with nothing selected has its wiki button
    // disabled.
    EnableControl(kWikiButton, selected ? (fFunctionPages || interfacePage) : interfacePage);
}

void SDKClassDlg::DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    // Other control IDs are not handled here.
    if (controlID == kWikiButton) OnExportWIKIBtn(controlID, args);
    if (controlID == kDotNetButton) OnExpDNetBtn(controlID, args);
}

void SDKClassDlg::OnExpDNetBtn(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
    // The save dialog proposes "<class name>.cs".
    TXString proposed(fClass->fName);
    proposed << ".cs";
    QXCOMPtr<IFileIdentifier> file = ChooseSaveFile("Export .NET classes", proposed, "cs", "C# file");
    if (!file) return;
    DotNetExporter::CExporter exporter(*fDefinition, *fClass);
    TXString failed;
    QXFC::Tools::SSettledWrites unfinished, settled;
    // The exporter names the file it could not write in `failed` and fills the two write sets that
    // the alerts below describe.
    const bool written = exporter.Export(file, failed, &unfinished, &settled);
    // TellSettled and TellUnfinished look in the chosen file's folder. The failed-file alert comes
    // only when the export failed and both calls returned true.
    const QXCOMPtr<Quadrix::Filing::IFolderIdentifier> folder = QXFC::Tools::FolderOf(file);
    // An interrupted set the folder held is told; one that could not be finished
    // kept this export out, and its alert is the whole story.
    if (!QXFC::QXUI::TellSettled(settled, folder.Get()) || written) return;
    // Stopped midway, the files replaced and those that wait are told instead.
    if (QXFC::QXUI::TellUnfinished(unfinished, folder.Get())) AlertNotWritten(failed);
}

void SDKClassDlg::OnExportWIKIBtn(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
    // Every wiki export sets this text, which the pages print in their version sections; it
    // replaces any value given through SetVersionText.
    fVersionText = "Quadrix 2014";
    QXCOMPtr<IFileIdentifier> chosen = ChooseSaveFile("Export WIKI pages", "sdk.wiki.xml", "xml", "XML file");
    if (!chosen) return;
    // The pages are written through the output object's IStdFile interface and reach the chosen
    // file only through CommitAll below.
    QXFC::Tools::COutputStdFile output;
    IStdFile* file = &output;
    output.Open(chosen);
    // The wrapper tag is written raw, because escaping it would turn it into text.
    WriteRaw(file, kMediaWikiStart);
    // Same rule as the enabling in OnUpdateUI: the ISDK class gets no interface page.
    if (fInterfacePage && !IsISDK()) ExportQXCOMInterface(file);
    const QXListBrowserCtrl* list = GetListBrowserCtrlByID(kFunctionsList);
    if (fFunctionPages && list != nullptr)
    {
        // Row r is taken as function r; only selected rows get a page, in the class's order.
        for (uint32_t row = 0; row < fClass->fFunctions.size(); ++row)
            if (list->IsRowSelected(row)) ExportInterfaceFunction(file, fClass->fFunctions[row], IsISDK());
    }
    WriteRaw(file, "</mediawiki>");
    // The file is put in place only when whole: the old one stays otherwise.
    QXFC::Tools::SOutputProblem problem;
    QXFC::Tools::SSettledWrites settled;
    // All pages go in one commit; when it fails, `problem` holds the cause and the path.
    const bool written = QXFC::Tools::COutputStdFile::CommitAll({&output}, &problem, {}, &settled);
    // An interrupted set the folder held is told; one that could not be finished
    // kept this export out, and its alert is the whole story.
    if (!QXFC::QXUI::TellSettled(settled, QXFC::Tools::FolderOf(chosen).Get())) return;
    if (!written)
    {
        AlertNotWritten(problem);
        return;
    }
    TXString host;
    TXStringOut hostOut(host);
    // A missing or empty saved host name falls back to the default host.
    if (!QXFC::SDK().GetSavedValue(kSettingsCategory, kWikiHostKey, hostOut) || host.IsEmpty())
        host = kWikiHostDefault;
    TXString reminder("Make sure the export XML contains correct version information, links and so on before "
                      "submitting in ");
    reminder << host;
    // The reminder is cut at a word boundary so that it fits the alert's text length.
    QXFC::SDK().AlertInform(QXFC::QXUI::CAlertText::CutAtWord(reminder, QXFC::QXUI::kAlertTextCharacters), "",
                            false, "", "", "");
}

// Each namespace is followed by a colon, so the class name can be appended directly. For example,
// namespaces {N1, N2} give "N1:N2:"; a class with no namespace gives an empty text.
TXString SDKClassDlg::ColonPath() const
{
    TXString path;
    for (const TXString& name : fClass->fNamespacePath)
        path << name << ":";
    return path;
}

// Namespaces are joined by "::" with no trailing separator; for example, {N1, N2} gives "N1::N2".
// This is the namespace shown in each page's description.
TXString SDKClassDlg::CodePath() const
{
    TXString path;
    for (std::size_t i = 0; i < fClass->fNamespacePath.size(); ++i)
    {
        if (i > 0) path << "::";
        path << fClass->fNamespacePath[i];
    }
    return path;
}

void SDKClassDlg::WriteRaw(IStdFile* file, const TXString& line)
{
    // The file keeps a refused line's failure and is then not put in place.
    file->WriteLine(line.GetCharPtr());
}

// Every page line goes through here, so wiki tags such as <qxDoc> are stored as escaped text
// inside the XML text element and come back as tags when the wiki reads the file.
void SDKClassDlg::WriteWIKIText(IStdFile* file, const TXString& text)
{
    WriteRaw(file, PreapreHTMLText(text));
}

// Opens one page entry up to its text element. Each call must be followed by the page's lines and
// then WritePageEnd, which closes the three elements opened here.
void SDKClassDlg::WritePageStart(IStdFile* file, const TXString& title)
{
    WriteRaw(file, "  <page>");
    // The title comes from the header: escaped like the page's text.
    TXString line("    <title>");
    line << PreapreHTMLText(title) << "</title>";
    WriteRaw(file, line);
    WriteRaw(file, "    <revision>");
    // Each page gets the time at which it was written.
    WriteRaw(file, WIKIGetTimeStamp());
    WriteRaw(file, "      <text>");
}

void SDKClassDlg::WritePageEnd(IStdFile* file)
{
    WriteRaw(file, "      </text>");
    WriteRaw(file, "    </revision>");
    WriteRaw(file, "  </page>");
}

// Writes the class's overview page, titled "QXCOM:" plus the namespace path and the class name. It
// links to each function's page, leaves placeholders for text to fill in by hand, and files the
// page under the class's namespace category.
void SDKClassDlg::ExportQXCOMInterface(IStdFile* file)
{
    const TXString& cn = fClass->fName;
    TXString title("QXCOM:");
    title << ColonPath() << cn;
    WritePageStart(file, title);
    const auto w = [&](const TXString& text) { WriteWIKIText(file, text); };
    w("__TOC__");
    w("<qxDoc>");
    w("");
    w(Separator());
    w("<desc>");
    w(TXString("namespace <code>") + CodePath() + "</code>");
    w("");
    w("..put some descriptoin in here...");
    w("</desc>");
    w("");
    w(Separator());
    w("<interface>");
    w("<code lang=\"cpp\">");
    w("...put the class definition, including the UUID, here...");
    w("</code>");
    w("</interface>");
    w("");
    w(Separator());
    w("<members>");
    w("<lineList ident=1>");
    // Each link targets the same title that ExportInterfaceFunction gives that function, because
    // both take it from FunctionPageName; the link shows only the bare function name.
    for (std::size_t i = 0; i < fClass->fFunctions.size(); ++i)
    {
        const SSDKFunctionDef& function = fClass->fFunctions[i];
        w("<line>");
        TXString link("[[QXCOM:");
        link << ColonPath() << cn << "::" << FunctionPageName(i) << "|" << function.fName << "]]";
        w(link);
        w("");
        w("</line>");
    }
    w("</lineList>");
    w("</members>");
    w("");
    w(Separator());
    w("<remark>");
    w("");
    w(TXString("There is predefined type for [[QXCOM:QXCOMPtr|smart QXCOM pointer QXCOMPtr]] to ") + cn +
      " interface:");
    w("");
    w("<code lang=\"cpp\">");
    // Names the class's smart-pointer typedef, "<class>Ptr".
    w(TXString("typedef QXCOMPtr<") + cn + ">  " + cn + "Ptr;");
    w("</code>");
    w("</remark>");
    w("");
    w(Separator());
    w("<sample>");
    w("");
    w("</sample>");
    w("");
    w(Separator());
    w("<version>");
    w(TXString("Available from: ") + fVersionText);
    w("</version>");
    w("");
    w(Separator());
    w("<seeAlso>");
    w("[[QXCOM:QXCOMPtr]]");
    w("</seeAlso>");
    w("");
    w("</qxDoc>");
    w("");
    // For example, namespaces {N1, N2} and class IFoo give "[[Category:QXCOM:N1:N2|IFoo]]".
    TXString category("[[Category:QXCOM");
    for (const TXString& name : fClass->fNamespacePath)
        category << ":" << name;
    category << "|" << cn << "]]";
    w(category);
    WritePageEnd(file);
}

// Writes one function's page; `classIsISDK` changes only the return section and adds a second
// category.
void SDKClassDlg::ExportInterfaceFunction(IStdFile* file, const SSDKFunctionDef& function, bool classIsISDK)
{
    const TXString& cn = fClass->fName;
    const TXString& fn = function.fName;
    // The function's place in its class names its page.
    TXString page(fn);
    const auto& functions = fClass->fFunctions;
    // std::less gives a total order over pointers, so the test of whether `function` lies inside
    // this class's vector is well defined even for a function from elsewhere. Such a function's
    // page takes its bare name.
    const std::less<const SSDKFunctionDef*> before;
    if (!functions.empty() && !before(&function, functions.data()) &&
        before(&function, functions.data() + functions.size()))
        page = FunctionPageName(static_cast<std::size_t>(&function - functions.data()));
    TXString title("QXCOM:");
    title << ColonPath() << cn << "::" << page;
    WritePageStart(file, title);
    const auto w = [&](const TXString& text) { WriteWIKIText(file, text); };
    w("__TOC__");
    w("<qxDoc>");
    w("");
    w(Separator());
    w("<desc>");
    w(TXString("namespace <code>") + CodePath() + "</code>");
    w("");
    w(TXString("Member of [[QXCOM:") + ColonPath() + cn + "]]");
    w("");
    w("...put some description here...");
    w("</desc>");
    w("");
    w(Separator());
    w("<def>");
    w("<funcDef lang=\"cpp\">");
    TXString definition("virtual ");
    // Declares the function as pure virtual with the QXCOM_CALLTYPE marker. For example, an int
    // return with parameters double a and bool b = false gives "virtual int QXCOM_CALLTYPE
    // Name(double a, bool b = false) = 0;". Array sizes are not printed here.
    definition << fDefinition->GetType(function.fReturnTypeID).ToString() << " QXCOM_CALLTYPE " << fn << "(";
    for (std::size_t j = 0; j < function.fParameters.size(); ++j)
    {
        const SSDKParameterDef& parameter = function.fParameters[j];
        if (j > 0) definition << ", ";
        definition << fDefinition->GetType(parameter.fTypeID).ToString() << " " << parameter.fName;
        if (!parameter.fDefaultValue.IsEmpty()) definition << " = " << parameter.fDefaultValue;
    }
    definition << ") = 0;";
    w(definition);
    w("</funcDef>");
    w("</def>");
    w("");
    w(Separator());
    w("<params>");
    w("<lineList ident=1>");
    // Each parameter gets its name, its type as a wiki link and a placeholder text.
    for (const SSDKParameterDef& parameter : function.fParameters)
    {
        w("<line>");
        w(parameter.fName);
        w(fDefinition->GetType(parameter.fTypeID).ToWikiLink());
        w("no info.");
        w("</line>");
    }
    w("</lineList>");
    w("</params>");
    w("");
    w(Separator());
    w("<return>");
    // The error-reporting text is written for every class except ISDK.
    if (!classIsISDK)
    {
        for (const char* line :
             {"Uses standard [[QXCOM:QXCOMError|QXCOM Error Reporting]].", "",
              "Return value meaning:", "<lineList ident=1>", "<line>", "kQXCOMError_NotInitialized",
              "Bad QXCOM instance used to call the fuction.", "</line>", "<line>", "kQXCOMError_Failed",
              "Routine failed.", "</line>", "</lineList>"})
            w(line);
    }
    w("</return>");
    w("");
    w(Separator());
    w("<remark>");
    w("</remark>");
    w("");
    w(Separator());
    w("<sample>");
    w("</sample>");
    w("");
    w(Separator());
    w("<seeAlso>");
    w("</seeAlso>");
    w("");
    w(Separator());
    w("<version>");
    w(TXString("Availability: from ") + fVersionText);
    w("");
    w("</version>");
    w("");
    w("</qxDoc>");
    w("");
    w(TXString("[[Category:QXCOM:") + ColonPath() + cn + "|" + fn + "]]");
    // ISDK function pages are also filed under the class's "(Unspecified)" category.
    if (classIsISDK) w(TXString("[[Category:QXCOM:") + ColonPath() + cn + "(Unspecified)|" + fn + "]]");
    WritePageEnd(file);
}

TXString SDKClassDlg::WIKIGetTimeStamp() const
{
    using QXFC::Tools::CScriptClock;
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the trailing Z marks UTC.
    const std::tm utc = CScriptClock::UTCTime(CScriptClock::Now());
    TXString line;
    line.Format("<timestamp>%.4d-%.2d-%.2dT%.2d:%.2d:%.2dZ</timestamp>", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return line;
}

TXString SDKClassDlg::PreapreHTMLText(const TXString& text)
{
    // Each text is written as one line of the file.
    return QXFC::Tools::MarkupText(text, true);
}
} // namespace SDKFR::UI
