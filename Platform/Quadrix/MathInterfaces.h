// Host interfaces of the geometry services: the polygon definition through
// which polygons pass between the module and the host, and its vertex kinds.
// Operations are counted from 0 in declaration order, the two destructor
// entries, AddRef and Release being 0 to 3; each operation notes its number.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"
#include "WorldGeometry.h"

#include <cstdint>

namespace Quadrix::Math
{
// The kind of a polygon vertex, as the host stores it (32 bits).
enum EVertexType : int32_t
{
    eCornerVertex = 0,
    eBezierVertex = 1,
    eCubicVertex = 2,
    eArcVertex = 3,       // carries a radius
    eSecondArcVertex = 4, // the host's second arc kind
};
static_assert(sizeof(EVertexType) == 4);

// A fresh, empty polygon definition for every query.
inline constexpr QXIID IID_PolyDef = {
    {0x07, 0x6a, 0x18, 0x89, 0x33, 0x4e, 0x49, 0x01, 0xbc, 0xf2, 0x9c, 0xf1, 0x9f, 0x7f, 0xd3, 0x5c}};

// The host's polygon definition: an ordered list of vertices, each with a
// point, a kind, an arc radius and whether the edge leaving it is hidden.
// 2-D and 3-D polygons use the same definition. Results are 0 on success; an
// index out of range leaves the out-argument as it was. The ReservedNN entries
// are host operations the module does not call, declared to keep the numbering.
class IPolyDef : public IQXUnknown
{
public:
    virtual int32_t ClearVertices() = 0;                                    // 4
    virtual int32_t Reserved05() = 0;                                       // 5
    virtual int32_t AddVertex3D(const WorldPt3& pt) = 0;                    // 6
    virtual int32_t AddVertex(const WorldPt& pt, EVertexType type) = 0;     // 7
    virtual int32_t Reserved08() = 0;                                       // 8
    virtual int32_t AddArcVertex(const WorldPt& pt, double radius) = 0;     // 9
    virtual int32_t Reserved10() = 0;                                       // 10
    virtual int32_t Reserved11() = 0;                                       // 11
    virtual int32_t Reserved12() = 0;                                       // 12
    virtual int32_t Reserved13() = 0;                                       // 13
    virtual int32_t Reserved14() = 0;                                       // 14
    virtual int32_t Reserved15() = 0;                                       // 15
    virtual int32_t Reserved16() = 0;                                       // 16
    virtual int32_t GetVertexCount(uint32_t& count) = 0;                    // 17
    virtual int32_t Reserved18() = 0;                                       // 18
    virtual int32_t Reserved19() = 0;                                       // 19
    virtual int32_t Reserved20() = 0;                                       // 20
    virtual int32_t GetVertex(uint32_t index, WorldPt& pt) = 0;             // 21
    virtual int32_t GetVertex3D(uint32_t index, WorldPt3& pt) = 0;          // 22
    virtual int32_t Reserved23() = 0;                                       // 23
    virtual int32_t Reserved24() = 0;                                       // 24
    virtual int32_t GetVertexType(uint32_t index, EVertexType& type) = 0;   // 25
    virtual int32_t Reserved26() = 0;                                       // 26
    virtual int32_t GetArcVertexRadius(uint32_t index, double& radius) = 0; // 27
    virtual int32_t Reserved28() = 0;                                       // 28
    virtual Boolean IsVertexHidden(uint32_t index) = 0; // 29: nonzero when the edge is hidden
};
} // namespace Quadrix::Math
