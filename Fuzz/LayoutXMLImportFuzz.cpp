// Any bytes given to the dialog builder's layout XML import, in a fresh drawing
// with the module registered: the import loads them onto the design layer or
// refuses them, and a layer it loaded exports again.
#include "ModuleSession.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Base/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX) return 0;
    FuzzSupport::ModuleSession session;
    QXFC::MemoryManagerFrame frame;
    TXString text;
    text.SetEqual(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    DialogBuilder::Library::Serializator::CXMLSerializator serializator;
    if (serializator.ImportCurrentLayer(text))
    {
        TXString written;
        if (!serializator.ExportCurrentLayer(written)) std::abort();
    }
    return 0;
}
