// The HTML reference: the help folder, its pages folder and the index pages.
// Every page is composed in memory first; the files are replaced only once
// the whole set is composed and every file could be opened, so a cancel or a
// failure leaves the earlier pages as they were.
#include "CKXExport.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/TXStringExt.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"

#include <algorithm>
#include <string_view>

namespace KXFR::Data
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using QXFC::Tools::QXUnknownReleaser;

namespace
{
constexpr short kHTMLStrings = 11001;
enum EHTMLStrings : short
{
    kViewOrderStage = 11,
    kPreparingPages = 15,
    kBuildingLinks = 16,
    kByNameStage = 17,
    kByClassStage = 18,
    kByVersionStage = 19,
    kObsoleteStage = 20,
    kAdditionalStage = 22,
    kClassPagesStage = 23,
    kNewPagesTitle = 32,
    kOldPagesTitle = 33,
    kPagesNotCreated = 40,
    kChooserTitle = 53,
    kChooserText = 54,
    kCheckTheFolder = 55,
    kFileNotOpened = 64,
    kPageNotRemoved = 66,
};

TXString Str(short index)
{
    TXString text;
    text.Load(kHTMLStrings, index, kEmptyAllowed);
    return text;
}

TXString FullPath(IFileIdentifier* file)
{
    TXString path;
    TXStringOut out(path);
    if (file == nullptr || file->GetFileFullPath(out) != 0) path.Clear();
    return path;
}

enum EIndexPage
{
    kByName,
    kByClass,
    kByVersion,
    kObsolete,
    kViewOrder,
    kAdditional,
    kIndexPageCount
};
struct SIndexPage
{
    const char* fFile;
    const char* fTitle;
};
constexpr SIndexPage kIndexPages[kIndexPageCount] = {
    {"KXByName.html", "Script Functions by Name"},       {"KXByClass.html", "Script Functions by Class"},
    {"KXByVersion.html", "Script Functions by Version"}, {"KXByObsolete.html", "Script Obsolete Functions"},
    {"KXViewBy.html", "Script View Order Index"},        {"KXAdditional.html", "Additional Script Resources"},
};

// The letter bar of the by-name page, five lines; a letter links to its
// divider only when the list has one, so no link points at a missing anchor.
constexpr const char* kLetterBar[] = {
    "ABCDEFG<br>",
    "HIJK&nbsp;&nbsp;&nbsp;",
    "LMNOP<br>",
    "QRS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;TUV<br>",
    "WX&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;YZ",
};

TXString LetterBarLine(const char* text, const std::set<char>& letters)
{
    TXString out;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const bool letter = *c >= 'A' && *c <= 'Z';
        if (letter && c != text && c[-1] >= 'A' && c[-1] <= 'Z') out << ' ';
        if (letter && letters.count(*c) != 0)
            out << "<a href=\"#" << *c << "\">" << *c << "</a>";
        else
            out << *c;
    }
    return out;
}

// The comment every page of the export carries in its head (WriteHTMLHeader).
constexpr const char* kGeneratedMark = "This file was automatically generated";
// How far into a page the mark is looked for: the head's first lines.
constexpr uint64_t kMarkWindow = 512;

// A page an export wrote: its head carries the generated-file comment. The
// user's own pages in the folder do not, and stay.
bool WrittenByExport(IFileIdentifier* file)
{
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0 || raw->Open(file, true, false, true, false) != 0)
        return false;
    char head[kMarkWindow + 1] = {};
    uint64_t count = kMarkWindow;
    const bool read = raw->Read(0, count, head) == 0 && count <= kMarkWindow;
    raw->Close();
    return read && std::string_view(head, static_cast<std::size_t>(count)).find(kGeneratedMark) !=
                       std::string_view::npos;
}

// The pages of the earlier export: the .html files of the pages folder that
// carry the generated-file comment.
class CHTMLFilesListener final : public Quadrix::Filing::IFolderContentListener
{
public:
    int32_t OnFolder(IFolderIdentifier*) override { return 0; }
    int32_t OnFile(IFileIdentifier* file) override
    {
        TXString name, extension;
        TXStringOut nameOut(name), extensionOut(extension);
        if (file != nullptr && file->GetFileName(nameOut) == 0 && file->GetFileExtension(extensionOut) == 0)
        {
            if (extension.GetLength() != 0 && extension[0] == '.') extension.Delete(0);
            if (extension.CompareNoCase("html") == 0 && WrittenByExport(file)) fNames.push_back(name);
        }
        return 0;
    }
    std::vector<TXString> fNames;
};

} // namespace

