// A fresh stand-in drawing that the object wrappers reach through the module's
// host calls and SDK pointer, with helpers that build objects in it.
#pragma once

#include "Support/ModuleHost.h"

#include "Framework/Base/TXString.h"

#include <string>

class ObjectsTest : public ModuleHostTest
{
protected:
    ObjectsTest()
    {
        Enter();
        gSDK = &host.SDK();
    }

    StandIn::Drawing& drawing = host.Drawing();

    Handle Layer(const char* name, int16_t type = StandIn::kDesignLayer)
    {
        return drawing.CreateLayer(name, type);
    }
    // A line from (x1, y1) to (x2, y2) in the current layer.
    Handle Line(double x1, double y1, double x2, double y2)
    {
        return drawing.CreateShape(StandIn::kLineNode, StandIn::Shape::Points({{x1, y1, 0}, {x2, y2, 0}}));
    }
    Handle Group(Handle container) { return drawing.CreateObject(StandIn::kGroupNode, container); }
    // Moves `h` into `container`.
    Handle In(Handle container, Handle h)
    {
        drawing.AddToContainer(h, container);
        return h;
    }
    WorldRect Bounds(Handle h)
    {
        WorldRect box = kEmptyWorldRect;
        drawing.Bounds(h, box);
        return box;
    }
    static TXString Repeat(char c, uint32_t n)
    {
        TXString text;
        text.SetEqual(c, n);
        return text;
    }
};
