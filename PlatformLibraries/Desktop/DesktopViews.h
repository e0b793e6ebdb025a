// The stand-in desktop's views and drawing ports (Platform/Desktop/Views.h):
// the dialog service makes a view for each overridden control and a port for
// each draw pad; every clip and image drawn on a port is kept in its log.
#pragma once

#include "Desktop/Views.h"

#include <string>
#include <vector>

namespace StandIn::DesktopViews
{
::Desktop::ViewRef NewView(::Desktop::WindowRef window, const ::Desktop::HIRect& frame);
void DisposeView(::Desktop::ViewRef view);
void SetViewFrame(::Desktop::ViewRef view, const ::Desktop::HIRect& frame);

::Desktop::PortRef NewPort(const ::Desktop::Rect& bounds);
void DisposePort(::Desktop::PortRef port);
void SetPortClip(::Desktop::PortRef port, const ::Desktop::Rect& clip);
// What was drawn on the port, one line per clip or image.
const std::vector<std::string>& PortLog(::Desktop::PortRef port);
} // namespace StandIn::DesktopViews
