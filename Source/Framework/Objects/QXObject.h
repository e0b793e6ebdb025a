// The root of the wrappers of host drawing objects: one handle the wrapper never
// owns, and the object's name, class, state, hierarchy, aux objects and records,
// with virtual geometric operations subclasses may replace. Over a null handle
// the wrapper answers type 0, an empty name and empty bounds.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"
#include "Framework/Math/QXRectangle2D.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXClass.h"
#include "Framework/Objects/QXObjectAttr.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "QXTypes.h"

namespace QXFC::QXObjects
{
class QXObject
{
public:
    QXObject() : mHandle(nullptr) {}
    explicit QXObject(TQObjectHandle h) : mHandle(h) {}
    // Copies the handle only: the accessor of the copy starts unbound.
    QXObject(const QXObject& other) : mHandle(other.mHandle) {}
    QXObject& operator=(const QXObject& other);
    // Leaves the host object in the drawing.
    virtual ~QXObject();

    operator TQObjectHandle() const { return mHandle; }
    TQObjectHandle GetThisObject() const { return mHandle; }

    // ---- Virtual operations, in the order subclasses rely on ----
    virtual TXString GetObjectName() const;
    // Names of 64 characters or more are not set: false. Otherwise whether the host took the name.
    virtual bool SetObjectName(const TXString& name);
    // The all-zero, empty rectangle when the host gives no bounds.
    virtual void GetObjectBounds(Math::QXRectangle2D& bounds) const;
    virtual void MoveObject(const Math::QXPoint2D& offset);
    virtual void MoveObject(double dx, double dy);
    virtual void MoveObject3D(const Math::QXPoint3D& offset);
    virtual void MoveObject3D(double dx, double dy, double dz);
    // Degrees counter-clockwise; the host may replace the object, and the wrapper follows.
    virtual void RotateObject(const Math::QXPoint2D& center, double degrees);
    virtual void ScaleObject(const Math::QXPoint2D& center, const Math::QXPoint2D& factors);
    virtual void ScaleObject(const Math::QXPoint2D& center, double fx, double fy);
    virtual bool ScaleObject3D(const Math::QXPoint3D& center, const Math::QXPoint3D& factors);
    virtual bool ScaleObject3D(const Math::QXPoint3D& center, double fx, double fy, double fz);
    virtual void GetObjectMatrix(Math::QXTransformMatrix& matrix) const;
    virtual void SetObjectMatrix(const Math::QXTransformMatrix& matrix);
    // The object's matrix followed by `matrix`.
    virtual void ApplyObjectMatrix(const Math::QXTransformMatrix& matrix);
    // Objects kept as coordinates move point by point, objects with a matrix
    // take it; into groups and holes. The wrapper follows a replaced object.
    virtual void TransformObject(const Math::QXTransformMatrix& matrix, bool transform3D, bool transform2D);

    // ---- Name, class, state ----
    int GetType() const;
    QXClass GetObjectClass() const;
    void SetObjectClass(const QXClass& objectClass);
    bool IsVisible() const;
    void SetVisible(bool visible);
    bool IsLocked() const;
    void SetLock(bool locked);
    bool IsSelected() const;
    void SetSelected(bool selected);
    // The host regenerates the object.
    void ResetObject();
    // The wrapper holds null afterwards.
    void DeleteObject(bool flag);
    // An accessor bound to this object; it stays bound to it.
    QXObjectAttr& GetObjectAttribs() const;

    // ---- Hierarchy ----
    TQObjectHandle GetNextObject() const;
    TQObjectHandle GetPrevObject() const;
    TQObjectHandle GetParentObject() const;
    // This object goes into `container`.
    void AddObjectToContainer(TQObjectHandle container);
    void InsertAfterObject(TQObjectHandle after);
    void InsertBeforeObject(TQObjectHandle before);
    // The layer above the object, climbing through owners of aux objects; null when none.
    TQObjectHandle GetParentLayer() const;
    // The object's container (a layer, a viewport or the selected layer), its
    // type (-31 for a sheet layer) and its scale; null pointers are not written.
    void GetContainerInfo(TQObjectHandle* container, short* type, double* scale) const;

    // ---- Aux objects and records ----
    void AttachAuxObject(TQObjectHandle aux);
    void DeleteAuxObject(TQObjectHandle aux);
    // The first aux object of `type`, or the next one after `after`.
    TQObjectHandle FindAuxObject(short type, TQObjectHandle after = nullptr) const;
    TQObjectHandle GetFirstAuxObject() const;
    TQObjectHandle GetParentAUX() const;
    QXObjectIterator GetFirstAuxObjectIterator() const;
    // The next attached record (after `after`) whose format has that name, ignoring case.
    TQObjectHandle FindRecordObject(const TXString& formatName, TQObjectHandle after = nullptr) const;

    // ---- Without a wrapper ----
    static void ResetObjectsVisibility();
    static bool IsSelected(TQObjectHandle h);
    static void DeselectAll();
    static void DeleteObject(TQObjectHandle h, bool flag);
    static void ResetObject(TQObjectHandle h);
    // Null for a name of 64 characters or more.
    static TQObjectHandle GetNamedObject(const TXString& name);
    // The transform of TransformObject on any handle; answers the handle that
    // stands for the object afterwards (the host may replace a rotated box).
    static TQObjectHandle TransformObjectReq(TQObjectHandle h, const Math::QXTransformMatrix& matrix,
                                             bool transform3D, bool transform2D);

protected:
    TQObjectHandle mHandle;

private:
    mutable QXObjectAttr mAttributes;
};
} // namespace QXFC::QXObjects
