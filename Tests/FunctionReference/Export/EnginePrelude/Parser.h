// The engine parser, as far as the scripting interface reaches it.
#pragma once
#include "StdHeaders.h"
