/*
 * Drives the node-data dialog on format, record, parametric, data-tag and plain objects. It checks
 * the rows the dialog lists, how its edit dialogs write values back, the alerts it raises for
 * values a field cannot hold, and its reset button. Each run queues the dialog's own script first,
 * then one Edit Value script per typed text, and the nested edit dialogs take these in order. The
 * fixture's show observer captures the list browser's rows as the dialog closes, so rows show the
 * state after every edit of that run.
 */
#include "../DebugListFixture.h"

#include "DebugListView/UI/CNodeDataDlg.h"
#include "Dialogs/DialogScript.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "Framework/UI/CStandardEditTextBoxDlg.h"

#include <iterator>
#include <vector>

using DebugListView::UI::CNodeDataDlg;
using QXFC::QXObjects::QXParametricObj;
using QXFC::QXObjects::QXRecordFormatObj;
using QXFC::QXObjects::QXRecordObj;
using Script = StandIn::DialogScript;

namespace
{
// Sent with a row and column through ListBrowserEvent. In these scripts each such event opens an
// Edit Value dialog for that row, which takes the next queued edit text.
constexpr int32_t kEditRow = -5;

class NodeDataTest : public DebugListTest
{
protected:
    // Gives the Address format a text field and a long field. A record of it lists three rows and
    // the separator, then Street at row 4 and Number at row 5.
    NodeDataTest()
    {
        format.AddParamString("Street", "Main", false);
        format.AddParamLong("Number", 7, false);
        host.Dialogs().SetShowObserver(
            [this](const StandIn::DialogLayout& layout, bool opening)
            {
                const StandIn::DialogItem* list = layout.Find(CNodeDataDlg::kListID);
                // Only closing counts, so the captured rows are the ones left after the script's
                // edits. Dialogs without that list browser, such as the edit dialog, are ignored.
                if (opening || list == nullptr || list->kind != StandIn::ItemKind::ListBrowser) return;
                title = layout.title;
                rows.clear();
                for (const auto& row : list->rows)
                {
                    // The cells up to the last that is not empty.
                    std::size_t count = row.cells.size();
                    // Trimming trailing empty cells lets a row compare as "Name|Value" without its
                    // unused columns.
                    while (count > 0 && row.cells[count - 1].empty())
                        --count;
                    std::string line;
                    for (std::size_t c = 0; c < count; ++c)
                        line += (c > 0 ? "|" : "") + row.cells[c];
                    rows.push_back(line);
                }
            });
    }

    // A parametric object on the layer whose record has one long field, Width, set to 120. Its
    // header rows, the matrix rows and a separator come first, which puts Width at row 18.
    Handle Parametric()
    {
        TFormatHandler widget{TXString("Widget"), true};
        TRecordItem width(1);
        width.SetFieldValue(int32_t{120});
        widget.AddField("Width", width, false);
        const Handle object = Object(StandIn::kParametricNode, layer);
        widget.AttachRecordToObject(object);
        return object;
    }

    // Runs the dialog on `h`: its own script, then one script for each edit dialog it opens.
    int32_t Run(Handle h, Script script, const std::vector<std::string>& edits = {}, bool* reset = nullptr)
    {
        // The dialog's own script must be queued first, because that dialog is shown first. Each
        // edit dialog then takes the next script in queue order.
        host.Dialogs().QueueScript(std::move(script));
        for (const std::string& text : edits)
            host.Dialogs().QueueScript(
                Script("Edit Value").SetText(QXFC::QXUI::CStandardEditTextBoxDlg::kEditID, text).OK());
        CNodeDataDlg dialog(h);
        const int32_t result = dialog.RunDialogLayout("ListView_ShowNode");
        if (reset != nullptr) *reset = dialog.WasReset();
        return result;
    }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : host.Dialogs().Alerts())
            texts.push_back(alert.text);
        return texts;
    }

    QXRecordFormatObj format{TXString("Address")};
    std::string title;
    std::vector<std::string> rows;
};
} // namespace

