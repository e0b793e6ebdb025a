// The link object's regeneration, driven through the module's object type as
// the host drives it.
#include "../BuilderFixture.h"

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
