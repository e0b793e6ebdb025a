/*
 * Creates and edits host 2-D lines through their two end points. Every value constructor goes
 * through CreateLine, which refuses coincident ends, so such a wrapper can start out null. Reads
 * go through EndsOf, which presets both ends to the legal-coordinate maximum, so a silent host
 * yields that sentinel. The single-end setters read both ends, replace one of them and write both
 * back.
 */
#include "Framework/Objects/QXLine2DObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Math/MathUtils.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "HostNodeTypes.h"

namespace QXFC::QXObjects
{
using Math::QXPoint2D;

namespace
{
TQObjectHandle CreateLine(const QXPoint2D& start, const QXPoint2D& end)
{
    // Ends closer than the point epsilon count as equal. In that case no host call is made and the
    // handle is null.
    if (Math::MathUtils::Equalish(start, end, QXPoint2D::sEpsilon)) return nullptr;
    const WorldPt a = start, b = end;
    return AsObject(HX_CreateLine(gCBP, &a, &b));
}

void EndsOf(TQObjectHandle h, WorldPt& a, WorldPt& b)
{
    // Both ends are preset so that an unanswered read gives a recognisable point rather than
    // uninitialised memory.
    a = b = WorldPt{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    HX_GetEndPoints(gCBP, h, &a, &b);
}
} // namespace

QXLine2DObj::QXLine2DObj(double x1, double y1, double x2, double y2)
    : QXObject(CreateLine(QXPoint2D(x1, y1), QXPoint2D(x2, y2)))
{
}

QXLine2DObj::QXLine2DObj(const QXPoint2D& start, const QXPoint2D& end) : QXObject(CreateLine(start, end))
{
}

QXLine2DObj::QXLine2DObj(const Math::QXLine2D& line) : QXObject(CreateLine(line.GetStart(), line.GetEnd()))
{
}

QXLine2DObj::~QXLine2DObj()
{
    mHandle = nullptr;
}

bool QXLine2DObj::IsLine2DObject(TQObjectHandle h)
{
    return ObjectType(h) == kLineNode;
}

void QXLine2DObj::SetLine(const QXPoint2D& start, const QXPoint2D& end)
{
    const WorldPt a = start, b = end;
    HX_SetEndPoints(gCBP, mHandle, &a, &b);
}

void QXLine2DObj::SetLine(const Math::QXLine2D& line)
{
    SetLine(line.GetStart(), line.GetEnd());
}

void QXLine2DObj::SetLine(const QXLine2DObj& other)
{
    QXPoint2D start, end;
    // The other line's ends are read from the host through its handle.
    other.GetLine(start, end);
    SetLine(start, end);
}

void QXLine2DObj::SetStartPoint(const QXPoint2D& start)
{
    WorldPt a, b;
    EndsOf(mHandle, a, b);
    // Only the start changes. The end just read goes back to the host unchanged alongside it.
    a = start;
    HX_SetEndPoints(gCBP, mHandle, &a, &b);
}

void QXLine2DObj::SetEndPoint(const QXPoint2D& end)
{
    WorldPt a, b;
    EndsOf(mHandle, a, b);
    // Only the end changes. The start just read is written back as the host reported it.
    b = end;
    HX_SetEndPoints(gCBP, mHandle, &a, &b);
}

QXPoint2D QXLine2DObj::GetStartPoint() const
{
    QXPoint2D start, end;
    GetLine(start, end);
    return start;
}

QXPoint2D QXLine2DObj::GetEndPoint() const
{
    QXPoint2D start, end;
    GetLine(start, end);
    return end;
}

void QXLine2DObj::GetLine(QXPoint2D& start, QXPoint2D& end) const
{
    WorldPt a, b;
    EndsOf(mHandle, a, b);
    start = QXPoint2D(a);
    end = QXPoint2D(b);
}

void QXLine2DObj::GetLine(Math::QXLine2D& line) const
{
    GetLine(line.GetStart(), line.GetEnd());
}
} // namespace QXFC::QXObjects
