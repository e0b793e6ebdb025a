/*
 * Builds each coordinate system from either its axis or its matrix and derives the other. The
 * two-way form then computes the inverse through Setup.
 */
#include "Framework/Base/CoordSystem.h"

#include "Framework/Base/MatrixFunctions.h"

namespace
{
constexpr Axis kDefaultAxis = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
}

TOneWayCoordSystem::TOneWayCoordSystem() : axis(kDefaultAxis), matrix(kIdentityTransform)
{
    CreateAxisFromMatrix(matrix, axis);
}

TOneWayCoordSystem::TOneWayCoordSystem(const TransformMatrix& m) : matrix(m)
{
    CreateAxisFromMatrix(matrix, axis);
}

TOneWayCoordSystem::TOneWayCoordSystem(const Axis& a) : axis(a)
{
    CreateMatrixFromAxis(axis, matrix);
}

// The identity inverse matches the identity matrix of the base's default, so no Setup call is
// needed.
TCoordSystem::TCoordSystem() : inverse(kIdentityTransform)
{
}

TCoordSystem::TCoordSystem(const Axis& a) : TOneWayCoordSystem(a)
{
    Setup();
}

TCoordSystem::TCoordSystem(const TransformMatrix& m) : TOneWayCoordSystem(m)
{
    Setup();
}

TCoordSystem::TCoordSystem(const TOneWayCoordSystem& oneWay) : TOneWayCoordSystem(oneWay)
{
    Setup();
}

bool TCoordSystem::Setup()
{
    mHasInverse = InvertMatrix(matrix, inverse);
    if (!mHasInverse) inverse.SetToIdentity();
    return mHasInverse;
}
