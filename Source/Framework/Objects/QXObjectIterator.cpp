/*
 * Keeps one current handle and moves it along the host's next and previous links. Each Move member
 * stores and returns what the matching static stepper answers. The selected steppers use a
 * do-while, so they always step at least once. They then skip objects the host reports unselected,
 * and stop at the first selected object or at null.
 */
#include "Framework/Objects/QXObjectIterator.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/HostObjectAccess.h"

namespace QXFC::QXObjects
{
TQObjectHandle QXObjectIterator::MoveNext()
{
    return mCurrent = NextObject(mCurrent);
}

TQObjectHandle QXObjectIterator::MovePrev()
{
    return mCurrent = PrevObject(mCurrent);
}

TQObjectHandle QXObjectIterator::MoveNextSelected()
{
    return mCurrent = NextSelectedObject(mCurrent);
}

TQObjectHandle QXObjectIterator::MovePrevSelected()
{
    return mCurrent = PrevSelectedObject(mCurrent);
}

// The host is asked about the current handle as it stands, which is null at the end.
short QXObjectIterator::GetType() const
{
    return QXFC::SDK().GetObjectType(mCurrent);
}

TQObjectHandle QXObjectIterator::NextObject(TQObjectHandle h)
{
    return AsObject(HX_NextObject(gCBP, h));
}

TQObjectHandle QXObjectIterator::PrevObject(TQObjectHandle h)
{
    return AsObject(HX_PrevObject(gCBP, h));
}

TQObjectHandle QXObjectIterator::NextSelectedObject(TQObjectHandle h)
{
    // Stepping before testing means a selected starting object is never answered again, so
    // repeated calls make progress.
    do
        h = NextObject(h);
    while (h != nullptr && !HX_IsSelected(gCBP, h));
    return h;
}

TQObjectHandle QXObjectIterator::PrevSelectedObject(TQObjectHandle h)
{
    do
        h = PrevObject(h);
    while (h != nullptr && !HX_IsSelected(gCBP, h));
    return h;
}
} // namespace QXFC::QXObjects
