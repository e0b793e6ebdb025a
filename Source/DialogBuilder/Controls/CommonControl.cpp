/*
 * Gives each control definition the layout data of its control's layer, and decodes it again only
 * when the stored bytes differ from the last reading. The constructor compares the layer's bytes
 * with a module-wide record of the last reading; on a match it shares that SLayoutRead, otherwise
 * it decodes the data, encodes its image and replaces the record. A control that changes the data
 * gets its own copy through the non-const GetLayoutData, and SaveLayoutData writes it back only
 * when its image differs from the one read. The file also draws the optional control-ID marker,
 * sets default pen and fill, and makes the definition for a control's kind in memory from the
 * framework memory manager.
 */
#include "CommonControl.h"

#include "ControlData.h"
#include "ControlTables.h"
#include "DBControl.h"
#include "Definitions.h"
#include "ParamPalette.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/QXObjectAttr.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Tools/QXDataSerializer.h"
#include "Framework/Tools/TXStringExt.h"

#include <charconv>
#include <cstring>
#include <new>
#include <utility>

namespace DialogBuilder::Controls
{
using QXFC::QXObjects::QXObjectAttr;
using QXFC::Tools::CRGBColor;

namespace
{
// Hidden for every kind until its definition shows them.
constexpr EParam kKindParams[] = {EParam::kValue,        EParam::kCtrlWidth,    EParam::kCtrlHeight,
                                  EParam::kCtrlLinesCnt, EParam::kRealEditType, EParam::kMultiSelect,
                                  EParam::kSizeToText,   EParam::kBValue,       EParam::kHasFrame,
                                  EParam::kImagePICT,    EParam::kMargin,       EParam::kRenderMode,
                                  EParam::kViewMode};
constexpr uint32_t kSizeControlPoint = 2;

// An empty serialization gives an empty vector without calling SaveDataInMemory; SaveLayoutData
// compares these byte images to tell whether settings changed.
std::vector<uint8_t> ImageOf(const CLayoutData& data)
{
    QXFC::Tools::QXDataSerializer serializer;
    data.SaveData(serializer);
    std::vector<uint8_t> image(serializer.GetDataBytesCount());
    if (!image.empty()) serializer.SaveDataInMemory(image.data());
    return image;
}

// Every control of a layer reads the same data object when it is made: while
// the object holds the same bytes, the last reading (data and image) serves
// again, shared, instead of being decoded, encoded and copied anew.
struct SLastLayoutRead
{
    // Set true only once a reading's data and image are both in place; the constructor clears it
    // first, so a reading that fails partway is not reused.
    bool valid = false;
    bool found = false; // the layer had a data object that can hold an image
    // The raw bytes after the reserved header, compared byte for byte with the layer's bytes on
    // each construction.
    std::vector<char> stored;
    std::shared_ptr<const CCommonControl::SLayoutRead> read;
};

SLastLayoutRead& LastLayoutRead()
{
    // One record for the whole module, holding only the most recent bytes: controls of two layers
    // made in turn each decode anew.
    static SLastLayoutRead last;
    return last;
}
} // namespace

struct CCommonControl::SLayoutRead
{
    bool read = false; // what reading answered: the layer had layout data
    CLayoutData data;
    std::vector<uint8_t> image;
};

CCommonControl::CCommonControl(CDBControl& control) : fControl(control)
{
    const TQObjectHandle layer = control.GetParentLayer();
    const TQObjectHandle stored = CSerializableData::FindAuxData(layer, CLayoutData::kTag);
    // The layout bytes start after kReservedBytes of the handle; with no data object the pointer
    // is null and the size 0.
    const char* bytes = stored != nullptr ? *stored + CSerializableData::kReservedBytes : nullptr;
    const std::size_t size =
        stored != nullptr ? static_cast<std::size_t>(HandleSize(stored)) - CSerializableData::kReservedBytes
                          : 0;
    SLastLayoutRead& last = LastLayoutRead();
    // A reuse needs the same presence, the same size and identical bytes; size 0 skips memcmp, as
    // the pointer may then be null.
    if (last.valid && last.found == (stored != nullptr) && last.stored.size() == size &&
        (size == 0 || std::memcmp(last.stored.data(), bytes, size) == 0))
    {
        CLayoutData::SetReadVariables();
        fRead = last.read;
        return;
    }
    // The old reading is dropped before decoding, so the record never pairs new bytes with an old
    // reading.
    last.valid = false;
    last.read.reset();
    last.found = stored != nullptr;
    last.stored.assign(bytes, bytes + size);
    auto read = std::make_shared<SLayoutRead>();
    // Whether ReadData found layout data; SaveLayoutData uses it to save a layer that had none.
    read->read = read->data.ReadData(layer);
    read->image = ImageOf(read->data);
    fRead = read;
    last.read = std::move(read);
    last.valid = true;
}

const CLayoutData& CCommonControl::GetLayoutData() const
{
    // Const access never copies; once this control has its own copy, that copy is what it sees.
    return fOwnLayoutData ? *fOwnLayoutData : fRead->data;
}

CLayoutData& CCommonControl::GetLayoutData()
{
    // The copy is made on the first non-const access, even if nothing is then changed; Image
    // checks SameSettings so such a copy reuses the read image.
    if (!fOwnLayoutData) fOwnLayoutData = std::make_unique<CLayoutData>(fRead->data);
    return *fOwnLayoutData;
}

void CCommonControl::ValidateData()
{
    // A kind with no data object skips validation.
    if (CControlData* data = GetObjectData()) data->Validate();
}

void CCommonControl::UpdateParamState(CParamPalette& palette) const
{
    for (const EParam p : kKindParams)
        palette.Show(p, false);
    palette.ShowControlPoint(kSizeControlPoint, false);
}

void CCommonControl::DefaultUpdate()
{
    const CControlData* data = GetObjectData();
    // With no data the old marker handle is left as it was.
    if (data == nullptr) return;
    // Cleared before the show check, so with control IDs hidden no marker handle remains.
    fControlIDMarker = nullptr;
    if (!std::as_const(*this).GetLayoutData().GetShowControlIDs()) return;
    char digits[16] = {};
    // The buffer is zeroed and one byte is kept back, so the digits end in a terminator; for
    // example ID 1234 gives "1234".
    std::to_chars(digits, digits + sizeof digits - 1, static_cast<int>(data->fID));
    const TXString text(digits);
    const WorldPt origin{0.0, 0.0};
    fControlIDMarker =
        AsObject(HX_CreateTextBlock(gCBP, static_cast<const unsigned char*>(text), &origin, false, 0.0));
    WorldRect bounds{0.0, 0.0, 0.0, 0.0};
    HX_GetObjectBounds(gCBP, fControlIDMarker, &bounds);
    // For example bounds with top 10 and bottom 4 give h = 6, and the text moves by (-3, 3): left
    // and up by half its height.
    const double h = bounds.top - bounds.bottom;
    // Bounds with no width and no height mean nothing to measure, and the text is not moved.
    const bool empty = bounds.left >= bounds.right && bounds.top <= bounds.bottom;
    HX_MoveObject(gCBP, fControlIDMarker, empty ? 0.0 : -h / 2, empty ? 0.0 : h / 2);
    QXObjectAttr attributes(fControlIDMarker);
    attributes.SetPenSolid();
    attributes.SetFillNone();
    // The marker is drawn with a solid red pen and no fill.
    attributes.SetPenForeColor(CRGBColor(255, 0, 0));
}

void CCommonControl::SetDefaultAttributes(TQObjectHandle h, bool filled)
{
    QXObjectAttr attributes(h);
    // Filled objects get a solid light gray fill, others none; the pen is solid black either way.
    if (filled)
    {
        attributes.SetFillSolid();
        attributes.SetFillBackColor(CRGBColor(200, 200, 200));
    }
    else
        attributes.SetFillNone();
    attributes.SetPenSolid();
    attributes.SetPenForeColor(CRGBColor(0, 0, 0));
}

std::vector<uint8_t> CCommonControl::Image() const
{
    // Settings that are those read have the image read with them.
    if (!fOwnLayoutData || fOwnLayoutData->SameSettings(fRead->data)) return fRead->image;
    return ImageOf(*fOwnLayoutData);
}

bool CCommonControl::SaveLayoutData()
{
    // A layer that had data and no control copy of it has nothing new to save.
    if (fRead->read && !fOwnLayoutData) return true;
    std::vector<uint8_t> image = Image();
    // A copy whose image equals the read one is not written; a layer that had no data is always
    // written, so it gains some.
    if (fRead->read && image == fRead->image) return true;
    const CLayoutData& data = std::as_const(*this).GetLayoutData();
    // On failure the reading and the copy are kept, so a later call can try again.
    if (!data.SaveData(fControl.GetParentLayer())) return false;
    // What was saved is now what the layer holds.
    fRead = std::make_shared<SLayoutRead>(SLayoutRead{true, data, std::move(image)});
    fOwnLayoutData.reset();
    return true;
}

void CCommonControl::GetCommonDataFromParameters(CControlData& data) const
{
    // Only the four parameters every kind shares are read here.
    data.fID = fControl.GetParamLong(ParamName(EParam::kID));
    data.fConstName = fControl.GetParamString(ParamName(EParam::kConstName));
    data.fLabel = fControl.GetParamString(ParamName(EParam::kLabel));
    data.fHelpText = fControl.GetParamString(ParamName(EParam::kHelpText));
}

CControlFactory* CControlFactory::GetInstance()
{
    // A static of the module, not a block on the heap: it goes when the host unloads the module.
    static CControlFactory instance;
    return &instance;
}

namespace
{
template <class T> CCommonControl* Make(CDBControl& control)
{
    // Placement new into framework memory; a failed allocation returns null instead of throwing.
    void* block = QXFC::GetMManager()->AllocateMemory(sizeof(T), __FILE__, __LINE__);
    return block == nullptr ? nullptr : new (block) T(control);
}
} // namespace

CCommonControl* CControlFactory::GetControl(CDBControl& control)
{
    return GetControl(control, QXFC::QXObjects::ParamReader(control));
}

CCommonControl* CControlFactory::GetControl(CDBControl& control, const QXFC::QXObjects::ParamReader& reader)
{
    // From the record's bytes, with no text made for the name.
    const SKindRow* kind = FindKind(reader.GetParamString(ParamName(EParam::kType)));
    if (kind == nullptr) return nullptr;
    switch (kind->kindClass)
    {
// Each line below expands to a case that makes that definition class; a kind class without a line
// falls through to null.
#define DB_DEFINITION(cls)                                                                                   \
    case EKindClass::cls:                                                                                    \
        return Make<Definition::cls>(control);
        DB_DEFINITION(CCheckButtonControl)
        DB_DEFINITION(CCustomControl)
        DB_DEFINITION(CEditControl)
        DB_DEFINITION(CGroupControl)
        DB_DEFINITION(CImagePanelControl)
        DB_DEFINITION(CImagePopupControl)
        DB_DEFINITION(CListControl)
        DB_DEFINITION(CPopupControl)
        DB_DEFINITION(CPushButtonControl)
        DB_DEFINITION(CRadioButtonControl)
        DB_DEFINITION(CSeparatorControl)
        DB_DEFINITION(CSliderControl)
        DB_DEFINITION(CStaticTextControl)
        DB_DEFINITION(CSymbolDisplayControl)
        DB_DEFINITION(CTreeControl)
#undef DB_DEFINITION
    }
    return nullptr;
}
} // namespace DialogBuilder::Controls
