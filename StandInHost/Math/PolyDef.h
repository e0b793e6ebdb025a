// The host's polygon definition as the stand-in gives it: a list of vertices,
// each a 3-D point with a kind, an arc radius and a hidden flag for the edge
// leaving it. The 2-D operations read and write x and y (z = 0 when added).
// Every query of IID_PolyDef makes a fresh one; it deletes itself with its
// last reference.
#pragma once

#include "Quadrix/MathInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace StandIn
{
class MathService;

class PolyDef final : public Quadrix::Math::IPolyDef
{
public:
    struct Vertex
    {
        WorldPt3 point;
        Quadrix::Math::EVertexType type;
        double radius;
        bool hidden;
    };

    explicit PolyDef(MathService& service);
    ~PolyDef() override;
    PolyDef(const PolyDef&) = delete;
    PolyDef& operator=(const PolyDef&) = delete;

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;

    int32_t ClearVertices() override;
    int32_t AddVertex3D(const WorldPt3& pt) override;
    int32_t AddVertex(const WorldPt& pt, Quadrix::Math::EVertexType type) override;
    int32_t AddArcVertex(const WorldPt& pt, double radius) override;
    int32_t GetVertexCount(uint32_t& count) override;
    int32_t GetVertex(uint32_t index, WorldPt& pt) override;
    int32_t GetVertex3D(uint32_t index, WorldPt3& pt) override;
    int32_t GetVertexType(uint32_t index, Quadrix::Math::EVertexType& type) override;
    int32_t GetArcVertexRadius(uint32_t index, double& radius) override;
    Boolean IsVertexHidden(uint32_t index) override;

    int32_t Reserved05() override { return kNotSupported; }
    int32_t Reserved08() override { return kNotSupported; }
    int32_t Reserved10() override { return kNotSupported; }
    int32_t Reserved11() override { return kNotSupported; }
    int32_t Reserved12() override { return kNotSupported; }
    int32_t Reserved13() override { return kNotSupported; }
    int32_t Reserved14() override { return kNotSupported; }
    int32_t Reserved15() override { return kNotSupported; }
    int32_t Reserved16() override { return kNotSupported; }
    int32_t Reserved18() override { return kNotSupported; }
    int32_t Reserved19() override { return kNotSupported; }
    int32_t Reserved20() override { return kNotSupported; }
    int32_t Reserved23() override { return kNotSupported; }
    int32_t Reserved24() override { return kNotSupported; }
    int32_t Reserved26() override { return kNotSupported; }
    int32_t Reserved28() override { return kNotSupported; }

    // For tests and scenarios: what the definition holds, and hiding an edge.
    const std::vector<Vertex>& Vertices() const { return mVertices; }
    void SetHidden(std::size_t index, bool hidden) { mVertices.at(index).hidden = hidden; }

    static constexpr int32_t kOK = 0;
    static constexpr int32_t kBadIndex = 2;
    static constexpr int32_t kNotSupported = 12;

private:
    const Vertex* Find(uint32_t index) const;
    // Writes one field of a vertex; a bad index leaves the out-argument as it was.
    template <class T, class Field> int32_t Read(uint32_t index, T& out, Field field) const
    {
        const Vertex* v = Find(index);
        if (v == nullptr) return kBadIndex;
        out = field(*v);
        return kOK;
    }

    MathService& mService;
    uint32_t mRefs = 0;
    std::vector<Vertex> mVertices;
};
} // namespace StandIn
