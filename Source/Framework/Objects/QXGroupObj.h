// A host container: a group, or anything else that holds member objects.
#pragma once

#include "Framework/Objects/QXObject.h"

namespace QXFC::QXObjects
{
class QXGroupObj : public QXObject
{
public:
    // Creates a new, empty group in the drawing.
    QXGroupObj();
    // Any handle is wrapped, null included.
    explicit QXGroupObj(TQObjectHandle h);
    // For derived classes: wraps nothing and creates nothing.
    explicit QXGroupObj(int);
    QXGroupObj(const QXGroupObj& other) = default;
    QXGroupObj& operator=(const QXGroupObj& other) = default;
    ~QXGroupObj() override;

    // Groups the document's selected objects; the new group, or null.
    static TQObjectHandle GroupSelection();
    static bool IsGroupObject(TQObjectHandle h);
    // Groups, symbols and their definitions, extrudes, layers, sweeps, solids and parametric objects.
    static bool IsGroupLikeObject(TQObjectHandle h);

    // Moves the object into this container.
    void AddObject(TQObjectHandle h);
    // Deletes every member; each is stepped past before it is deleted.
    void DeleteAllInnerObjects();
    TQObjectHandle GetFirstMemberObject() const;
    TQObjectHandle GetLastMemberObject() const;
    QXObjectIterator GetFirstMemberIterator() const;
    QXObjectIterator GetLastMemberIterator() const;
    // Whether `h` lies in this container at any depth.
    bool FindHandleDeep(TQObjectHandle h) const;
    // The first member of `type`, from the first member or from the one after
    // `after`. A member of type 0 ends the search.
    TQObjectHandle FindObject(short type, TQObjectHandle after = nullptr) const;

    // Each leaf below this container, taken as a plain object: moved in 2-D
    // (into groups and parametric objects), moved in 3-D (into groups), or
    // given its matrix followed by `matrix` (into groups).
    void MoveObjectDeep(const Math::QXPoint2D& offset);
    void Move3DObjectDeep(const Math::QXPoint3D& offset);
    void ApplyTransformDeep(const Math::QXTransformMatrix& matrix);
};
} // namespace QXFC::QXObjects
