/*
 * Tests the control tables and the per-control data record. The parameter and choice tables are
 * checked for size, order, text indexes and defaults, and kind lookup is checked for how it
 * handles case. CControlData is exercised in four ways: loading from a fixture object, validation,
 * saving back, and its static text codecs. The table and codec tests need no drawing. The
 * ControlDataTest cases build objects through ControlTest::Control, which attaches a record
 * carrying the table defaults. Each case calls LoadObjectData before reading or changing fields,
 * and SaveObjectData to write them back.
 */
#include "ControlFixture.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <map>

using namespace DialogBuilder;
using namespace DialogBuilder::Controls;
using QXFC::Math::QXPoint2D;

namespace
{
// Walks the parameter table up to its null-named terminator, which is not counted. Every row must
// use the parameter-name text list and share one default for imperial and metric units. A row must
// have a choice list exactly when its field style is 8.
TEST(ControlTablesTest, FortyEightParametersInRecordOrderWithTheirNameIndexes)
{
    uint32_t count = 0;
    for (const auto* p = ControlParams(); p->name != nullptr; ++p, ++count)
    {
        EXPECT_EQ(p->textListID, kControlParamNamesList) << p->name;
        EXPECT_STREQ(p->imperialDefault, p->metricDefault) << p->name;
        EXPECT_EQ(p->choicesID == 0, p->fieldStyle != 8) << p->name;
    }
    // The row count and EParam::kCount must agree, so an EParam value can index its row directly.
    // Row 25, imagePICT with textIndex 47, shows that a row's text index need not equal its
    // position.
    EXPECT_EQ(count, 48u);
    EXPECT_EQ(static_cast<uint32_t>(EParam::kCount), 48u);
    EXPECT_STREQ(ParamName(EParam::kUUID), "__UUID");
    EXPECT_STREQ(ControlParams()[0].name, "__UUID");
    EXPECT_STREQ(ControlParams()[25].name, "imagePICT");
    EXPECT_EQ(ControlParams()[25].textIndex, 47);
    EXPECT_STREQ(ParamName(EParam::kVisControlHeight), "__fVisControlHeight");
    // kCount is one past the last row and names nothing.
    EXPECT_STREQ(ParamName(EParam::kCount), "");
    EXPECT_EQ(ControlTypeDef().nameListID, 13000);
    EXPECT_TRUE(ControlTypeDef().resetOnMove1 && ControlTypeDef().resetOnMove2);
}

TEST(ControlTablesTest, SevenChoiceListsInHostOrder)
{
    // Rows are grouped by choicesID until the terminating row with choicesID 0, whose text must be
    // null as well.
    std::map<int16_t, std::vector<const QXFC::PluginSupport::SParametricParamChc*>> lists;
    const auto* row = ControlChoices();
    for (; row->choicesID != 0; ++row)
        lists[row->choicesID].push_back(row);
    EXPECT_EQ(row->text, nullptr);
    // Expected row counts per list; list 128 holds one row per control kind.
    const std::map<int16_t, std::size_t> sizes = {{128, 42}, {129, 4},  {130, 2}, {131, 3},
                                                  {132, 5},  {133, 14}, {134, 15}};
    ASSERT_EQ(lists.size(), sizes.size());
    for (const auto& [list, size] : sizes)
        EXPECT_EQ(lists[list].size(), size) << list;
    // In list 128 the text indexes count from 1 to 42, and each row names the kind at the same
    // place in KindsInListOrder. This keeps the choice list and the kind list in step.
    for (std::size_t i = 0; i < 42; ++i)
    {
        EXPECT_EQ(lists[128][i]->textIndex, static_cast<int16_t>(i + 1));
        EXPECT_STREQ(lists[128][i]->text, KindsInListOrder()[i]->name);
    }
    EXPECT_STREQ(lists[128][0]->text, "kSeparator");
    EXPECT_STREQ(lists[128][41]->text, "kTreeControl");
    // Text indexes run across lists rather than restarting in each one: list 129 starts at 50, and
    // the fifteenth row of list 134 is 124.
    EXPECT_STREQ(lists[129][0]->text, "KRight");
    EXPECT_EQ(lists[129][0]->textIndex, 50);
    EXPECT_STREQ(lists[134][14]->text, "kBotLeftRIsom");
    EXPECT_EQ(lists[134][14]->textIndex, 124);
}

TEST(ControlTablesTest, EveryKindIsFoundInAnyCaseButNotWithATrailingBlank)
{
    ASSERT_EQ(KindsInVisitOrder().size(), 42u);
    // Each kind is looked up fully lowercased and fully uppercased and must return the very same
    // row pointer. A trailing blank must find nothing, so the lookup ignores case but not extra
    // characters.
    for (const SKindRow& kind : KindsInVisitOrder())
    {
        TXString lower(kind.name), upper(kind.name);
        for (uint32_t i = 0; i < lower.GetLength(); ++i)
        {
            lower.SetAt(i, static_cast<char>(std::tolower(lower[i])));
            upper.SetAt(i, static_cast<char>(std::toupper(upper[i])));
        }
        EXPECT_EQ(FindKind(lower), &kind) << kind.name;
        EXPECT_EQ(FindKind(upper), &kind) << kind.name;
        EXPECT_EQ(FindKind(TXString(kind.name) + TXString(" ")), nullptr) << kind.name;
    }
    // An empty name matches no kind.
    EXPECT_EQ(FindKind(""), nullptr);
}

class ControlDataTest : public ControlTest
{
};

TEST_F(ControlDataTest, ANewControlCarriesTheDefaultsAndValidatesToAnIDAndUUID)
{
    // ControlTest::Control attaches the table record without any regeneration, so loading sees the
    // raw defaults: id 0, an empty UUID and no alignments.
    CControlData data;
    data.LoadObjectData(Control());
    EXPECT_EQ(data.fType, "kStaticText");
    EXPECT_EQ(data.fID, 0);
    EXPECT_EQ(data.fConstName, "Unnamed");
    EXPECT_EQ(data.fLabel, "None");
    EXPECT_EQ(data.fHelpText, "Help text.");
    EXPECT_EQ(data.fCtrlWidth, "16");
    EXPECT_EQ(data.fCtrlHeight, "16");
    EXPECT_EQ(data.fCtrlLinesCnt, "1");
    EXPECT_EQ(data.fMargin, "1");
    EXPECT_TRUE(data.fVisible && data.fEnabled && data.fHasFrame && data.fSizeToText);
    EXPECT_FALSE(data.fIsLeftCtrl || data.fLocked || data.fBValue);
    EXPECT_TRUE(data.fUUID.IsEmpty());
    EXPECT_TRUE(data.fAlignments.empty());
    EXPECT_EQ(data.fRealEditType, ERealEditType::kEditRealType_RealNumber);
    EXPECT_EQ(data.fRenderMode, ERenderMode::kWireframe);
    EXPECT_EQ(data.fViewMode, EViewMode::kTopPlan);
    // Validate replaces id 0 with 4 and fills the empty UUID with a 38-character one.
    data.Validate();
    EXPECT_EQ(data.fID, 4);
    EXPECT_EQ(data.fUUID.GetLength(), 38u);
}

TEST_F(ControlDataTest, ValidationNormalisesNameIdAndUUID)
{
    struct Case
    {
        const char* name;
        int32_t id;
        const char* wantName;
        int32_t wantID;
    };
    // Names lose leading and trailing blanks and tabs, and each inner blank or tab becomes an
    // underscore; a name that is empty after trimming becomes kUnnamed. Ids below 4 (0, 3, -3)
    // become 4, while 4 and above stay as they are. A UUID that is already set is kept.
    const Case cases[] = {
        {"  my ctrl  ", 0, "my_ctrl", 4},
        {"a\tb", 3, "a_b", 4},
        {"x ", 5, "x", 5},
        {"\tx y", 5, "x_y", 5},
        {" \t ", 5, "kUnnamed", 5}, // only blanks: empty once trimmed
        {"", 7, "kUnnamed", 7},     // string 13100/35
        {"x", -3, "x", 4},          // a negative id is not a usable id either
        {"x", 4, "x", 4},
    };
    for (const Case& c : cases)
    {
        CControlData data;
        data.fConstName = c.name;
        data.fID = c.id;
        data.fUUID = "{kept}";
        data.Validate();
        EXPECT_EQ(data.fConstName, c.wantName) << c.name;
        EXPECT_EQ(data.fID, c.wantID) << c.id;
        EXPECT_EQ(data.fUUID, "{kept}");
    }
}

TEST_F(ControlDataTest, LoadingReadsAlignmentsSizesAndNeighbours)
{
    struct Case
    {
        const char* group;
        const char* list;
        std::size_t count;
        const char* firstName;
    };
    // A group of "0" or an empty group yields no alignments, whatever the list holds. Otherwise
    // the first alignment takes its name from alignGroup and its edge and mode from alignEdge and
    // alignMode, decoded ignoring case. The count is the list's entry count, or 1 when the list is
    // empty.
    const Case cases[] = {
        {"0", "a|1|0;b|2|1;", 0, ""},
        {"", "a|1|0;", 0, ""},
        {"grp", "a|1|0;b|2|1;", 2, "grp"},
        {"grp", "", 1, "grp"},
    };
    for (const Case& c : cases)
    {
        const Handle h = Control();
        auto object = Param(h);
        object.SetParamString("alignGroup", c.group);
        object.SetParamString("alignEdge", "kcolumn");
        object.SetParamString("alignMode", "KSHIFT");
        object.SetParamString("__arrAlignments", c.list);
        CControlData data;
        data.LoadObjectData(h);
        ASSERT_EQ(data.fAlignments.size(), c.count) << c.group << " " << c.list;
        if (c.count == 0) continue;
        EXPECT_EQ(data.fAlignments[0].name, c.firstName);
        EXPECT_EQ(data.fAlignments[0].edge, EAlignmentEdge::kColumn);
        EXPECT_EQ(data.fAlignments[0].mode, EAlignmentMode::kShift);
    }

    // 10.9 is truncated to 10, and -1e300, far below the int32 range, clamps to INT32_MIN. The
    // right UUID {a} equals the control's own {A} ignoring case, so it is cleared in the working
    // data while GetLoadedData keeps it as read. The bottom UUID {B} names another control and is
    // kept.
    const Handle h = Control();
    auto object = Param(h);
    object.SetParamString("__UUID", "{A}");
    object.SetParamString("__RightUUID", "{a}");
    object.SetParamString("__BottomUUID", "{B}");
    object.SetParamReal("__fVisControlWidth", 10.9);
    object.SetParamReal("__fVisControlHeight", -1e300);
    CControlData data;
    data.LoadObjectData(h);
    EXPECT_EQ(data.fVisControlWidth, 10);
    EXPECT_EQ(data.fVisControlHeight, INT32_MIN);
    EXPECT_TRUE(data.fRightUUID.IsEmpty());
    EXPECT_EQ(data.fBottomUUID, "{B}");
    EXPECT_EQ(data.GetLoadedData().fRightUUID, "{a}");
}

TEST_F(ControlDataTest, LoadingSnapsTheObjectToAnUnrotatedWholeUnitPosition)
{
    const Handle h = Control();
    QXFC::Math::QXTransformMatrix turned;
    // An offset of (3.7, -3.7) with the u vector along +y, which is a quarter turn. Loading
    // truncates each coordinate toward zero, giving (3, -3) rather than (3, -4), and writes an
    // unrotated matrix back to the object.
    turned.SetOffset(3.7, -3.7, 0.0);
    turned.SetUVector(0.0, 1.0, 0.0);
    turned.SetVVector(-1.0, 0.0, 0.0);
    Param(h).SetObjectMatrix(turned);
    CControlData data;
    data.LoadObjectData(h);
    EXPECT_EQ(data.fPosition.x, 3.0);
    EXPECT_EQ(data.fPosition.y, -3.0);
    QXFC::Math::QXTransformMatrix now;
    Param(h).GetObjectMatrix(now);
    EXPECT_EQ(now.GetUVector().x, 1.0);
    EXPECT_EQ(now.GetUVector().y, 0.0);
    EXPECT_EQ(now.GetOffset().x, 3.0);
    EXPECT_EQ(now.GetOffset().y, -3.0);
}

TEST_F(ControlDataTest, SavingWritesOnlyWhatChangedAndCaseOnlyEditsCount)
{
    const Handle h = Control();
    auto object = Param(h);
    object.SetParamString("label", "Name");
    object.SetParamString("constName", "kName");
    object.SetParamString("helpText", "help");
    CControlData data;
    data.LoadObjectData(h);
    // This parameter is changed on the object after loading but left alone in data, so saving must
    // not overwrite it. Only fields that differ from the loaded values are written.
    object.SetParamString("value", "meanwhile"); // untouched fields are not written back
    // These three differ from the loaded texts only in case and must still be written.
    data.fLabel = "NAME";
    data.fConstName = "KNAME";
    data.fHelpText = "Help";
    data.fID = 12;
    data.fBindTop = EBindType::kProp;
    // Control point index 1 maps to the parameter ControlPoint01Y.
    data.fControlPoints[1] = QXPoint2D(0.0, -2.5);
    data.fVisControlWidth = 40;
    // The first alignment is written into alignGroup, alignEdge and alignMode; its name is stored
    // there as is, separators included.
    data.fAlignments = {{TXString("g|1;x"), EAlignmentEdge::kLeft, EAlignmentMode::kShift}};
    data.SaveObjectData(h);
    EXPECT_EQ(object.GetParamString("label"), "NAME");
    EXPECT_EQ(object.GetParamString("constName"), "KNAME");
    EXPECT_EQ(object.GetParamString("helpText"), "Help");
    EXPECT_EQ(object.GetParamString("value"), "meanwhile");
    EXPECT_EQ(object.GetParamLong("id"), 12);
    EXPECT_EQ(object.GetParamString("bindTop"), "kProp");
    EXPECT_EQ(object.GetParamReal("ControlPoint01Y"), -2.5);
    EXPECT_EQ(object.GetParamReal("__fVisControlWidth"), 40.0);
    EXPECT_EQ(object.GetParamString("alignGroup"), "g|1;x");
    EXPECT_EQ(object.GetParamString("alignEdge"), "kLeft");
    EXPECT_EQ(object.GetParamString("alignMode"), "kShift");

    CControlData again;
    again.LoadObjectData(h);
    ASSERT_EQ(again.fAlignments.size(), 1u);
    EXPECT_EQ(again.fAlignments[0].name, "g|1;x");
    // With no alignments the group goes back to "0", the edge to kRight and the list to empty
    // text.
    again.fAlignments.clear();
    again.SaveObjectData(h);
    EXPECT_EQ(object.GetParamString("alignGroup"), "0");
    EXPECT_EQ(object.GetParamString("alignEdge"), "kRight");
    EXPECT_EQ(object.GetParamString("__arrAlignments"), "");
}

TEST(ControlDataCodecTest, EnumerationsDecodeIgnoringCaseAndFallBackToTheFirstValue)
{
    // Decoders match whole texts ignoring case. Unmatched text such as "nothing", or an empty
    // string, gives the enumeration's first value.
    EXPECT_EQ(CControlData::DecodeAlignmentEdge("KRight"), EAlignmentEdge::kRight);
    EXPECT_EQ(CControlData::DecodeAlignmentEdge("kcolumn"), EAlignmentEdge::kColumn);
    EXPECT_EQ(CControlData::EncodeAlignmentEdge(EAlignmentEdge::kRight), "kRight");
    EXPECT_EQ(CControlData::DecodeBindType("KPROP"), EBindType::kProp);
    EXPECT_EQ(CControlData::DecodeBindType("nothing"), EBindType::kNone);
    EXPECT_EQ(CControlData::DecodeRealEditType(""), ERealEditType::kEditRealType_RealNumber);
    EXPECT_EQ(CControlData::DecodeRenderMode("Wireframe"), ERenderMode::kWireframe);
    EXPECT_EQ(CControlData::DecodeRenderMode("ksketch"), ERenderMode::kSketch);
    EXPECT_EQ(CControlData::DecodeViewMode("Top/Plan"), EViewMode::kTopPlan);
    EXPECT_EQ(CControlData::DecodeViewMode("kBotLeftRIsom"), EViewMode::kBotLeftRIsom);
    // A row's text that begins or extends another's is not that other.
    EXPECT_EQ(CControlData::DecodeViewMode("KLEFT"), EViewMode::kLeft);
    EXPECT_EQ(CControlData::DecodeViewMode("kLeftIso"), EViewMode::kTopPlan);
    EXPECT_EQ(CControlData::DecodeViewMode("kLeftIsoms"), EViewMode::kTopPlan);
    // A value outside the enumeration encodes as the first row's text.
    EXPECT_EQ(CControlData::EncodeViewMode(static_cast<EViewMode>(99)), "kTopPlan");
    EXPECT_EQ(CControlData::EncodeAlignmentMode(EAlignmentMode::kShift), "kShift");
    EXPECT_EQ(CControlData::EncodeRealEditType(ERealEditType::kEditRealType_CoordY), "kEditRealType_CoordY");
    EXPECT_EQ(CControlData::EncodeRenderMode(ERenderMode::kOpenGL), "kOpenGL");
    EXPECT_EQ(CControlData::EncodeBindType(EBindType::kFixed), "kFixed");
}

TEST(ControlDataCodecTest, AlignmentListText)
{
    CControlData data;
    // Entries are name|edge|mode triples, each ended by ';'. "broken" and "b|2" lack fields and
    // are skipped, which leaves one entry with edge 1 (kBottom) and mode 0 (kResize).
    data.DecodeAlignments("a|1|0;broken;b|2");
    ASSERT_EQ(data.fAlignments.size(), 1u);
    EXPECT_EQ(data.fAlignments[0],
              (SAlignment{TXString("A"), EAlignmentEdge::kBottom, EAlignmentMode::kResize}));
    data.fAlignments = {{TXString("grpA"), EAlignmentEdge::kRight, EAlignmentMode::kResize},
                        {TXString("grpB"), EAlignmentEdge::kColumn, EAlignmentMode::kShift}};
    // Edges and modes are written as numbers (kRight 0, kColumn 3, kResize 0, kShift 1), and every
    // entry ends with ';'.
    EXPECT_EQ(data.EncodeAlignments(), "grpA|0|0;grpB|3|1;");
    // A name holding the separators and the escape character must be escaped on encoding and come
    // back unchanged.
    data.fAlignments = {{TXString("a|b;c&d"), EAlignmentEdge::kLeft, EAlignmentMode::kShift}};
    CControlData back;
    back.DecodeAlignments(data.EncodeAlignments());
    ASSERT_EQ(back.fAlignments.size(), 1u);
    EXPECT_EQ(back.fAlignments[0].name, "a|b;c&d");
    // A name longer than any formatting buffer comes back whole.
    const TXString longName(std::string(12000, 'G').c_str());
    data.fAlignments = {{longName, EAlignmentEdge::kBottom, EAlignmentMode::kShift}};
    back.fAlignments.clear();
    back.DecodeAlignments(data.EncodeAlignments());
    ASSERT_EQ(back.fAlignments.size(), 1u);
    EXPECT_EQ(back.fAlignments[0], (SAlignment{longName, EAlignmentEdge::kBottom, EAlignmentMode::kShift}));
    back.fAlignments.clear();
    back.DecodeAlignments("x|7|-1;"); // out of range: the first values
    ASSERT_EQ(back.fAlignments.size(), 1u);
    EXPECT_EQ(back.fAlignments[0].edge, EAlignmentEdge::kRight);
    EXPECT_EQ(back.fAlignments[0].mode, EAlignmentMode::kResize);
    // No alignments encode as empty text.
    EXPECT_EQ(CControlData().EncodeAlignments(), "");
}

TEST(ControlDataCodecTest, ItemEscapingRoundTrips)
{
    // Each special character becomes '&' plus a three-letter code. '&' itself becomes &AMP, so an
    // escape-like sequence already in the input cannot be misread on decoding.
    EXPECT_EQ(CControlData::EncodeString("a_b;c"), "a&UNDb&DCMc");
    EXPECT_EQ(CControlData::DecodeString("a&UNDb&DCMc"), "a_b;c");
    EXPECT_EQ(CControlData::EncodeString("&:()[].,|"), "&AMP&DDT&OSB&CSB&OAB&CAB&DOT&CMA&UPL");
    // The inputs include texts that already look like escapes, partial codes and a lone trailing
    // '&', and each must survive a round trip.
    for (const char* text : {"", "&UPL", "&&AMP;", "a&b|c", "&und_", "plain text", "&DCM;&"})
        EXPECT_EQ(CControlData::DecodeString(CControlData::EncodeString(text)), text) << text;
}

TEST(ControlDataCodecTest, EmptyHandlePositionsAreTheMiddlesOfTheEdges)
{
    // The right handle sits at the middle of the right edge and the bottom handle at the middle of
    // the bottom edge, with y negative downward. For 100 by 25 that gives (100, -12), the half
    // height 12.5 dropped to 12, and (50, -25).
    CControlData data;
    data.fVisControlWidth = 100;
    data.fVisControlHeight = 25;
    EXPECT_EQ(data.GetRightHandleEmptyPos().x, 100.0);
    EXPECT_EQ(data.GetRightHandleEmptyPos().y, -12.0);
    EXPECT_EQ(data.GetBottomHandleEmptyPos().x, 50.0);
    EXPECT_EQ(data.GetBottomHandleEmptyPos().y, -25.0);
}
} // namespace
