#include "../BuilderFixture.h"

#include "Framework/UI/AlertText.h"
#include "DialogBuilder/Library/Serializator/ControlLines.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/Tools/ScriptLiterals.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace DialogBuilder::Library::Serializator;

class XMLSerializatorTest : public BuilderTest
{
protected:
    XMLSerializatorTest() { QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent(); }
    static bool Lints(const TXString& xml)
    {
        // One file per process: the suite's tests run side by side.
        const std::string path = testing::TempDir() + "layout-" + std::to_string(getpid()) + ".xml";
        std::ofstream(path) << xml.GetCharPtr();
        return std::system(("xmllint --noout " + path + " 2>/dev/null").c_str()) == 0;
    }
};

TEST_F(XMLSerializatorTest, AFreshLayoutWritesOnlyItsNonDefaultFields)
{
    CXMLSerializator serializator;
    TXString xml;
    ASSERT_TRUE(serializator.ExportCurrentLayer(xml));
    EXPECT_TRUE(Lints(xml));
    const std::string text = xml.GetCharPtr();
    for (const char* element : {"<Name>dlg</Name>", "<ResizableWidth>FALSE</ResizableWidth>",
                                "<ResizableHeight>FALSE</ResizableHeight>",
                                "<TablesAddToDlgRes>TRUE</TablesAddToDlgRes>", "<OKText>OK</OKText>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    EXPECT_EQ(text.find("<HasHelp>"), std::string::npos);
    EXPECT_EQ(text.find("<Control "), std::string::npos);
}

TEST_F(XMLSerializatorTest, ARoundTripKeepsPlacesAndParameters)
{
    const Handle a = Control("kPushButton", 12, -7, "kGo");
    Set(a, "label", "Go");
    P(a).ResetObject();
    CXMLSerializator serializator;
    TXString xml;
    ASSERT_TRUE(serializator.ExportCurrentLayer(xml));
    EXPECT_TRUE(Lints(xml));
    EXPECT_NE(std::string(xml.GetCharPtr()).find("x=\"12mm\""), std::string::npos);

    layer = Layer("Imported");
    QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
    ASSERT_TRUE(serializator.ImportCurrentLayer(xml));
    const auto imported = OnLayer("DialogBuilderControl");
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_DOUBLE_EQ(Position(imported[0]).x, 12);
    EXPECT_DOUBLE_EQ(Position(imported[0]).y, -7);
    EXPECT_EQ(Text(imported[0], "label"), "Go");
    EXPECT_EQ(Text(imported[0], "type"), "kPushButton");
    EXPECT_EQ(Text(imported[0], "__UUID"), Text(a, "__UUID"));
    TXString again;
    ASSERT_TRUE(serializator.ExportCurrentLayer(again));
    EXPECT_EQ(again, xml);
}

TEST_F(XMLSerializatorTest, AReimportOntoItsOwnLayerIsACopyWiredToItself)
{
    const Handle a = Control("kPushButton", 0, 0, "kA");
    const Handle b = Control("kPushButton", 100, 0, "kB");
    P(a).SetParamReal("ControlPoint00X", 101);
    P(a).SetParamReal("ControlPoint00Y", -1);
    P(a).ResetObject();
    ASSERT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    CXMLSerializator serializator;
    TXString xml;
    ASSERT_TRUE(serializator.ExportCurrentLayer(xml));
    ASSERT_TRUE(serializator.ImportCurrentLayer(xml));

    const auto controls = OnLayer("DialogBuilderControl");
    ASSERT_EQ(controls.size(), 4u);
    std::set<std::string> originals = {Text(a, "__UUID"), Text(b, "__UUID")};
    std::set<std::string> uuids;
    for (Handle h : controls)
        uuids.insert(Text(h, "__UUID"));
    EXPECT_EQ(uuids.size(), 4u);
    // The copy of a names the copy of b, and each link joins controls of one side.
    const Handle copyA = controls[2];
    const Handle copyB = controls[3];
    EXPECT_EQ(Text(copyA, "__RightUUID"), Text(copyB, "__UUID"));
    EXPECT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    const auto links = OnLayer("Dialog Builder Link");
    ASSERT_EQ(links.size(), 2u);
    for (Handle link : links)
        EXPECT_EQ(originals.count(Text(link, "ParentObj")), originals.count(Text(link, "RelatedObj")))
            << Text(link, "ParentObj") << " -> " << Text(link, "RelatedObj");
    EXPECT_NE(Text(links[0], "ParentObj"), Text(links[1], "ParentObj"));
}

TEST_F(XMLSerializatorTest, ObjectsOfUnknownFormatsAreSkippedAndNamed)
{
    Control("kPushButton", 0, 0, "kA");
    CXMLSerializator serializator;
    TXString xml;
    ASSERT_TRUE(serializator.ExportCurrentLayer(xml));
    std::string text = xml.GetCharPtr();
    const std::string known = "name=\"DialogBuilderControl\"";
    const std::size_t at = text.find(known);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, known.size(), "name=\"NoSuchThing\"");
    layer = Layer("Imported");
    QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
    ASSERT_TRUE(serializator.ImportCurrentLayer(TXString(text.c_str())));
    EXPECT_TRUE(OnLayer("DialogBuilderControl").empty());
    ASSERT_EQ(serializator.Skipped().size(), 1u);
    EXPECT_STREQ(serializator.Skipped().begin()->GetCharPtr(), "NoSuchThing");
}

// Names match without regard to case, the first of a name wins, and each new
// control starts from the format's values, not from what the one before was given.
TEST_F(XMLSerializatorTest, EachControlTakesTheFirstValueOfEachNameItGives)
{
    const char* const xml =
        "<DialogBuilder><LayoutData/><Controls>"
        "<Control x=\"0\"><Parameter Name=\"LABEL\">First</Parameter><Parameter "
        "Name=\"label\">Second</Parameter>"
        "<Parameter Name=\"constName\">kOne</Parameter><Parameter Name=\"ctrlWidth\">40</Parameter></Control>"
        "<Control x=\"0\" y=\"-30\"><Parameter Name=\"constname\">kTwo</Parameter></Control>"
        "<Control x=\"0\" y=\"-60\"><Parameter Name=\"constName\">kThree</Parameter>"
        "<Parameter Name=\"Label\">Third</Parameter><Parameter Name=\"nothing\">x</Parameter>"
        "<Parameter Name=\"ctrlWidth\">40</Parameter></Control>"
        "</Controls></DialogBuilder>";
    CXMLSerializator serializator;
    ASSERT_TRUE(serializator.ImportCurrentLayer(TXString(xml)));
    const auto controls = OnLayer("DialogBuilderControl");
    ASSERT_EQ(controls.size(), 3u);
    const struct
    {
        const char* constName;
        const char* label;
        const char* width;
    } expected[] = {{"kOne", "First", "40"}, {"kTwo", "", "16"}, {"kThree", "Third", "40"}};
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        EXPECT_EQ(Text(controls[i], "constName"), expected[i].constName) << i;
        EXPECT_EQ(Text(controls[i], "label"), expected[i].label) << i;
        EXPECT_EQ(Text(controls[i], "ctrlWidth"), expected[i].width) << i;
    }
}

