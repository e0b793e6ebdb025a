// A pen or fill pattern in one of the host's two encodings. Fill patterns are
// longs: 0 none, 1 solid, negative values name a hatch, gradient, image or
// tile definition (-2, or minus the definition's internal index). Pen patterns
// are shorts: 0 none, 2 solid, negative values are dashes.
#pragma once

#include <cstdint>

namespace QXFC::QXObjects
{
class QXPattern
{
public:
    explicit QXPattern(int32_t fillPattern); // the long encoding
    explicit QXPattern(short penPattern);    // the short encoding
    QXPattern(const QXPattern&) = default;
    QXPattern& operator=(const QXPattern&) = default;
    virtual ~QXPattern() = default;

    // The stored value of the encoding in use; the other is 0.
    operator int32_t() const { return mLongValue; }
    operator short() const { return mShortValue; }
    bool IsLongEncoding() const { return mIsLong; }

    bool IsNonePattern() const;
    void SetNonePattern();
    bool IsSolidPattern() const;
    void SetSolidPattern();
    bool IsDashPattern() const;
    bool IsHatchPattern() const;
    bool IsGradientPattern() const;
    bool IsImagePattern() const;
    bool IsTilePattern() const;

private:
    // Whether this fill pattern names a definition object of the given host type.
    bool IsDefinitionOf(short definitionType) const;

    bool mIsLong;
    int32_t mLongValue;
    short mShortValue;
};
} // namespace QXFC::QXObjects
