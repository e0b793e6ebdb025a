// The script generators read the framework's clock.
#pragma once

#include "Framework/Tools/ScriptClock.h"

namespace DialogBuilder::Library::KXExporter
{
using QXFC::Tools::CScriptClock;
using QXFC::Tools::FormatTimeStamp;
using QXFC::Tools::GetTimeStamp;
} // namespace DialogBuilder::Library::KXExporter
