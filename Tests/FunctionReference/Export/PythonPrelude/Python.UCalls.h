// The engine calls of the binding; none is named by generated code.
#pragma once
