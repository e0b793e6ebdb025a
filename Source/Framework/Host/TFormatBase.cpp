/*
 * Implements the shared part of the record handlers. It keeps a format's handle beside a
 * TSmartFormat view of the same block, and SetFormat changes both together so they stay paired.
 * Most field queries pass straight to that view. Hiding moves a format between the drawing
 * header's format container and an 'HFMT' holder data object, making the holder on first use and
 * deleting it once no format hangs on it. Records of the format are found by walking an object's
 * auxiliary list and matching each record's format reference.
 */
#include "Framework/Host/TFormatBase.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Host/RecordVersion.h"

using namespace QXRecordNodes;

namespace
{
Handle FormatContainer()
{
    // The container is the drawing header's auxiliary object of node type 57; a null handle
    // results when the header has none.
    return AsObject(HX_FindAuxObject(gCBP, AsObject(HX_GetDrawingHeader(gCBP)), kFormatContainerNode));
}
} // namespace

short NodeTypeOf(Handle h)
{
    // The SDK's answer where there is one, the numbered routine's otherwise.
    if (gSDK != nullptr) return QXFC::SDK().GetObjectTypeN(h);
    return HX_GetObjectType(gCBP, h);
}

TFormatBase::TFormatBase(Handle format) : fFormatView(format), fFormat(format)
{
}

TFormatBase::~TFormatBase() = default;

void TFormatBase::SetFormat(Handle format)
{
    fFormat = format;
    fFormatView.SetFormat(format);
}

void TFormatBase::GetNameOfFormat(unsigned char* name) const
{
    name[0] = 0;
    if (fFormat != nullptr) HX_GetObjectName(gCBP, fFormat, name);
}

TXString TFormatBase::GetNameOfFormat() const
{
    unsigned char name[256];
    GetNameOfFormat(name);
    return TXString(name);
}

short TFormatBase::GetNumOfFields() const
{
    return CurrentFormatLayout().fieldsReadable && fFormatView.Verify() ? fFormatView.GetNumberOfFields() : 0;
}

void TFormatBase::GetNameOfField(short index, TXString& name) const
{
    unsigned char buffer[64];
    fFormatView.GetFieldName(index, buffer);
    name = buffer;
}

short TFormatBase::GetFieldIndex(const TXString& name) const
{
    return fFormatView.FindFieldNoCase(name.GetCharPtr());
}

int32_t TFormatBase::GetFieldStyle(short index) const
{
    return fFormatView.GetFieldType(index);
}

uint16_t TFormatBase::GetFieldOffset(short index) const
{
    return fFormatView.GetFieldOffset(index);
}

void TFormatBase::GetFieldNumStyle(short index, uint8_t& numStyle, uint8_t& accuracy) const
{
    // The low byte is the number style and the high byte the accuracy: 0x0203 gives numStyle 3 and
    // accuracy 2.
    const uint16_t both = fFormatView.GetFieldNumStyle(index);
    numStyle = static_cast<uint8_t>(both & 0xFF);
    accuracy = static_cast<uint8_t>(both >> 8);
}

void TFormatBase::SetFieldNumStyle(short index, uint8_t numStyle, uint8_t accuracy)
{
    // Packed as GetFieldNumStyle unpacks it: numStyle 3 and accuracy 2 give 0x0203.
    fFormatView.SetFieldNumStyle(index, static_cast<uint16_t>(numStyle | accuracy << 8));
}

void TFormatBase::SetIsParametric(bool parametric)
{
    fFormatView.SetIsParametric(parametric);
}

bool TFormatBase::IsParametric() const
{
    return fFormatView.IsParametric();
}

void TFormatBase::SetParametricVersion(short version)
{
    fFormatView.SetParametricVersion(version);
}

short TFormatBase::GetParametricVersion() const
{
    return fFormatView.GetParametricVersion();
}

void TFormatBase::HideFromUserInterface(bool hide)
{
    if (!fFormatView.Verify()) return;
    Handle container = FormatContainer();
    if (container == nullptr) return;
    Handle holder = AsObject(HX_FindDataObject(gCBP, container, kHiddenFormatsTag));
    // Hiding creates the holder when the container has none, and attaches the format only when it
    // does not already hang on the holder, so a second hide attaches nothing more.
    if (hide)
    {
        if (holder == nullptr)
            holder = AsObject(HX_NewDataObject(gCBP, container, kHiddenFormatsTag, kHiddenFormatsHolderSize));
        if (holder != nullptr && AsObject(HX_AuxOwner(gCBP, fFormat)) != holder)
            HX_AttachAuxObject(gCBP, fFormat, holder);
        return;
    }
    // Unhiding acts only on a format that hangs on this holder: it comes off the holder and goes
    // back into the container.
    if (holder == nullptr || AsObject(HX_AuxOwner(gCBP, fFormat)) != holder) return;
    HX_RemoveAuxObject(gCBP, fFormat, holder);
    HX_AddObjectToContainer(gCBP, fFormat, container);
    // Once no format node (type 47) is left on the holder, the holder is taken out of the
    // container and deleted.
    if (HX_FindAuxObject(gCBP, holder, kFormatNode) == 0)
    {
        HX_RemoveAuxObject(gCBP, holder, container);
        HX_DeleteObject(gCBP, holder, 1);
    }
}

bool TFormatBase::IsHiddenFromUserInterface() const
{
    // A parametric format counts as hidden whatever its parent.
    return IsParametric() || HX_ParentObject(gCBP, fFormat) == 0;
}

void TFormatBase::RefreshInfoPalette() const
{
    if (IsHiddenFromUserInterface()) return;
    // A data object sized to end where the field list begins is initialized as an empty format and
    // deleted at once; only its creation and deletion matter. If it cannot be allocated, the
    // refresh is simply skipped.
    Handle nudge = AsObject(HX_NewDataObject(gCBP, nullptr, 0, CurrentFormatLayout().fieldListOffset));
    if (nudge == nullptr) return;
    TSmartFormat(nudge).Initialize();
    HX_DeleteObject(gCBP, nudge, 0);
}

bool TFormatBase::IsRecordOfThisFormat(Handle record) const
{
    // Matching is by the format reference the record holds, not by which object the record hangs
    // on.
    return TSmartRecord(record).UsesFormat(fFormatView.GetFormatReference());
}

std::vector<Handle> TFormatBase::RecordsOn(Handle object) const
{
    std::vector<Handle> records;
    if (object == nullptr) return records;
    // The auxiliary list is walked from its first object through HX_NextObject, which keeps the
    // list's order in the result.
    for (Handle h = AsObject(HX_FirstAuxObject(gCBP, object)); h != nullptr;
         h = AsObject(HX_NextObject(gCBP, h)))
        if (IsRecordOfThisFormat(h)) records.push_back(h);
    return records;
}