TEST_F(XMLSerializatorTest, BadDocumentsChangeNothing)
{
    CXMLSerializator serializator;
    for (const char* bad :
         {"<Other/>", "<DialogBuilder/>", "not xml",
          "<DialogBuilder><LayoutData/><Controls><Control x=\"1e999\"/></Controls></DialogBuilder>",
          "<DialogBuilder><LayoutData><StringsStartID>-5</StringsStartID></LayoutData></DialogBuilder>"})
    {
        EXPECT_FALSE(serializator.ImportCurrentLayer(TXString(bad))) << bad;
        EXPECT_TRUE(OnLayer("DialogBuilderControl").empty()) << bad;
    }
    EXPECT_TRUE(serializator.ImportCurrentLayer(TXString(
        "<DialogBuilder><LayoutData/><Controls><Other/><Control x=\"3\"/></Controls></DialogBuilder>")));
    EXPECT_EQ(OnLayer("DialogBuilderControl").size(), 1u);
}

// A control's kind must be one the builder knows and its ID one it holds: an
// unknown kind is left out and named at its line, an ID outside 4 to 32767
// (or no number) refuses the whole import, the layer unchanged, as does a value
// a parameter cannot take, as do more controls than there are IDs. A clash of
// IDs or names is mended as the builder mends it, and every control changed is
// named at its line.
TEST_F(XMLSerializatorTest, ControlsTheBuilderCannotHoldAreNamedNeverChangedInSilence)
{
    const std::string longLabel = "label\">" + std::string(70000, 'w');
    std::string longName = "constName\">kB";
    while (longName.size() < 400)
        longName += " kB";
    longName += "</Parameter><Parameter Name=\"id\">0";
    const struct
    {
        const char* name;
        const char* second; // the first parameters of the second control ("kB" unless they name it)
        bool imported;
        std::vector<std::string> controls; // on the layer after: name and ID
        const char* leftOut;               // LeftOut(), exactly
        const char* problem;               // the end of Problem() before its place; empty: none
        const char* changed = "";          // Changed(), exactly
        int32_t held = 0;                  // the ID of "kH", on the layer before; 0: none
        std::size_t more = 0;              // bare controls after the three
        const char* at = "\rline 3";       // the end of Problem(): where, on a line of its own
    } cases[] = {
        {"unknown kind",
         "type\">kNoSuchKind</Parameter><Parameter Name=\"id\">5",
         true,
         {"kA 4", "kC 6"},
         "line 3: \"kB\" (5), kind \"kNoSuchKind\"",
         ""},
        {"empty kind",
         "type\"></Parameter><Parameter Name=\"id\">5",
         true,
         {"kA 4", "kC 6"},
         "line 3: \"kB\" (5), kind \"\"",
         ""},
        {"kind in other case",
         "type\">kcheckbox</Parameter><Parameter Name=\"id\">5",
         true,
         {"kA 4", "kB 5", "kC 6"},
         "",
         ""},
        {"negative ID", "id\">-5", false, {}, "", "\"kB\", ID \"-5\""},
        {"ID no number", "id\">abc", false, {}, "", "\"kB\", ID \"abc\""},
        {"ID beyond 32767", "id\">40000", false, {}, "", "\"kB\", ID \"40000\""},
        {"ID of the dialog's buttons", "id\">2", false, {}, "", "\"kB\", ID \"2\""},
        {"ID empty", "id\">", false, {}, "", "\"kB\", ID \"\""},
        {"ID blanks alone", "id\"> \n ", false, {}, "", "\"kB\", ID \" \n \""},
        {"ID with a fraction", "id\">5.5", false, {}, "", "\"kB\", ID \"5.5\""},
        // A name of the user's gives way at a word's end; the line stays.
        {"bad ID of a long name",
         longName.c_str(),
         false,
         {},
         "",
         "\"kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB kB...\", ID \"0\""},
        {"ID of two numbers", "id\">5 6", false, {}, "", "\"kB\", ID \"5 6\""},
        {"bad ID of an unknown kind",
         "type\">kNoSuchKind</Parameter><Parameter Name=\"id\">0",
         false,
         {},
         "",
         "\"kB\", ID \"0\""},
        {"highest ID", "id\">32767", true, {"kA 4", "kB 32767", "kC 6"}, "", ""},
        {"ID with a sign", "id\">+5", true, {"kA 4", "kB 5", "kC 6"}, "", ""},
        {"ID after blanks", "id\">\n 5", true, {"kA 4", "kB 5", "kC 6"}, "", ""},
        {"ID between blanks", "id\"> 5 ", true, {"kA 4", "kB 5", "kC 6"}, "", ""},
        {"ID before a line break", "id\">5\n", true, {"kA 4", "kB 5", "kC 6"}, "", ""},
        // The control regenerated first keeps its ID; those at or above it move up.
        {"ID of another control",
         "id\">4",
         true,
         {"kA 4", "kB 5", "kC 7"},
         "",
         "",
         "line 3: \"kB\", ID 4 became 5; line 4: \"kC\", ID 6 became 7"},
        // The control regenerated first takes a numbered name.
        {"name of another control",
         "constName\">kA</Parameter><Parameter Name=\"id\">5",
         true,
         {"kA1 4", "kA 5", "kC 6"},
         "",
         "",
         "line 2: \"kA\", renamed \"kA1\""},
        {"name and ID of another control",
         "constName\">kC</Parameter><Parameter Name=\"id\">6",
         true,
         {"kA 4", "kC1 6", "kC 7"},
         "",
         "",
         "line 3: \"kC\", renamed \"kC1\"; line 4: \"kC\", ID 6 became 7"},
        // No ID above to move to: the lowest free one, never one another control keeps.
        {"ID at the top the layer holds",
         "id\">32767",
         true,
         {"kH 32767", "kA 4", "kB 5", "kC 6"},
         "",
         "",
         "line 3: \"kB\", ID 32767 became 5",
         32767},
        {"more controls than IDs with the layer's",
         "id\">5",
         false,
         {"kH 32767"},
         "",
         "There are more controls than IDs from 4 to 32767, one for each; nothing was imported: 32765 "
         "controls (32764 in the file, 1 on the layer), 32764 IDs",
         "",
         32767,
         32761,
         ""},
        {"number of a coordinate no number",
         "ControlPoint00X\">abc",
         false,
         {},
         "",
         "A parameter value is not one the parameter takes; nothing was imported: \"kB\", parameter "
         "\"ControlPoint00X\""},
        {"text too long",
         longLabel.c_str(),
         false,
         {},
         "",
         "A parameter value is longer than a control can hold; nothing was imported: \"kB\", parameter "
         "\"label\""},
    };
    for (const auto& c : cases)
    {
        layer = Layer(c.name);
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        if (c.held != 0)
        {
            const Handle held = Control("kPushButton", 0, 30, "kH");
            P(held).SetParamLong("id", c.held);
            P(held).ResetObject();
        }
        std::string xml =
            std::string(
                "<DialogBuilder><LayoutData/><Controls>\n"
                "<Control><Parameter Name=\"id\">4</Parameter><Parameter Name=\"constName\">kA</Parameter>"
                "</Control>\n<Control y=\"-30\"><Parameter Name=\"") +
            c.second +
            "</Parameter><Parameter Name=\"constName\">kB</Parameter></Control>\n"
            "<Control y=\"-60\"><Parameter Name=\"id\">6</Parameter><Parameter "
            "Name=\"constName\">kC</Parameter></Control>\n";
        for (std::size_t i = 0; i < c.more; ++i)
            xml += "<Control/>\n";
        xml += "</Controls></DialogBuilder>";
        CXMLSerializator serializator;
        EXPECT_EQ(serializator.ImportCurrentLayer(TXString(xml.c_str())), c.imported) << c.name;
        std::vector<std::string> controls;
        for (Handle h : OnLayer("DialogBuilderControl"))
            controls.push_back(Text(h, "constName") + " " + std::to_string(Long(h, "id")));
        EXPECT_EQ(controls, c.controls) << c.name;
        EXPECT_STREQ(serializator.LeftOut().GetCharPtr(), c.leftOut) << c.name;
        EXPECT_STREQ(serializator.Changed().GetCharPtr(), c.changed) << c.name;
        const std::string problem = serializator.Problem().GetCharPtr();
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.name;
        else
        {
            EXPECT_TRUE(problem.ends_with(std::string(c.problem) + c.at)) << c.name << ": " << problem;
            EXPECT_LE(problem.size(), QXFC::QXUI::kAlertTextCharacters) << c.name << ": " << problem;
        }
    }
}

