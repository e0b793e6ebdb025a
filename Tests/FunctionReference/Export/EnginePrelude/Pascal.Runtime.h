// The engine runtime; nothing of it is named by generated code.
#pragma once
