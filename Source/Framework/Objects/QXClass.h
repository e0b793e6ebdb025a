// A class of the host document (the named categories objects belong to), held
// by its index, and the class's graphic attributes.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Objects/QXPattern.h"
#include "Framework/Tools/CRGBColor.h"
#include "HostCalls/HostCallRecords.h"

#include <cstdint>

namespace QXFC::QXObjects
{
// The host's visibility codes of a class; they pass through unchanged.
enum EClassVisibility : short
{
    kClassVisible = 0,
};

class QXClassAttr;

class QXClass
{
public:
    explicit QXClass(int32_t index);
    // The class of that name, added when missing. A name the host cannot take
    // (empty or of 64 characters or more) gives the host's active class.
    explicit QXClass(const TXString& name);
    QXClass(const QXClass&) = default;
    QXClass& operator=(const QXClass&) = default;
    virtual ~QXClass() = default;

    operator int32_t() const { return mIndex; }
    QXClassAttr GetClassAttribs() const;
    bool IsValidClass() const;
    TXString GetClassName() const;
    void DeleteThisClass();
    void SetThisClassAsDefault();
    short IsClassVisible() const;
    void SetClassVisible(EClassVisibility visibility);
    bool GetUseGraphics() const;
    void SetUseGraphics(bool use);
    // The host's class dialog; true when the user confirms.
    bool EditWithUI();

    // The host's new-class dialog, proposing `name` and answering the name created.
    static bool CreateClassWithUI(TXString& name);
    // False for empty text and for a name the host cannot take.
    static bool IsValidClassName(const TXString& name);
    static bool IsValidClassIndex(int32_t index);
    // -1 (no class) for a name of 64 characters or more.
    static int32_t GetClassIDByName(const TXString& name);
    static int32_t GetMaxClassIndex();
    static int32_t AddGuidesClass();
    static int32_t GetDimensionClassIndex();
    static int32_t GetNoneClassIndex();
    static int32_t GetDefaultClass();
    static short GetProgramVar_ClassOptions();

private:
    int32_t mIndex;
};

class QXClassAttr
{
public:
    explicit QXClassAttr(int32_t classIndex) : mIndex(classIndex) {}
    QXClassAttr(const QXClassAttr&) = default;
    QXClassAttr& operator=(const QXClassAttr&) = default;
    virtual ~QXClassAttr() = default;

    Tools::CRGBColor GetPenForeColor() const;
    Tools::CRGBColor GetPenBackColor() const;
    Tools::CRGBColor GetFillForeColor() const;
    Tools::CRGBColor GetFillBackColor() const;
    // Each replaces one palette index of the class's colours and keeps the other three.
    void SetPenForeColor(const Tools::CRGBColor& color);
    void SetPenBackColor(const Tools::CRGBColor& color);
    void SetFillForeColor(const Tools::CRGBColor& color);
    void SetFillBackColor(const Tools::CRGBColor& color);

    short GetLineWeightInMils() const;
    void SetLineWeightInMils(short mils);
    // The marker's kind; its two further values go to `value1` and `value2`
    // (0 when the host does not answer).
    unsigned short GetMarker(short& value1, short& value2) const;
    void SetMarker(unsigned short kind, short value1, short value2);
    QXPattern GetPenPattern() const;
    void SetPenPattern(const QXPattern& pattern);
    QXPattern GetFillPattern() const;
    void SetFillPattern(const QXPattern& pattern);
    void SetUseGeneralTexture(bool use);
    void SetGeneralTexture(int32_t texture);
    int32_t GetGeneralTexture() const;

private:
    Tools::CRGBColor GetColor(int16_t HXColorRecord::*slot) const;
    void SetColor(int16_t HXColorRecord::*slot, const Tools::CRGBColor& color);

    int32_t mIndex;
};
} // namespace QXFC::QXObjects
