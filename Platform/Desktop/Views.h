// The desktop platform's views and image drawing, as far as custom-drawn
// controls use them: a control's view answers its window and its bounds, and
// an icon's image is drawn into a graphics context opened on a drawing port.
// Provided by the platform library libqxdesktop.
#pragma once

#include "WindowEvents.h"

namespace Desktop
{
using ViewRef = struct OpaqueView*;
using PortRef = struct OpaquePort*;
using CGContextRef = struct OpaqueCGContext*;
using CGImageRef = struct OpaqueCGImage*;

struct HIRect
{
    float x;
    float y;
    float width;
    float height;
};

// The window showing the view; null for an unknown view.
WindowRef GetViewWindow(ViewRef view);
// The view's frame in its window; zeros for an unknown view.
HIRect GetViewBounds(ViewRef view);

// Opens a graphics context on the port; noErr on success.
OSStatus QDBeginCGContext(PortRef port, CGContextRef* context);
OSStatus QDEndCGContext(PortRef port, CGContextRef* context);
// The port's rectangle and the bounds of its clip region.
OSStatus GetPortBounds(PortRef port, Rect* bounds);
OSStatus GetPortClipBounds(PortRef port, Rect* bounds);
// Graphics contexts count y upwards from the port's bottom.
void CGContextClipToRect(CGContextRef context, HIRect rect);
void CGContextDrawImage(CGContextRef context, HIRect rect, CGImageRef image);
} // namespace Desktop
