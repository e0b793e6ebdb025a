/*
 * Implements the icon object. Its reference count destroys the object when the count falls to
 * zero. Loading reads the size from a PNG in the session's image resources, and drawing writes
 * "icon " plus the path into the shared draw log.
 */
#include "ResourceIcon.h"

#include "Core/CurrentSession.h"
#include "Resources/Resources.h"

namespace StandIn
{
uint32_t ResourceIcon::Release()
{
    // A count already at zero answers 0 and deletes nothing, so an icon that was never given an
    // AddRef survives a Release.
    if (mRefs == 0) return 0;
    if (--mRefs > 0) return mRefs;
    // The object destroys itself, so it must have been created with new.
    delete this;
    return 0;
}

void ResourceIcon::GetSize(int16_t& width, int16_t& height)
{
    width = mWidth;
    height = mHeight;
}

int32_t ResourceIcon::GetImage(void*& image)
{
    // An icon that was never loaded answers -1 and leaves the log untouched.
    if (mPath.empty()) return -1;
    mLog.push_back("icon " + mPath);
    image = this; // an opaque image reference the desktop only passes on
    return 0;
}

bool ResourceIcon::LoadFromResource(const char* path)
{
    // Every failure returns false and keeps the icon's earlier path and size.
    if (path == nullptr) return false;
    const auto bytes = CurrentResources().Image(path);
    if (!bytes) return false;
    const auto size = PNGSize(*bytes);
    if (!size) return false;
    mPath = path;
    mWidth = size->first;
    mHeight = size->second;
    return true;
}

// The signature, then the IHDR chunk: its length, its name, width and height
// as 32-bit big-endian numbers.
std::optional<std::pair<int16_t, int16_t>> ResourceIcon::PNGSize(std::string_view bytes)
{
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes hold the signature (8), the chunk length (4), the name at 12, the width at 16
    // and the height at 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return {};
    const auto number = [&](std::size_t at)
    {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const uint32_t width = number(16), height = number(20);
    // A zero size, or a size past 32767, cannot become a positive int16_t.
    if (width == 0 || height == 0 || width > INT16_MAX || height > INT16_MAX) return {};
    return std::pair{static_cast<int16_t>(width), static_cast<int16_t>(height)};
}
} // namespace StandIn
