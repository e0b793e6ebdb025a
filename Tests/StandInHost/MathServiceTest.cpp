#include "Session/HostSession.h"
#include "Math/PolyDef.h"
#include "Quadrix/MathInterfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using Quadrix::Math::IPolyDef;

namespace
{
// The vtable slot of a virtual member function under the Itanium C++ ABI,
// which this build uses: the pointer holds 1 + the slot's byte offset.
template <class F> std::ptrdiff_t SlotOf(F member)
{
    // The struct mirrors the two words of a member pointer: the address-or-offset word and the
    // this-adjustment. With 8-byte pointers slot 2 is stored as 17, and (17 - 1) / 8 gives 2.
    struct
    {
        std::uintptr_t ptr;
        std::ptrdiff_t adjust;
    } rep;
    static_assert(sizeof(member) == sizeof(rep));
    std::memcpy(&rep, &member, sizeof(rep));
    return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

TEST(IPolyDefLayout, OperationsSitInTheHostsSlots)
{
    EXPECT_EQ(SlotOf(&IQXUnknown::AddRef), 2);
    EXPECT_EQ(SlotOf(&IQXUnknown::Release), 3);
    EXPECT_EQ(SlotOf(&IPolyDef::ClearVertices), 4);
    EXPECT_EQ(SlotOf(&IPolyDef::AddVertex3D), 6);
    EXPECT_EQ(SlotOf(&IPolyDef::AddVertex), 7);
    EXPECT_EQ(SlotOf(&IPolyDef::AddArcVertex), 9);
    EXPECT_EQ(SlotOf(&IPolyDef::GetVertexCount), 17);
    EXPECT_EQ(SlotOf(&IPolyDef::GetVertex), 21);
    EXPECT_EQ(SlotOf(&IPolyDef::GetVertex3D), 22);
    EXPECT_EQ(SlotOf(&IPolyDef::GetVertexType), 25);
    EXPECT_EQ(SlotOf(&IPolyDef::GetArcVertexRadius), 27);
    EXPECT_EQ(SlotOf(&IPolyDef::IsVertexHidden), 29);
}

TEST(StandInPolyDefTest, HoldsVerticesAndAnswersBadIndexesWithoutWriting)
{
    StandIn::HostSession host;
    IQXUnknown* object = nullptr;
    ASSERT_EQ(host.Registry().Table().queryInterface(Quadrix::Math::IID_PolyDef, &object), 0);
    auto* def = static_cast<IPolyDef*>(object);
    EXPECT_EQ(host.Math().LiveDefinitions(), 1u);

    // WorldPt is written (y, x), so {2, 1} comes back from GetVertex3D as x 1, y 2, with z 0.
    def->AddVertex(WorldPt{2, 1}, Quadrix::Math::eBezierVertex);
    def->AddArcVertex(WorldPt{4, 3}, 1.5);
    def->AddVertex3D(WorldPt3{5, 6, 7});
    uint32_t count = 0;
    def->GetVertexCount(count);
    EXPECT_EQ(count, 3u);
    WorldPt3 p3{};
    def->GetVertex3D(0, p3);
    EXPECT_EQ(p3.x, 1.0);
    EXPECT_EQ(p3.y, 2.0);
    EXPECT_EQ(p3.z, 0.0);
    WorldPt p2{};
    def->GetVertex(2, p2);
    EXPECT_EQ(p2.x, 5.0);
    Quadrix::Math::EVertexType type = Quadrix::Math::eCornerVertex;
    def->GetVertexType(1, type);
    EXPECT_EQ(type, Quadrix::Math::eArcVertex);
    double radius = 0;
    def->GetArcVertexRadius(1, radius);
    EXPECT_EQ(radius, 1.5);

    // Index 3 is one past the three vertices, so the call gives a nonzero result and the output
    // keeps its -1.
    WorldPt untouched{-1, -1};
    EXPECT_NE(def->GetVertex(3, untouched), 0);
    EXPECT_EQ(untouched.x, -1.0);
    EXPECT_EQ(def->IsVertexHidden(3), 0);
    def->ClearVertices();
    def->GetVertexCount(count);
    EXPECT_EQ(count, 0u);

    def->Release();
    EXPECT_EQ(host.Math().LiveDefinitions(), 0u);
}

TEST(StandInLineIntersectTest, CrossingParallelAndOnTheSegments)
{
    StandIn::HostSession host;
    auto* routine = reinterpret_cast<HXRow_LineLineIntersect::Routine>(host.Block()->lookup(212));
    ASSERT_NE(routine, nullptr);
    const auto call =
        [&](WorldPt a1, WorldPt a2, WorldPt b1, WorldPt b2, Boolean& parallel, Boolean& on, WorldPt& result)
    {
        routine(reinterpret_cast<intptr_t>(&a1), reinterpret_cast<intptr_t>(&a2),
                reinterpret_cast<intptr_t>(&b1), reinterpret_cast<intptr_t>(&b2),
                reinterpret_cast<intptr_t>(&parallel), reinterpret_cast<intptr_t>(&on),
                reinterpret_cast<intptr_t>(&result));
    };
    // 9 is neither answer, so a flag left unwritten would show.
    Boolean parallel = 9, on = 9;
    WorldPt result{0, 0};
    call({0, 0}, {0, 2}, {-1, 1}, {1, 1}, parallel, on, result); // (y, x): a horizontal and a vertical
    EXPECT_EQ(parallel, 0);
    EXPECT_EQ(on, 1);
    EXPECT_DOUBLE_EQ(result.x, 1.0);
    EXPECT_DOUBLE_EQ(result.y, 0.0);

    // The second segment is now the vertical line x = 3, which crosses y = 0 at x 3, past the
    // first segment's end at x 2.
    call({0, 0}, {0, 2}, {5, 3}, {-5, 3}, parallel, on, result);
    EXPECT_EQ(parallel, 0);
    EXPECT_EQ(on, 0); // beyond the end of the first
    EXPECT_DOUBLE_EQ(result.x, 3.0);

    result = {7, 7};
    // A horizontal at y 1 from x 0 to 2 runs parallel to the first segment, so no point is
    // written.
    call({0, 0}, {0, 2}, {1, 0}, {1, 2}, parallel, on, result);
    EXPECT_EQ(parallel, 1);
    EXPECT_EQ(result.x, 7.0); // left as it was
}
} // namespace
