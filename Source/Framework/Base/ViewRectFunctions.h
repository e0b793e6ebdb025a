// Free functions on the screen rectangles and the conversions from 32-bit
// screen records to 16-bit ones, which pin values into 16 bits.
#pragma once

#include "ViewGeometry.h"

bool SectViewRect(const ViewRect& a, const ViewRect& b, ViewRect& result);
bool EqualViewRect(const ViewRect& a, const ViewRect& b);
void InsetViewRect(ViewRect& rect, int16_t dh, int16_t dv);
bool IsEmptyViewRect(const ViewRect& rect);
void OffsetViewRect(ViewRect& rect, int16_t dh, int16_t dv);
// Empty inputs are not skipped: they take part like any other.
void UnionViewRect(const ViewRect& a, const ViewRect& b, ViewRect& result);
void HXPt2ViewRect(const ViewPt& p1, const ViewPt& p2, ViewRect& result);
bool HXPtInViewRect(const ViewPt& pt, const ViewRect& rect);
// The host gives no angle here: the answer and the angle are always 0.
int16_t HXPtToAngle(const ViewRect& rect, const ViewPt& pt, int16_t& angle);
void SetViewRect(ViewRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom);

ViewRect HXRect32ToViewRect(const HXRect32& r);
ViewPt HXPoint32ToViewPt(const HXPoint32& p);
// The size field is that of a four-point polygon; the bounds are left 0 (call
// GetBoundingBox).
ViewRectVerts HXRect32VertsToViewRectVerts(const HXRect32Verts& verts);
