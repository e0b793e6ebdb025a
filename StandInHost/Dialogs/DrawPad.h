// The stand-in host's draw pad and icon. A pad records every drawing call in
// the dialog service's draw log, one line each, prefixed with the pad's number
// ("pad2 line 15 25"); texts are 7 pixels a character wide, so widths are
// deterministic. A pad attaches to the surface of a paint record or makes an
// offscreen surface of its own (a desktop port). Every query of IID_DrawPad
// makes a fresh pad, deleted with its last reference.
#pragma once

#include "Quadrix/DrawPadInterfaces.h"
#include "Quadrix/UIInterfaces.h"

#include "Desktop/Views.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
class DialogService;

class RecordingDrawPad final : public Quadrix::IDrawPad
{
public:
    static constexpr int32_t kCharWidth = 7;

    RecordingDrawPad(std::vector<std::string>& log, int32_t number);
    ~RecordingDrawPad() override;
    RecordingDrawPad(const RecordingDrawPad&) = delete;
    RecordingDrawPad& operator=(const RecordingDrawPad&) = delete;

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;

    int32_t AttachToDevice(uint32_t word, void* device) override;
    int32_t MakeOffscreen(const ViewRect* rect) override;
    void SetPen(int16_t width, const RGBColor* fore, const RGBColor* back, int32_t mode,
                int32_t pattern) override;
    void FillRect(const ViewRect* rect) override;
    void FrameRect(const ViewRect* rect) override;
    void SetClipRect(const ViewRect* rect) override;
    void TextWidth(const unsigned char* text, int32_t& width) override;
    void DrawText(const unsigned char* text) override;
    void MoveTo(int16_t h, int16_t v) override;
    void LineTo(int16_t h, int16_t v) override;
    void CopyBits(const ViewRect* source, Quadrix::IDrawPad* destination, const ViewRect* destRect,
                  Quadrix::EDrawPadTransferMode mode) override;
    int32_t BeginPolygon() override;
    void AddPolygonPoint(const ViewPt* point) override;
    void EndPolygon() override;
    void FillPolygon() override;
    void SetFont(const Quadrix::SDrawPadFont* font) override;
    void SetTextRotation(double degrees, bool mirror) override;
    void GetFont(Quadrix::SDrawPadFont* font) override;
    void GetTextRotation(double& degrees, bool& mirror) override;
    void* GetDevice() override { return mPort; }
    void TextWidthUTF16(const uint16_t* text, int32_t& width) override;
    void DrawTextUTF16(const uint16_t* text) override;

    int32_t Number() const { return mNumber; }
    // One line of the log under this pad's number.
    void Record(const std::string& line);

private:
    std::vector<std::string>& mLog;
    int32_t mNumber;
    uint32_t mRefs = 0;
    Desktop::PortRef mPort = nullptr;
    bool mOwnsPort = false;
    bool mInPolygon = false;
    Quadrix::SDrawPadFont mFont{};
    double mRotation = 0;
    bool mMirror = false;
};

// An icon of a given size, with or without an image.
class StandInIcon final : public Quadrix::UI::IIcon
{
public:
    StandInIcon(int16_t width, int16_t height, bool hasImage)
        : mWidth(width), mHeight(height), mHasImage(hasImage)
    {
    }
    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override { return mRefs > 0 ? --mRefs : 0; }
    void GetSize(int16_t& width, int16_t& height) override
    {
        width = mWidth;
        height = mHeight;
    }
    bool HasImage() override { return mHasImage; }
    int32_t GetImage(void*& image) override;
    bool LoadFromResource(const char*) override { return false; }

private:
    int16_t mWidth;
    int16_t mHeight;
    bool mHasImage;
    uint32_t mRefs = 0;
};
} // namespace StandIn