void CKXExport::OpenOutputs(const std::vector<SOutput>& outputs)
{
    // Every file is looked at before any is opened: a host that empties a file
    // when it opens it loses none to a file that comes later.
    const auto refuse = [&](IFileIdentifier* file)
    {
        TXString message;
        message.Format(kHTMLStrings, kFileNotOpened, FullPath(file).GetCharPtr());
        ReportExportMessage(true, message);
        throw SToldFailure();
    };
    for (const SOutput& output : outputs)
    {
        bool locked = false;
        if (output.fFile == nullptr || output.fFile->IsFileLocked(locked) != 0 || locked)
            refuse(output.fFile);
    }
    for (const SOutput& output : outputs)
        if (!output.fWrapper->IsOpen() && output.fWrapper->OpenNewWrite(output.fFile) != 0)
            refuse(output.fFile);
}

void CKXExport::AddNewPageFile(const TXString& name)
{
    if (name.IsEmpty()) return;
    const auto found = std::find_if(m_existingPages.begin(), m_existingPages.end(),
                                    [&](const TXString& page) { return page.CompareNoCase(name) == 0; });
    if (found != m_existingPages.end())
        m_existingPages.erase(found);
    else
        m_newPages.push_back(name);
}

bool CKXExport::PrepareHTMLOutputFiles(IFolderIdentifier* defaultFolder)
{
    {
        QXCOMPtr<Quadrix::Filing::IFolderChooserDialog> chooser;
        if (chooser.Query(Quadrix::Filing::IID_FolderChooserDialog) != 0) return false;
        chooser->SetTitle(Str(kChooserTitle).GetCharPtr());
        chooser->SetDescription(Str(kChooserText).GetCharPtr());
        if (defaultFolder != nullptr) chooser->SetDefaultFolder(defaultFolder);
        if (chooser->RunDialog() == 0)
        {
            IFolderIdentifier* raw = nullptr;
            const std::unique_ptr<IFolderIdentifier, QXUnknownReleaser> chosen(
                chooser->GetSelectedFolder(&raw) == 0 ? raw : nullptr);
            if (chosen == nullptr && raw != nullptr) raw->Release();
            m_htmlFolder = chosen.get();
        }
    }
    bool exists = false;
    if (m_htmlFolder == nullptr || m_htmlFolder->ExistsOnDisk(exists) != 0 || !exists) return false;

    QXCOMPtr<IFolderIdentifier> graphics;
    if (m_htmlPagesFolder == nullptr) return false;
    if (m_htmlPagesFolder->SetSubFolder(m_htmlFolder, "Pages") != 0)
    {
        // The host refuses a pages folder that leads elsewhere (a symbolic link):
        // the alert names it, as nothing is written.
        TXString path;
        TXStringOut pathOut(path);
        m_htmlFolder->GetFullPath(pathOut);
        QXFC::QXUI::QXDialog::AlertCritical(
            QXFC::QXUI::CAlertText::WithPath(
                Str(kPagesNotCreated) + "\n", path + "/Pages",
                " (the host refuses it: a symbolic link leads it out of the folder the host works in)"),
            Str(kCheckTheFolder));
        return false;
    }
    if (graphics.Query(Quadrix::Filing::IID_FolderIdentifier) == 0 &&
        graphics->SetSubFolder(m_htmlFolder, "Graphics") == 0)
        SetGraphicsFolder(graphics);
    for (std::size_t k = 0; k < kIndexPageCount; ++k)
        if (m_htmlFiles[k] != nullptr) m_htmlFiles[k]->SetFromFolder(m_htmlPagesFolder, kIndexPages[k].fFile);

    // The folder is kept: its pages are replaced one by one once the export is
    // whole, and files of the user's in it stay.
    m_existingPages.clear();
    m_pagesFolderMade = false;
    exists = false;
    if (m_htmlPagesFolder->ExistsOnDisk(exists) != 0 || !exists)
    {
        m_pagesFolderMade = m_htmlPagesFolder->CreateOnDisk() == 0;
        if (!m_pagesFolderMade)
        {
            // The alert names the folder, so that the user knows which one to check.
            TXString path;
            TXStringOut pathOut(path);
            if (m_htmlPagesFolder->GetFullPath(pathOut) != 0) path.Clear();
            QXFC::QXUI::QXDialog::AlertCritical(
                QXFC::QXUI::CAlertText::WithPath(Str(kPagesNotCreated) + "\n", path), Str(kCheckTheFolder));
            return false;
        }
    }
    // Locked before the pages are listed: what an interrupted export left is
    // finished first, so its pages are among the earlier ones that go.
    if (!TakeOutputLock(m_outputLock, {m_htmlPagesFolder}, m_htmlFiles[kByName]))
    {
        // A folder another export holds is that export's, whoever made it.
        if (m_pagesFolderMade && !m_outputLock.Busy()) m_htmlPagesFolder->DeleteOnDisk();
        return false;
    }
    CHTMLFilesListener listener;
    m_htmlPagesFolder->EnumerateContents(&listener);
    m_existingPages = std::move(listener.fNames);
    return true;
}

