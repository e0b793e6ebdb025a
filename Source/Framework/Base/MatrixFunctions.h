// Free functions on the host's transform records: conversions, products,
// inversion, rotations, frames and a few geometric tests. Row vectors throughout:
// "a then b" applies a first. Angles are in degrees.
#pragma once

#include "WorldGeometry.h"

// Axis numbers of the rotation and mirror functions.
enum EMatrixAxis : int
{
    kMatrixAxisX = 1,
    kMatrixAxisY = 2,
    kMatrixAxisZ = 3
};

// Modes of IsPointNearLine.
enum ENearLineMode : int
{
    kNearInfiniteLine = 1,
    kNearRay = 2,
    kNearSegment = 3
};

void MatrixToXMatrix(const TransformMatrix& m, TransformXMatrix& x);
TransformXMatrix MatrixToXMatrix(const TransformMatrix& m);
void XMatrixToMatrix(const TransformXMatrix& x, TransformMatrix& m);
TransformMatrix XMatrixToMatrix(const TransformXMatrix& x);
void IdentityMatrix(TransformMatrix& m);
TransformMatrix IdentityMatrix();

TransformMatrix MatrixMultiply(const TransformMatrix& a, const TransformMatrix& b);
void XMatrixMultiply(const TransformXMatrix& a, const TransformXMatrix& b, TransformXMatrix& result);
TransformXMatrix XMatrixMultiply(const TransformXMatrix& a, const TransformXMatrix& b);

// False for a singular matrix, whose inverse does not exist: out is then left alone.
bool InvertXMatrix(const TransformXMatrix& in, TransformXMatrix& out);
// False for a singular matrix: out then receives a copy of in, which callers must
// not use as an inverse.
bool InvertMatrix(const TransformMatrix& in, TransformMatrix& out);

void MakeXMatrixOrthogonal(TransformXMatrix& x);
void MatrixMakeOrthogonal(TransformMatrix& m);
void TranslateMatrix(TransformMatrix& m, double dx, double dy, double dz);

void SetAxisRotationXMatrix(int axis, double degrees, TransformXMatrix& x);
void SetAxisRotationMatrix(int axis, double degrees, TransformMatrix& m);
void SetAxisRotationMatrix(int axis, double degrees, const WorldPt3& centre, TransformMatrix& m);
void SetVectorRotationXMatrix(const WorldPt3& u, double degrees, TransformXMatrix& x);
void SetVectorRotationMatrix(const WorldPt3& u, double degrees, TransformMatrix& m);
void Set2DAxisFlipMatrix(int axis, const WorldPt& centre, TransformMatrix& m);
void RotateMatrix2D(double degrees, const WorldPt& centre, TransformMatrix& m);
void SetMultiAxisSpinMatrix(TransformMatrix& m, int axis1, int axis2, int axis3, double angle1, double angle2,
                            double angle3, const WorldPt3& centre, bool replace);
void GetAnglesFromMatrix(const TransformMatrix& m, double& xAngle, double& yAngle, double& zAngle);

void AssignVectorsToMatrix(const WorldPt3& a, const WorldPt3& b, const WorldPt3& c, TransformMatrix& m);
void AssignVectorsToXMatrix(const WorldPt3& a, const WorldPt3& b, const WorldPt3& c, TransformXMatrix& x);
void GetVectorsFromMatrix(const TransformMatrix& m, WorldPt3& a, WorldPt3& b, WorldPt3& c);
bool MakeVectorsOrthonormal(WorldPt3& a, WorldPt3& b, WorldPt3& c, bool keepB);
bool SetMatrixKI(const WorldPt3& k, const WorldPt3& i, TransformMatrix& m);
bool SetMatrixKJ(const WorldPt3& k, const WorldPt3& j, TransformMatrix& m);
bool SetMatrixIJ(const WorldPt3& i, const WorldPt3& j, TransformMatrix& m);
void CreateMatrixFromAxis(const Axis& axis, TransformMatrix& m);
void CreateAxisFromMatrix(const TransformMatrix& m, Axis& axis);

void NonLinearPointTransformN(const WorldPt3& p, const TransformMatrix& m, WorldPt3& out);
void XPointTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out);
WorldPt3 XPointTransformN(const WorldPt3& p, const TransformXMatrix& x);
void InverseXPointTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out);
WorldPt3 InverseXPointTransformN(const WorldPt3& p, const TransformXMatrix& x);
void VectorXTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out);
void InverseVectorXTransformN(const WorldPt3& p, const TransformXMatrix& x, WorldPt3& out);
void PointTransformTo2D(const WorldPt3& p, const TransformMatrix& m, WorldPt& out);
void CubeTransformN(const WorldCube& cube, const TransformMatrix& m, WorldCube& out);

bool RayPlaneIntersection(const WorldPt3& planePoint, const WorldPt3& planeNormal, const Ray& ray,
                          WorldPt3* hit = nullptr, double* t = nullptr);
bool RayPlaneIntersection(const TransformMatrix& plane, const Ray& ray, WorldPt3* hit = nullptr,
                          double* t = nullptr);
bool RayPlaneIntersection(const Axis& plane, const Ray& ray, WorldPt3* hit = nullptr, double* t = nullptr);
bool IsPointNearLine(const WorldPt3& pt, const WorldPt3& a, const WorldPt3& b, double tolerance, int mode);
// The affine m with ak·m = bk for k = 1..3; false (m the identity) when the
// source triangle gives no unique answer.
bool CalcTransformFromOneTriToAnother(TransformMatrix& m, const WorldPt3& a1, const WorldPt3& a2,
                                      const WorldPt3& a3, const WorldPt3& b1, const WorldPt3& b2,
                                      const WorldPt3& b3);
