/*
 * Implements the mode-bar operations once as a template over both provider interfaces, made
 * explicitly for the two, plus the init provider's set-up calls. Each call goes either to a host
 * call on gCBP, which takes length-prefixed texts, or to the SDK object, which takes C strings.
 * Group and value numbers pass through HostNumber going in and are shifted back coming out. Arrays
 * of texts go out as arrays of pointers built just for the call.
 */
#include "CModeBarProviders.h"

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXStringArray.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Quadrix/ISDK.h"

#include <vector>

namespace QXFC::PluginSupport
{
namespace
{
// The host numbers groups and values from 1, as 16-bit values.
short HostNumber(int64_t zeroBased)
{
    // Example: group 0 goes as 1; values 0 to 32766 map to 1 to 32767.
    return static_cast<short>(zeroBased + 1);
}

// The texts of an array as the SDK takes them.
std::vector<const char*> CStrings(const TXStringArray& texts)
{
    // One pointer per text, in array order; the SDK call takes the vector's data and size.
    std::vector<const char*> pointers;
    pointers.reserve(texts.GetSize());
    for (uint32_t i = 0; i < texts.GetSize(); ++i)
        pointers.push_back(texts.GetAt(i).GetCharPtr());
    return pointers;
}
} // namespace

template <class Interface>
void TModeBarOperations<Interface>::EnableModeGroup(uint32_t group, bool enable) const
{
    HX_EnableMode(gCBP, HostNumber(group), static_cast<signed char>(enable));
}

template <class Interface> void TModeBarOperations<Interface>::SetHelpString(const TXString& text) const
{
    HX_SetHelpString(gCBP, static_cast<const unsigned char*>(text));
}

template <class Interface>
void TModeBarOperations<Interface>::SetHighlightedHelpString(const TXString& text) const
{
    QXFC::SDK().SetHighlightedHelpString(text.GetCharPtr());
}

template <class Interface> int32_t TModeBarOperations<Interface>::GetModeGroupValue(uint32_t group) const
{
    const short value = HX_GetModeValue(gCBP, HostNumber(group));
    // Example: host value 3 gives 2, and host value 0 gives -1.
    return static_cast<int32_t>(value) - 1;
}

template <class Interface>
void TModeBarOperations<Interface>::SetModeGroupValue(uint32_t group, int32_t value) const
{
    // Both numbers shift by one, so value 2 goes as 3.
    HX_SetModeValue(gCBP, HostNumber(group), HostNumber(value));
}

template <class Interface>
void TModeBarOperations<Interface>::InsertPullDownMenuItem(uint32_t group, const TXString& text) const
{
    HX_AddPullDownMenuItem(gCBP, HostNumber(group), static_cast<const unsigned char*>(text));
}

template <class Interface>
void TModeBarOperations<Interface>::SetPullDownMenuSelection(uint32_t group, uint32_t item) const
{
    HX_SetPullDownMenuSelection(gCBP, HostNumber(group), static_cast<short>(item));
}

template <class Interface>
bool TModeBarOperations<Interface>::SetButtonsHelpText(const TXStringArray& texts) const
{
    const std::vector<const char*> pointers = CStrings(texts);
    // Only the low byte of the SDK's answer decides: any nonzero low byte gives true.
    return (QXFC::SDK().SetModeBarButtonsHelpText(pointers.data(), static_cast<uint32_t>(pointers.size())) &
            0xFF) != 0;
}

// The member definitions are only in this file, so both instantiations are made here for other
// files to link to.
template class TModeBarOperations<IToolModeBarProvider>;
template class TModeBarOperations<IToolModeBar2InitProvider>;

void CModeBarInitProvider::AddButtonModeGroup(short iconID) const
{
    QXFC::SDK().AddIconButtonModeGroup(iconID);
}

void CModeBarInitProvider::AddCheckModeGroup(short iconID, bool initialState) const
{
    QXFC::SDK().AddIconCheckModeGroup(initialState, iconID);
}

void CModeBarInitProvider::AddPullDownMenuModeGroup(const TXString& label) const
{
    HX_AddPullDownMenuMode(gCBP, static_cast<const unsigned char*>(label));
}

void CModeBarInitProvider::AddRadioModeGroup(uint32_t initialSelection, uint32_t second, short icon1,
                                             short icon2, short icon3, short icon4, short icon5,
                                             short icon6) const
{
    // Only the initial selection is shifted; the second value goes as a plain 16-bit cast,
    // unshifted.
    QXFC::SDK().AddIconRadioModeGroup(HostNumber(initialSelection), static_cast<int16_t>(second), icon1,
                                      icon2, icon3, icon4, icon5, icon6);
}

void CModeBarInitProvider::AddTextButtonModeGroup(const TXString& label) const
{
    HX_AddTxtBtnMode(gCBP, static_cast<const unsigned char*>(label));
}

void CModeBarInitProvider::AddButtonModeGroup2(const TXString& imageSpec) const
{
    QXFC::SDK().AddButtonModeGroup(imageSpec.GetCharPtr());
}

void CModeBarInitProvider::AddCheckModeGroup2(const TXString& imageSpec, bool initialState) const
{
    QXFC::SDK().AddCheckModeGroup(initialState, imageSpec.GetCharPtr());
}

void CModeBarInitProvider::AddRadioModeGroup2(uint32_t initialSelection,
                                              const TXStringArray& imageSpecs) const
{
    const std::vector<const char*> pointers = CStrings(imageSpecs);
    // The selection is shifted, and the pointer array goes with its count.
    QXFC::SDK().AddRadioModeGroup(HostNumber(initialSelection), pointers.data(),
                                  static_cast<uint32_t>(pointers.size()));
}
} // namespace QXFC::PluginSupport
