// Record formats and records written by the host itself, in the byte layouts
// of the drawing's host version (RecordBlockLayout.h): the parametric record
// format of an object type and the copies of its default record that the
// type's objects carry. Records are written in their stored form: each text
// slot holds the text's length and its offset from the field area's start.
#pragma once

#include "QXTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StandIn
{
class Drawing;

struct FieldDefault
{
    std::string name; // in the application encoding
    int32_t style = 0;
    int32_t integer = 0; // types 1 and 16; the first of the pair of 17
    bool flag = false;   // type 2
    double real = 0.0;   // the real-number types
    std::string text;    // the text types
};

namespace RecordBlocks
{
// The slot a field of `style` takes in the field area; 0 for a style the host
// cannot store (outside 1 to 22, or a type without a value).
int32_t SlotSize(int32_t style);
bool IsTextStyle(int32_t style);

// A new format named `name` in the drawing's format container with a default
// record holding the defaults. Null, and nothing made, when the name is taken,
// a style cannot be stored, the layout of the drawing's version has no field
// entries, or the record would pass the 16-bit offsets of its stored form.
Handle WriteFormat(Drawing& drawing, std::string_view name, const std::vector<FieldDefault>& fields,
                   bool parametric);

// A copy of the format's default record attached to `object`; null when the
// format has none or the object is missing.
Handle AttachDefaultRecord(Drawing& drawing, Handle format, Handle object);
} // namespace RecordBlocks
} // namespace StandIn
