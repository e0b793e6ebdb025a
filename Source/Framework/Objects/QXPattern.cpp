/*
 * Answers and sets the kind of a pen or fill pattern stored in one of two encodings, reading only
 * the encoding chosen at construction. Definition kinds are found by looking up the host object
 * that a negative fill value names and comparing its type.
 */
#include "Framework/Objects/QXPattern.h"

#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"
#include "Framework/Objects/HostObjectAccess.h"

namespace QXFC::QXObjects
{
namespace
{
constexpr int32_t kFillSolid = 1;
// The solid value differs by encoding, while none is 0 in both.
constexpr short kPenSolid = 2;
// The fill value every definition test answers true for.
constexpr int32_t kAnyDefinition = -2;

} // namespace

QXPattern::QXPattern(int32_t fillPattern) : mIsLong(true), mLongValue(fillPattern), mShortValue(0)
{
}

QXPattern::QXPattern(short penPattern) : mIsLong(false), mLongValue(0), mShortValue(penPattern)
{
}

bool QXPattern::IsNonePattern() const
{
    // Each test reads only the value of the encoding in use.
    return mIsLong ? mLongValue == 0 : mShortValue == 0;
}

void QXPattern::SetNonePattern()
{
    if (mIsLong)
        mLongValue = 0;
    else
        mShortValue = 0;
}

bool QXPattern::IsSolidPattern() const
{
    return mIsLong ? mLongValue == kFillSolid : mShortValue == kPenSolid;
}

void QXPattern::SetSolidPattern()
{
    if (mIsLong)
        mLongValue = kFillSolid;
    else
        mShortValue = kPenSolid;
}

bool QXPattern::IsDashPattern() const
{
    // Dashes exist only in the short encoding, where a negative long would instead name a
    // definition.
    return !mIsLong && mShortValue < 0;
}

bool QXPattern::IsHatchPattern() const
{
    return IsDefinitionOf(kHatchDefNode);
}

bool QXPattern::IsGradientPattern() const
{
    return IsDefinitionOf(kGradientDefNode);
}

bool QXPattern::IsImagePattern() const
{
    return IsDefinitionOf(kImageDefNode);
}

bool QXPattern::IsTilePattern() const
{
    return IsDefinitionOf(kTileDefNode);
}

bool QXPattern::IsDefinitionOf(short definitionType) const
{
    // Pen patterns and non-negative fill values name no definition.
    if (!mIsLong || mLongValue >= 0) return false;
    if (mLongValue == kAnyDefinition) return true;
    // The value is negated in 64 bits, so even the lowest int32 value gives a positive index; for
    // example, -37 looks up internal index 37 and answers true only if that object exists and has
    // the asked type.
    const int64_t index = -int64_t{mLongValue};
    const TQObjectHandle definition = AsObject(HX_InternalIndexToHandle(gCBP, index));
    return definition != nullptr && ObjectType(definition) == definitionType;
}
} // namespace QXFC::QXObjects
