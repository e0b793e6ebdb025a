/*
 * Keeps a polygon definition's vertices in a vector and counts itself among the service's live
 * definitions from construction to destruction, so a test can see definitions not yet released.
 * The adders append at the end. The getters go through Find, which checks the index, and Read,
 * which answers kBadIndex and leaves the out-argument as it was when the index is past the end.
 */
#include "PolyDef.h"

#include "MathService.h"

namespace StandIn
{
PolyDef::PolyDef(MathService& service) : mService(service)
{
    mService.DefinitionMade();
}

PolyDef::~PolyDef()
{
    mService.DefinitionGone();
}

// A Release with no reference outstanding does nothing and answers 0; otherwise the definition
// deletes itself when the count reaches zero.
uint32_t PolyDef::Release()
{
    if (mRefs == 0) return 0;
    if (--mRefs > 0) return mRefs;
    delete this;
    return 0;
}

int32_t PolyDef::ClearVertices()
{
    mVertices.clear();
    return kOK;
}

int32_t PolyDef::AddVertex3D(const WorldPt3& pt)
{
    // A 3-D vertex is always a corner with radius 0 and a visible edge.
    mVertices.push_back({pt, Quadrix::Math::eCornerVertex, 0.0, false});
    return kOK;
}

int32_t PolyDef::AddVertex(const WorldPt& pt, Quadrix::Math::EVertexType type)
{
    mVertices.push_back({{pt.x, pt.y, 0.0}, type, 0.0, false});
    return kOK;
}

int32_t PolyDef::AddArcVertex(const WorldPt& pt, double radius)
{
    mVertices.push_back({{pt.x, pt.y, 0.0}, Quadrix::Math::eArcVertex, radius, false});
    return kOK;
}

int32_t PolyDef::GetVertexCount(uint32_t& count)
{
    count = static_cast<uint32_t>(mVertices.size());
    return kOK;
}

int32_t PolyDef::GetVertex(uint32_t index, WorldPt& pt)
{
    return Read(index, pt, [](const Vertex& v) { return WorldPt{v.point.y, v.point.x}; });
}

int32_t PolyDef::GetVertex3D(uint32_t index, WorldPt3& pt)
{
    return Read(index, pt, [](const Vertex& v) { return v.point; });
}

int32_t PolyDef::GetVertexType(uint32_t index, Quadrix::Math::EVertexType& type)
{
    return Read(index, type, [](const Vertex& v) { return v.type; });
}

int32_t PolyDef::GetArcVertexRadius(uint32_t index, double& radius)
{
    return Read(index, radius, [](const Vertex& v) { return v.radius; });
}

// An index past the end answers 0, the same as a visible edge.
Boolean PolyDef::IsVertexHidden(uint32_t index)
{
    const Vertex* v = Find(index);
    return v != nullptr && v->hidden ? 1 : 0;
}

const PolyDef::Vertex* PolyDef::Find(uint32_t index) const
{
    return index < mVertices.size() ? &mVertices[index] : nullptr;
}
} // namespace StandIn
