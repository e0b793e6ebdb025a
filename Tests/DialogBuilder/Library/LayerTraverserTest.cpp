#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Controls/NameTools.h"

using namespace DialogBuilder::Library;
using DialogBuilder::Controls::CNameTools;

namespace
{
class CIds : public IElementsListener
{
public:
    void StartTraversing() override { log += "<"; }
    void EndTraversing() override { log += ">"; }
    void Element(CDBControl* c) override { log += std::to_string(c->GetCommonData()->fID) + " "; }
    std::string log;
};

class CRelations : public IElementRelationsListener
{
public:
    static std::string Id(CDBControl* c)
    {
        return c == nullptr ? "-" : std::to_string(c->GetCommonData()->fID);
    }
    void ElementFirstChild(CDBControl* p, CDBControl* c, CDBControl* k) override { Add("child", p, c, k); }
    void ElementRight(CDBControl* p, CDBControl* c, CDBControl* r) override { Add("right", p, c, r); }
    void ElementBottom(CDBControl* p, CDBControl* c, CDBControl* b) override { Add("bottom", p, c, b); }
    void Add(const char* what, CDBControl* p, CDBControl* c, CDBControl* o)
    {
        log += std::string(what) + "(" + Id(p) + "," + Id(c) + "," + Id(o) + ") ";
    }
    std::string log;
};
} // namespace

class LayerTraverserTest : public BuilderTest
{
protected:
    Handle WithId(const char* kind, double x, double y, int32_t id)
    {
        const Handle h = Control(kind, x, y);
        P(h).SetParamLong("id", id);
        P(h).ResetObject();
        return h;
    }
    void Neighbour(Handle from, const char* which, Handle to)
    {
        Set(from, which, Text(to, "__UUID").c_str());
    }
};

TEST_F(LayerTraverserTest, TheArrayWalkGoesByAscendingIdAndOutOfRangeAnswersNull)
{
    WithId("kStaticText", 0, 0, 15);
    WithId("kStaticText", 0, -20, 6);
    WithId("kStaticText", 0, -40, 9);
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByArray(&ids);
    EXPECT_EQ(ids.log, "<6 9 15 >");
    EXPECT_EQ(traverser.GetMaxID(), 15u);
    EXPECT_EQ(traverser.GetControlsCount(), 3u);
    EXPECT_NE(traverser.GetControlAt(2), nullptr);
    EXPECT_EQ(traverser.GetControlAt(3), nullptr);
    EXPECT_EQ(traverser.GetControlAt(static_cast<std::size_t>(-1)), nullptr);
    traverser.RunElementsByArray(nullptr);
}

TEST_F(LayerTraverserTest, RelationsAreWalkedParentFirstThenChildrenThenRightThenBottom)
{
    const Handle group = WithId("kStaticTextGroup", 0, 0, 4);
    P(group).SetParamReal("ControlPoint02X", 200);
    P(group).SetParamReal("ControlPoint02Y", -100);
    P(group).ResetObject();
    const Handle inner = WithId("kStaticText", 20, -20, 5);
    const Handle innerRight = WithId("kStaticText", 80, -20, 6);
    const Handle below = WithId("kStaticText", 0, -200, 7);
    const Handle right = WithId("kStaticText", 300, 0, 8);
    Neighbour(inner, "__RightUUID", innerRight);
    Neighbour(group, "__BottomUUID", below);
    Neighbour(group, "__RightUUID", right);
    CLayerTraverser traverser(layer);
    ASSERT_NE(traverser.GetFirstItem(), nullptr);
    EXPECT_EQ(traverser.GetFirstItem()->GetCommonData()->fID, 4);
    EXPECT_EQ(traverser.GetControlByID(traverser.GetFirstChildControlID(traverser.GetFirstControlID()))
                  ->GetCommonData()
                  ->fID,
              5);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    EXPECT_EQ(ids.log, "<4 5 6 8 7 >");
    CRelations relations;
    traverser.RunRelationsByRelation(&relations);
    EXPECT_EQ(relations.log, "child(-,4,5) right(-,4,8) bottom(-,4,7) right(4,5,6) ");
}

TEST_F(LayerTraverserTest, ACycleOfNeighbourUUIDsEndsTheWalks)
{
    const Handle a = WithId("kStaticText", 0, 0, 4);
    const Handle b = WithId("kStaticText", 100, 0, 5);
    Neighbour(a, "__RightUUID", b);
    Neighbour(b, "__RightUUID", a);
    Neighbour(b, "__BottomUUID", b);
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    EXPECT_EQ(ids.log, "<4 5 >");
    CRelations relations;
    traverser.RunRelationsByRelation(&relations);
    EXPECT_EQ(relations.log, "right(-,4,5) right(-,5,4) ");
}

TEST_F(LayerTraverserTest, AnEmptyLayerOnlyStartsAndEnds)
{
    CLayerTraverser traverser(layer);
    CIds ids;
    traverser.RunElementsByRelation(&ids);
    traverser.RunElementsByArray(&ids);
    EXPECT_EQ(ids.log, "<><>");
    EXPECT_EQ(traverser.GetFirstItem(), nullptr);
    EXPECT_EQ(traverser.GetFirstControlID(), 0u);
    EXPECT_EQ(traverser.GetRightControlID(0), 0u);
    CLayerTraverser notALayer(nullptr);
    EXPECT_EQ(notALayer.GetControlsCount(), 0u);
}

TEST(NameMaxLenListenerTest, TabbedNamesArePaddedToTheLongest)
{
    CNameMaxLenListener five(5), one(1);
    EXPECT_EQ(five.GetTabbedName("ab"), "ab   ");
    EXPECT_EQ(one.GetTabbedName("ab"), "ab");
}

TEST(NameToolsTest, LabelsWidthsAndLiterals)
{
    struct Case
    {
        const char* text;
        bool variable, group;
        const char *name, *varText, *kx, *value;
    };
    const Case cases[] = {
        {"$Units(mm)", true, false, "Units", "mm", "mm", "Units(mm)"},
        {"$My Var(Hello)", true, false, "MyVar", "Hello", "Hello", "My Var(Hello)"},
        {"$Name(a(b)c)", true, false, "Name", "a(b", "a(b", "Name(a(b)c)"},
        {"$Name", true, false, "Name", "", "", "Name"},
        {"It's", false, false, "Its", "", "It''s", "It's"},
        {"$Q(it's)", true, false, "Q", "it's", "it''s", "Q(it's)"},
        {"#left", false, true, "left", "", "#left", "_grpWidth_left"},
        {"120", false, false, "120", "", "120", "120"},
        {"$", false, false, "", "", "$", "$"},
        {"#", false, false, "", "", "#", "#"},
        {"", false, false, "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const TXString text(c.text);
        const CNameTools tools(text);
        EXPECT_EQ(tools.IsVariable(), c.variable) << c.text;
        EXPECT_EQ(tools.IsControlWidthGroup(), c.group) << c.text;
        EXPECT_EQ(tools.GetVariableName(), c.name) << c.text;
        EXPECT_EQ(tools.GetVariableText(), c.varText) << c.text;
        EXPECT_EQ(tools.GetKXString(), c.kx) << c.text;
        EXPECT_EQ(tools.GetRString(), c.kx) << c.text;
        EXPECT_EQ(tools.GetValue(), c.value) << c.text;
    }
}