CStdFileWrapper& CKXExport::NewPage(const TXString& name, const TXString& category)
{
    SPage& page = m_pages.emplace_back();
    page.fName = name;
    page.fWrapper = std::make_unique<CStdFileWrapper>();
    if (page.fFile.Query(Quadrix::Filing::IID_FileIdentifier) == 0 &&
        page.fFile->SetFromFolder(m_htmlPagesFolder, name.GetCharPtr()) == 0)
        return *page.fWrapper;
    // The file has no path to name: the message names the page as it would lie.
    TXString path = RefusedFile(m_htmlPagesFolder, name, page.fFile);
    if (!category.IsEmpty()) path << ", the page of the category \"" << FirstLine(category) << "\"";
    TXString message;
    message.Format(kHTMLStrings, kFileNotOpened, path.GetCharPtr());
    ReportExportMessage(true, message);
    throw SToldFailure();
}

void CKXExport::ExportHTML(const CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    // The pages folder's lock, taken when it is found, is let go however the export ends.
    const std::unique_ptr<QXFC::Tools::COutputLock, void (*)(QXFC::Tools::COutputLock*)> release(
        &m_outputLock, [](QXFC::Tools::COutputLock* lock) { lock->Release(); });
    m_messages.clear();
    if (progress != nullptr)
    {
        progress->BeginTask(true);
        progress->SetText(Str(kPreparingPages).GetCharPtr());
        progress->DoStep();
    }
    IFolderIdentifier* raw = nullptr;
    const QXCOMPtr<IFileIdentifier> database = provider.GetFileID();
    if (database != nullptr && database->GetFolder(&raw) != 0) raw = nullptr;
    const std::unique_ptr<IFolderIdentifier, QXUnknownReleaser> databaseFolder(raw);
    if (!PrepareHTMLOutputFiles(databaseFolder.get())) return;

    m_pages.clear();
    std::vector<SOutput> outputs;
    std::vector<QXCOMPtr<IFileIdentifier>> stale;
    const bool written = RunExport(
        nullptr, outputs,
        [&]
        {
            CItemsProvider copy(provider);
            DoHTMLExport(copy, progress);
            for (SPage& page : m_pages)
            {
                outputs.push_back({page.fWrapper.get(), page.fFile});
                AddNewPageFile(page.fName);
            }
            OpenOutputs(outputs);
            // The earlier export's pages not written again leave with the set:
            // a set that is not put in place removes none of them.
            for (const TXString& name : m_existingPages)
            {
                QXCOMPtr<IFileIdentifier>& file = stale.emplace_back();
                if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
                    file->SetFromFolder(m_htmlPagesFolder, name.GetCharPtr()) != 0)
                {
                    TXString message;
                    message.Format(kHTMLStrings, kPageNotRemoved, name.GetCharPtr());
                    ReportExportMessage(false, message);
                    stale.pop_back();
                }
            }
        },
        false, stale);
    m_pages.clear();
    if (!written)
    {
        // A folder this run made for pages it did not write goes too: nothing
        // changed. One whose set stopped midway keeps what its journal finishes.
        if (m_pagesFolderMade && QXFC::Tools::InterruptedJournal(m_htmlPagesFolder).IsEmpty())
            m_htmlPagesFolder->DeleteOnDisk();
        return;
    }

    if (m_listPresenter)
    {
        if (!m_newPages.empty()) m_listPresenter(Str(kNewPagesTitle), m_newPages, "KXExportHTMLNewPage");
        if (!m_existingPages.empty())
            m_listPresenter(Str(kOldPagesTitle), m_existingPages, "KXExportHTMLExistingPage");
    }
}

