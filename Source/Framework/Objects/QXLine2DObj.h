// A host 2-D line (node type 2). A line whose ends coincide is not created.
#pragma once

#include "Framework/Math/QXLine2D.h"
#include "Framework/Objects/QXObject.h"

namespace QXFC::QXObjects
{
class QXLine2DObj : public QXObject
{
public:
    QXLine2DObj(double x1, double y1, double x2, double y2);
    QXLine2DObj(const Math::QXPoint2D& start, const Math::QXPoint2D& end);
    explicit QXLine2DObj(const Math::QXLine2D& line);
    explicit QXLine2DObj(TQObjectHandle h) : QXObject(h) {}
    QXLine2DObj(const QXLine2DObj& other) = default;
    QXLine2DObj& operator=(const QXLine2DObj& other) = default;
    ~QXLine2DObj() override;

    static bool IsLine2DObject(TQObjectHandle h);

    void SetLine(const Math::QXPoint2D& start, const Math::QXPoint2D& end);
    void SetLine(const Math::QXLine2D& line);
    // The other line's ends, as the host reports them.
    void SetLine(const QXLine2DObj& other);
    // The other end stays where the host has it.
    void SetStartPoint(const Math::QXPoint2D& start);
    void SetEndPoint(const Math::QXPoint2D& end);
    Math::QXPoint2D GetStartPoint() const;
    Math::QXPoint2D GetEndPoint() const;
    void GetLine(Math::QXPoint2D& start, Math::QXPoint2D& end) const;
    void GetLine(Math::QXLine2D& line) const;
};
} // namespace QXFC::QXObjects
