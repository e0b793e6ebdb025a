// The engine constants; none is named by generated code.
#pragma once