// A clash with a control the layer held moves that control's ID: it is named too.
TEST_F(XMLSerializatorTest, ControlsOfTheLayerAnImportRenumbersAreNamed)
{
    const Handle held = Control("kPushButton", 0, 0, "kHeld");
    ASSERT_EQ(Long(held, "id"), 4);
    CXMLSerializator serializator;
    ASSERT_TRUE(serializator.ImportCurrentLayer(TXString(
        "<DialogBuilder><LayoutData/><Controls>\n<Control y=\"-30\"><Parameter Name=\"id\">4</Parameter>"
        "<Parameter Name=\"constName\">kNew</Parameter></Control>\n</Controls></DialogBuilder>")));
    EXPECT_EQ(Long(held, "id"), 5);
    EXPECT_STREQ(serializator.Changed().GetCharPtr(), "on the layer: \"kHeld\", ID 4 became 5");
}

// Every control whose ID is wrong is counted; the first is named.
TEST_F(XMLSerializatorTest, ARefusalNamesTheFirstBadIDAndCountsThemAll)
{
    std::string xml = "<DialogBuilder><LayoutData/><Controls>";
    for (const char* id : {"5", "40001", "6", "-1", "x"})
        xml += std::string("\n<Control><Parameter Name=\"id\">") + id + "</Parameter></Control>";
    xml += "</Controls></DialogBuilder>";
    CXMLSerializator serializator;
    EXPECT_FALSE(serializator.ImportCurrentLayer(TXString(xml.c_str())));
    const std::string problem = serializator.Problem().GetCharPtr();
    EXPECT_EQ(problem.rfind("3 controls hold an ID that is no whole number from 4 to 32767", 0), 0u)
        << problem;
    EXPECT_TRUE(problem.ends_with("The first: \"\", ID \"40001\"\rline 3")) << problem;
    EXPECT_TRUE(OnLayer("DialogBuilderControl").empty());
}

