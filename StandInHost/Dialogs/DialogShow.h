// A dialog as text, one line per item in a stable form, for `qxhost --show`:
//
//   dialog "TITLE" (resource N | layout N) opens|closes
//     item ID KIND enabled|disabled visible|hidden "TEXT" value V[ selected S]
//       choice I "TEXT"                      (pull-downs, lists, popups)
//       column I "TITLE" width W             (list browsers)
//       row I[ selected] "CELL" | "CELL" ...
//       draw LINE                            (custom controls' draw log)
//
// Texts are written as C strings in UTF-8 (quotes, backslashes and control characters escaped).
#pragma once

#include "DialogLayout.h"

#include <string>
#include <vector>

namespace StandIn
{
std::string ShowDialog(const DialogLayout& layout, const char* moment,
                       const std::vector<std::string>& drawLog);
} // namespace StandIn
