// The root of the framework's wrappers of host drawing objects. A wrapper
// holds one host object handle and never owns it: the host object outlives
// the wrapper unless DeleteObject is called.
#pragma once

#include "QXTypes.h"

namespace QXFC::QXObjects
{
class QXObject
{
public:
    QXObject() = default;
    explicit QXObject(TQObjectHandle handle) : mHandle(handle) {}
    QXObject(const QXObject&) = default;
    QXObject& operator=(const QXObject&) = default;
    virtual ~QXObject() = default;

    // The wrapped handle; null when the wrapper holds none.
    operator TQObjectHandle() const { return mHandle; }
    TQObjectHandle GetThisObject() const { return mHandle; }

    // Deletes the host object (the flag goes to the host's delete call) and
    // clears the handle.
    void DeleteObject(bool flag);

protected:
    TQObjectHandle mHandle = nullptr;
};
} // namespace QXFC::QXObjects
