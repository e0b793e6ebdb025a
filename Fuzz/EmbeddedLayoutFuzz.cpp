// Any bytes as a generated script that embeds its layout: the first byte picks
// Kestrin (even) or Python (odd), the rest is the script. The layout is taken
// out of the script and imported as the dialog builder's import of a script
// does; a layout it loaded exports again.
#include "ModuleSession.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Base/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using DialogBuilder::Library::Serializator::CXMLSerializator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > UINT32_MAX) return 0;
    const bool python = (data[0] & 1) != 0;
    FuzzSupport::ModuleSession session;
    QXFC::MemoryManagerFrame frame;
    TXString script;
    script.SetEqual(reinterpret_cast<const char*>(data + 1), static_cast<uint32_t>(size - 1));
    TXString xml;
    if (!CXMLSerializator::ExtractEmbeddedXML(script, python, xml)) return 0;
    CXMLSerializator serializator;
    if (serializator.ImportCurrentLayer(xml))
    {
        TXString written;
        if (!serializator.ExportCurrentLayer(written)) std::abort();
    }
    return 0;
}
