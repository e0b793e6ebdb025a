// Host loci, marker points: 2-D (node type 17) and 3-D (node type 9).
#pragma once

#include "Framework/Objects/QXObject.h"

namespace QXFC::QXObjects
{
class QXLocus2DObj : public QXObject
{
public:
    explicit QXLocus2DObj(const Math::QXPoint2D& point);
    explicit QXLocus2DObj(TQObjectHandle h);
    QXLocus2DObj(const QXLocus2DObj& other) = default;
    QXLocus2DObj& operator=(const QXLocus2DObj& other) = default;
    ~QXLocus2DObj() override;

    static bool IsLocus2DObject(TQObjectHandle h);
    void SetPoint(const Math::QXPoint2D& point);
    // (1e100, 1e100) when the host does not answer.
    Math::QXPoint2D GetPoint() const;
};

class QXLocus3DObj : public QXObject
{
public:
    explicit QXLocus3DObj(const Math::QXPoint3D& point);
    explicit QXLocus3DObj(TQObjectHandle h);
    QXLocus3DObj(const QXLocus3DObj& other) = default;
    QXLocus3DObj& operator=(const QXLocus3DObj& other) = default;
    ~QXLocus3DObj() override;

    static bool IsLocus3DObject(TQObjectHandle h);
    void SetPoint(const Math::QXPoint3D& point);
    Math::QXPoint3D GetPoint() const;

    // A locus has no matrix of its own: it reads as the identity, and setting
    // one moves the point by it.
    void GetObjectMatrix(Math::QXTransformMatrix& matrix) const override;
    void SetObjectMatrix(const Math::QXTransformMatrix& matrix) override;
};
} // namespace QXFC::QXObjects
