// User-interface component interfaces of the host.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstdint>

namespace Quadrix::UI
{
inline constexpr QXIID IID_Icon = {
    {0x3c, 0x71, 0x0e, 0x5a, 0x94, 0xd2, 0x4b, 0x18, 0xa6, 0x2f, 0x81, 0x5d, 0xc0, 0x47, 0x9e, 0x26}};

// An icon of the host's resources.
class IIcon : public IQXUnknown
{
public:
    virtual void GetSize(int16_t& width, int16_t& height) = 0;
    virtual bool HasImage() = 0;
    // Writes the platform image; 0 on success.
    virtual int32_t GetImage(void*& image) = 0;
    // Takes the image of the module's image resource at `path` ("Folder/Name.png");
    // false, leaving the icon as it was, when there is no such image.
    virtual bool LoadFromResource(const char* path) = 0;
};

inline constexpr QXIID IID_ProgressDialog = {
    {0x8f, 0x13, 0x4c, 0xa0, 0x27, 0xd9, 0x45, 0x6e, 0x9a, 0x52, 0x3b, 0xe1, 0x70, 0x0c, 0xd6, 0x84}};
inline constexpr QXIID IID_InfoBar = {
    {0x45, 0xc7, 0x90, 0x1e, 0xb8, 0x2d, 0x4a, 0x03, 0x86, 0xf4, 0x61, 0x9b, 0x2e, 0x57, 0xa3, 0xc0}};

// The host's modal progress dialog of a long job, with a cancel button.
// Operations are counted from 0 in declaration order, IQXUnknown's being 0 to
// 3; results are 0 on success. Texts are in the application encoding.
class IProgressDialog : public IQXUnknown
{
public:
    virtual int32_t Open(const char* title) = 0; // 4
    virtual int32_t Close() = 0;                 // 5
    // The size of one step, and the number of steps of the whole job.
    virtual int32_t SetStepSize(int32_t size) = 0;   // 6
    virtual int32_t SetStepCount(int32_t count) = 0; // 7
    // The main text and the two lines beneath it.
    virtual int32_t SetText(const char* text) = 0;       // 8
    virtual int32_t SetSecondText(const char* text) = 0; // 9
    virtual int32_t SetThirdText(const char* text) = 0;  // 10
    virtual int32_t IsCancelled(bool& cancelled) = 0;    // 11
    virtual int32_t DoStep() = 0;                        // 12
    // True before a new task of the job: its texts follow.
    virtual int32_t BeginTask(bool starting) = 0; // 13
};

// The progress line of the host's information bar.
class IInfoBar : public IQXUnknown
{
public:
    virtual int32_t StartProgress(const char* caption, int16_t range) = 0; // 4
    virtual int32_t Step(int32_t count) = 0;                               // 5
    virtual int32_t EndProgress() = 0;                                     // 6
};
} // namespace Quadrix::UI
