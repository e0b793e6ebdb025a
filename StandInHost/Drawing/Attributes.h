// The graphic attributes of one object, and of the document's defaults that
// new objects take. Colours are indexes of the session's palette.
#pragma once

#include "HostCalls/HostCallRecords.h"
#include "WorldGeometry.h"

#include <cstdint>

namespace StandIn
{
// Black and white in the palette: the first and the last colour of its cube.
inline constexpr int16_t kBlackIndex = 0;
inline constexpr int16_t kWhiteIndex = 215;

// Colours as a record compares them: every index alike.
inline bool operator==(const HXColorRecord& a, const HXColorRecord& b)
{
    return a.fillFore == b.fillFore && a.fillBack == b.fillBack && a.penFore == b.penFore &&
           a.penBack == b.penBack;
}

struct AttributeRecord
{
    // Alike in every field: objects made while the defaults stay the same share one record.
    bool operator==(const AttributeRecord& other) const = default;

    HXColorRecord colors{kWhiteIndex, kBlackIndex, kBlackIndex, kWhiteIndex};
    int16_t penPattern = 2;  // solid
    int32_t fillPattern = 1; // solid
    int16_t lineWeight = 7;  // mils
    uint8_t opacity = 100;
    bool penColorByClass = false;
    bool fillColorByClass = false;
    bool penPatternByClass = false;
    bool fillPatternByClass = false;
    bool lineWeightByClass = false;
    bool arrowByClass = false;
    bool arrowAtStart = false;
    bool arrowAtEnd = false;
    int32_t arrowStyle = 0;
    double arrowSize = 0.125; // inches; the 16-bit form reads it as a whole number
    uint16_t markerStyle = 0;
    int16_t markerValue1 = 0;
    int16_t markerValue2 = 0;
    bool markerAtStart = false;
    bool markerAtEnd = false;
    WorldPt fillOrigin{0, 0};
    WorldPt fillIAxisEnd{0, 1};
    WorldPt fillJAxisEnd{1, 0};
};
} // namespace StandIn
