// A raw file of the stand-in host. Opened to replace its content, it writes into
// a temporary file beside it, which takes the file's place on closing only when
// every write succeeded: the file keeps its last good content otherwise.
#pragma once

#include "Filing/RefCounted.h"
#include "Filing/ReplacingFile.h"
#include "Quadrix/FilingInterfaces.h"

#include <filesystem>
#include <string>

namespace StandIn
{
class FilingService;

class RawFile final : public RefCounted<Quadrix::Filing::IRawOSFile>
{
public:
    explicit RawFile(FilingService* service = nullptr) : fService(service) {}
    ~RawFile() override;
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    int32_t Open(Quadrix::Filing::IFileIdentifier* file, bool forReading, bool forWriting, bool shared,
                 bool replace) override;
    int32_t Close() override;
    int32_t GetFileSize(uint64_t& size) override;
    int32_t Read(uint64_t position, uint64_t& count, void* buffer) override;
    int32_t Write(uint64_t position, uint64_t& count, const void* buffer) override;

private:
    void Discard();
    int Descriptor() const { return fReplacing.IsOpen() ? fReplacing.Descriptor() : fDescriptor; }

    // A replacing write tells its file identifier why it failed.
    void Tell(const std::string& cause);

    FilingService* fService;
    Quadrix::Filing::IFileIdentifier* fFile = nullptr; // held during a replacing write
    int fDescriptor = -1;                              // a file read or changed in place
    bool fWritable = false;
    bool fFailed = false;
    ReplacingFile fReplacing; // a replacing write
};
} // namespace StandIn
