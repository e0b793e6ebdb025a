// The platform's text conversion at the edges of its output buffer.
#include "TextServices.h"

#include <gtest/gtest.h>

namespace
{
TEST(TextConvertTest, ANullOutputOfNoBytesIsAFullBuffer)
{
    QXText::Converter* toUnicode = QXText::CreateConverter(QXText::kEncodingMacRoman, true);
    ASSERT_NE(toUnicode, nullptr);
    size_t read = 99, written = 99;
    EXPECT_EQ(QXText::Convert(toUnicode, "abc", 3, nullptr, 0, 0, &read, &written),
              QXText::kStatusOutputBufferFull);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(written, 0u);
    // Nothing to convert fits in nothing.
    EXPECT_EQ(QXText::Convert(toUnicode, "", 0, nullptr, 0, 0, &read, &written), QXText::kStatusOK);
    QXText::DisposeConverter(toUnicode);
}
} // namespace
