#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/LayoutData.h"

#include <cmath>
#include <cstdio>

namespace
{
// The stand-in host measures a text block two units a character wide and four
// units a line high; the sizes below follow from those metrics.
class MockUpSizeTest : public BuilderTest
{
};

TEST_F(MockUpSizeTest, EachKindRecordsTheSizeOfItsMockUp)
{
    struct Case
    {
        const char* kind;
        const char* label;
        const char* lines; // ctrlLinesCnt, null to keep
        double width;
        double height;
    };
    const Case cases[] = {
        {"kPushButton", "Hello", nullptr, 11, 4},   // margin 4/5 either side: trunc(10 + 1.6)
        {"kPushButton", "$Var(Hi)", nullptr, 5, 4}, // a variable label shows its text
        {"kPushButton", "$Var()", nullptr, 0, 0},   // an empty text has no extent at all
        {"kStaticText", "$Var()", nullptr, 0, 0},
        {"kCheckBox", "Hello", nullptr, 16, 4}, // box of one line height plus half a line
        {"kRadioButton", "Hello", nullptr, 16, 4},
        {"kStaticText", "Hello", nullptr, 10, 4},
        {"kSeparator", "Hello", nullptr, 20, 4}, // the kind name is drawn
        {"kEditTextBox", "x", "1", 24, 4},       // one line
        {"kEditTextBox", "x", "2", 24, 20},      // several lines: five text lines high
        {"kEditTextBox", "x", "many", 24, 4},    // not a number: one line
        {"kTextPopup", "x", nullptr, 20, 4},     // kind name in a box
        {"kListBox", "x", nullptr, 32, 20},      // twice as wide, five lines high
        {"kImagePanel", "x", nullptr, 26, 26},   // square of the width of "<image panel>"
        {"kImagePopup", "x", nullptr, 26, 26},
    };
    for (const Case& c : cases)
    {
        const Handle h = Control(c.kind);
        Set(h, "label", c.label);
        if (c.lines != nullptr) Set(h, "ctrlLinesCnt", c.lines);
        P(h).ResetObject();
        EXPECT_EQ(Real(h, "__fVisControlWidth"), c.width) << c.kind << " " << c.label;
        EXPECT_EQ(Real(h, "__fVisControlHeight"), c.height) << c.kind << " " << c.label;
    }
}

TEST_F(MockUpSizeTest, AGroupIsSizedByItsHandleButNeverSmallerThanItsKindName)
{
    struct Case
    {
        double x, y; // control point 2 before
        double width, height;
        double newX, newY; // control point 2 after
    };
    // "kRadioGroup" measures 22 by 4: half a line (2) is added to the handle.
    const Case cases[] = {
        {50, -20, 52, 22, 50, -20},
        {10, -1, 22, 4, 20, -2},
        {0, 0, 22, 4, 20, -2},
    };
    for (const Case& c : cases)
    {
        const Handle h = Control("kRadioGroup");
        P(h).SetParamReal("ControlPoint02X", c.x);
        P(h).SetParamReal("ControlPoint02Y", c.y);
        P(h).ResetObject();
        EXPECT_EQ(Real(h, "__fVisControlWidth"), c.width) << c.x << "," << c.y;
        EXPECT_EQ(Real(h, "__fVisControlHeight"), c.height) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(Real(h, "ControlPoint02X"), c.newX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(Real(h, "ControlPoint02Y"), c.newY) << c.x << "," << c.y;
    }
}

// What a control draws, in the order it is drawn: each shape's node type and
// bounds, so that a mock-up drawn in fewer steps is seen to be the same.
std::string Drawn(const StandIn::Drawing& drawing, Handle control)
{
    std::string shapes;
    for (Handle member : drawing.Find(control)->members)
    {
        WorldRect box{};
        drawing.Bounds(member, box);
        char line[96];
        std::snprintf(line, sizeof line, "%d:%g,%g,%g,%g ", drawing.TypeOf(member), box.left, box.top,
                      box.right, box.bottom);
        shapes += line;
    }
    return shapes;
}

TEST_F(MockUpSizeTest, EachKindDrawsTheSameShapesInTheSameOrderWithAndWithoutIDs)
{
    struct Case
    {
        const char* kind;
        bool frame; // hasFrame, for a group
        const char* withIDs;
        const char* withoutIDs;
    };
    const Case cases[] = {
        // Shown, a control's id goes after its text (first when it has none);
        // from 10 on it is two digits wide.
        {"kStaticText", false, "10:0,0,4,-4 10:-2,2,0,-2 ", "10:0,0,4,-4 "},
        {"kEditTextBox", false, "21:0,0,24,-4 10:0,0,24,-4 10:-2,2,0,-2 ", "21:0,0,24,-4 10:0,0,24,-4 "},
        {"kTextPopup", false, "21:0,0,20,-4 10:0,0,20,-4 10:-2,2,0,-2 ", "21:0,0,20,-4 10:0,0,20,-4 "},
        {"kListBox", false, "21:0,0,32,-20 10:0,0,16,-4 10:-2,2,0,-2 ", "21:0,0,32,-20 10:0,0,16,-4 "},
        {"kImagePanel", false, "21:0,0,26,-26 10:0,0,26,-4 10:-2,2,0,-2 ", "21:0,0,26,-26 10:0,0,26,-4 "},
        {"kRadioGroup", true, "21:0,0,22,-4 10:0,0,22,-4 10:-2,2,0,-2 ", "21:0,0,22,-4 10:0,0,22,-4 "},
        {"kRadioGroup", false, "10:-2,2,2,-2 21:0,0,22,-4 ", "21:0,0,22,-4 "},
    };
    for (const bool ids : {true, false})
    {
        Controls::CLayoutData layout;
        layout.SetShowControlIDs(ids);
        ASSERT_TRUE(layout.SaveData(layer));
        for (const Case& c : cases)
        {
            const Handle h = Control(c.kind);
            Set(h, "label", "Hi");
            P(h).SetParamBool("hasFrame", c.frame);
            P(h).ResetObject();
            EXPECT_EQ(Drawn(drawing, h), ids ? c.withIDs : c.withoutIDs)
                << c.kind << " " << c.frame << " " << ids;
        }
    }
}
} // namespace
