// A stand-in drawing for the debug list view, reached through the module's SDK
// pointer, with helpers that build the objects the browser shows.
#pragma once

#include "Support/ModuleHost.h"

#include "Framework/Base/TXString.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

class DebugListTest : public ModuleHostTest
{
protected:
    DebugListTest()
    {
        Enter();
        gSDK = &host.SDK();
        layer = drawing.CreateLayer("Plan", StandIn::kDesignLayer);
    }
    ~DebugListTest() override { gSDK = nullptr; }

    StandIn::Drawing& drawing = host.Drawing();
    Handle layer = nullptr;

    Handle Line(double x1, double y1, double x2, double y2)
    {
        return drawing.CreateShape(StandIn::kLineNode, StandIn::Shape::Points({{x1, y1, 0}, {x2, y2, 0}}));
    }
    Handle Object(short type, Handle container) { return drawing.CreateObject(type, container); }
    // A user-data object on `owner`'s auxiliary list; the tag is written first character first.
    Handle Data(Handle owner, const char (&tag)[5], std::size_t size = 60)
    {
        const uint32_t code = uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 |
                              uint32_t(uint8_t(tag[2])) << 8 | uint8_t(tag[3]);
        return drawing.NewDataObject(owner, code, size);
    }
    int32_t Index(Handle h) { return drawing.Find(h)->index; }

    static std::string Hex(const void* h)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%" PRIXPTR, reinterpret_cast<uintptr_t>(h));
        return text;
    }
    static std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)))
    {
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        return text;
    }
    static std::string S(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }
};
