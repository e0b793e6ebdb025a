// The dialog builder's exports as the user runs them, over a layout of a dozen
// controls, each writing into a folder of its own where every file it writes
// already holds old bytes.
#pragma once

#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/ExportScript.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Filing/FileIdentifier.h"
#include "Framework/Objects/QXLayerObj.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace BuilderExports
{
namespace fs = std::filesystem;
using namespace DialogBuilder::Library;
using DialogBuilder::Library::Serializator::CXMLSerializator;

// Reads the whole file as raw bytes. Binary mode keeps line endings as written, so comparing old
// and new contents byte for byte holds. A file that cannot be opened yields an empty string,
// because its stream buffer reports end of input at once.
inline std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under a folder with its bytes, by path relative to it.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    // The map is sorted and keyed by relative path, so two snapshots of one folder compare equal
    // only when the same files hold the same bytes. Folders themselves are skipped.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = FileBytes(entry.path());
    return files;
}

// Every field left unset is zero, so each call builds the same time. tm_year counts from 1900 and
// tm_mon from zero, which is why the fields are offset.
inline std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 8;
    t.tm_hour = 7;
    return t;
}

// One export as the user runs it: the answers it needs queued, then the command.
struct SExport
{
    const char* name;
    // Paths are relative to the root. PlaceOldFiles seeds each one with old bytes before the run,
    // and a path under scratch relies on the folder it creates.
    std::vector<std::string> files; // what it writes, under the root
    std::function<void(StandIn::HostSession&)> run;
};

// The form value picks the script's form. In the table below, 1 goes with the plug-in file
// lib.kxo, 0 with Dlg.r and 2 with the script alone. Only the plug-in form queues a second chooser
// answer.
inline void ScriptAnswers(StandIn::HostSession& host, const char* script, int16_t form, bool plugIn)
{
    host.Filing().QueueChooserAnswer(script);
    host.Dialogs().QueueAlertAnswer(form);
    if (plugIn) host.Filing().QueueChooserAnswer("lib.kxo");
}

inline const std::vector<SExport>& Exports()
{
    using namespace DialogBuilder::Library::KXExporter;
    // Built once, on first call, and shared by every test. The lambdas capture nothing, so each
    // run depends only on the host it is handed.
    static const std::vector<SExport> exports = {
        {"Kestrin, plug-in form",
         {"Dlg.kx", "lib.kxo"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 1, true);
             CExportKXScript().Export();
         }},
        {"Kestrin, legacy form",
         {"Dlg.kx", "Dlg.r"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 0, false);
             CExportKXScript().Export();
         }},
        {"Kestrin, self-contained",
         {"Dlg.kx"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 2, false);
             CExportKXScript().Export();
         }},
        {"Python, plug-in form",
         {"Dlg.py", "lib.kxo"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.py", 1, true);
             CExportPYScript().Export();
         }},
        {"Python, legacy form",
         {"Dlg.py", "Dlg.r"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.py", 0, false);
             CExportPYScript().Export();
         }},
        {"Python, self-contained",
         {"Dlg.py"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.py", 2, false);
             CExportPYScript().Export();
         }},
        {"strings file",
         {"Dlg.qxstrings"},
         [](StandIn::HostSession& host)
         {
             // No chooser is asked here. The layout data is read from the current layer and
             // validated before the traverser walks that layer. The file identifier points
             // straight at Dlg.qxstrings under the root and is released after the write.
             CExportKXScript exporter;
             const Handle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
             exporter.Options().fLayoutData.ReadData(layer);
             exporter.Options().fLayoutData.Validate();
             CLayerTraverser traverser(layer);
             auto* file = new StandIn::FileIdentifier(host.Filing());
             file->SetFullPath((host.Filing().Root() / "Dlg.qxstrings").string().c_str());
             exporter.ExportResourceStringsFile(file, traverser);
             file->Release();
         }},
        {"C++",
         {"Dlg.h", "Dlg.cpp"},
         [](StandIn::HostSession& host)
         {
             // One chooser answer names the .cpp file; the list expects Dlg.h beside it.
             host.Filing().QueueChooserAnswer("Dlg.cpp");
             QXFCExporter::CQXFCExporter().Export();
         }},
        {"layout XML",
         {"layout.xml"},
         [](StandIn::HostSession& host)
         {
             host.Filing().QueueChooserAnswer("layout.xml");
             CXMLSerializator().ExportCurrentLayer();
         }},
        {"test script",
         {"scratch/_DialogBuilder6Test.kx"},
         [](StandIn::HostSession&) { CExportTestScript().Export(false); }},
    };
    return exports;
}

