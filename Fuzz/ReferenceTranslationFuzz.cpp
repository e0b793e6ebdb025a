// Any bytes as a translation beside a good reference database: the database is
// read, and the translation is taken or refused with a reason.
#include "ReferenceFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace
{
// A small database of each kind of entry the translations name.
constexpr const char kDatabase[] = R"(<?xml version="1.0" encoding="windows-1252"?>
<KestrinReference>
<Item><Name>CreateLine</Name><Type>Procedure</Type><Class>Objects - Lines</Class><Description>Creates a line.</Description><Params><Param><Name>x1</Name><Type>rMode</Type><Desc>Start.</Desc></Param></Params></Item>
<Item><Name>GetValue</Name><Type>Function</Type><Class>Attributes</Class><Return>Boolean</Return><Description>Gets it.</Description></Item>
<Note><Tag>t</Tag><Text>A note.</Text></Note>
</KestrinReference>
)";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto database = FuzzSupport::Folder() / "Kestrin Reference.xml";
    static const bool written = [&]
    {
        std::ofstream(database, std::ios::binary | std::ios::trunc) << kDatabase;
        return true;
    }();
    (void)written;
    FuzzSupport::InputFile("Kestrin Reference.de-de.xml", data, size);
    FuzzSupport::ReadReference(database);
    return 0;
}