// The lines of the controls the import walks: only the children of the first
// "Controls", whatever comments, character data and declarations hold.
TEST(ControlElementLinesTest, FindsTheLineOfEachControlTheImportWalks)
{
    const struct
    {
        const char* name;
        const char* xml;
        std::vector<uint32_t> lines;
    } cases[] = {
        {"plain",
         "<DialogBuilder>\n<LayoutData/>\n<Controls>\n<Control/>\n<Control x='a>b'\ny=\"c>d\">\n"
         "</Control></Controls></DialogBuilder>",
         {4, 5}},
        {"markup in comments and character data",
         "<DialogBuilder><Controls>\n<!-- <Control/>\n -->\n<Control><Parameter><![CDATA[<Control>\n]]>"
         "</Parameter><Control/></Control>\n<Other/><Control/></Controls></DialogBuilder>",
         {4, 6}},
        {"declarations",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE DialogBuilder [<!ENTITY a \"<Control>\">]>\n"
         "<DialogBuilder><Controls><Control/>\n<Control/></Controls></DialogBuilder>",
         {3, 4}},
        {"only the first Controls",
         "<DialogBuilder><LayoutData><Control/></LayoutData><Controls/>\n"
         "<Controls><Control/></Controls></DialogBuilder>",
         {}},
        {"returns alone",
         "<DialogBuilder>\r<Controls>\r<Control/>\r\r<Control/></Controls></DialogBuilder>",
         {3, 5}},
        {"cut short", "<DialogBuilder><Controls>\n<Control/>\n<Control x=\"", {2}},
        {"no markup", "not xml", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlElementLines(c.xml), c.lines) << c.name;
}

TEST(XMLEmbeddingTest, TheLayoutIsTakenFromBetweenTheMarkers)
{
    struct Case
    {
        const char* script;
        bool python;
        bool found;
        const char* xml;
    };
    const Case cases[] = {
        {"{ <BEGIN_XML>\n<a v=\"%LBx%RB\"/>\n<END_XML> }", false, true, "<a v=\"{x}\"/>\n"},
        {"# <BEGIN_XML>\n#<a v=\"%NUM1\"/>\n# <END_XML>", true, true, "<a v=\"#1\"/>\n"},
        // The blank after each line's "#" is the writer's, not the text's.
        {"# <BEGIN_XML>\r\n#<a v=\"x\r\n#  y\"/>\r\n# <END_XML>", true, true, "<a v=\"x\r\n y\"/>\r\n"},
        {"<END_XML> <BEGIN_XML> <a/>", false, false, ""},
        {"no markers", false, false, ""},
    };
    for (const Case& c : cases)
    {
        TXString xml;
        EXPECT_EQ(CXMLSerializator::ExtractEmbeddedXML(c.script, c.python, xml), c.found) << c.script;
        EXPECT_EQ(xml, c.xml) << c.script;
    }
}

// A script embeds the layout as text written straight, not through a document
// of the host's: for plain texts it must be the host writer's text byte for byte.
TEST_F(XMLSerializatorTest, TheLayoutTextWrittenStraightIsTheHostWritersText)
{
    DialogBuilder::Controls::CLayoutData data;
    data.ReadData(layer);
    data.fTitle = "Say \"hi\" & <go>\r\n\tnow";
    data.fControlsPrefix = ""; // differs from its default: an empty element
    data.fPreCode = "a := 1;\nb := 2;\n";
    data.SetTables(
        {{3, "T'a\"b<", {{"one & two", "kOne"}, {"", ""}, {"x\ty\nz", "k\"Q\""}}}, {9, "Empty", {}}});
    data.SetVariables({{"gV", "INTEGER", "1", ""}, {"gW", "", "", "'w'"}, {"", "STRING", "", ""}});
    ASSERT_TRUE(data.SaveData(layer));
    const Handle a = Control("kPushButton", 12, -7, "kGo");
    Set(a, "label", "a \"b\" <c> & 'd'\r\ne\tf");
    Set(a, "helpText", "");
    Set(a, "alignEdge", ""); // differs from its default: an empty parameter
    Set(a, "type", "kEditTextBox");
    P(a).ResetObject();
    Control("kCheckBox", 0.25, -30, "kSecond");

    CXMLSerializator serializator;
    TXString hosted;
    ASSERT_TRUE(serializator.ExportCurrentLayer(hosted));
    std::string straight;
    ASSERT_TRUE(serializator.ExportPlainLayout(straight));
    EXPECT_EQ(straight, hosted.GetCharPtr());
    EXPECT_NE(straight.find("<Parameter Name=\"alignEdge\"/>"), std::string::npos);
    std::string text;
    ASSERT_TRUE(serializator.ExportLayoutText(text));
    EXPECT_EQ(text, straight);

    // Written line by line into a file, the lines are those of the text.
    QXFC::Tools::COutputFile out;
    ASSERT_TRUE(serializator.WriteLayoutLines(out));
    std::string joined;
    for (const TXString& line : out.Lines())
        joined.append(line.GetCharPtr()).append("\n");
    EXPECT_EQ(joined, straight);
    EXPECT_FALSE(out.Failed());
}

// A text beyond ASCII is the host's to convert, and one it refuses fails the
// export as the host's document does.
TEST_F(XMLSerializatorTest, TextsBeyondPlainASCIIAreLeftToTheHost)
{
    const Handle a = Control("kPushButton", 0, 0, "kGo");
    const struct
    {
        const char* label;
        bool exported;
    } cases[] = {{"Gr\x9a\xa7"
                  "e \xdb",
                  true},
                 {"bell\x07", false}};
    for (const auto& c : cases)
    {
        Set(a, "label", c.label);
        P(a).ResetObject();
        CXMLSerializator serializator;
        std::string straight;
        EXPECT_FALSE(serializator.ExportPlainLayout(straight)) << c.label;
        TXString hosted;
        EXPECT_EQ(serializator.ExportCurrentLayer(hosted), c.exported) << c.label;
        std::string text;
        EXPECT_EQ(serializator.ExportLayoutText(text), c.exported) << c.label;
        if (c.exported)
        {
            EXPECT_EQ(text, hosted.GetCharPtr()) << c.label;
        }
        // Line by line: the host's lines follow, or the lines written are taken back.
        QXFC::Tools::COutputFile out;
        out.WriteLine("before");
        EXPECT_EQ(serializator.WriteLayoutLines(out), c.exported) << c.label;
        const std::size_t lines = c.exported ? std::count(text.begin(), text.end(), '\n') : 0;
        EXPECT_EQ(out.LineCount(), 1 + lines) << c.label;
        EXPECT_EQ(out.Lines().front(), TXString("before")) << c.label;
    }
}

// A script's layout is written line by line as the text is made, never held
// whole: the lines are those of the whole text, in both languages. A value
// beyond ASCII met after many lines were written takes them back and the host's
// text follows; a value the host refuses fails, its lines taken back too.
TEST_F(XMLSerializatorTest, TheEmbeddedLayoutIsStreamedAndTakenBackForTheHost)
{
    std::vector<Handle> controls;
    for (int i = 0; i < 80; ++i) // far more text than is held before lines are handed out
        controls.push_back(Control("kStaticText", 0, -20.0 * i, ("kText" + std::to_string(i)).c_str()));
    const struct
    {
        const char* lastLabel;
        bool exported;
        bool restarted;
    } cases[] = {{"plain {#%}", true, false},
                 {"two\nlines\rcr\ttab &<>\"%PC%NUM", true, false},
                 {"Gr\x9a\xa7"
                  "e",
                  true, true},
                 {"bell\x07", false, true}};
    for (const auto& c : cases)
        for (const bool python : {false, true})
        {
            Set(controls.back(), "label", c.lastLabel);
            P(controls.back()).ResetObject();
            CXMLSerializator serializator;
            std::vector<std::string> expected{"before"};
            std::string whole;
            if (serializator.ExportLayoutText(whole))
                CXMLSerializator::EmbeddedLines(whole, python,
                                                [&](const char* line) { expected.emplace_back(line); });

            QXFC::Tools::COutputFile out;
            out.WriteLine("before");
            const QXFC::Tools::COutputFile::SMark mark = out.Mark();
            std::size_t linesAtRestart = 0;
            const bool exported = serializator.EmbedLayout(
                python, [&](std::string_view line) { out.WriteLine(line); },
                [&]
                {
                    linesAtRestart = out.LineCount();
                    out.Rewind(mark);
                });
            EXPECT_EQ(exported, c.exported) << c.lastLabel;
            EXPECT_EQ(linesAtRestart > 1, c.restarted) << c.lastLabel;
            if (!exported) expected.resize(1);
            std::vector<std::string> lines;
            for (const TXString& line : out.Lines())
                lines.emplace_back(line.GetCharPtr());
            EXPECT_EQ(lines, expected) << c.lastLabel << (python ? " (Python)" : " (Kestrin)");
        }
}

// The lines handed out one by one are the escaped text cut into lines, for every
// kind of break and byte.
TEST(XMLEmbeddingTest, EmbeddedLinesAreTheEscapedTextCutIntoLines)
{
    const char* const texts[] = {
        "",
        "<a/>",
        "<a/>\n",
        "<a>\n\n  <b v=\"{%x#}\"/>\n</a>\n",
        "%PC %LB %NUM &#1; {}#",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n",
        "bad \xff byte\n\xc3",
        "cr\r\nlf\n\rboth\r\r\nend\r",
        "\n",
    };
    for (const bool python : {false, true})
        for (const char* text : texts)
        {
            std::vector<std::string> expected;
            for (const TXString& line :
                 QXFC::Tools::CutIntoLines(CXMLSerializator::EscapeEmbeddedXML(TXString(text), python)))
                expected.emplace_back(line.GetCharPtr());
            std::vector<std::string> lines;
            CXMLSerializator::EmbeddedLines(text, python,
                                            [&](const char* line) { lines.emplace_back(line); });
            EXPECT_EQ(lines, expected) << (python ? "python: " : "kestrin: ") << text;
        }
}
