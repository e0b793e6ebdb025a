// The host's icons as the module queries them (IID_Icon): empty until loaded
// from an image resource, whose size comes from its PNG header. Drawing one
// notes it in the dialog service's draw log ("icon Folder/Name.png").
#pragma once

#include "Quadrix/UIInterfaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StandIn
{
class ResourceIcon final : public Quadrix::UI::IIcon
{
public:
    explicit ResourceIcon(std::vector<std::string>& drawLog) : mLog(drawLog) {}

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;
    void GetSize(int16_t& width, int16_t& height) override;
    bool HasImage() override { return !mPath.empty(); }
    int32_t GetImage(void*& image) override;
    bool LoadFromResource(const char* path) override;

    // Width and height of a PNG image; nothing for bytes that are not one or
    // a size beyond 16 bits.
    static std::optional<std::pair<int16_t, int16_t>> PNGSize(std::string_view bytes);

private:
    std::vector<std::string>& mLog;
    uint32_t mRefs = 0;
    std::string mPath;
    int16_t mWidth = 0;
    int16_t mHeight = 0;
};
} // namespace StandIn
