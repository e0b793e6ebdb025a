// A frame kept together with the matrix that maps world points into it, and the
// two-way form that also keeps the inverse.
#pragma once

#include "WorldGeometry.h"

class TOneWayCoordSystem
{
public:
    TOneWayCoordSystem();
    explicit TOneWayCoordSystem(const TransformMatrix& matrix);
    explicit TOneWayCoordSystem(const Axis& axis);

    Axis axis;
    TransformMatrix matrix;
};

class TCoordSystem : public TOneWayCoordSystem
{
public:
    TCoordSystem();
    explicit TCoordSystem(const Axis& axis);
    explicit TCoordSystem(const TransformMatrix& matrix);
    explicit TCoordSystem(const TOneWayCoordSystem& oneWay);

    // Recomputes the inverse. A frame that cannot be inverted (its vectors lie in
    // one plane) gets the identity as its inverse and answers false, here and
    // from HasInverse, rather than passing its own matrix off as the inverse.
    bool Setup();
    bool HasInverse() const { return mHasInverse; }

    TransformMatrix inverse;

private:
    bool mHasInverse = true;
};
