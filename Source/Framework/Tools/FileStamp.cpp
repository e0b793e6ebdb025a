#include "FileStamp.h"
#include "StampHash.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"

#include <algorithm>
#include <set>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;

namespace
{
TXString StampedPath(IFileIdentifier* file)
{
    TXString path;
    TXStringOut out(path);
    if (file == nullptr || file->GetFileFullPath(out) != 0) path.Clear();
    return path;
}

// A 20 MB database takes a few hundred reads; the block stays below the size the
// allocator would map afresh (and fault in) for each stamp.
constexpr uint64_t kStampBlock = 64 * 1024;

class CStampingListener final : public Quadrix::Filing::IFolderContentListener
{
public:
    CStampingListener(CFileStamps& stamps, const std::function<bool(const TXString&)>& which)
        : fStamps(stamps), fWhich(which)
    {
    }
    int32_t OnFolder(IFolderIdentifier*) override { return 0; }
    int32_t OnFile(IFileIdentifier* file) override
    {
        TXString name;
        TXStringOut out(name);
        if (file != nullptr && file->GetFileName(out) == 0 && fWhich(name)) fStamps.Take(file);
        return 0;
    }

private:
    CFileStamps& fStamps;
    const std::function<bool(const TXString&)>& fWhich;
};
} // namespace

SFileStamp StampOf(IFileIdentifier* file)
{
    SFileStamp stamp;
    if (file == nullptr || file->ExistsOnDisk(stamp.fExists) != 0 || !stamp.fExists) return stamp;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0 || raw->Open(file, true, false, true, false) != 0)
    {
        stamp.fUnreadable = true;
        return stamp;
    }
    uint64_t size = 0;
    CStampHash hash;
    bool whole = raw->GetFileSize(size) == 0;
    std::vector<unsigned char> block(whole ? std::min(size, kStampBlock) : 0);
    for (uint64_t at = 0; whole && at < size;)
    {
        uint64_t count = std::min<uint64_t>(block.size(), size - at);
        if (raw->Read(at, count, block.data()) != 0 || count == 0 || count > block.size())
        {
            whole = false;
            break;
        }
        hash.Add(block.data(), count);
        at += count;
    }
    raw->Close();
    stamp.fUnreadable = !whole;
    if (whole)
    {
        stamp.fSize = size;
        stamp.fHash = hash.Value();
    }
    return stamp;
}

void CFileStamps::Take(IFileIdentifier* file)
{
    const TXString path = StampedPath(file);
    if (!path.IsEmpty()) fStamps[path.GetCharPtr()] = StampOf(file);
}

void CFileStamps::TakeFolder(IFolderIdentifier* folder,
                             const std::function<bool(const TXString& name)>& which)
{
    if (folder == nullptr) return;
    CStampingListener listener(*this, which);
    folder->EnumerateContents(&listener);
}

std::vector<TXString> CFileStamps::Paths() const
{
    std::vector<TXString> paths;
    for (const auto& [path, stamp] : fStamps)
        paths.emplace_back(path.c_str());
    return paths;
}

std::vector<TXString> CFileStamps::Changed(const std::vector<TXString>& paths) const
{
    std::vector<TXString> changed;
    std::set<std::string> seen;
    for (const TXString& path : paths)
    {
        if (!seen.insert(path.GetCharPtr()).second) continue;
        QXCOMPtr<IFileIdentifier> file;
        if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 || file->SetFullPath(path.GetCharPtr()) != 0)
        {
            // A file the host no longer names is no longer the one read.
            changed.push_back(path);
            continue;
        }
        const auto stamped = fStamps.find(StampedPath(file.Get()).GetCharPtr());
        const SFileStamp then = stamped != fStamps.end() ? stamped->second : SFileStamp{};
        if (!(StampOf(file.Get()) == then)) changed.push_back(path);
    }
    return changed;
}
} // namespace QXFC::Tools
