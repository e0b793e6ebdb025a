// The set-up branch of the test script's dialog handler, one control at a time.
#include "DialogBuilder/Controls/ListPresentation.h"
#include "DialogBuilder/Library/KXExporter/HandlerExporter.h"
#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DialogBuilder::Library::KXExporter;
using DialogBuilder::Controls::CControlData;

// Each case names a visit method, an optional change to a base record, and the lines expected with
// 12 spaces of indent. Enable and show lines appear only for a false value. A popup's value is
// split at semicolons, keeping the empty middle choice at index 1. A list value encoded by
// EncodeListInfo writes $Answer(Yes) as Yes. A swap control shows its value plus 1, so an empty
// value shows 1 and 2 shows 3.
TEST(KXHandlerExporterTest, SetupLinesPerKind)
{
    using Visit = void (CKXHandlerExporter::*)(CControlData&);
    struct Case
    {
        Visit visit;
        std::function<void(CControlData&)> adjust;
        std::vector<std::string> lines;
    };
    // The base record has ID 4 and the name Item, and is enabled and visible.
    const auto base = [](CControlData& data)
    {
        data.fID = 4;
        data.fConstName = "Item";
        data.fEnabled = true;
        data.fVisible = true;
    };
    const std::string pad(12, ' ');
    const std::vector<Case> cases = {
        {&CKXHandlerExporter::Visit_PushButton, {}, {}},
        {&CKXHandlerExporter::Visit_EditTextBox, {}, {}},
        {&CKXHandlerExporter::Visit_CheckButton,
         [](CControlData& d)
         {
             d.fEnabled = false;
             d.fVisible = false;
             d.fBValue = true;
         },
         {pad + "EnableItem( dialog, kItem, FALSE );", pad + "ShowItem( dialog, kItem, FALSE );",
          pad + "SetBooleanItem( dialog, kItem, TRUE );"}},
        {&CKXHandlerExporter::Visit_RadioGroup, {}, {pad + "SetBooleanItem( dialog, kItem, FALSE );"}},
        {&CKXHandlerExporter::Visit_TextPopup,
         [](CControlData& d) { d.fValue = "A;;B"; },
         {pad + "AddChoice( dialog, kItem, 'A', 0 );", pad + "AddChoice( dialog, kItem, '', 1 );",
          pad + "AddChoice( dialog, kItem, 'B', 2 );"}},
        {&CKXHandlerExporter::Visit_ListBox,
         [](CControlData& d) {
             d.fValue = DialogBuilder::Controls::EncodeListInfo({"It's", "$Answer(Yes)"});
         },
         {pad + "AddChoice( dialog, kItem, 'It''s', 0 );", pad + "AddChoice( dialog, kItem, 'Yes', 1 );"}},
        {&CKXHandlerExporter::Visit_SwapControl, {}, {pad + "DisplayTabPane( dialog, kItem, 1 );"}},
        {&CKXHandlerExporter::Visit_SwapControl,
         [](CControlData& d) { d.fValue = "2"; },
         {pad + "DisplayTabPane( dialog, kItem, 3 );"}},
        // The left control is item 12605; other names are filtered as the creation lines filter them.
        {&CKXHandlerExporter::Visit_PushButton,
         [](CControlData& d)
         {
             d.fIsLeftCtrl = true;
             d.fEnabled = false;
         },
         {pad + "EnableItem( dialog, 12605, FALSE );"}},
        {&CKXHandlerExporter::Visit_PushButton,
         [](CControlData& d)
         {
             d.fConstName = "ok-btn(2)";
             d.fVisible = false;
         },
         {pad + "ShowItem( dialog, kokbtn, FALSE );"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        CControlData data;
        base(data);
        // A case without an adjust function keeps the base record as it is.
        if (cases[i].adjust) cases[i].adjust(data);
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        ScriptChecks::LineSink sink;
        CKXHandlerExporter handler(&sink, options);
        handler.SetTraverseType(CKXHandlerExporter::kTraverseSetup);
        (handler.*cases[i].visit)(data);
        EXPECT_EQ(sink.lines, cases[i].lines) << "case " << i;

        // Any other pass writes nothing.
        sink.lines.clear();
        handler.SetTraverseType(CKXHandlerExporter::kTraverseItemHit);
        (handler.*cases[i].visit)(data);
        EXPECT_TRUE(sink.lines.empty()) << "case " << i;
    }
}

// Each pass is one StartTraversing, one null element and one EndTraversing. Only the set-up pass
// frames its lines with the SetupDialogC branch, and every EndTraversing sets the type back to
// none.
TEST(KXHandlerExporterTest, TheBranchFramesOnlyTheSetupPassAndEveryWalkResetsTheType)
{
    SKXExporterOptions options;
    ScriptChecks::LineSink sink;
    CKXHandlerExporter handler(&sink, options);
    for (const auto type : {CKXHandlerExporter::kTraverseSetup, CKXHandlerExporter::kTraverseItemHit,
                            CKXHandlerExporter::kTraverseSetdown})
    {
        handler.SetTraverseType(type);
        handler.StartTraversing();
        handler.Element(nullptr);
        handler.EndTraversing();
        EXPECT_EQ(handler.GetTraverseType(), CKXHandlerExporter::kTraverseNone);
    }
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"      SetupDialogC: BEGIN", "      END;"}));
}
