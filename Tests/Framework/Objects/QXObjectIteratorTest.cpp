/*
 * Tests QXObjectIterator stepping through a layer's objects in both directions, and its walks that
 * visit selected objects only. The fixture creates four lines a, b, c and d in order, and the
 * tests rely on them being adjacent siblings. Once a step runs off either end the iterator holds
 * null, and later steps in either direction stay null.
 */
#include "ObjectsFixture.h"

#include "Framework/Objects/QXObjectIterator.h"

using QXFC::QXObjects::QXObjectIterator;

namespace
{
class IteratorTest : public ObjectsTest
{
protected:
    Handle layer = Layer("L");
    Handle a = Line(0, 0, 1, 1);
    Handle b = Line(0, 0, 2, 2);
    Handle c = Line(0, 0, 3, 3);
    Handle d = Line(0, 0, 4, 4);

    // Marks the raw node as selected without going through the wrapper, so the selected walks see
    // a fixed set.
    void Select(Handle h) { drawing.Find(h)->selected = true; }
};

TEST_F(IteratorTest, StepsBothWaysAndStaysAtTheEnd)
{
    QXObjectIterator it(a);
    EXPECT_EQ(*it, a);
    EXPECT_EQ(it.GetType(), StandIn::kLineNode);
    // Unlike the usual postfix meaning, it++ returns the handle after the step, not before it.
    EXPECT_EQ(it++, b); // the postfix form answers the new handle too
    EXPECT_EQ(++it, c);
    EXPECT_EQ(it.MoveNext(), d);
    EXPECT_EQ(it--, c);
    EXPECT_EQ(--it, b);
    EXPECT_EQ(it.MovePrev(), a);
    EXPECT_EQ(it.MovePrev(), nullptr);
    EXPECT_EQ(it.GetObject(), nullptr);
    EXPECT_EQ(it.GetType(), 0);
    EXPECT_EQ(++it, nullptr);

    QXObjectIterator end(nullptr);
    EXPECT_EQ(*end, nullptr);
    EXPECT_EQ(end.MoveNext(), nullptr);
    EXPECT_EQ(end.MoveNextSelected(), nullptr);
}

TEST_F(IteratorTest, SelectedWalksNeverStayOnTheCurrentObject)
{
    Select(a);
    Select(c);
    QXObjectIterator it(a);
    // The search begins after the current object, so starting on the selected a finds c rather
    // than a itself.
    EXPECT_EQ(it.MoveNextSelected(), c);
    EXPECT_EQ(it.MoveNextSelected(), nullptr);
    it = QXObjectIterator(d);
    EXPECT_EQ(it.MovePrevSelected(), c);
    EXPECT_EQ(it.MovePrevSelected(), a);
    EXPECT_EQ(it.MovePrevSelected(), nullptr);

    EXPECT_EQ(QXObjectIterator::NextSelectedObject(a), c);
    EXPECT_EQ(QXObjectIterator::PrevSelectedObject(c), a);
    EXPECT_EQ(QXObjectIterator::NextObject(c), d);
    EXPECT_EQ(QXObjectIterator::PrevObject(a), nullptr);
    EXPECT_EQ(QXObjectIterator::NextSelectedObject(c), nullptr);
}
} // namespace
