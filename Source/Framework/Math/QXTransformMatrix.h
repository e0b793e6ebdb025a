// The framework's affine 3-D transform with row vectors: a point p maps to
// p.x·u + p.y·v + p.z·w + offset. A product a·b applies a first, then b.
#pragma once

#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"
#include "WorldGeometry.h"

namespace QXFC::Math
{
class QXTransformMatrix
{
public:
    // The identity.
    QXTransformMatrix();
    // The points as rows u, v, w, or (columns true) as columns; offset zero.
    QXTransformMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, bool columns);
    // The same with an offset (never transposed).
    QXTransformMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, const QXPoint3D& offset,
                      bool columns);
    // A pure translation.
    explicit QXTransformMatrix(const QXPoint3D& offset);
    // A pure scaling.
    QXTransformMatrix(double sx, double sy, double sz);
    // The host record's twelve values as u, v, w, offset.
    explicit QXTransformMatrix(const TransformMatrix& m);
    // Copies the twelve values, never the kept host record.
    QXTransformMatrix(const QXTransformMatrix& m);
    QXTransformMatrix& operator=(const QXTransformMatrix& m);
    virtual ~QXTransformMatrix() = default;

    void SetIdentity();
    void SetMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, bool columns);
    void SetMatrix(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, const QXPoint3D& offset,
                   bool columns);
    void SetMatrix(const QXPoint3D& offset);
    void SetMatrix(double sx, double sy, double sz);

    QXPoint3D GetUVector() const { return Row(kU); }
    QXPoint3D GetVVector() const { return Row(kV); }
    QXPoint3D GetWVector() const { return Row(kW); }
    QXPoint3D GetOffset() const { return Row(kOffset); }
    void SetUVector(double x, double y, double z) { SetRow(kU, {x, y, z}); }
    void SetUVector(const QXPoint3D& p) { SetRow(kU, p); }
    void SetVVector(double x, double y, double z) { SetRow(kV, {x, y, z}); }
    void SetVVector(const QXPoint3D& p) { SetRow(kV, p); }
    void SetWVector(double x, double y, double z) { SetRow(kW, {x, y, z}); }
    void SetWVector(const QXPoint3D& p) { SetRow(kW, p); }
    void SetOffset(double x, double y, double z) { SetRow(kOffset, {x, y, z}); }
    void SetOffset(const QXPoint3D& p) { SetRow(kOffset, p); }
    void SetTranslation(double x, double y, double z) { SetOffset(x, y, z); }
    void SetTranslation(const QXPoint3D& p) { SetOffset(p); }

    // Each of the twelve values within 0.0001 (strict).
    bool IsEqual(const QXTransformMatrix& m) const;
    bool operator==(const QXTransformMatrix& m) const { return IsEqual(m); }
    bool IsIdentity() const;
    // The linear part turns space inside out (negative determinant).
    bool IsFlipped() const;

    QXPoint3D PointTransform(const QXPoint3D& p) const;
    QXPoint3D operator*(const QXPoint3D& p) const { return PointTransform(p); }
    // The point taken at z = 0.
    QXPoint2D PointTransform(const QXPoint2D& p) const;
    QXPoint2D operator*(const QXPoint2D& p) const { return PointTransform(p); }
    // By the transpose of the linear part: the inverse only for orthonormal rows.
    QXPoint3D InversePointTransform(const QXPoint3D& p) const;
    QXPoint2D InversePointTransform(const QXPoint2D& p) const;

    // This matrix followed by m.
    QXTransformMatrix& operator*=(const QXTransformMatrix& m);
    QXTransformMatrix operator*(const QXTransformMatrix& m) const;
    // In place; false for a singular matrix, which is left as it was.
    bool Invert();
    // The inverse of a copy; a singular matrix gives an unchanged copy.
    QXTransformMatrix GetInverted() const;
    bool GetInverted(QXTransformMatrix& inverse) const;

    // Exchanges the u and v rows.
    void FlipMatrix();
    // The translation follows the matrix.
    void TranslateAfter(double dx, double dy, double dz);
    void TranslateAfter(const QXPoint3D& d) { TranslateAfter(d.x, d.y, d.z); }
    // The translation comes first.
    void TranslateBefore(double dx, double dy, double dz);
    void TranslateBefore(const QXPoint3D& d) { TranslateBefore(d.x, d.y, d.z); }
    // "After" turns the result of the matrix, "Before" the point before it; degrees.
    void RotateXAfter(double degrees);
    void RotateYAfter(double degrees);
    void RotateZAfter(double degrees);
    void RotateXBefore(double degrees);
    void RotateYBefore(double degrees);
    void RotateZBefore(double degrees);
    void ScaleAfter(double sx, double sy, double sz);
    // Turns about the axes through c, x first, then y, then z.
    void RotateRoundPoint(const QXPoint3D& c, double ax, double ay, double az);
    void ScaleWithCenter(const QXPoint3D& c, double sx, double sy, double sz);
    // Replaces the matrix by a turn about the axis through the origin.
    void SetRotation(double degrees, QXPoint3D axis);
    // The transform that carries triangle a onto triangle b; false (and the
    // identity) for a degenerate source triangle.
    bool CalcTransformFromOneTriToAnother(const QXPoint3D& a1, const QXPoint3D& a2, const QXPoint3D& a3,
                                          const QXPoint3D& b1, const QXPoint3D& b2, const QXPoint3D& b3);

    // Copies the twelve values into the kept host record and hands it out.
    // Writes into the record are not taken back into the matrix.
    operator const TransformMatrix&() const;
    operator TransformMatrix&();

private:
    enum ERow
    {
        kU = 0,
        kV = 1,
        kW = 2,
        kOffset = 3
    };

    QXPoint3D Row(int r) const { return {mRows[r][0], mRows[r][1], mRows[r][2]}; }
    void SetRow(int r, const QXPoint3D& p);
    // Every row, the offset included, put through f as a point.
    template <class F> void MapRows(F f);
    void Turn(int axisA, int axisB, double degrees);
    void TurnRows(int rowA, int rowB, double degrees);

    double mRows[4][3]; // u, v, w, offset
    mutable TransformMatrix mHost{};
};
} // namespace QXFC::Math
