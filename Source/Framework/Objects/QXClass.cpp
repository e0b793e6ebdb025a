/*
 * Holds a class by its host index and forwards each query or change to the host's class calls with
 * that index. QXClassAttr does the same for the class's pen, fill, marker, pattern and texture
 * attributes. The name constructor and the name lookup pass a name to the host only after
 * IsHostName accepts it. Otherwise the constructor falls back to the active class and the lookup
 * to -1. Colour setters read all four colour indices, replace one chosen by pointer to member, and
 * write the record back.
 */
#include "Framework/Objects/QXClass.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Base/TXStringOut.h"

namespace QXFC::QXObjects
{
namespace
{
// Program variable number read by GetProgramVar_ClassOptions.
constexpr short kVarClassOptions = 507;

int32_t ActiveClass()
{
    return QXFC::SDK().GetActiveClass();
}
} // namespace

QXClass::QXClass(int32_t index) : mIndex(index)
{
}

QXClass::QXClass(const TXString& name) : mIndex(0)
{
    // A name the host cannot take must not land on class 0, which is a real class.
    if (name.IsEmpty() || !IsHostName(name))
    {
        mIndex = ActiveClass();
        return;
    }
    mIndex = static_cast<int32_t>(HX_AddClass(gCBP, static_cast<const unsigned char*>(name)));
    // An index the host rejects also falls back to the active class, so mIndex never stays on an
    // invalid class.
    if (!HX_ValidClass(gCBP, mIndex)) mIndex = ActiveClass();
}

QXClassAttr QXClass::GetClassAttribs() const
{
    return QXClassAttr(mIndex);
}

bool QXClass::IsValidClass() const
{
    return HX_ValidClass(gCBP, mIndex) != 0;
}

TXString QXClass::GetClassName() const
{
    // The zeroed buffer gives an empty name when the host writes nothing.
    unsigned char name[256] = {};
    HX_ClassIDToName(gCBP, mIndex, name);
    return TXString(name);
}

void QXClass::DeleteThisClass()
{
    // Deletion goes by name, so the index's name is read first.
    const TXString name = GetClassName();
    HX_DeleteClass(gCBP, static_cast<const unsigned char*>(name));
}

void QXClass::SetThisClassAsDefault()
{
    HX_SetDefaultClass(gCBP, mIndex);
}

short QXClass::IsClassVisible() const
{
    return HX_GetClVisibility(gCBP, mIndex);
}

void QXClass::SetClassVisible(EClassVisibility visibility)
{
    HX_SetClVisibility(gCBP, mIndex, visibility);
}

bool QXClass::GetUseGraphics() const
{
    return HX_GetClUseGraphic(gCBP, mIndex) != 0;
}

void QXClass::SetUseGraphics(bool use)
{
    HX_SetClUseGraphic(gCBP, mIndex, use);
}

bool QXClass::EditWithUI()
{
    return QXFC::SDK().EditClassWithUI(mIndex);
}

bool QXClass::CreateClassWithUI(TXString& name)
{
    // The proposal is copied before TXStringOut binds `name`, since the dialog's answer is written
    // into `name`.
    const TXString proposed = name;
    TXStringOut out(name);
    return QXFC::SDK().CreateClassWithUI(proposed.GetCharPtr(), out);
}

bool QXClass::IsValidClassName(const TXString& name)
{
    if (name.IsEmpty()) return false;
    const int32_t index = GetClassIDByName(name);
    // A name the host cannot take gives -1 and fails here before any validity check.
    return index >= 0 && HX_ValidClass(gCBP, index) != 0;
}

bool QXClass::IsValidClassIndex(int32_t index)
{
    return HX_ValidClass(gCBP, index) != 0;
}

int32_t QXClass::GetClassIDByName(const TXString& name)
{
    if (!IsHostName(name)) return -1;
    return static_cast<int32_t>(HX_ClassNameToID(gCBP, static_cast<const unsigned char*>(name)));
}

int32_t QXClass::GetMaxClassIndex()
{
    return static_cast<int32_t>(HX_MaxClassID(gCBP));
}

int32_t QXClass::AddGuidesClass()
{
    return static_cast<int32_t>(HX_AddGuidesClass(gCBP));
}

int32_t QXClass::GetDimensionClassIndex()
{
    return static_cast<int32_t>(HX_GetDimensionClassID(gCBP));
}

int32_t QXClass::GetNoneClassIndex()
{
    return static_cast<int32_t>(HX_GetNoneClassID(gCBP));
}

int32_t QXClass::GetDefaultClass()
{
    return static_cast<int32_t>(HX_GetDefaultClass(gCBP));
}

short QXClass::GetProgramVar_ClassOptions()
{
    // Reads 0 when the host does not fill the variable.
    short options = 0;
    HX_GetProgramVariable(gCBP, kVarClassOptions, &options);
    return options;
}

// ---- QXClassAttr ----

Tools::CRGBColor QXClassAttr::GetColor(int16_t HXColorRecord::*slot) const
{
    // The zeroed record gives index 0 if the host writes nothing. The slot pointer picks one of
    // the four colours.
    HXColorRecord colors{};
    HX_GetClColor(gCBP, mIndex, &colors);
    return Tools::CRGBColor(static_cast<unsigned short>(colors.*slot));
}

void QXClassAttr::SetColor(int16_t HXColorRecord::*slot, const Tools::CRGBColor& color)
{
    HXColorRecord colors{};
    HX_GetClColor(gCBP, mIndex, &colors);
    // Read, replace one slot, write back: the other three colours keep their values.
    colors.*slot = color.GetColorIndex(true);
    HX_SetClColor(gCBP, mIndex, colors);
}

// clang-format off
Tools::CRGBColor QXClassAttr::GetPenForeColor() const { return GetColor(&HXColorRecord::penFore); }
Tools::CRGBColor QXClassAttr::GetPenBackColor() const { return GetColor(&HXColorRecord::penBack); }
Tools::CRGBColor QXClassAttr::GetFillForeColor() const { return GetColor(&HXColorRecord::fillFore); }
Tools::CRGBColor QXClassAttr::GetFillBackColor() const { return GetColor(&HXColorRecord::fillBack); }
void QXClassAttr::SetPenForeColor(const Tools::CRGBColor& color) { SetColor(&HXColorRecord::penFore, color); }
void QXClassAttr::SetPenBackColor(const Tools::CRGBColor& color) { SetColor(&HXColorRecord::penBack, color); }
void QXClassAttr::SetFillForeColor(const Tools::CRGBColor& color) { SetColor(&HXColorRecord::fillFore, color); }
void QXClassAttr::SetFillBackColor(const Tools::CRGBColor& color) { SetColor(&HXColorRecord::fillBack, color); }
// clang-format on

short QXClassAttr::GetLineWeightInMils() const
{
    return HX_GetClLineWeight(gCBP, mIndex);
}

void QXClassAttr::SetLineWeightInMils(short mils)
{
    HX_SetClLineWeight(gCBP, mIndex, mils);
}

unsigned short QXClassAttr::GetMarker(short& value1, short& value2) const
{
    unsigned short kind = 0;
    value1 = 0;
    value2 = 0;
    HX_GetClMarker(gCBP, mIndex, &kind, &value1, &value2);
    return kind;
}

void QXClassAttr::SetMarker(unsigned short kind, short value1, short value2)
{
    HX_SetClMarker(gCBP, mIndex, kind, value1, value2);
}

QXPattern QXClassAttr::GetPenPattern() const
{
    // The pen pattern goes as a short and the fill pattern as a 32-bit value. Each cast picks the
    // QXPattern constructor used for it.
    return QXPattern(static_cast<short>(HX_GetClPenPat(gCBP, mIndex)));
}

void QXClassAttr::SetPenPattern(const QXPattern& pattern)
{
    HX_SetClPenPat(gCBP, mIndex, static_cast<short>(pattern));
}

QXPattern QXClassAttr::GetFillPattern() const
{
    return QXPattern(static_cast<int32_t>(HX_GetClFillPat(gCBP, mIndex)));
}

void QXClassAttr::SetFillPattern(const QXPattern& pattern)
{
    HX_SetClFillPat(gCBP, mIndex, static_cast<int32_t>(pattern));
}

void QXClassAttr::SetUseGeneralTexture(bool use)
{
    HX_SetClUseTexture(gCBP, mIndex, use);
}

void QXClassAttr::SetGeneralTexture(int32_t texture)
{
    HX_SetClGenTexture(gCBP, mIndex, texture);
}

int32_t QXClassAttr::GetGeneralTexture() const
{
    return static_cast<int32_t>(HX_GetClGenTexture(gCBP, mIndex));
}
} // namespace QXFC::QXObjects
