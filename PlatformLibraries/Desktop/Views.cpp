/*
 * Keeps every view, port and drawing context in one process-wide registry that owns them and hands
 * out raw pointers as refs. Each platform call first checks that its ref is still registered, so
 * an unknown or disposed ref gets paramErr, a null or empty answer, or no effect. A drawing
 * context exists only between QDBeginCGContext and QDEndCGContext on its port. Each clip or image
 * drawn through it becomes one text line in that port's log.
 */
#include "DesktopViews.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace Desktop
{
struct OpaqueView
{
    WindowRef window;
    HIRect frame;
};

struct OpaquePort
{
    Rect bounds;
    Rect clip;
    std::vector<std::string> log;
    bool contextOpen = false;
};

struct OpaqueCGContext
{
    PortRef port;
};
} // namespace Desktop

namespace
{
using namespace Desktop;

// Owns every live object; a ref stays valid until its Dispose call erases the owning entry.
struct Views
{
    std::vector<std::unique_ptr<OpaqueView>> views;
    std::vector<std::unique_ptr<OpaquePort>> ports;
    std::vector<std::unique_ptr<OpaqueCGContext>> contexts;
};

Views& TheViews()
{
    static Views views;
    return views;
}

// Linear scan by address that answers false for null, so callers can dereference p right after a
// true answer.
template <class T> bool Holds(const std::vector<std::unique_ptr<T>>& list, const T* p)
{
    return p != nullptr && std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == p; });
}

// Fields are joined by single spaces: {1, 2, 30, 40} gives "1 2 30 40", so clipping to it logs
// "clip 1 2 30 40".
std::string RectText(const HIRect& r)
{
    std::ostringstream out;
    out << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height;
    return out.str();
}
} // namespace

namespace Desktop
{
WindowRef GetViewWindow(ViewRef view)
{
    return Holds(TheViews().views, view) ? view->window : nullptr;
}

HIRect GetViewBounds(ViewRef view)
{
    return Holds(TheViews().views, view) ? view->frame : HIRect{};
}

// Only one context per port at a time: a second begin before the matching end is refused with
// paramErr and leaves *context untouched.
OSStatus QDBeginCGContext(PortRef port, CGContextRef* context)
{
    if (!Holds(TheViews().ports, port) || context == nullptr || port->contextOpen) return paramErr;
    port->contextOpen = true;
    TheViews().contexts.push_back(std::make_unique<OpaqueCGContext>(OpaqueCGContext{port}));
    *context = TheViews().contexts.back().get();
    return noErr;
}

// Clears the port's open flag and destroys the context, then nulls the caller's ref so it fails
// every later check.
OSStatus QDEndCGContext(PortRef port, CGContextRef* context)
{
    auto& contexts = TheViews().contexts;
    if (!Holds(TheViews().ports, port) || context == nullptr || !Holds(contexts, *context)) return paramErr;
    port->contextOpen = false;
    std::erase_if(contexts, [&](const auto& c) { return c.get() == *context; });
    *context = nullptr;
    return noErr;
}

OSStatus GetPortBounds(PortRef port, Rect* bounds)
{
    if (!Holds(TheViews().ports, port) || bounds == nullptr) return paramErr;
    *bounds = port->bounds;
    return noErr;
}

OSStatus GetPortClipBounds(PortRef port, Rect* bounds)
{
    if (!Holds(TheViews().ports, port) || bounds == nullptr) return paramErr;
    *bounds = port->clip;
    return noErr;
}

// Records the clip only; the clip bounds set by SetPortClip and read by GetPortClipBounds stay as
// they were.
void CGContextClipToRect(CGContextRef context, HIRect rect)
{
    if (Holds(TheViews().contexts, context)) context->port->log.push_back("clip " + RectText(rect));
}

// Nothing is logged for a null image, and the image itself is never examined.
void CGContextDrawImage(CGContextRef context, HIRect rect, CGImageRef image)
{
    if (!Holds(TheViews().contexts, context) || image == nullptr) return;
    context->port->log.push_back("image " + RectText(rect));
}
} // namespace Desktop

namespace StandIn::DesktopViews
{
// The window is stored as given, without checking it, and GetViewWindow answers it back unchanged.
ViewRef NewView(WindowRef window, const HIRect& frame)
{
    TheViews().views.push_back(std::make_unique<OpaqueView>(OpaqueView{window, frame}));
    return TheViews().views.back().get();
}

void DisposeView(ViewRef view)
{
    std::erase_if(TheViews().views, [&](const auto& v) { return v.get() == view; });
}

void SetViewFrame(ViewRef view, const HIRect& frame)
{
    if (Holds(TheViews().views, view)) view->frame = frame;
}

// The clip starts equal to the bounds, the log starts empty and no context is open.
PortRef NewPort(const Rect& bounds)
{
    TheViews().ports.push_back(std::make_unique<OpaquePort>(OpaquePort{bounds, bounds, {}}));
    return TheViews().ports.back().get();
}

void DisposePort(PortRef port)
{
    // Contexts on the port go first, so none is left pointing at a destroyed port; any refs still
    // held to them then fail every check.
    std::erase_if(TheViews().contexts, [&](const auto& c) { return c->port == port; });
    std::erase_if(TheViews().ports, [&](const auto& p) { return p.get() == port; });
}

void SetPortClip(PortRef port, const Rect& clip)
{
    if (Holds(TheViews().ports, port)) port->clip = clip;
}

// An unknown port gets a shared empty log instead of an error.
const std::vector<std::string>& PortLog(PortRef port)
{
    static const std::vector<std::string> none;
    return Holds(TheViews().ports, port) ? port->log : none;
}
} // namespace StandIn::DesktopViews
