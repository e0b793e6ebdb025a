// The script writers driven over the controls of a design layer, as the drivers
// run them, writing into the stand-in host's text file.
#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/StdFile.h"
#include "Scripting/KestrinChecker.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace DialogBuilder::Library;
using namespace DialogBuilder::Library::KXExporter;

class KXExporterWalkTest : public BuilderTest
{
protected:
    // Places a static text at x 0 and the given y with an ID and a width value, calling
    // ResetObject after the parameters are set.
    Handle Named(double y, int32_t id, const char* name, const char* width)
    {
        const Handle h = Control("kStaticText", 0, y, name);
        P(h).SetParamLong("id", id);
        Set(h, "ctrlWidth", width);
        P(h).ResetObject();
        return h;
    }
};

TEST_F(KXExporterWalkTest, ConstantsAndWidthGroupsOfTheLayerGoToTheScratchFile)
{
    // The controls are created with IDs 7, 5 and 6, but the constants come out as 5, 6 and 7. The
    // width group is spelled labels, as First writes it.
    Named(0, 7, "Second", "#Labels");
    Named(-20, 5, "First", "#labels");
    Named(-40, 6, "Other", "80");
    // The root is named after the process ID, so concurrent runs do not share files; it is removed
    // at the end.
    const auto root = std::filesystem::temp_directory_path() / ("qx-walk-" + std::to_string(::getpid()));
    host.Filing().SetRoot(root);
    auto* file = new StandIn::FileIdentifier(host.Filing());
    // The file goes into the scratch folder under that root, which is where it is read back from
    // below.
    ASSERT_EQ(file->Set(StandIn::FilingService::kScratchFolder, true, "_Walk.kx"), 0);
    auto* out = new StandIn::StdFile();
    ASSERT_EQ(out->OpenNewWrite(file), 0);

    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    CLayerTraverser traverser(layer);
    {
        out->WriteLine("PROCEDURE Walk;");
        out->WriteLine("CONST");
        // The name-length listener walks first, so all constants share one padding width. With
        // names of at most six letters the offset comes out as 20, giving First 15 spaces and
        // Second 14.
        CNameMaxLenListener longest(20);
        traverser.RunElementsByArray(&longest);
        CConstantExporter constants(out, options, CScriptDialect::Kestrin());
        constants.SetTextOffset(longest.GetMaxNameLength());
        traverser.RunElementsByArray(&constants);
        out->WriteLine("VAR");
        CControlWidthGroupsExporter groups(out, options);
        // One groups exporter walks the layer twice: first for the VAR declarations, then for the
        // initialisation. WriteInitCode comes only after the second walk.
        groups.SetExportVariableDefs();
        traverser.RunElementsByArray(&groups);
        out->WriteLine("BEGIN");
        groups.SetExportVarInitCode();
        traverser.RunElementsByArray(&groups);
        groups.WriteInitCode();
        out->WriteLine("END;");
        out->WriteLine("RUN(Walk);");
    }
    // The stream is closed and both objects released before the file is read back.
    out->Close();
    out->Release();
    file->Release();

    std::ifstream in(root / "scratch" / "_Walk.kx", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string pad(15, ' ');
    EXPECT_EQ(text, "PROCEDURE Walk;\nCONST\n"
                    "    kFirst" +
                        pad + " = 5;\n    kOther" + pad + " = 6;\n    kSecond" + pad.substr(1) +
                        " = 7;\n"
                        "VAR\n    _grpWidth_labels    : INTEGER;\nBEGIN\n"
                        "    _grpWidth_labels := Len( GetStr(kFirst) );\n"
                        "    IF _grpWidth_labels < Len( GetStr(kSecond) ) THEN _grpWidth_labels := Len( "
                        "GetStr(kSecond) );\n"
                        "\nEND;\nRUN(Walk);\n");
    // The whole file must pass the Kestrin checker, which reports line, column and message on
    // failure.
    const auto check = StandIn::Kestrin::Check(text);
    EXPECT_TRUE(check.ok) << check.line << ":" << check.column << " " << check.message;
    std::filesystem::remove_all(root);
}