void CKXExport::DoHTMLExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    if (progress != nullptr)
    {
        progress->BeginTask(true);
        progress->SetText(Str(kBuildingLinks).GetCharPtr());
    }
    // Class file names first: a class whose name would clash with an index
    // page, or with another class's (ignoring case), is numbered.
    m_classFiles.clear();
    std::set<TXString, CNoCaseLess> taken;
    for (const SIndexPage& page : kIndexPages)
        taken.insert(page.fFile);
    provider.Sort(kSortByCategoryThenName);
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!IsDocumented(item) || m_classFiles.count(item.GetCategory()) != 0) continue;
        const TXString base = GetClassFileName(item.GetCategory());
        TXString name = base;
        for (uint64_t n = 2; taken.count(name) != 0; ++n)
        {
            name = base.Mid(0, base.GetLength() - 5);
            name << static_cast<int64_t>(n) << ".html";
        }
        taken.insert(name);
        m_classFiles.emplace(item.GetCategory(), name);
    }

    m_links.clear();
    provider.Sort(kSortByName);
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!IsDocumented(item)) continue;
        TXString key = item.GetName();
        key.TrimLeft();
        key.TrimRight();
        key.MakeUpper();
        m_links.emplace(key, GetURLString(item.GetCategory(), item.GetName()));
    }

    WriteIndexPages(provider, progress);
    ProgressStep(progress, kClassPagesStage);
    WriteClassPages(provider, progress);
}

