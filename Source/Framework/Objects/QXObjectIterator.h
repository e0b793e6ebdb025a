// A cursor over one of the host's object lists (a container's members, an aux
// list, any list linked by next and previous). It holds the current handle
// only; null is the end, and stepping at the end stays there.
#pragma once

#include "QXTypes.h"

namespace QXFC::QXObjects
{
class QXObjectIterator
{
public:
    explicit QXObjectIterator(TQObjectHandle first = nullptr) : mCurrent(first) {}
    QXObjectIterator(const QXObjectIterator&) = default;
    QXObjectIterator& operator=(const QXObjectIterator&) = default;
    virtual ~QXObjectIterator() = default;

    // Each step answers the new current handle; so do the postfix forms.
    TQObjectHandle MoveNext();
    TQObjectHandle operator++() { return MoveNext(); }
    TQObjectHandle operator++(int) { return MoveNext(); }
    TQObjectHandle MovePrev();
    TQObjectHandle operator--() { return MovePrev(); }
    TQObjectHandle operator--(int) { return MovePrev(); }
    // At least one step, then on to the first selected object or the end.
    TQObjectHandle MoveNextSelected();
    TQObjectHandle MovePrevSelected();

    TQObjectHandle GetObject() const { return mCurrent; }
    TQObjectHandle operator*() const { return mCurrent; }
    short GetType() const;

    static TQObjectHandle NextObject(TQObjectHandle h);
    static TQObjectHandle PrevObject(TQObjectHandle h);
    static TQObjectHandle NextSelectedObject(TQObjectHandle h);
    static TQObjectHandle PrevSelectedObject(TQObjectHandle h);

private:
    TQObjectHandle mCurrent;
};
} // namespace QXFC::QXObjects
