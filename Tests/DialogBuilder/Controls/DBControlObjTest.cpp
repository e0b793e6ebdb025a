/*
 * Drives control objects through the module as the host would: each BuilderTest::Control call
 * creates a DialogBuilderControl and regenerates it. The first group of tests checks what
 * regeneration does to names, ids, UUIDs, neighbour handles and link objects on the layer. Later
 * tests work directly on a CLayerSnapshot of the layer, entering, withdrawing and querying
 * controls. They check its uniqueness answers, link lookup, free names and free ids against plain
 * counting done in the test. Many cases make a fresh layer current, so each case starts with only
 * its own controls.
 */
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/DBControlObj.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "Framework/Objects/QXLayerObj.h"

#include <set>

using namespace DialogBuilder::Controls;

class DBControlObjTest : public BuilderTest
{
};

TEST_F(DBControlObjTest, ADuplicateConstantNameGetsTheFirstFreeCounter)
{
    struct Case
    {
        std::vector<const char*> existing;
        const char* placed;
        const char* expected;
    };
    // A placed name that is already taken gets the first counter from 1 that gives a free name,
    // comparing ignoring case. With kName, KNAME1 and kname2 on the layer, KName becomes KName3
    // and keeps the case it was placed with. A name with no clash is left alone.
    const Case cases[] = {
        {{"kName"}, "kName", "kName1"},
        {{"kName", "kName1"}, "kName", "kName2"},
        {{"kName", "KNAME1", "kname2"}, "KName", "KName3"},
        {{"kOther"}, "kName", "kName"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        layer = Layer(("Case" + std::to_string(++n)).c_str());
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        for (const char* name : c.existing)
            Control("kStaticText", 0, 0, name);
        const Handle placed = Control("kStaticText", 0, 0, c.placed);
        EXPECT_EQ(Text(placed, "constName"), c.expected) << c.placed;
    }
}

TEST_F(DBControlObjTest, IdsOfNewControlsFollowTheLargestAndATakenIdMovesTheOthersUp)
{
    // A new control takes one more than the largest id on the layer, starting at 4 on an empty
    // layer.
    const Handle first = Control("kStaticText");
    EXPECT_EQ(Long(first, "id"), 4);
    const Handle second = Control("kStaticText");
    EXPECT_EQ(Long(second, "id"), 5);
    P(second).SetParamLong("id", 9);
    P(second).ResetObject();
    // The second control now holds 9, so the next new control gets 10.
    EXPECT_EQ(Long(Control("kStaticText"), "id"), 10);

    // The second takes the first's id: it keeps it, the first and every higher move up.
    const Handle third = OnLayer("DialogBuilderControl").back();
    P(second).SetParamLong("id", 4);
    P(second).ResetObject();
    // In numbers: the first goes from 4 to 5 and the third from 10 to 11.
    EXPECT_EQ(Long(second, "id"), 4);
    EXPECT_EQ(Long(first, "id"), 5);
    EXPECT_EQ(Long(third, "id"), 11);
}

TEST_F(DBControlObjTest, IdsStayWithinWhatTheResourceFormsHoldAndNeverWrap)
{
    struct Case
    {
        const char* name;
        int32_t setOnFirst; // the first control's id, set after it is placed
        int placedAfter;    // controls placed after that
    };
    // Ids are set far outside the usable range (2147483647, -7) or at and just past 32767, the
    // last control id. Following the largest id from any of these would leave the range, yet every
    // id must end between 4 and 32767 with no two controls sharing one.
    const Case cases[] = {
        {"largest signed id, two more placed", 2147483647, 2},
        {"negative id, two more placed", -7, 2},
        {"last control id, two more placed", 32767, 2},
        {"one past the last, one more placed", 32768, 1},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        layer = Layer(("Ids" + std::to_string(++n)).c_str());
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        const Handle first = Control("kStaticText");
        Control("kStaticText");
        // The first control is renumbered after both are placed, so the second already holds an id
        // when the out-of-range one is entered.
        P(first).SetParamLong("id", c.setOnFirst);
        P(first).ResetObject();
        for (int i = 0; i < c.placedAfter; ++i)
            Control("kStaticText");
        // Regenerating every control again changes nothing.
        for (Handle h : OnLayer("DialogBuilderControl"))
            P(h).ResetObject();
        std::set<int32_t> ids;
        for (Handle h : OnLayer("DialogBuilderControl"))
        {
            const int32_t id = Long(h, "id");
            EXPECT_GE(id, 4);
            EXPECT_LE(id, 32767);
            ids.insert(id);
        }
        EXPECT_EQ(ids.size(), OnLayer("DialogBuilderControl").size()) << "no two controls share an id";
    }
}

TEST_F(DBControlObjTest, TheRegeneratedControlOfTwoWithOneUUIDGetsANewOne)
{
    const Handle a = Control("kStaticText");
    const Handle b = Control("kStaticText");
    const std::string uuidA = Text(a, "__UUID");
    ASSERT_FALSE(uuidA.empty());
    // b is given a's UUID and regenerated. b is the one that gets a new UUID, a keeps its own, and
    // b's object name becomes the new UUID.
    Set(b, "__UUID", uuidA.c_str());
    P(b).ResetObject();
    EXPECT_EQ(Text(a, "__UUID"), uuidA);
    EXPECT_FALSE(Text(b, "__UUID").empty());
    EXPECT_NE(Text(b, "__UUID"), uuidA);
    EXPECT_EQ(P(b).GetObjectName(), TXString(Text(b, "__UUID").c_str()));
}

TEST_F(DBControlObjTest, LayerValidationOfManyControlsLeavesNamesIdsAndUUIDsUnique)
{
    std::vector<Handle> controls;
    // Every third control of the 40 is placed as kSame and the rest as kOther, so 14 controls
    // share one name and 26 share the other. Each regeneration settles its own clash, so all 40
    // names, ids and UUIDs end up distinct.
    for (int i = 0; i < 40; ++i)
        controls.push_back(Control("kStaticText", 0, -20.0 * i, i % 3 == 0 ? "kSame" : "kOther"));
    std::set<std::string> names, uuids;
    std::set<int32_t> ids;
    for (Handle h : controls)
    {
        names.insert(TXString(Text(h, "constName").c_str()).GetCharPtr());
        uuids.insert(Text(h, "__UUID"));
        ids.insert(Long(h, "id"));
    }
    EXPECT_EQ(names.size(), controls.size());
    EXPECT_EQ(uuids.size(), controls.size());
    EXPECT_EQ(ids.size(), controls.size());
}

TEST_F(DBControlObjTest, MovingTheRightHandleIntoAnotherControlLinksThemAndOutOfItUnlinks)
{
    // A sits at the origin and B 100 units to its right. ControlPoint00 is A's right handle and
    // ControlPoint01 its bottom handle, with y negative downward.
    const Handle a = Control("kPushButton", 0, 0);
    const Handle b = Control("kPushButton", 100, 0);
    const double w = Real(a, "__fVisControlWidth");
    const double hb = Real(b, "__fVisControlHeight");
    ASSERT_GT(w, 0);
    ASSERT_GT(hb, 0);
    EXPECT_TRUE(OnLayer("Dialog Builder Link").empty());

    // Drag the right handle into B's mock-up.
    P(a).SetParamReal("ControlPoint00X", 101);
    P(a).SetParamReal("ControlPoint00Y", -1);
    P(a).ResetObject();
    // Dropped at (101, -1) inside B, the handle links A to B. It snaps to B's left edge at x 100
    // and to half B's height below its top.
    EXPECT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint00X"), 100);
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint00Y"), -0.5 * hb);
    const auto links = OnLayer("Dialog Builder Link");
    ASSERT_EQ(links.size(), 1u);
    // One link object records the pair: ParentObj A, RelatedObj B and ParentMode 0, the mode that
    // LinksOf files under right links.
    EXPECT_EQ(Text(links[0], "ParentObj"), Text(a, "__UUID"));
    EXPECT_EQ(Text(links[0], "RelatedObj"), Text(b, "__UUID"));
    EXPECT_EQ(Long(links[0], "ParentMode"), 0);

    // The neighbour moves: the untouched handle follows it.
    QXFC::Math::QXTransformMatrix moved;
    // B moves down by 6 and A is regenerated. The linked handle's y becomes -6 - hb/2, and no
    // second link is made.
    moved.SetOffset(QXFC::Math::QXPoint3D(100, -6, 0));
    P(b).SetObjectMatrix(moved);
    P(a).ResetObject();
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint00Y"), -6 - 0.5 * hb);
    EXPECT_EQ(OnLayer("Dialog Builder Link").size(), 1u);

    // Into empty space: the link goes, the handle returns to the right edge.
    P(a).SetParamReal("ControlPoint00X", 60);
    P(a).SetParamReal("ControlPoint00Y", -50);
    P(a).ResetObject();
    EXPECT_EQ(Text(a, "__RightUUID"), "");
    EXPECT_TRUE(OnLayer("Dialog Builder Link").empty());
    // x returns to w, A's own width, which is its right edge.
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint00X"), w);
}

TEST_F(DBControlObjTest, AVanishedNeighbourClearsTheLinkAndABottomThatIsAlsoRightIsDropped)
{
    const Handle a = Control("kPushButton", 0, 0);
    const Handle b = Control("kPushButton", 0, -40);
    // The bottom handle is dropped at (1, -41), inside B just below A, which makes a bottom link.
    P(a).SetParamReal("ControlPoint01X", 1);
    P(a).SetParamReal("ControlPoint01Y", -41);
    P(a).ResetObject();
    EXPECT_EQ(Text(a, "__BottomUUID"), Text(b, "__UUID"));
    EXPECT_EQ(OnLayer("Dialog Builder Link").size(), 1u);

    // B is deleted. Regenerating A finds no control under the stored bottom UUID, so it clears the
    // UUID and removes the link object.
    P(b).DeleteObject(true);
    P(a).ResetObject();
    EXPECT_EQ(Text(a, "__BottomUUID"), "");
    EXPECT_TRUE(OnLayer("Dialog Builder Link").empty());
}

TEST_F(DBControlObjTest, AHandleDroppedWhereBoxesNestLinksTheInnermostWhateverTheOrderMade)
{
    for (const bool groupFirst : {true, false})
    {
        SCOPED_TRACE(groupFirst ? "group made first" : "inner control made first");
        layer = Layer(groupFirst ? "GroupFirst" : "InnerFirst");
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        const Handle a = Control("kPushButton", 0, 0);
        // Builds a group widened by dragging ControlPoint02 to (300, -200), so that its box
        // contains the inner button at (150, -5).
        const auto group = [&]
        {
            const Handle g = Control("kStaticTextGroup", 100, 0);
            P(g).SetParamReal("ControlPoint02X", 300);
            P(g).SetParamReal("ControlPoint02Y", -200);
            P(g).ResetObject();
            return g;
        };
        Handle outer = groupFirst ? group() : nullptr;
        const Handle inner = Control("kPushButton", 150, -5);
        if (!groupFirst) outer = group();
        ASSERT_GT(Real(outer, "__fVisControlWidth"), Real(inner, "__fVisControlWidth"));
        // (151, -6) lies inside both boxes. In either creation order the handle must link to the
        // button, not to the group around it.
        P(a).SetParamReal("ControlPoint00X", 151);
        P(a).SetParamReal("ControlPoint00Y", -6);
        P(a).ResetObject();
        EXPECT_EQ(Text(a, "__RightUUID"), Text(inner, "__UUID"));
    }
}

TEST_F(DBControlObjTest, ABottomHandleDroppedOnTheRightNeighbourLetsGoAtOnce)
{
    const Handle a = Control("kPushButton", 0, 0);
    const Handle b = Control("kPushButton", 100, 0);
    P(a).SetParamReal("ControlPoint00X", 101);
    P(a).SetParamReal("ControlPoint00Y", -1);
    P(a).ResetObject();
    ASSERT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    // Where the bottom handle rests while unlinked, kept to compare with after the drop.
    const double emptyX = Real(a, "ControlPoint01X");
    const double emptyY = Real(a, "ControlPoint01Y");

    // The bottom handle is dropped on B, which is already A's right neighbour. No bottom link is
    // kept, the handle goes back to its unlinked place, and only the right link object remains.
    P(a).SetParamReal("ControlPoint01X", 102);
    P(a).SetParamReal("ControlPoint01Y", -2);
    P(a).ResetObject();
    EXPECT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    EXPECT_EQ(Text(a, "__BottomUUID"), "");
    EXPECT_EQ(OnLayer("Dialog Builder Link").size(), 1u) << "the bottom link goes with the drop";
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint01X"), emptyX);
    EXPECT_DOUBLE_EQ(Real(a, "ControlPoint01Y"), emptyY);
}

TEST_F(DBControlObjTest, AnUnknownKindDrawsNothingAndGathersTheLayersLinks)
{
    // This kind is not in the kind table. Init still succeeds but there is no common data,
    // DrawObject returns false, and with no other control on the layer GetOtherControls is empty.
    const Handle a = Control("kNoSuchKind");
    CDBControlObj control(a);
    EXPECT_TRUE(control.Init());
    EXPECT_EQ(control.GetCommonData(), nullptr);
    EXPECT_FALSE(control.DrawObject());
    EXPECT_TRUE(control.GetOtherControls().empty());
}

// The snapshot's indexes order texts as CompareNoCase does.
TEST_F(DBControlObjTest, TheIndexOrderIsTheOrderOfComparingWithoutCase)
{
    // The texts sit around the case gap: '_', '[' and '`' lie between 'Z' and 'a' in ASCII, and
    // '{' lies after 'z'. An order that folds to upper case and one that folds to lower case
    // disagree on these. High bytes and UUIDs with hex letters in both cases are included as well.
    const char* texts[] = {"",
                           "a",
                           "A",
                           "ab",
                           "aB",
                           "b",
                           "_",
                           "[",
                           "`",
                           "{",
                           "z",
                           "Z",
                           "\x80",
                           "\xE4",
                           "\xC4",
                           "a\xE4",
                           "{00000000-0000-4000-8000-000000000001}",
                           "{00000000-0000-4000-8000-00000000000A}",
                           "{00000000-0000-4000-8000-00000000000b}"};
    const NoCaseLess less;
    for (const char* a : texts)
        for (const char* b : texts)
            EXPECT_EQ(less(TXString(a), TXString(b)), TXString(a).CompareNoCase(b) < 0) << a << " " << b;
}

TEST_F(DBControlObjTest, AControlIsUniqueOnlyWhileEnteredAsItIsAndHoldingItsKeysAlone)
{
    const Handle a = Control("kStaticText", 0, 0, "kA");
    const Handle b = Control("kStaticText", 0, -20, "kB");
    // A snapshot of the two regenerated controls; Controls() holds the values entered for each
    // index.
    CLayerSnapshot snapshot(layer);
    const std::size_t ia = snapshot.IndexOf(a), ib = snapshot.IndexOf(b);
    ASSERT_NE(ia, CLayerSnapshot::npos);
    ASSERT_NE(ib, CLayerSnapshot::npos);
    const SSnapControl entered = snapshot.Controls()[ia];
    const SSnapControl other = snapshot.Controls()[ib];
    struct Case
    {
        const char* what;
        int32_t id;
        TXString name;
        TXString uuid;
        bool unique;
    };
    // Unique holds only for exactly the values entered at that index. A changed id, a name
    // differing only in case, or another control's UUID each make it fail, and npos is never
    // unique.
    const Case cases[] = {
        {"as entered", entered.id, entered.constName, entered.uuid, true},
        {"another id", entered.id + 7, entered.constName, entered.uuid, false},
        {"another case of its name", entered.id, TXString("KA"), entered.uuid, false},
        {"another UUID", entered.id, entered.constName, other.uuid, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapshot.Unique(ia, c.id, c.name, c.uuid), c.unique) << c.what;
    EXPECT_FALSE(snapshot.Unique(CLayerSnapshot::npos, entered.id, entered.constName, entered.uuid));

    // b takes a's name, id and UUID in turn: a is no longer alone under each.
    const auto enterB = [&](int32_t id, const char* name, const TXString& uuid)
    {
        SSnapControl values = other;
        values.id = id;
        values.constName = name;
        values.uuid = uuid;
        snapshot.Enter(ib, values);
    };
    // "ka" clashes with a's kA ignoring case.
    enterB(other.id, "ka", other.uuid);
    EXPECT_FALSE(snapshot.Unique(ia, entered.id, entered.constName, entered.uuid)) << "name";
    enterB(entered.id, "kB", other.uuid);
    EXPECT_FALSE(snapshot.Unique(ia, entered.id, entered.constName, entered.uuid)) << "id";
    enterB(other.id, "kB", entered.uuid);
    EXPECT_FALSE(snapshot.Unique(ia, entered.id, entered.constName, entered.uuid)) << "UUID";
    // b, the UUID's last holder, lets it go: a holds it alone but is not the one it
    // is found by until entered again.
    enterB(other.id, "kB", other.uuid);
    EXPECT_EQ(snapshot.FindUUID(entered.uuid), nullptr);
    EXPECT_FALSE(snapshot.Unique(ia, entered.id, entered.constName, entered.uuid));
    snapshot.Enter(ia, entered);
    EXPECT_TRUE(snapshot.Unique(ia, entered.id, entered.constName, entered.uuid));
    ASSERT_NE(snapshot.FindUUID(entered.uuid), nullptr);
    EXPECT_EQ(snapshot.FindUUID(entered.uuid)->handle, a);
}

TEST_F(DBControlObjTest, AUUIDsLinksAreFoundIgnoringCaseInLayerOrderWithoutTheDeletedOrItsOwnAsIncoming)
{
    CLayerSnapshot snapshot(layer);
    char* objects[7] = {};
    const auto h = [&objects](int i) -> TQObjectHandle { return &objects[i]; };
    const TXString a = "{0000000A-0000-4000-8000-000000000000}";
    const TXString aOtherCase = "{0000000a-0000-4000-8000-000000000000}";
    const TXString b = "{0000000B-0000-4000-8000-000000000000}";
    const TXString c = "{0000000C-0000-4000-8000-000000000000}";
    // Each link is given as {handle, parent UUID, related UUID, mode}. For one UUID compared
    // ignoring case, LinksOf gathers the mode-0 links it is parent of as right, the mode-1 links
    // as bottom, and links pointing at it from another parent as incoming. For a this gives h(1)
    // right, h(0) and h(3) bottom, and h(2) and h(4) incoming, with h(3) left out of incoming as
    // a's own link.
    snapshot.AddLink({h(0), a, b, 1});
    snapshot.AddLink({h(1), aOtherCase, c, 0});
    snapshot.AddLink({h(2), c, aOtherCase, 0});
    snapshot.AddLink({h(3), a, a, 1}); // its own: never incoming
    snapshot.AddLink({h(4), b, a, 1});
    snapshot.AddLink({h(5), a, c, 0});
    snapshot.AddLink({h(6), b, c, 0});
    // h(5) is removed, so a keeps no link to c.
    snapshot.RemoveLink(a, h(5));
    snapshot.RemoveLink(c, h(6)); // not the UUID it starts at: found all the same
    struct Case
    {
        TXString uuid;
        std::vector<TQObjectHandle> right, bottom, incoming;
    };
    const Case cases[] = {
        {a, {h(1)}, {h(0), h(3)}, {h(2), h(4)}},
        {aOtherCase, {h(1)}, {h(0), h(3)}, {h(2), h(4)}},
        {b, {}, {h(4)}, {h(0)}},
        {c, {h(2)}, {}, {h(1)}},
        {"{00000000-0000-4000-8000-000000000000}", {}, {}, {}},
    };
    for (const Case& k : cases)
    {
        std::vector<TQObjectHandle> right, bottom, incoming;
        snapshot.LinksOf(k.uuid, right, bottom, incoming);
        EXPECT_EQ(right, k.right) << k.uuid.GetCharPtr();
        EXPECT_EQ(bottom, k.bottom) << k.uuid.GetCharPtr();
        EXPECT_EQ(incoming, k.incoming) << k.uuid.GetCharPtr();
    }
}

TEST_F(DBControlObjTest, AFreeNameIsTheOneCountingUpFromOneGivesAfterAnyRenamesAndWithdrawals)
{
    // Each step asks for a free name from a base and enters it for the control
    // (as a regeneration does), renames the control, or withdraws it (null name).
    struct Step
    {
        std::size_t control;
        const char* name;
        bool ask;
    };
    // Helpers that build the three kinds of step.
    const auto ask = [](std::size_t control, const char* base) { return Step{control, base, true}; };
    const auto rename = [](std::size_t control, const char* name) { return Step{control, name, false}; };
    const auto withdraw = [](std::size_t control) { return Step{control, nullptr, false}; };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    // The cases cover names freed and renamed, case changes of a freed name, and bases already
    // ending in digits. They also cover counters with leading zeros and one too large to count to,
    // each checked against the counted result.
    const Case cases[] = {
        {"unnamed controls", {ask(0, "kA"), ask(1, "kA"), ask(2, "kA"), ask(3, "kA"), ask(4, "kA")}},
        {"a name freed in the middle",
         {ask(0, "kA"), ask(1, "kA"), ask(2, "kA"), ask(3, "kA"), withdraw(2), ask(4, "kA"), ask(5, "kA"),
          rename(1, "kQ"), ask(2, "kA"), ask(6, "kA")}},
        {"a freed name in another case",
         {ask(0, "kA"), ask(1, "kA"), ask(2, "kA"), rename(1, "KA1"), ask(3, "Ka"), rename(1, "kB"),
          ask(4, "KA"), ask(5, "ka")}},
        {"bases ending in digits",
         {rename(0, "k2"), rename(1, "k21"), ask(2, "k2"), ask(3, "k"), ask(4, "k"), ask(5, "k"), withdraw(1),
          ask(6, "k2"), ask(7, "k")}},
        {"counted names of a base freed by a longer base",
         {ask(0, "k"), ask(1, "k"), ask(2, "k"), ask(3, "k1"), ask(4, "k1"), withdraw(4), withdraw(3),
          ask(5, "k"), ask(6, "k1"), withdraw(1), ask(7, "k1"), ask(8, "k")}},
        {"many counters, one freed far down",
         {ask(0, "c"), ask(1, "c"), ask(2, "c"), ask(3, "c"), ask(4, "c"), ask(5, "c"), ask(6, "c"),
          ask(7, "c"), ask(8, "c"), ask(9, "c"), ask(10, "c"), ask(11, "c"), rename(10, "c10x"), ask(12, "c"),
          ask(13, "c1"), rename(11, "x"), ask(14, "c1"), ask(15, "c")}},
        {"a leading zero is no counter",
         {rename(0, "kA"), rename(1, "kA01"), rename(2, "kA1"), ask(3, "kA"), withdraw(1), ask(4, "kA"),
          withdraw(2), ask(5, "kA"), rename(6, "kA0"), ask(7, "kA"), withdraw(6), ask(8, "kA")}},
        {"a counter beyond what counting reaches",
         {ask(0, "k"), ask(1, "k"), rename(2, "k99999999999999999999"), withdraw(2), ask(3, "k")}},
        {"a rename within one case keeps the name taken",
         {ask(0, "kA"), ask(1, "kA"), ask(2, "kA"), rename(1, "KA1"), ask(3, "kA"), rename(1, "kA1"),
          ask(4, "kA")}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        layer = Layer(("Names" + std::to_string(++n)).c_str());
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        std::vector<Handle> controls;
        for (int i = 0; i < 16; ++i)
            controls.push_back(Control("kStaticText", 0, -20.0 * i, ("z" + std::to_string(i)).c_str()));
        // The snapshot is taken after the 16 controls named z0 to z15 were regenerated, so their
        // names never collide with the bases asked for.
        CLayerSnapshot snapshot(layer);
        // The names as counting up from one over the names entered gives them.
        const auto counted = [&snapshot](const TXString& base)
        {
            TXString name = base;
            for (uint32_t counter = 1; snapshot.NameTaken(name); ++counter)
            {
                name = base;
                name << counter;
            }
            return name;
        };
        for (const Step& step : c.steps)
        {
            const std::size_t at = snapshot.IndexOf(controls[step.control]);
            ASSERT_NE(at, CLayerSnapshot::npos);
            if (step.name == nullptr)
            {
                snapshot.Withdraw(at);
                continue;
            }
            SSnapControl values = snapshot.Controls()[at];
            values.constName = step.name;
            if (step.ask)
            {
                // The asking control is withdrawn first so that its own current name does not
                // count as taken.
                snapshot.Withdraw(at);
                const TXString expected = counted(step.name);
                values.constName = snapshot.FreeName(step.name);
                EXPECT_EQ(std::string(values.constName.GetCharPtr()), expected.GetCharPtr())
                    << "control " << step.control << " from " << step.name;
            }
            snapshot.Enter(at, values);
        }
    }
}

TEST_F(DBControlObjTest, AFreeIDIsTheLowestNoControlHoldsAfterAnyRenumbersAndWithdrawals)
{
    // With the last control ID held, a control given a free id takes the lowest
    // one no control holds. Each step gives control `control` the id `id` (0:
    // asks for a free one, as a regeneration does; -1: withdraws it).
    struct Step
    {
        std::size_t control;
        int32_t id;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    constexpr int32_t kFree = 0, kGone = -1;
    const Case cases[] = {
        {"a batch given free ids", {{1, kFree}, {2, kFree}, {3, kFree}, {4, kFree}, {5, kFree}}},
        {"an id freed below the ones given",
         {{1, kFree}, {2, kFree}, {3, kFree}, {2, kGone}, {4, kFree}, {5, kFree}, {1, 900}, {6, kFree}}},
        {"ids taken by hand above and below",
         {{1, 5},
          {2, kFree},
          {3, 4},
          {4, kFree},
          {5, 7},
          {6, kFree},
          {5, kGone},
          {3, kGone},
          {7, kFree},
          {8, kFree}}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        layer = Layer(("IDs" + std::to_string(++n)).c_str());
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        std::vector<Handle> controls;
        for (int i = 0; i < 10; ++i)
            controls.push_back(Control("kStaticText", 0, -20.0 * i, ("z" + std::to_string(i)).c_str()));
        CLayerSnapshot snapshot(layer);
        // Control 0 holds the last id; the others start with ids past 1,000.
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            const std::size_t at = snapshot.IndexOf(controls[i]);
            ASSERT_NE(at, CLayerSnapshot::npos);
            SSnapControl values = snapshot.Controls()[at];
            values.id = i == 0 ? DialogBuilder::kLastControlID : 1000 + static_cast<int32_t>(i);
            snapshot.Enter(at, values);
        }
        const auto lowest = [&snapshot]
        {
            for (int32_t id = DialogBuilder::kFirstFreeID; id < DialogBuilder::kLastControlID; ++id)
                if (!snapshot.IDTaken(id)) return id;
            return 0;
        };
        for (const Step& step : c.steps)
        {
            const std::size_t at = snapshot.IndexOf(controls[step.control]);
            // Withdrawing first frees the control's own id, so a control asking for a free id may
            // get back the one it had.
            snapshot.Withdraw(at);
            if (step.id == kGone) continue;
            SSnapControl values = snapshot.Controls()[at];
            values.id = step.id;
            if (step.id == kFree)
            {
                values.id = snapshot.FreeID();
                EXPECT_EQ(values.id, lowest()) << "control " << step.control;
            }
            snapshot.Enter(at, values);
        }
    }
}
