/*
 * Caches the host's SDK major version together with the format and record layouts chosen for it.
 * Until the host has been asked, the layouts of version 0 stand. GetTQSDKVersion asks at most once
 * per set-up. SetDownRecordHandler returns everything to the version-0 state, and
 * SetUpRecordHandler does that and then asks again.
 */
#include "Framework/Host/RecordVersion.h"

#include "Framework/HostAccess/HostCalls.h"

#include <cstdint>

short gVersion = 0;
bool globalVersionSet = false;
const QXRecordBlocks::FormatLayout* gFormatLayout = &QXRecordBlocks::FormatLayoutFor(0);
const QXRecordBlocks::RecordLayout* gRecordLayout = &QXRecordBlocks::RecordLayoutFor(0);

short GetTQSDKVersion()
{
    // While gCBP is null nothing is cached, so a later call made after the callback block exists
    // still asks the host.
    if (!globalVersionSet && gCBP != nullptr)
    {
        int16_t application = 0;
        uint8_t major = 0;
        uint8_t minor = 0;
        uint8_t maintenance = 0;
        HX_GetHostInfo(gCBP, &application, &major, &minor, &maintenance, 0, 0);
        // Only the major number selects the layouts.
        gVersion = major;
        gFormatLayout = &QXRecordBlocks::FormatLayoutFor(gVersion);
        gRecordLayout = &QXRecordBlocks::RecordLayoutFor(gVersion);
        globalVersionSet = true;
    }
    return gVersion;
}

void SetUpRecordHandler()
{
    SetDownRecordHandler();
    GetTQSDKVersion();
}

void SetDownRecordHandler()
{
    gVersion = 0;
    gFormatLayout = &QXRecordBlocks::FormatLayoutFor(0);
    gRecordLayout = &QXRecordBlocks::RecordLayoutFor(0);
    globalVersionSet = false;
}
