// The link object's regeneration, driven through the module's object type as
// the host drives it.
#include "../BuilderFixture.h"

#include <cmath>

namespace
{
class LinkTest : public BuilderTest
{
protected:
    Handle Link(const std::string& parent, const std::string& related, int32_t mode = 0)
    {
        Obj made("Dialog Builder Link", QXFC::Math::QXPoint2D(0, 0), 0);
        made.SetParamString("ParentObj", parent.c_str());
        made.SetParamString("RelatedObj", related.c_str());
        made.SetParamLong("ParentMode", mode);
        made.ResetObject();
        return made;
    }
    static std::string Name(Handle h) { return P(h).GetObjectName().GetCharPtr(); }
    std::size_t Drawn(Handle link) { return drawing.Find(link)->members.size(); }
};

TEST_F(LinkTest, EveryModeButZeroPutsTheRelatedControlBelow)
{
    for (int32_t mode : {1, 2, -1})
    {
        SCOPED_TRACE(mode);
        const Handle parent = Control("kCheckBox", 0, 0);
        const Handle related = Control("kCheckBox", 100, -300);
        const double wr = Real(related, "__fVisControlWidth");
        const Handle link = Link(Name(parent), Name(related), mode);
        EXPECT_DOUBLE_EQ(Real(parent, "ControlPoint01X"), 100 + wr / 2);
        EXPECT_DOUBLE_EQ(Real(parent, "ControlPoint01Y"), -300);
        EXPECT_DOUBLE_EQ(Real(parent, "__savedHandleBottomX"), 100 + wr / 2);
        EXPECT_DOUBLE_EQ(Real(parent, "__savedHandleBottomY"), -300);
        EXPECT_EQ(Drawn(link), 3u);
    }
}

TEST_F(LinkTest, BothEndsMustBeControlsElseNothingIsDrawnOrWritten)
{
    const Handle control = Control("kCheckBox", 0, 0);
    const Handle other = Control("kCheckBox", 300, 0);
    const Handle line = Line(0, 0, 10, 10);
    drawing.SetName(line, "Plain Line");
    const Handle between = Link(Name(control), Name(other));
    drawing.SetName(between, "The Link");
    struct Case
    {
        const char* name;
        std::string parent;
        std::string related;
    };
    const Case cases[] = {
        {"both missing", "", ""},
        {"parent missing", "NoSuchControl", Name(other)},
        {"related missing", Name(control), "NoSuchControl"},
        {"related is a line", Name(control), "Plain Line"},
        {"parent is a link", "The Link", Name(other)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        P(control).SetParamReal("ControlPoint00X", 12345);
        const Handle link = Link(c.parent, c.related);
        EXPECT_EQ(Drawn(link), 0u);
        EXPECT_EQ(Real(control, "ControlPoint00X"), 12345);
    }
}

} // namespace

namespace
{
// A control's regeneration takes the rotation off (its insertion point is all
// that places it); a parent turned after its last regeneration gets from its
// link the handle in its own turned axes, its right edge now facing up.
TEST_F(LinkTest, ARotatedParentGetsItsHandleInItsOwnAxes)
{
    Obj created("DialogBuilderControl", QXFC::Math::QXPoint2D(10, 20), 90);
    created.SetParamString("type", "kCheckBox");
    created.ResetObject();
    const Handle parent = created;
    QXFC::Math::QXTransformMatrix m;
    P(parent).GetObjectMatrix(m);
    EXPECT_NEAR(std::atan2(m.GetUVector().y, m.GetUVector().x), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(m.GetOffset().x, 10);

    TransformMatrix turned{};
    turned.SetRow(TransformMatrix::kRowI, {0, 1, 0});
    turned.SetRow(TransformMatrix::kRowJ, {-1, 0, 0});
    turned.SetRow(TransformMatrix::kRowK, {0, 0, 1});
    turned.SetRow(TransformMatrix::kRowOffset, {10, 20, 0});
    drawing.SetEntityMatrix(parent, turned);
    const Handle related = Control("kCheckBox", 100, -300);
    const double wp = Real(parent, "__fVisControlWidth");
    const double hp = Real(parent, "__fVisControlHeight");
    const double hr = Real(related, "__fVisControlHeight");
    ASSERT_GT(wp, 0);
    const Handle link = Link(Name(parent), Name(related), 0);
    // World (x, y) is (10 - y', 20 + x') for the parent's own (x', y').
    const double handleX = -300 - hr / 2 - 20;
    const double handleY = 10 - 100;
    EXPECT_NEAR(Real(parent, "ControlPoint00X"), handleX, 1e-9);
    EXPECT_NEAR(Real(parent, "ControlPoint00Y"), handleY, 1e-9);
    EXPECT_NEAR(Real(parent, "__savedHandleRightX"), handleX, 1e-9);
    EXPECT_NEAR(Real(parent, "__savedHandleRightY"), handleY, 1e-9);
    ASSERT_EQ(Drawn(link), 3u);
    // The lines run from the middle of the turned right edge to the related control's left middle.
    WorldRect box{};
    ASSERT_TRUE(drawing.Bounds(link, box));
    EXPECT_NEAR(box.left, 10 + hp / 2, 1e-9);
    EXPECT_NEAR(box.top, 20 + wp, 1e-9);
    EXPECT_NEAR(box.right, 100, 1e-9);
    EXPECT_NEAR(box.bottom, -300 - hr / 2, 1e-9);
}
} // namespace
