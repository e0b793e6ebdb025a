// The one way the stand-in host writes a file: into a new file beside its
// target under an unpredictable name, which replaces the target only when every
// write, the flush to disk and the close succeeded. Until then, and whenever
// anything fails, the target keeps its old bytes; a file dropped before it is
// committed leaves nothing behind. The new file is held alone (flock) while it
// is written, so that a sweep of what killed runs left passes over it.
//
// With a root, the target must lie beneath it, and no folder from the root down
// nor the target itself may be a symbolic link: a write never leaves the root.
#pragma once

#include "Filing/FaultPlan.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace StandIn
{
// A folder beneath a root, opened one component at a time without following
// links; made on the way when asked.
class ConfinedFolder
{
public:
    ConfinedFolder() = default;
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    // `folder` must be `root` or beneath it (lexically); with an empty root, the
    // folder is opened as it stands. False with Error() set otherwise.
    bool Open(const std::filesystem::path& folder, const std::filesystem::path& root, bool create);
    int Descriptor() const { return mDescriptor; }
    int Error() const { return mError; }

private:
    int mDescriptor = -1;
    int mError = 0;
};

class ReplacingFile
{
public:
    ReplacingFile() = default;
    ~ReplacingFile() { Discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts the new file for `target`. False, with Problem() saying why, when the
    // target lies outside the root, is reached through a link, is not a regular
    // file or is read-only, or the new file cannot be made.
    bool Open(const std::filesystem::path& target, const std::filesystem::path& root, FaultPlan* faults);
    bool IsOpen() const { return mDescriptor >= 0; }

    // Appends bytes (buffered). False once anything has failed.
    bool Write(std::string_view bytes);
    // Writes at an offset, unbuffered (after any buffered bytes).
    bool WriteAt(uint64_t position, const void* bytes, std::size_t size);
    // The descriptor of the new file, open for reading and writing.
    int Descriptor() const { return mDescriptor; }

    // Flushes, syncs, closes and puts the new file in the target's place. False,
    // with the target untouched and the new file gone, when anything failed.
    bool Commit();
    // A scratch file (a run's own copy in a folder that goes with the run) is
    // committed without waiting for the disk: nothing is lost if it never gets there.
    void SetScratch(bool scratch) { mScratch = scratch; }
    // Drops the new file; the target stays as it was.
    void Discard();

    bool Failed() const { return mError != 0; }
    // The errno of the first failure (negative for a refusal of our own that
    // none describes), 0 when none.
    int Error() const { return mError; }
    // The first failure's cause in words, without the target; empty when none.
    std::string Cause() const;
    // The first failure in words, naming the target.
    std::string Problem() const;
    const std::filesystem::path& Target() const { return mTarget; }

private:
    bool Fail(int error);
    bool Flush();
    bool WriteAll(const char* bytes, std::size_t size, int64_t position);

    std::filesystem::path mTarget;
    std::string mLeaf;      // the target's name in its folder
    std::string mTemporary; // the new file's name in the same folder
    ConfinedFolder mFolder;
    FaultPlan* mFaults = nullptr;
    int mDescriptor = -1;
    int mError = 0;
    bool mScratch = false;
    std::string mBuffer;
};

// The cause of a failure with that errno, in words.
std::string WriteFailureReason(int error);

// The whole of a file at once, as ReplacingFile writes it (a scratch file when
// `scratch`). 0 on success, else the errno of the failure; `problem` then says it in words.
int ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                const std::filesystem::path& root, FaultPlan* faults, std::string* problem = nullptr,
                bool scratch = false);
} // namespace StandIn