TEST_F(NodeDataTest, EachKindOfObjectShowsItsRows)
{
    const Handle line = Line(0, 0, 1, 1);
    const QXRecordObj record(format, line, true);
    const Handle widget = Parametric();
    const Handle note = Data(line, "No\x01"
                                   "e");
    const std::string separator = "===================";
    const struct
    {
        Handle h;
        std::vector<std::string> rows;
    } cases[] = {
        {format.GetThisObject(),
         {"Format Record Name|Address", "Localized Name|Address", "Is Parametric|False", "Is Visible|False",
          separator, "Street|Main|kFieldText", "Number|7|kFieldLongInt"}},
        {record.GetThisObject(),
         {"Record Name|Address", "Localized Name|Address", "Is Parametric|False", separator,
          "Street|Main|kFieldText", "Number|7|kFieldLongInt"}},
        {widget,
         {"Universal Name|Widget", "Has Path Group|No", "Has Profile Group|No",
          "TInternalID|" + std::to_string(QXParametricObj(widget).GetInternalID()),
          "Transform Matrix:", "    u.x|1.000000", "    u.y|0.000000", "    u.z|0.000000", "    v.x|0.000000",
          "    v.y|1.000000", "    v.z|0.000000", "    w.x|0.000000", "    w.y|0.000000", "    w.z|1.000000",
          "    pos.x|0.000000", "    pos.y|0.000000", "    pos.z|0.000000", separator,
          "Width|120|kFieldLongInt"}},
        {note, {"Data Tag|'No.e'"}},
        {line, {}},
    };
    // title is overwritten on every close, so the check after the loop sees the last case, the
    // plain line, which lists no rows.
    for (const auto& c : cases)
    {
        EXPECT_EQ(Run(c.h, Script().OK()), 1);
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(title, "h = 0x" + Hex(line) + " : kLineNode(2)");
}

TEST_F(NodeDataTest, FieldStylesAreNamedAndOthersUnknown)
{
    const struct
    {
        int32_t style;
        const char* text;
    } cases[] = {{1, "kFieldLongInt"},     {11, "kFieldCoordLocY"}, {12, "Unknown"}, {13, "Unknown"},
                 {14, "kFieldStaticText"}, {22, "kFieldVolume"},    {0, "Unknown"},  {23, "Unknown"}};
    // The codes checked lie on both sides of the gap at 12 and 13, and 0 and 23 lie just outside
    // the named ones; all of these give Unknown.
    for (const auto& c : cases)
        EXPECT_EQ(S(CNodeDataDlg::GetFieldStyleText(c.style)), c.text) << c.style;
}

TEST_F(NodeDataTest, AFormatsVisibilityTakesTrueOnlyForTrueOrOne)
{
    const struct
    {
        const char* typed;
        bool visible;
    } cases[] = {{"TRUE", true}, {"true", true}, {"1", true}, {"yes", false}, {"0", false}};
    for (const auto& c : cases)
    {
        // The flag starts at the opposite value, so a case passes only if the edit itself set it.
        // Row 3 is Is Visible.
        format.SetFormatVisibility(!c.visible);
        Run(format.GetThisObject(), Script().ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, 3, 1).OK(),
            {c.typed});
        EXPECT_EQ(format.GetFormatVisibility(), c.visible) << c.typed;
        EXPECT_EQ(rows.at(3), std::string("Is Visible|") + (c.visible ? "True" : "False"));
    }
}

TEST_F(NodeDataTest, EditsWriteFieldsAndTheTransformAndRefuseWhatTheyCannotTake)
{
    const Handle line = Line(0, 0, 1, 1);
    QXRecordObj record(format, line, true);
    // Row 5 of the record is Number. The text "12" goes through the Edit Value dialog and into the
    // record.
    Run(record.GetThisObject(), Script().ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, 5, 1).OK(),
        {"12"});
    EXPECT_EQ(S(record.GetParamValue(1)), "12");
    EXPECT_EQ(rows.at(5), "Number|12|kFieldLongInt");

    const Handle widget = Parametric();
    constexpr uint32_t kPosX = 14;
    // Four edits, in order. pos.x is set to 25, then to "abc", which is refused and its alert
    // answered. Row 0 is set to "Other", and Universal Name takes no edit, so that alert is
    // answered too. Last, Width at row 18 is set to 150.
    Run(widget,
        Script()
            .ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, kPosX, 1)
            .ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, kPosX, 1)
            .AnswerAlert(0)
            .ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, 0, 1)
            .AnswerAlert(0)
            .ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, 18, 1)
            .OK(),
        {"25", "abc", "Other", "150"});
    QXFC::Math::QXTransformMatrix matrix;
    QXParametricObj(widget).GetObjectToWorldTransform(matrix);
    EXPECT_DOUBLE_EQ(matrix.GetOffset().x, 25); // "abc" left it as it was
    EXPECT_EQ(S(QXParametricObj(widget).GetParamValue(0U)), "150");
    EXPECT_EQ(rows.at(kPosX), "    pos.x|25.000000");
    EXPECT_EQ(rows.at(0), "Universal Name|Widget");
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Cannot edit the value.", "Cannot edit the value."}));
}

