// The script functions host extensions add to the language, listed beside the
// database's entries.
#include "CItemsProvider.h"

#include "FunctionReference/Data/CItemUtils.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/HostAccess/SDKAccess.h"

namespace KXFR::Data
{
namespace
{
using Quadrix::Extension::IExtensionKXFunctions;

// The host's argument type code that the reference does not map to one parameter; such an argument
// becomes two real parameters instead.
constexpr int16_t kHostPoint = 9;

// Collects whatever a host call writes to its text output into a string; `read` is any callable
// that takes the output.
TXString Text(const auto& read)
{
    TXString text;
    TXStringOut out(text);
    read(out);
    return text;
}

// The entry of function f; false when the reference cannot list it.
bool ReadFunction(IExtensionKXFunctions& extension, uint32_t f, CItemData& entry, TXString& name)
{
    // An empty category refuses the function before anything else is asked of the host.
    const TXString category = Text([&](IHostTextOut& out) { extension.GetFunctionCategory(f, out); });
    if (category.GetLength() == 0) return false;
    name = Text([&](IHostTextOut& out) { extension.GetFunctionName(f, out); });
    const int32_t versionNumber = extension.GetFunctionVersion(f);
    TXString version;
    // A version number of 1600 or more is written as text. A lower number gives "_Unknown_",
    // except for the names QXFunc7 and QXFunc8 (letter case ignored). Those keep an empty version
    // and are refused just below.
    if (versionNumber >= 1600)
        version.Format("%.4d", versionNumber);
    else if (name.CompareNoCase("QXFunc7") != 0 && name.CompareNoCase("QXFunc8") != 0)
        version = "_Unknown_";
    if (version.GetLength() == 0) return false;

    const bool returnsValue = extension.GetFunctionReturnsValue(f);
    // The flag goes in before the name, because SetNameAndType reads it to decide the name's first
    // letter.
    entry.SetProvidedByExtension(true); // keeps the name's first letter as it is
    entry.SetNameAndType(name, returnsValue ? kEntryFunction : kEntryProcedure);
    entry.SetVersion(version);
    entry.SetCategory(category);
    const TXString description = Text([&](IHostTextOut& out) { extension.GetFunctionDescription(f, out); });
    entry.SetDescription(description);
    entry.SetShortDescription(description);

    const uint32_t count = extension.GetArgumentCount(f);
    // A function that returns a value has its result listed as its last argument. With a count of
    // 3 there are two parameters, and the return type comes from argument 2. The count > 0 test
    // keeps a count of 0 from wrapping around.
    const uint32_t arguments = returnsValue && count > 0 ? count - 1 : count;
    for (uint32_t a = 0; a < arguments; ++a)
    {
        const TXString argument = Text([&](IHostTextOut& out) { extension.GetArgumentName(f, a, out); });
        const int16_t hostType = extension.GetArgumentType(f, a);
        if (hostType == kHostPoint)
        {
            entry.AddParam({argument + "X", realMode, TXString()});
            entry.AddParam({argument + "Y", realMode, TXString()});
            continue;
        }
        EPascalType type{};
        // A type with no mapping refuses the whole function. The half-filled entry is dropped
        // because the caller adds only on true.
        if (!CItemUtils::GetPascalType(hostType, type)) return false;
        entry.AddParam({argument, type, TXString()});
    }
    if (returnsValue && count != 0)
    {
        EPascalType type{};
        if (!CItemUtils::GetPascalType(extension.GetArgumentType(f, count - 1), type)) return false;
        entry.SetReturnType(CItemUtils::GetParameterTypeString(type, false));
    }
    entry.SetImplemented(true);
    return true;
}
} // namespace

// Walks every interface of the extension-functions group except the reference command's own. Each
// accepted function is appended as an entry in the host's order.
void CItemsProvider::LoadQXCOMKXExtensions()
{
    const QXIID& group = Quadrix::Extension::GROUPID_ExtensionKXFunctions;
    const uint32_t count = HX_QXGetContainerInterfacesCount(group);
    for (uint32_t i = 0; i < count; ++i)
    {
        const QXIID iid = HX_QXGetContainerInterface(group, i);
        if (iid == kFunctionReferenceCommandIID) continue;
        // The current resource file is saved before the query and put back after it, whether or
        // not the query succeeded.
        const int16_t saved = QXFC::SDK().GetCurrentResourceFile();
        QXCOMPtr<IExtensionKXFunctions> extension;
        if (extension.Query(iid) == 0)
        {
            const uint32_t functions = extension->GetFunctionCount();
            for (uint32_t f = 0; f < functions; ++f)
            {
                CItemData entry(fLocales);
                TXString name;
                if (ReadFunction(*extension, f, entry, name)) AddItem(name, entry);
            }
        }
        QXFC::SDK().UseResourceFile(saved);
    }
}
} // namespace KXFR::Data
