// A host arc or circle (node type 6). Angles are in degrees: a start and a sweep.
#pragma once

#include "Framework/Math/QXArc2D.h"
#include "Framework/Objects/QXObject.h"

namespace QXFC::QXObjects
{
class QXArcObj : public QXObject
{
public:
    // A full circle; a negative radius gives the circle of its magnitude.
    QXArcObj(const Math::QXPoint2D& center, double radius);
    explicit QXArcObj(const Math::QXArc2D& arc);
    explicit QXArcObj(TQObjectHandle h);
    QXArcObj(const QXArcObj& other) = default;
    QXArcObj& operator=(const QXArcObj& other) = default;
    ~QXArcObj() override;

    static bool IsArcObject(TQObjectHandle h);

    void SetAngles(double start, double sweep);
    // The centre reads (1e100, 1e100) when the host does not fill it.
    void GetInfo(Math::QXPoint2D& center, double& start, double& sweep, double& radius1,
                 double& radius2) const;
    Math::QXPoint2D GetCenter() const;
    bool GetAngles(double& start, double& sweep) const;
    double GetRadius() const;
    bool GetRadius(double& radius1, double& radius2) const;
};
} // namespace QXFC::QXObjects