TEST_F(NodeDataTest, AValueTheFieldCannotHoldIsRefusedByNameAndTheRowShowsTheObject)
{
    // One field of each kind, the transform's pos.x beside them.
    TFormatHandler kinds{TXString("Kinds"), true};
    const struct
    {
        const char* name;
        int32_t type;
        const char* start;
    } fields[] = {{"Count", 1, "7"},   {"Length", 3, "1.5"},  {"Label", 4, "Oak"},
                  {"Open", 2, "True"}, {"Standard", 16, "3"}, {"Pair", 17, "1, 2"}};
    // Type 3 gets 2 as its third argument, and its value shows with two decimals, as "1.50".
    for (const auto& f : fields)
        kinds.AddField(f.name, TRecordItem(f.type, 0, f.type == 3 ? 2 : 0), false);
    const Handle object = Object(StandIn::kParametricNode, layer);
    kinds.AttachRecordToObject(object);
    QXParametricObj start(object);

    // Rows follow the Widget layout: pos.x at row 14, the separator at 17, and Count, Length,
    // Label, Open, Standard and Pair from row 18 on.
    constexpr uint32_t kPosX = 14, kFirstField = 18;
    const std::string longText(1000, 'w');
    // Count and Standard take exactly -2147483648 to 2147483647, and Pair takes that range for
    // each part. Text is cut to 255 characters. Open takes "no" but refuses "abc" and "2". Numbers
    // beyond a double, such as 1e999, are refused.
    const struct
    {
        uint32_t row;
        std::string typed;
        std::string shown; // the row, and the object, afterwards
        bool refused;
    } cases[] = {
        {kFirstField, "12", "12", false},
        {kFirstField, "abc", "7", true},
        {kFirstField, "99999999999", "7", true},
        {kFirstField, "1e99", "7", true},
        {kFirstField, "-2147483647", "-2147483647", false},
        {kFirstField, "-2147483648", "-2147483648", false},
        {kFirstField, "2147483647", "2147483647", false},
        {kFirstField, "-2147483649", "7", true},
        {kFirstField, "2147483648", "7", true},
        {kFirstField + 1, "2.25", "2.25", false},
        {kFirstField + 1, "abc", "1.50", true},
        {kFirstField + 1, "1e999", "1.50", true},
        {kFirstField + 2, "Elm", "Elm", false},
        {kFirstField + 2, longText, longText.substr(0, 255), false}, // as much as a text field takes
        {kFirstField + 3, "no", "false", false},
        {kFirstField + 3, "abc", "true", true},
        {kFirstField + 3, "2", "true", true},
        {kFirstField + 4, "-2147483648", "-2147483648", false},
        {kFirstField + 4, "2147483647", "2147483647", false},
        {kFirstField + 4, "-2147483649", "3", true},
        {kFirstField + 4, "2147483648", "3", true},
        {kFirstField + 5, "-2147483648, 2147483647", "-2147483648, 2147483647", false},
        {kFirstField + 5, "2147483648, 0", "1, 2", true},
        {kFirstField + 5, "0, -2147483649", "1, 2", true},
        {kPosX, "25", "25.000000", false},
        {kPosX, "abc", "0.000000", true},
        {kPosX, "1e999", "0.000000", true},
    };
    for (const auto& c : cases)
    {
        // Each case starts from the values above.
        for (uint32_t i = 0; i < std::size(fields); ++i)
            ASSERT_TRUE(start.SetParamValue(i, fields[i].start));
        QXFC::Math::QXTransformMatrix identity;
        start.SetObjectMatrix(identity);
        host.Dialogs().ClearAlerts();

        Script script;
        script.ListBrowserEvent(CNodeDataDlg::kListID, kEditRow, c.row, 1);
        // The alert is answered only when a refusal is expected. The alert count checked below
        // catches both an unexpected alert and a missing one.
        if (c.refused) script.AnswerAlert(0);
        Run(object, script.OK(), {c.typed});

        // pos.x is printed with %f, as its row shows it; the fields are read back from the object
        // by index.
        const std::string field = c.row == kPosX ? "    pos.x" : fields[c.row - kFirstField].name;
        const std::string held = c.row == kPosX
                                     ? Printed("%f",
                                               [&]
                                               {
                                                   QXFC::Math::QXTransformMatrix m;
                                                   QXParametricObj(object).GetObjectToWorldTransform(m);
                                                   return m.GetOffset().x;
                                               }())
                                     : S(QXParametricObj(object).GetParamValue(c.row - kFirstField));
        EXPECT_EQ(held, c.shown) << field << " " << c.typed;
        ASSERT_GT(rows.size(), c.row);
        // The row is cut at the '|' that follows its value, which drops the style column. For
        // Count set to 12, the compared text is "Count|12".
        EXPECT_EQ(rows[c.row].substr(0, rows[c.row].find('|', field.size() + 1)),
                  c.shown.empty() ? field : field + "|" + c.shown)
            << c.typed;
        const auto& alerts = host.Dialogs().Alerts();
        ASSERT_EQ(alerts.size(), c.refused ? 1u : 0u) << field << " " << c.typed;
        if (c.refused)
        {
            EXPECT_EQ(alerts[0].text, "Cannot edit the value.");
            // The advice names the field, with pos.x's leading spaces, and the text exactly as
            // typed.
            EXPECT_EQ(alerts[0].advice, "The field \"" + field + "\" cannot hold \"" + c.typed + "\".");
        }
    }
}

TEST_F(NodeDataTest, ResetResetsTheObjectAndClosesAsOK)
{
    const Handle widget = Parametric();
    bool reset = false;
    // No OK is scripted, because the reset button itself ends the run.
    EXPECT_EQ(Run(widget, Script().Press(CNodeDataDlg::kResetID), {}, &reset), 1);
    EXPECT_TRUE(reset);
    EXPECT_EQ(drawing.ResetCount(widget), 1);
    // WasReset belongs to each dialog, so a later run closed with OK reports false.
    EXPECT_EQ(Run(widget, Script().OK(), {}, &reset), 1);
    EXPECT_FALSE(reset);
}