// Holds one list with its own name and id, 12000, apart from the dialog's strings, which start at
// 11000. Like the other old contents, it ends in a newline.
inline const std::string kOldPlugIn = R"({"lists": [{"name": "Other", "id": 12000, "strings": ["kept"]}]})"
                                      "\n";

class ExportFilesTest : public BuilderTest
{
protected:
    ExportFilesTest()
        : root(fs::temp_directory_path() / ("qx-faults-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock(0, FixedTime())
    {
        fs::remove_all(root);
        fs::create_directories(root);
        host.Filing().SetRoot(root);
        // Twelve controls, 20 units apart downward, with IDs 4 to 15. Even values of i give a
        // static text and odd ones a check box. Each label holds double quotes: i = 2 gives Label
        // "2". ResetObject follows each control's parameter changes.
        for (int i = 0; i < 12; ++i)
        {
            const Handle h = Control(i % 2 == 0 ? "kStaticText" : "kCheckBox", 0, -20.0 * i,
                                     ("Item" + std::to_string(i)).c_str());
            P(h).SetParamLong("id", 4 + i);
            Set(h, "label", ("Label \"" + std::to_string(i) + "\"").c_str());
            // One text too long for a text's own inline area: the module's memory holds it.
            if (i == 3) Set(h, "helpText", std::string(150, 'h').append(" end").c_str());
            P(h).ResetObject();
        }
        // The dialog name and the start IDs are saved back onto the layer. Every export then reads
        // Dlg as its name, numbers strings from 11000 and help strings from 11001.
        DialogBuilder::Controls::CLayoutData data;
        data.ReadData(layer);
        data.fDialogName = "Dlg";
        data.fStringsStartID = 11000;
        data.fHelpStringsStartID = 11001;
        data.SaveData(layer);
    }
    ~ExportFilesTest() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The files an export writes, each with old bytes of its own.
    std::map<std::string, std::string> PlaceOldFiles(const SExport& e)
    {
        // Wiping the root removes whatever an earlier export in the same test wrote. Each listed
        // file then holds "old <name>" and a newline, except lib.kxo, which holds kOldPlugIn.
        fs::remove_all(root);
        fs::create_directories(root / "scratch");
        std::map<std::string, std::string> old;
        for (const std::string& file : e.files)
        {
            old[file] = file == "lib.kxo" ? kOldPlugIn : "old " + file + "\n";
            std::ofstream(root / file, std::ios::binary) << old[file];
        }
        return old;
    }

    // Answers an export stopped early never asked for are not the next one's.
    void Run(const SExport& e)
    {
        // An empty answer from NextChooserAnswer means the chooser queue is drained.
        e.run(host);
        while (!host.Filing().NextChooserAnswer().empty())
            continue;
    }

    // Pass the alert count taken before a run to get only that run's critical alerts, each as its
    // text and advice joined by a space.
    std::vector<std::string> CriticalAlerts(std::size_t from)
    {
        std::vector<std::string> texts;
        const auto& alerts = host.Dialogs().Alerts();
        for (std::size_t i = from; i < alerts.size(); ++i)
            if (alerts[i].kind == StandIn::AlertRecord::Kind::Critical)
                texts.push_back(alerts[i].text + " " + alerts[i].advice);
        return texts;
    }

    fs::path root;
    DialogBuilder::Library::KXExporter::CScriptClock::CFixed clock;
};
} // namespace BuilderExports
