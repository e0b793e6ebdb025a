// The stand-in for the host's set-entity-matrix call on meshes and solids of
// the host versions whose own call does not handle them.
#pragma once

#include "QXTypes.h"
#include "WorldGeometry.h"

#include <cstdint>

namespace QXFC::QXObjects
{
struct HostVersion
{
    uint8_t version, revision, subRevision;
};

// 12.0.0 to 12.5.1, compared as whole versions.
bool NeedsEntityMatrixSubstitute(const HostVersion& host);

// Moves a mesh's vertices in place; a solid is first turned into a mesh, which
// replaces it. Answers the handle that now stands for the object.
TQObjectHandle Fake_HX_SetEntityMatrix(TQObjectHandle h, const TransformMatrix& matrix);
} // namespace QXFC::QXObjects
