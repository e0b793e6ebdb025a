// The creation and bindings writers driven over the controls of a design layer,
// with the export's identifiers built from the same layer.
#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/BindingsExporter.h"
#include "DialogBuilder/Library/KXExporter/CreationExporter.h"
#include "DialogBuilder/Library/KXExporter/ExportIdentifiers.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "ScriptChecks.h"

#include <algorithm>

using namespace DialogBuilder::Library;
using namespace DialogBuilder::Library::KXExporter;

class KXCreationWalkTest : public BuilderTest
{
protected:
    // Places a control of the given kind at x 0 and the given y, sets its ID, left flag, label and
    // right binding, and calls ResetObject only after every parameter is set. Each control in the
    // test gets its own y, so the controls lie apart on the layer.
    Handle Made(const char* kind, double y, int32_t id, const char* name, bool left)
    {
        const Handle h = Control(kind, 0, y, name);
        P(h).SetParamLong("id", id);
        P(h).SetParamBool("isLeftCtrl", left);
        Set(h, "label", "Text");
        Set(h, "bindRight", "kProp");
        P(h).ResetObject();
        return h;
    }
};

// Of the two controls named Twin, ID 6 is taken as the left control. Its creation line names it
// 12605 and keeps the constant in braces, while ID 5 gets kTwin1. OK becomes kOK_2, and ok-btn(2)
// filters to okbtn.
TEST_F(KXCreationWalkTest, OneLinePerControlWithTheLayersIdentifiers)
{
    Made("kStaticText", 0, 4, "OK", false);
    Made("kPushButton", -20, 6, "Twin", true);
    Made("kPushButton", -40, 5, "Twin", true); // the layer renames it Twin1
    Made("kSeparator", -60, 7, "ok-btn(2)", false);
    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    CLayerTraverser traverser(layer);
    // The identifier map is built from the same traverser before any writer runs, so the creation
    // lines and the CONST block below agree on every name.
    BuildExportIdentifiers(options, traverser);
    ASSERT_NE(options.fIdentifiers.GetLeftControl(), nullptr);
    // Both Twin controls are marked left, and the one with the higher ID, 6, is chosen.
    EXPECT_EQ(options.fIdentifiers.GetLeftControl()->fID, 6);

    ScriptChecks::LineSink sink;
    {
        CCreationExporter creation(&sink, options, CScriptDialect::Kestrin());
        // These controls are not linked, so the walk by relations would reach one of them only.
        traverser.RunElementsByArray(&creation);
        creation.Element(nullptr);
    }
    std::vector<std::string> lines = sink.lines;
    // The lines are compared after sorting, so the result does not depend on the order in which
    // the array walk visits the controls.
    std::sort(lines.begin(), lines.end());
    const std::vector<std::string> expected = {
        "    CreatePushButton( dialog, 12605\t{kTwin} , GetStr(kTwin) );",
        "    CreatePushButton( dialog, kTwin1, GetStr(kTwin1) );",
        "    CreateSeparator( dialog, kokbtn, 16 );",
        "    CreateStaticText( dialog, kOK_2, GetStr(kOK_2), -1 );",
    };
    EXPECT_EQ(lines, expected);

    ScriptChecks::LineSink bound;
    CKXBindingsExporter bindings(&bound, options, CScriptDialect::Kestrin());
    traverser.RunElementsByArray(&bindings);
    // Every control but the one left control (ID 6) is bound.
    EXPECT_EQ(bound.lines.size(), 6u);
    // No binding line may use kTwin followed by a comma, since kTwin is the left control's
    // identifier.
    EXPECT_EQ(std::count_if(bound.lines.begin(), bound.lines.end(),
                            [](const std::string& line) { return line.find("kTwin,") != std::string::npos; }),
              0);
    // The CONST block gives each identifier its control's ID, so the creation and binding lines
    // together must form a procedure the Kestrin checker accepts.
    EXPECT_TRUE(ScriptChecks::KestrinAccepts(
        "PROCEDURE T;\nCONST\n    kOK_2 = 4;\n    kTwin1 = 5;\n    kTwin = 6;\n    kokbtn = 7;\n"
        "VAR\n    dialog : INTEGER;\nBEGIN\n" +
        ScriptChecks::Joined(sink.lines) + ScriptChecks::Joined(bound.lines) + "END;\nRUN(T);\n"));
}
