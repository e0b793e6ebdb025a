// The record handlers over the host's record formats and records. Formats and
// records belong to the host's drawing; a handler only holds their handles.
// Fields are numbered from 1; an index outside 1..count reads as nothing and
// writes nothing.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Host/TSmartFormat.h"

#include <vector>

// The host's node types and tags the handlers meet.
namespace QXRecordNodes
{
inline constexpr short kFormatNode = 47;
inline constexpr short kRecordNode = 48;
inline constexpr short kFormatContainerNode = 57;
inline constexpr uint32_t kHiddenFormatsTag = 0x48464D54; // 'HFMT'
inline constexpr int32_t kHiddenFormatsHolderSize = 44;
} // namespace QXRecordNodes

class TFormatBase
{
public:
    explicit TFormatBase(Handle format = nullptr);
    virtual ~TFormatBase();

    Handle GetFormatHandle() const { return fFormat; }
    void SetFormat(Handle format);

    // The format's name into a 256-byte length-prefixed buffer.
    void GetNameOfFormat(unsigned char* name) const;
    TXString GetNameOfFormat() const;
    // 0 when the format does not verify or its layout does not reach fields.
    short GetNumOfFields() const;
    void GetNameOfField(short index, TXString& name) const;
    // The first field whose name equals `name` ignoring case; 0 when none.
    short GetFieldIndex(const TXString& name) const;
    // The field's type (1..22); 0 outside 1..count.
    int32_t GetFieldStyle(short index) const;
    uint16_t GetFieldOffset(short index) const;
    void GetFieldNumStyle(short index, uint8_t& numStyle, uint8_t& accuracy) const;
    void SetFieldNumStyle(short index, uint8_t numStyle, uint8_t accuracy);

    void SetIsParametric(bool parametric);
    bool IsParametric() const;
    void SetParametricVersion(short version);
    short GetParametricVersion() const;

    // Hidden formats hang on the holder data object tagged 'HFMT' in the drawing
    // header's format container instead of standing in the container.
    void HideFromUserInterface(bool hide);
    // True for a parametric format and for one without a parent object.
    bool IsHiddenFromUserInterface() const;

protected:
    // Nudges the host to refresh its information palette, unless the format is hidden.
    void RefreshInfoPalette() const;
    // The object's records of this format, in the order of its auxiliary list.
    std::vector<Handle> RecordsOn(Handle object) const;
    bool IsRecordOfThisFormat(Handle record) const;

    TSmartFormat fFormatView;
    Handle fFormat = nullptr;
};

// A node type through the SDK's object-type operation, or the host call without an SDK.
short NodeTypeOf(Handle h);
