// The root of the kind definitions: ties a definition to its control object
// and to the layout data of the control's layer.
#pragma once

#include "LayoutData.h"
#include "QXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXFC::QXObjects
{
class ParamReader;
}

namespace DialogBuilder::Controls
{
class CControlData;
class CDBControl;
class CParamPalette;
class IControlVisitor;

class CCommonControl
{
public:
    // Description flags.
    static constexpr uint16_t kDescCommonItem = 0x0001;
    static constexpr uint16_t kDescPresentation = 0x0100;

    explicit CCommonControl(CDBControl& control);
    virtual ~CCommonControl() = default;
    CCommonControl(const CCommonControl&) = delete;
    CCommonControl& operator=(const CCommonControl&) = delete;

    virtual CControlData* GetObjectData() = 0;
    virtual void ValidateData();
    // What the palette shows for the kind.
    virtual void UpdateParamState(CParamPalette& palette) const;
    virtual uint16_t GetDesc() const { return 0; }
    virtual void ShowPresentationValues() {}
    virtual bool IsGroupLike() const { return false; }
    virtual void Visit(IControlVisitor* visitor) = 0;
    virtual void Update() = 0;

    // The control-ID marker, when the layout shows control IDs.
    void DefaultUpdate();
    static void SetDefaultAttributes(TQObjectHandle h, bool filled);
    // Writes the layer's layout data back only when it changed since it was read
    // (or the layer had none).
    bool SaveLayoutData();
    void GetCommonDataFromParameters(CControlData& data) const;

    CDBControl& GetControl() const { return fControl; }
    const CLayoutData& GetLayoutData() const;
    // The layer's data is shared by the controls that read the same bytes; this
    // control gets a copy of its own to change.
    CLayoutData& GetLayoutData();
    TQObjectHandle GetControlIDMarker() const { return fControlIDMarker; }

    // What reading the layer's layout data gave: the data, its image, and whether the layer had any.
    struct SLayoutRead;

private:
    std::vector<uint8_t> Image() const;

    CDBControl& fControl;
    std::shared_ptr<const SLayoutRead> fRead;
    std::unique_ptr<CLayoutData> fOwnLayoutData; // once changed here
    TQObjectHandle fControlIDMarker = nullptr;
};

class CControlFactory
{
public:
    static CControlFactory* GetInstance();
    // The definition of the control's kind, owned by the caller (freed through the
    // framework memory manager); null for an unknown kind or no memory.
    CCommonControl* GetControl(CDBControl& control);
    // The same with the kind read through `reader`, made of the control just before.
    CCommonControl* GetControl(CDBControl& control, const QXFC::QXObjects::ParamReader& reader);

private:
    CControlFactory() = default;
};
} // namespace DialogBuilder::Controls
