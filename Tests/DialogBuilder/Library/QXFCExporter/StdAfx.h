// What a plug-in's precompiled header gives a generated dialog class: the
// framework's dialog base with its controls, and its namespaces in reach.
#pragma once

#include "Framework/Tools/CRGBColor.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXTextCtrls.h"

using namespace QXFC;
using namespace QXFC::QXUI;
