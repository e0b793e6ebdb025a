/*
 * Wraps host arc objects. The constructors turn a centre, radius and angles into a bounding box
 * for the host's create call. The readers fetch all arc data in one host call and keep the parts
 * asked for.
 */
#include "Framework/Objects/QXArcObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "HostNodeTypes.h"

#include <algorithm>

namespace QXFC::QXObjects
{
namespace
{
WorldRect ArcBox(const Math::QXPoint2D& c, double r)
{
    WorldRect box;
    // Taking min and max of both signs gives a negative radius the box of its magnitude. Centre
    // (0,0) with radius -2 gives top 2, left -2, bottom -2, right 2.
    box.top = std::max(c.y + r, c.y - r);
    box.left = std::min(c.x - r, c.x + r);
    box.bottom = std::min(c.y + r, c.y - r);
    box.right = std::max(c.x - r, c.x + r);
    return box;
}

TQObjectHandle CreateArc(const Math::QXPoint2D& center, double radius, double start, double sweep)
{
    const WorldRect box = ArcBox(center, radius);
    return AsObject(HX_CreateArcN(gCBP, &box, start, sweep));
}

struct ArcInfo
{
    double start = 0, sweep = 0, radius1 = 0, radius2 = 0;
    // The centre starts at the largest legal coordinate, so a call that leaves it unfilled reads
    // that value.
    WorldPt center{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
};

ArcInfo InfoOf(TQObjectHandle h)
{
    ArcInfo info;
    HX_GetArcInfoN(gCBP, h, &info.start, &info.sweep, &info.center, &info.radius1, &info.radius2);
    return info;
}
} // namespace

// Start 0 and sweep 360 give a full circle.
QXArcObj::QXArcObj(const Math::QXPoint2D& center, double radius) : QXObject(CreateArc(center, radius, 0, 360))
{
}

QXArcObj::QXArcObj(const Math::QXArc2D& arc)
    : QXObject(CreateArc(arc.GetCenterPt(), arc.GetRadius(), arc.GetStartAngle(), arc.GetSweepAngle()))
{
}

QXArcObj::QXArcObj(TQObjectHandle h) : QXObject(h)
{
    ObjectType(h);
}

QXArcObj::~QXArcObj()
{
    // The handle is cleared before the base destructor runs, so that destructor sees no handle.
    mHandle = nullptr;
}

bool QXArcObj::IsArcObject(TQObjectHandle h)
{
    return ObjectType(h) == kArcNode;
}

void QXArcObj::SetAngles(double start, double sweep)
{
    HX_SetArcAnglesN(gCBP, mHandle, start, sweep);
}

void QXArcObj::GetInfo(Math::QXPoint2D& center, double& start, double& sweep, double& radius1,
                       double& radius2) const
{
    const ArcInfo info = InfoOf(mHandle);
    center = Math::QXPoint2D(info.center);
    start = info.start;
    sweep = info.sweep;
    radius1 = info.radius1;
    radius2 = info.radius2;
}

Math::QXPoint2D QXArcObj::GetCenter() const
{
    return Math::QXPoint2D(InfoOf(mHandle).center);
}

// The host's arc call answers nothing: the result says whether the object is an arc at all.
bool QXArcObj::GetAngles(double& start, double& sweep) const
{
    const ArcInfo info = InfoOf(mHandle);
    start = info.start;
    sweep = info.sweep;
    // The angles are copied whatever the object is; only the result tells whether it is an arc.
    return IsArcObject(mHandle);
}

double QXArcObj::GetRadius() const
{
    // Answers only the first radius; the two-radius overload gives both.
    return InfoOf(mHandle).radius1;
}

bool QXArcObj::GetRadius(double& radius1, double& radius2) const
{
    const ArcInfo info = InfoOf(mHandle);
    radius1 = info.radius1;
    radius2 = info.radius2;
    return IsArcObject(mHandle);
}
} // namespace QXFC::QXObjects
