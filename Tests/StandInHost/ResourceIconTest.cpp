// The stand-in's icons of image resources: the size from the PNG header, and
// only paths inside Images/ read.
#include "Support/ModuleHost.h"

#include "Dialogs/ResourceIcon.h"
#include "Resources/Resources.h"

#include <string>
#include <vector>

namespace
{
using StandIn::ResourceIcon;
using ResourceIconTest = ModuleHostTest;

// Builds 29 bytes. First come the PNG signature and the IHDR chunk's length and type (16 bytes).
// Then the width and height follow, each written as four bytes with the most significant byte
// first. Five zero bytes fill out the header chunk.
std::string PNG(uint32_t width, uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes + std::string(5, '\0');
}

TEST(ResourceIconSize, ComesFromThePNGHeader)
{
    EXPECT_EQ(ResourceIcon::PNGSize(PNG(12, 16)), (std::pair<int16_t, int16_t>{12, 16}));
    // Each of these is refused. The first is cut off inside the height field after 23 bytes, and
    // the second has a different signature. The others have a zero width, a width of 40000 that is
    // beyond int16_t, or a height with its top bit set.
    const std::string refused[] = {PNG(12, 16).substr(0, 23), "GIF89a" + PNG(1, 1).substr(6), PNG(0, 5),
                                   PNG(40000, 5), PNG(5, 0x80000000u)};
    for (const std::string& bytes : refused)
        EXPECT_FALSE(ResourceIcon::PNGSize(bytes).has_value());
}

TEST_F(ResourceIconTest, LoadsImagesOfTheModuleOnly)
{
    std::vector<std::string> log;
    // The icon is counted up once by hand and released at the end. log collects one line for each
    // successful load.
    IQXUnknown* raw = new ResourceIcon(log);
    raw->AddRef();
    auto* icon = static_cast<ResourceIcon*>(raw);
    int16_t width = -1, height = -1;
    ASSERT_TRUE(icon->LoadFromResource("Quadrix/KXDebugger/Expandable.png"));
    icon->GetSize(width, height);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 12);
    // This resource exists under a path but holds no PNG header, so loading it must fail.
    host.Resources().DefineImage("Tests/Bad.png", "not an image");
    for (const char* path :
         {"../Text/24001.txt", "/etc/passwd", "Quadrix/../../x.png", "", "Missing.png", "Tests/Bad.png"})
    {
        EXPECT_FALSE(icon->LoadFromResource(path)) << path;
        icon->GetSize(width, height);
        EXPECT_EQ(width, 12) << path; // a failed load leaves the icon as it was
    }
    // Each path that leads out of Images/ is named.
    EXPECT_EQ(host.Resources().TakeFailures().size(), 4u);
    void* image = nullptr;
    EXPECT_EQ(icon->GetImage(image), 0);
    // Only the single successful load leaves a log line; refused and failed paths add nothing.
    EXPECT_EQ(log, std::vector<std::string>{"icon Quadrix/KXDebugger/Expandable.png"});
    raw->Release();
}
} // namespace
