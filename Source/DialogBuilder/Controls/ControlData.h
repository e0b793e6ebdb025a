// The record of one dialog builder control: every parameter of its
// DialogBuilderControl object as a typed field, plus its position. The only
// code that turns parameters into fields and back.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Math/QXPoint2D.h"
#include "QXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXFC::QXObjects
{
class ParamReader;
class QXParametricObj;
} // namespace QXFC::QXObjects

namespace DialogBuilder::Controls
{
// Values are positions in the choice lists of ControlChoices.def.
enum class EAlignmentEdge : int32_t
{
    kRight,
    kBottom,
    kLeft,
    kColumn
};
enum class EAlignmentMode : int32_t
{
    kResize,
    kShift
};
enum class EBindType : int32_t
{
    kNone,
    kFixed,
    kProp
};
enum class ERealEditType : int32_t
{
    kEditRealType_RealNumber,
    kEditRealType_Angle,
    kEditRealType_Dimension,
    kEditRealType_CoordX,
    kEditRealType_CoordY
};
enum class ERenderMode : int32_t
{
    kWireframe,
    kUnshadPolygon,
    kShadPolygon,
    kShadPolyNoLines,
    kFinalShadPolygon,
    kHiddenLine,
    kDashedHiddenLine,
    kOpenGL,
    kFastTinta,
    kFastTintaShadows,
    kFinalQualTinta,
    kCustomTinta,
    kArtisticTinta,
    kSketch
};
enum class EViewMode : int32_t
{
    kTopPlan,
    kFront,
    kBack,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kRightIsom,
    kLeftIsom,
    kRightRIsom,
    kLeftRIsom,
    kBotRightIsom,
    kBotLeftIsom,
    kBotRightRIsom,
    kBotLeftRIsom
};

struct SAlignment
{
    TXString name;
    EAlignmentEdge edge = EAlignmentEdge::kRight;
    EAlignmentMode mode = EAlignmentMode::kResize;

    // Names compare without regard to case.
    bool operator==(const SAlignment& other) const;
};

struct SControlData
{
    bool fLocked = false;
    TXString fUUID;
    TXString fType;
    int32_t fID = 0;
    TXString fConstName;
    TXString fLabel;
    TXString fValue;
    bool fBValue = false;
    TXString fHelpText;
    TXString fHorzOffset;
    TXString fVertOffset;
    std::vector<SAlignment> fAlignments;
    bool fVisible = false;
    bool fEnabled = false;
    EBindType fBindLeft = EBindType::kNone;
    EBindType fBindRight = EBindType::kNone;
    EBindType fBindTop = EBindType::kNone;
    EBindType fBindBottom = EBindType::kNone;
    TXString fCtrlWidth;
    TXString fCtrlHeight;
    TXString fCtrlLinesCnt;
    ERealEditType fRealEditType = ERealEditType::kEditRealType_RealNumber;
    bool fImagePICT = false;
    bool fMultiSelect = false;
    bool fSizeToText = false;
    TXString fMargin;
    ERenderMode fRenderMode = ERenderMode::kWireframe;
    EViewMode fViewMode = EViewMode::kTopPlan;
    bool fHasFrame = false;
    bool fIsLeftCtrl = false;
    TXString fCreateCondition;
    QXFC::Math::QXPoint2D fPosition;
    int32_t fVisControlWidth = 0;
    int32_t fVisControlHeight = 0;
    QXFC::Math::QXPoint2D fControlPoints[3];
    TXString fRightUUID;
    TXString fBottomUUID;
    QXFC::Math::QXPoint2D fSavedHandleRight;
    QXFC::Math::QXPoint2D fSavedHandleBottom;
};

class CControlData : public SControlData
{
public:
    CControlData();
    virtual ~CControlData();
    CControlData(const CControlData& other);
    CControlData& operator=(const CControlData& other);

    // Normalises the record: a usable constant name, an id of 4 or more (a
    // record only read keeps the id it holds), a UUID.
    virtual void Validate();

    // Fills the record and its loaded copy from a DialogBuilderControl object,
    // and snaps the object to an unrotated insertion point at whole units. A record
    // only read keeps no loaded copy (it is as large as the record) and is never saved.
    void LoadObjectData(TQObjectHandle object, bool forSaving = true);
    void LoadObjectData(QXFC::QXObjects::QXParametricObj& object, bool forSaving = true);
    // The same through a reader the caller made of the object just before (its
    // check of the record serves again).
    void LoadObjectData(QXFC::QXObjects::QXParametricObj& object, const QXFC::QXObjects::ParamReader& reader,
                        bool forSaving);
    // Writes the parameters whose values differ from the loaded copy (or, never
    // loaded, from empty values); nothing for a record only read.
    void SaveObjectData(TQObjectHandle object) const;
    void SaveObjectData(QXFC::QXObjects::QXParametricObj& object) const;
    // The right and bottom handles are saved where they are drawn, and the next
    // save writes them (both points and their saved copies) even where they are
    // what was loaded: a regeneration leaves them as it drew them.
    void KeepHandlesAsDrawn();

    // Unlisted texts decode to the first value; unlisted values encode as the first text.
    static EBindType DecodeBindType(const TXString& text);
    static ERealEditType DecodeRealEditType(const TXString& text);
    static ERenderMode DecodeRenderMode(const TXString& text);
    static EViewMode DecodeViewMode(const TXString& text);
    static EAlignmentEdge DecodeAlignmentEdge(const TXString& text);
    static EAlignmentMode DecodeAlignmentMode(const TXString& text);
    static TXString EncodeBindType(EBindType value);
    static TXString EncodeRealEditType(ERealEditType value);
    static TXString EncodeRenderMode(ERenderMode value);
    static TXString EncodeViewMode(EViewMode value);
    static TXString EncodeAlignmentEdge(EAlignmentEdge value);
    static TXString EncodeAlignmentMode(EAlignmentMode value);

    // "name|edge|mode;" per alignment; names are escaped so that '|' and ';' in
    // them cannot split an entry.
    void DecodeAlignments(const TXString& text);
    TXString EncodeAlignments() const;

    // The middle of the mock-up's right and bottom edges, relative to the position.
    QXFC::Math::QXPoint2D GetRightHandleEmptyPos() const;
    QXFC::Math::QXPoint2D GetBottomHandleEmptyPos() const;

    // The escaping of item texts in ';'-separated item lists.
    static TXString EncodeString(const TXString& text);
    static TXString DecodeString(const TXString& text);

    const SControlData& GetLoadedData() const;

private:
    // After the fields are read: the loaded copy and the neighbours' check.
    void Loaded(bool forSaving);

    std::unique_ptr<SControlData> fLoaded; // none: empty values
    bool fOnlyRead = false;
    bool fWriteHandles = false;
};
} // namespace DialogBuilder::Controls
