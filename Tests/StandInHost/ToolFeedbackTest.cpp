/*
 * Drives the tool host calls through the module's callback block and checks what the session's
 * ToolFeedback keeps. It keeps a text log of each call in order, arcs with their centre and radii
 * worked out, the mode bar's groups, items and values, and answers preset for status and property
 * queries.
 */
#include "Support/ModuleHost.h"
#include "WorldGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

class ToolFeedbackTest : public ModuleHostTest
{
protected:
    // Enter runs before every test body, ahead of any HX_ call made there.
    void SetUp() override { Enter(); }
    StandIn::ToolFeedback& tools() { return host.Tools(); }
};

// Texts go to the host length-prefixed.
const unsigned char* Pascal(const std::string& text, std::string& buffer)
{
    // The length byte goes first. The returned pointer is good only until buffer is assigned
    // again, so each later call reuses the same storage.
    buffer = std::string(1, static_cast<char>(text.size())) + text;
    return reinterpret_cast<const unsigned char*>(buffer.data());
}

TEST_F(ToolFeedbackTest, DrawingCallsAreLoggedInOrder)
{
    // The log writes each point with its second field first, so a{2,1} and b{4,3} appear as "1, 2,
    // 3, 4".
    const WorldPt a{2, 1};
    const WorldPt b{4, 3};
    HX_DrawCoordLine(cbp(), &a, &b);
    const WorldRect box{25, 5, 15, 15};
    HX_DrawCoordRect(cbp(), &box);
    HX_BoxToolDraw(cbp());
    const int16_t size = 7;
    // The value is both logged and stored among the drawing's variables under the pen size number
    // 251.
    HX_SetProgramVariable(cbp(), StandIn::ToolFeedback::kPenSizeVariable, &size);
    EXPECT_EQ(tools().Lines(), (Lines{"DrawCoordLine(1, 2, 3, 4)", "DrawCoordRect(25, 5, 15, 15)",
                                      "BoxToolDraw()", "SetProgramVariable(251, 7)"}));
    EXPECT_EQ(host.Drawing().Variables().Value<int16_t>(StandIn::ToolFeedback::kPenSizeVariable), 7);
    tools().ClearCalls();
    EXPECT_TRUE(tools().Lines().empty());
}

TEST_F(ToolFeedbackTest, AnArcBoxCountsInEitherOrientation)
{
    // The three boxes swap their corner values. In each one, fields 2 and 4 span 5 to 15, giving
    // centreX 10 and radiusX 5, and fields 1 and 3 span 15 to 25, giving centreY 20 and radiusY 5.
    for (const WorldRect& box :
         {WorldRect{15, 5, 25, 15}, WorldRect{25, 5, 15, 15}, WorldRect{25, 15, 15, 5}})
        HX_DrawCoordArcN(cbp(), &box, 30.0, -90.0);
    ASSERT_EQ(tools().Arcs().size(), 3u);
    for (const StandIn::DrawnArc& arc : tools().Arcs())
    {
        EXPECT_EQ(arc.centreX, 10.0);
        EXPECT_EQ(arc.centreY, 20.0);
        EXPECT_EQ(arc.radiusX, 5.0);
        EXPECT_EQ(arc.radiusY, 5.0);
        EXPECT_EQ(arc.sweepAngle, -90.0);
    }
    // The log keeps the box exactly as given, before any reordering.
    EXPECT_EQ(tools().Lines()[0], "DrawCoordArcN(15, 5, 25, 15, 30, -90)");
}

TEST_F(ToolFeedbackTest, TheModeBarCountsGroupsAndValuesFromOne)
{
    std::string buffer;
    // Groups are numbered from 1 in the order they are added: "Reset" is group 1 and "Kind" is
    // group 2, which is where "Box" goes.
    HX_AddTxtBtnMode(cbp(), Pascal("Reset", buffer));
    HX_AddPullDownMenuMode(cbp(), Pascal("Kind", buffer));
    HX_AddPullDownMenuItem(cbp(), 2, Pascal("Box", buffer));
    HX_SetModeValue(cbp(), 2, 3);
    EXPECT_EQ(HX_GetModeValue(cbp(), 2), 3);
    // A group number that does not exist reads as 0.
    EXPECT_EQ(HX_GetModeValue(cbp(), 9), 0); // no such group
    HX_EnableMode(cbp(), 1, 0);
    ASSERT_EQ(tools().ModeBar().size(), 2u);
    EXPECT_FALSE(tools().ModeBar()[0].enabled);
    EXPECT_EQ(tools().ModeBar()[1].items, (Lines{"Box"}));
    EXPECT_EQ(tools().Lines()[2], "AddPullDownMenuItem(2, \"Box\")");
}

TEST_F(ToolFeedbackTest, StatusAndPropertyAnswers)
{
    // Status answers are looked up by the call's name; a call with no entry answers 0.
    tools().statusAnswers["TwoPointToolStatus"] = 3;
    EXPECT_EQ(HX_TwoPointToolStatus(cbp()), 3);
    EXPECT_EQ(HX_PolyToolStatus(cbp()), 0);
    tools().propertyAnswer = 0;
    EXPECT_EQ(HX_SetToolProperty(cbp(), 12, 5, 1), 0);
    EXPECT_EQ(tools().Lines(),
              (Lines{"TwoPointToolStatus()", "PolyToolStatus()", "SetToolProperty(12, 5, 1)"}));
}
} // namespace
