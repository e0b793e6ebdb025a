// The document's classes by index: the none class (0) and the dimension class
// (1) exist from the start, the guides class when first asked for. Names are
// unique ignoring case; indexes of deleted classes are not given out again.
#pragma once

#include "Drawing/Attributes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace StandIn
{
struct ClassEntry
{
    std::string name;
    int16_t visibility = 0; // 0 visible
    bool useGraphic = false;
    HXColorRecord colors{kWhiteIndex, kBlackIndex, kBlackIndex, kWhiteIndex};
    int16_t lineWeight = 7;
    uint16_t markerKind = 0;
    int16_t markerValue1 = 0;
    int16_t markerValue2 = 0;
    int16_t penPattern = 2;
    int32_t fillPattern = 1;
    bool useTexture = false;
    int32_t texture = 0;
};

class ClassTable
{
public:
    static constexpr int32_t kNoneClass = 0;
    static constexpr int32_t kDimensionClass = 1;

    ClassTable();

    // The index of the class of that name, added when there is none; -1 for an empty name.
    int32_t Add(std::string_view name);
    // -1 when there is none.
    int32_t Find(std::string_view name) const;
    ClassEntry* At(int32_t index);
    const ClassEntry* At(int32_t index) const;
    bool Valid(int32_t index) const { return At(index) != nullptr; }
    // The none and dimension classes stay.
    bool Remove(int32_t index);
    int32_t MaxIndex() const;
    int32_t Guides() { return Add("Guides"); }

    int32_t DefaultClass() const { return mDefault; }
    void SetDefaultClass(int32_t index);

    // How the host's class dialogs answer: confirmed or cancelled, and the name
    // the new-class dialog gives (empty: the proposed one).
    struct DialogAnswer
    {
        bool confirm = true;
        std::string name;
    };
    DialogAnswer& Dialogs() { return mDialogs; }

private:
    std::map<int32_t, ClassEntry> mClasses;
    int32_t mNext = 2;
    int32_t mDefault = kNoneClass;
    DialogAnswer mDialogs;
};
} // namespace StandIn
