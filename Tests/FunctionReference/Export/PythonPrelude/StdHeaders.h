// The engine's first header as its Python binding sees it: Python itself, the
// engine prelude and the engine's own text type.
#pragma once

#include <Python.h>

#include "EnginePrelude.h"

#include <cstddef>

class TXString
{
public:
    TXString();
    TXString(const char* text);
    TXString(const unsigned char* pascalText);
    TXString(char c, size_t count);
    TXString(const char* text, size_t length);
    size_t GetLength() const;
    TXString& operator+=(const TXString& text);
    void Format(const char* format, ...);
    void CopyInto(unsigned char* pascalText) const;
};
