// The drawing's shapes: creation, bounds, moves, turns, scaling and entity
// matrices, for single objects and through containers.
#include "Drawing/Drawing.h"

#include <algorithm>

namespace StandIn
{
namespace
{

// Treats y as growing upward: the union keeps the highest top and lowest bottom. For example {top
// 5, left 0, bottom 1, right 2} united with {top 3, left -1, bottom 0, right 4} gives {5, -1, 0,
// 4}.
void Unite(WorldRect& into, const WorldRect& box)
{
    into.top = std::max(into.top, box.top);
    into.left = std::min(into.left, box.left);
    into.bottom = std::min(into.bottom, box.bottom);
    into.right = std::max(into.right, box.right);
}
} // namespace

template <class Change> void Drawing::ForEachShapeBelow(Handle h, Change change)
{
    // Visits h and every member below it. The callback always returns true, so the walk also
    // descends into drawn objects that have members.
    Walk({h}, kWalkMembers,
         [&change](DrawingObject& object, Handle, bool)
         {
             if (Shape* shape = object.shape.get()) change(*shape);
             return true;
         });
}

Handle Drawing::CreateShape(short type, const Shape& shape)
{
    Handle h = CreateObject(type, CreationContainer());
    if (h == nullptr) return nullptr;
    DrawingObject* object = Find(h);
    object->shape = shape;
    object->classIndex = mClasses.DefaultClass();
    // Giving the new object its record now lets it share one copy of the current defaults with
    // other objects made alike.
    AttributesOf(h);
    return h;
}

Handle Drawing::CreateGroup()
{
    Handle h = CreateObject(kGroupNode, CreationContainer());
    if (h == nullptr) return nullptr;
    Find(h)->classIndex = mClasses.DefaultClass();
    AttributesOf(h);
    return h;
}

bool Drawing::Bounds(Handle h, WorldRect& box) const
{
    const DrawingObject* object = Find(h);
    if (object == nullptr) return false;
    // A drawn object is bounded by its own shape.
    if (const Shape* shape = object->shape.get()) return shape->Bounds(TypeOf(h), box);
    // The union of the drawn objects below, however deep: a drawn object is bounded
    // by its shape alone.
    WorldRect all = kEmptyWorldRect;
    bool any = false;
    Walk({h}, kWalkMembers,
         [&](const DrawingObject& below, Handle, bool)
         {
             const Shape* shape = below.shape.get();
             if (shape == nullptr) return true;
             WorldRect memberBox;
             if (shape->Bounds(TypeOf(below.handle), memberBox))
             {
                 Unite(all, memberBox);
                 any = true;
             }
             // Returning false stops the walk from descending below a drawn object.
             return false;
         });
    // A container with no drawn object below returns false with box untouched.
    if (any) box = all;
    return any;
}

bool Drawing::WorldBounds(Handle h, WorldRect& box) const
{
    WorldRect own;
    if (!Bounds(h, own)) return false;
    const DrawingObject* object = Find(h);
    if (!object->matrix)
    {
        box = own;
        return true;
    }
    const TransformMatrix& m = *object->matrix.get();
    const WorldPt3 i = m.Row(TransformMatrix::kRowI), j = m.Row(TransformMatrix::kRowJ);
    const WorldPt3 o = m.Row(TransformMatrix::kRowOffset);
    box = kEmptyWorldRect;
    for (const double x : {own.left, own.right})
        for (const double y : {own.bottom, own.top})
        {
            const double wx = o.x + x * i.x + y * j.x, wy = o.y + x * i.y + y * j.y;
            box.left = std::min(box.left, wx);
            box.right = std::max(box.right, wx);
            box.bottom = std::min(box.bottom, wy);
            box.top = std::max(box.top, wy);
        }
    return true;
}

bool Drawing::SetBounds(Handle h, const WorldRect& box)
{
    if (box.IsEmpty()) return false;
    if (Shape* shape = ShapeOf(h))
    {
        shape->FitInto(TypeOf(h), box);
        return true;
    }
    // A container stretches its members together.
    WorldRect now;
    if (!Bounds(h, now)) return false;
    const double width = now.right - now.left;
    const double height = now.top - now.bottom;
    // Scales about the lower left, then moves that corner onto the box's. Example: now 0..2 wide,
    // box 10..14 gives factor 2 and a move of 10. A zero width or height keeps that factor at 1.
    Scale(h, {now.left, now.bottom, 0},
          {width > 0 ? (box.right - box.left) / width : 1.0,
           height > 0 ? (box.top - box.bottom) / height : 1.0, 1.0});
    Move(h, {box.left - now.left, box.bottom - now.bottom, 0});
    return true;
}

void Drawing::Move(Handle h, const WorldPt3& offset)
{
    ForEachShapeBelow(h, [&](Shape& shape) { shape.Move(offset); });
}

void Drawing::Rotate(Handle h, const WorldPt& center, double degrees)
{
    ForEachShapeBelow(h, [&](Shape& shape) { shape.Rotate(center, degrees); });
}

void Drawing::Scale(Handle h, const WorldPt3& center, const WorldPt3& factors)
{
    ForEachShapeBelow(h, [&](Shape& shape) { shape.Scale(center, factors); });
}

TransformMatrix Drawing::EntityMatrix(Handle h)
{
    const DrawingObject* object = Find(h);
    return object != nullptr && object->matrix ? *object->matrix.get() : kIdentityTransform;
}

void Drawing::SetEntityMatrix(Handle h, const TransformMatrix& matrix)
{
    if (DrawingObject* object = Find(h)) object->matrix = matrix;
}

Handle Drawing::GroupSelection()
{
    DrawingObject* layer = Find(mCurrentLayer);
    if (layer == nullptr) return nullptr;
    std::vector<Handle> selected;
    // Only direct members of the current layer are gathered; their selection passes to the new
    // group, which is made in the creation container.
    for (Handle member : layer->members)
        if (Find(member)->selected) selected.push_back(member);
    if (selected.empty()) return nullptr;
    Handle group = CreateGroup();
    if (group == nullptr) return nullptr;
    for (Handle member : selected)
    {
        AddToContainer(member, group);
        Find(member)->selected = false;
    }
    Find(group)->selected = true;
    return group;
}

bool Drawing::IsInside(Handle h, Handle container, Handle* top) const
{
    // The container itself is reached with a null parent and never counts, so h equal to container
    // returns false.
    if (!Contains(container) || h == nullptr) return false;
    // Each object reached, with the member of the container that holds it.
    std::unordered_map<Handle, Handle> topOf;
    Handle found = nullptr;
    Walk({container}, kWalkMembers,
         [&](const DrawingObject& object, Handle above, bool)
         {
             if (found != nullptr) return false;
             if (above == nullptr) return true;
             // A direct member of the container is its own holder; deeper objects inherit the
             // holder of the object above them, already recorded because the walk visits parents
             // first.
             const Handle holder = above == container ? object.handle : topOf.at(above);
             if (object.handle == h) found = holder;
             topOf.emplace(object.handle, holder);
             // Returning false once h is found stops further descent.
             return found == nullptr;
         });
    if (found != nullptr && top != nullptr) *top = found;
    return found != nullptr;
}

int Drawing::ResetCount(Handle h)
{
    const DrawingObject* object = Find(h);
    // The count only grows through Reset; unknown handles read 0.
    return object != nullptr ? object->resets : 0;
}

void Drawing::Reset(Handle h)
{
    if (DrawingObject* object = Find(h)) ++object->resets;
}
} // namespace StandIn
