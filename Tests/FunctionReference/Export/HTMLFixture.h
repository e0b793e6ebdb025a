// A database made in memory and a help folder (Graphics/, Appendix/) in the
// test's folder, which the folder chooser answers.
#pragma once

#include "ExportFixture.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Support/TestPaths.h"

#include <string>
#include <vector>

class HTMLTest : public ExportTest
{
protected:
    HTMLTest()
    {
        WriteBytes("Help/Appendix/Appendix.html", "<html><body>Appendix</body></html>\n");
        // A GIF header of 32 x 16.
        WriteBytes("Help/Graphics/pic.gif", std::string("GIF89a\x20\x00\x10\x00", 10));
    }

    // An implemented entry; a name starting in lower case is an extension's.
    KXFR::Data::CItemData& Add(const char* name, const char* category,
                               KXFR::Data::EEntryType type = KXFR::Data::kEntryProcedure)
    {
        // Added under a name of its own first: the database renames a name it
        // already holds ignoring case, and tests want such names.
        const std::size_t index = provider.AddItem(TXString("Placeholder") << static_cast<int64_t>(++fAdded));
        KXFR::Data::CItemData& item = provider.GetItemData(index);
        item.SetProvidedByExtension(name[0] >= 'a' && name[0] <= 'z');
        item.SetName(name);
        item.SetType(type);
        item.SetCategory(category);
        item.SetVersion("1200");
        item.SetImplemented(true);
        if (type == KXFR::Data::kEntryFunction) item.SetReturnType("INTEGER");
        return item;
    }

    // Runs the HTML export into Help/ with the lists it shows kept.
    std::vector<TXString> Export(Quadrix::UI::IProgressDialog* progress = nullptr)
    {
        host.Filing().QueueChooserAnswer("Help/");
        KXFR::Data::CKXExport exporter;
        exporter.SetListPresenter(
            [&](const TXString&, const std::vector<TXString>& items, const char* help)
            { (std::string(help) == "KXExportHTMLNewPage" ? newPages : oldPages) = items; });
        exporter.ExportHTML(provider, progress);
        return exporter.GetMessages();
    }
    std::string Page(const std::string& name) { return Bytes("Help/Pages/" + name); }
    static bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // The sample database, with its translations, copied into the test's folder.
    void LoadSample()
    {
        const std::filesystem::path source =
            std::filesystem::path(TestPaths::SourceDir()) / "Examples/Reference";
        std::filesystem::create_directories(folder / "DB");
        for (const char* name : {"Kestrin Reference.xml", "Kestrin Reference.de-de.xml"})
            std::filesystem::copy_file(source / name, folder / "DB" / name);
        std::filesystem::copy(source / "Help", folder / "Help",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        provider.SetFileID(File("DB/Kestrin Reference.xml"));
        ASSERT_TRUE(provider.Load(nullptr));
        provider.GetLocalesManager().LoadLocales(FolderOf("DB/Kestrin Reference.xml").get());
    }
    KXFR::Data::ELocale German()
    {
        for (uint32_t i = 0; i < KXFR::Data::CLocalesManager::GetLocaleDefsCount(); ++i)
            if (std::string(KXFR::Data::CLocalesManager::GetLocaleDefAt(i).fCode) == "de-de")
                return KXFR::Data::CLocalesManager::GetLocaleDefAt(i).fLocale;
        return 0;
    }

    KXFR::Data::CItemsProvider provider;
    std::vector<TXString> newPages, oldPages;
    int64_t fAdded = 0;
};
