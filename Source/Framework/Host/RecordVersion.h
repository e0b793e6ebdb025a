// The host's SDK version, which selects the layouts of record-format and record
// blocks. Asked once and cached until the record handlers are set down.
#pragma once

#include "RecordBlockLayout.h"

extern short gVersion;
extern bool globalVersionSet;
// The layouts of gVersion, kept beside it: every field access asks for one.
extern const QXRecordBlocks::FormatLayout* gFormatLayout;
extern const QXRecordBlocks::RecordLayout* gRecordLayout;

// The major version HX_GetHostInfo reports; 0 from a host without the call.
short GetTQSDKVersion();
// Asks the host afresh.
void SetUpRecordHandler();
// Forgets the cached version.
void SetDownRecordHandler();

inline const QXRecordBlocks::FormatLayout& CurrentFormatLayout()
{
    GetTQSDKVersion();
    return *gFormatLayout;
}

inline const QXRecordBlocks::RecordLayout& CurrentRecordLayout()
{
    GetTQSDKVersion();
    return *gRecordLayout;
}
