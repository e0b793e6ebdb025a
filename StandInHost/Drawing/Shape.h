// The geometry the stand-in keeps for the objects it draws: lines, boxes and
// ovals, polygons and polylines, arcs, 2-D and 3-D loci and text blocks. A
// shape answers its bounds and moves, rotates, scales and fits into a box;
// containers do the same through their members (see Drawing).
#pragma once

#include "WorldGeometry.h"

#include <string>
#include <vector>

namespace StandIn
{
struct ShapeVertex
{
    WorldPt3 point{};
    short kind = 0; // 0 corner, 1 bezier, 2 cubic, 3 arc, 4 radius
    double radius = 0;
    bool visible = true; // the edge that leaves the vertex
};

struct Shape
{
    // What the vertices are, by the object's type: a line's two ends; a box's
    // (or oval's) four corners, counter-clockwise from the top left; a
    // polygon's vertices; an arc's centre; a locus's point; a text's origin
    // (its top-left corner).
    std::vector<ShapeVertex> vertices;
    bool closed = true;
    // Arcs, in degrees counter-clockwise from the x axis.
    double radiusX = 0;
    double radiusY = 0;
    double startAngle = 0;
    double sweepAngle = 360;
    // Text blocks: the box hangs down from the origin, turned by `angle`.
    std::string text;
    double width = 0;
    double height = 0;
    double angle = 0;

    static Shape Points(std::initializer_list<WorldPt3> points);
    static Shape Box(const WorldRect& box);
    static Shape Arc(const WorldRect& box, double startAngle, double sweepAngle);
    static Shape Text(const std::string& text, const WorldPt& origin, double width);

    // False for a shape without vertices.
    bool Bounds(short type, WorldRect& box) const;
    void Move(const WorldPt3& offset);
    void Rotate(const WorldPt& center, double degrees);
    void Scale(const WorldPt3& center, const WorldPt3& factors);
    // Stretches and moves the shape so that its bounds become `box`.
    void FitInto(short type, const WorldRect& box);
};

// A text block's line height and the width of a character when the block's
// width is not fixed, in world units.
inline constexpr double kTextLineHeight = 4.0;
inline constexpr double kTextCharWidth = 2.0;
} // namespace StandIn