void CKXExport::WriteIndexPages(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    const auto start = [&](EIndexPage kind) -> CStdFileWrapper&
    {
        CStdFileWrapper& page = NewPage(kIndexPages[kind].fFile);
        WriteHTMLHeader(page, kIndexPages[kind].fTitle);
        page.WriteStringLine(TXString("<FONT ") + kFontFace + ">");
        return page;
    };
    const auto end = [](CStdFileWrapper& page)
    {
        page.WriteStringLine("</FONT>");
        WriteHTMLTrailer(page);
    };
    const auto sortedNoCase = [](std::vector<TXString> names)
    {
        std::sort(names.begin(), names.end(),
                  [](const TXString& a, const TXString& b) { return a.CompareNoCase(b) < 0; });
        return names;
    };

    // By name.
    ProgressStep(progress, kByNameStage);
    {
        provider.Sort(kSortByName);
        std::vector<TXString> names;
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
            if (IsDocumented(provider.GetItemData(i))) names.push_back(provider.GetItemData(i).GetName());
        std::sort(names.begin(), names.end(), _SortTXStringCaseless);
        std::set<char> letters;
        for (const TXString& name : names)
            if (!name.IsEmpty()) letters.insert(QXFC::Tools::TXStringExt::ToUpper(name[0]));
        CStdFileWrapper& page = start(kByName);
        page.WriteStringLine("<h3><a name=\"TOP\">By Name</a></h3>");
        page.WriteStringLine("<DIV ALIGN=CENTER>");
        for (const char* line : kLetterBar)
            page.WriteStringLine(LetterBarLine(line, letters));
        page.WriteStringLine("</DIV ALIGN=CENTER>");
        page.WriteStringLine(DumpNameList(m_links, names, true));
        end(page);
    }

    // By class, by version and obsolete: a list of the groups, then each group
    // under its divider.
    struct SGrouping
    {
        short fStage;
        EIndexPage fPage;
        EItemsProviderSort fSort;
        const char* fHeading;
        bool fEmptyLine;
        const char* fFirstKey;
        bool fObsolete;
    };
    const SGrouping groupings[] = {
        {kByClassStage, kByClass, kSortByCategory, "<h3><a name=\"TOP\">By Class</a></h3>", true,
         "This is not a class", false},
        {kByVersionStage, kByVersion, kSortByVersion, "<h3><a name=\"TOP\">By Version</a></h3>", false, "",
         false},
        {kObsoleteStage, kObsolete, kSortByOldVersion, "<h3><a name=\"TOP\">Obsolete Functions</a></h3>",
         false, "", true},
    };
    for (const SGrouping& grouping : groupings)
    {
        ProgressStep(progress, grouping.fStage);
        provider.Sort(grouping.fSort);
        const bool byClass = grouping.fPage == kByClass;
        const auto keyOf = [&](const CItemData& item) -> TXString {
            return byClass              ? item.GetCategory()
                   : grouping.fObsolete ? item.GetOldVersion()
                                        : item.GetVersion();
        };
        const auto shown = [&](const TXString& key)
        { return PreapreHTMLText(byClass ? key : VersionToString(key)); };

        CStdFileWrapper& page = start(grouping.fPage);
        page.WriteStringLine(grouping.fHeading);
        if (grouping.fEmptyLine) page.WriteNewLine();
        page.WriteStringLine("<ul>");
        TXString previous;
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        {
            const CItemData& item = provider.GetItemData(i);
            const TXString key = keyOf(item);
            if (!IsDocumented(item) || (grouping.fObsolete && key.IsEmpty()) ||
                key.CompareNoCase(previous) == 0)
                continue;
            page.WriteStringLine("<li><a href=\"#" + shown(key) + "\">" + shown(key) + "</a></li>");
            previous = key;
        }
        page.WriteStringLine("</ul>");

        std::vector<TXString> names;
        TXString group = grouping.fFirstKey;
        bool first = true;
        const auto flush = [&]
        {
            if (grouping.fObsolete && names.empty()) return;
            page.WriteStringLine(GetIndexDivider(shown(group), true) +
                                 DumpNameList(m_links, sortedNoCase(names), false));
            names.clear();
        };
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        {
            const CItemData& item = provider.GetItemData(i);
            const TXString key = keyOf(item);
            if (!IsDocumented(item) || (grouping.fObsolete && key.IsEmpty())) continue;
            if (key.CompareNoCase(group) != 0)
            {
                if (!first) flush();
                group = key;
                first = false;
            }
            names.push_back(item.GetName());
        }
        flush();
        end(page);
    }

    // The view-order page of the left frame.
    ProgressStep(progress, kViewOrderStage);
    {
        int16_t platform = 0, major = 0, minor = 0, maintenance = 0;
        QXFC::SDK().GetVersion(platform, major, minor, maintenance);
        TXString version;
        version.Format("%.2d%.1d%.1d", major, minor, maintenance);
        CStdFileWrapper& page = start(kViewOrder);
        page.WriteStringLine("<h3>Quadrix " + PreapreHTMLText(VersionNumToString(version)) +
                             " Script Function Reference</h3>");
        page.WriteStringLine("<a href=\"KXByName.html\" target=\"functionListFrame\">View By Name</a><br>");
        page.WriteStringLine("<a href=\"KXByClass.html\" target=\"functionListFrame\">View By Class</a><br>");
        page.WriteStringLine(
            "<a href=\"KXByVersion.html\" target=\"functionListFrame\">View By Version</a><br>");
        page.WriteStringLine(
            "<a href=\"KXByObsolete.html\" target=\"functionListFrame\">Obsolete Functions</a><br>");
        page.WriteStringLine("<br>");
        page.WriteStringLine(
            "<a href=\"KXAdditional.html\" target=\"functionListFrame\">Additional Resources</a><br>");
        end(page);
    }

    ProgressStep(progress, kAdditionalStage);
    {
        CStdFileWrapper& page = start(kAdditional);
        page.WriteStringLine("<h3>Additional Script Resources</h3>");
        page.WriteStringLine(
            "<a href=\"../Appendix/Appendix.html\" target=\"documentationFrame\">Script Appendix</a><br>");
        end(page);
    }
}
} // namespace KXFR::Data
