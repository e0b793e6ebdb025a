// What a file held when it was read, to tell later whether another writer has
// replaced it since. The host's filing services give no modification time, so a
// file is known by its bytes: whether it is there, its size and a hash of them.
#pragma once

#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QXFC::Tools
{
struct SFileStamp
{
    bool fExists = false;
    // There, but its bytes could not be read: it is known by that alone.
    bool fUnreadable = false;
    uint64_t fSize = 0;
    uint64_t fHash = 0; // CStampHash of the bytes (StampHash.h)

    bool operator==(const SFileStamp&) const = default;
};

SFileStamp StampOf(Quadrix::Filing::IFileIdentifier* file);

// The stamps of the files a reader read, by full path. Taken while the reader
// holds the folder's lock, they tell a writer holding it later whether a file
// it is to write is still the one its texts were made from.
class CFileStamps
{
public:
    void Take(Quadrix::Filing::IFileIdentifier* file);
    // Every file of the folder whose name (with its extension) `which` accepts.
    void TakeFolder(Quadrix::Filing::IFolderIdentifier* folder,
                    const std::function<bool(const TXString& name)>& which);
    std::size_t Size() const { return fStamps.size(); }
    // The full paths of the files stamped.
    std::vector<TXString> Paths() const;

    // Of `paths` (full paths), those whose files are not as stamped: changed,
    // gone, or there now though no stamp was taken (they were not there then).
    // In the order given, each once.
    std::vector<TXString> Changed(const std::vector<TXString>& paths) const;

private:
    std::map<std::string, SFileStamp> fStamps;
};
} // namespace QXFC::Tools
