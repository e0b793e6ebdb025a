/*
 * Composes a generated file's text as records packed into string blocks: a kind byte, a 32-bit
 * length in native byte order, the bytes, then a zero. Once a target is given and the blocks held
 * reach kHeldBytes, SetAside appends the finished blocks to a scratch file beside it and records
 * where each ends. ForEachRecord walks the set-aside blocks first, reading each back, then those
 * in memory, and serves Lines and Replay. Mark and Rewind cut the text back across both stores,
 * and the first failure met is kept until Clear.
 */
#include "OutputFile.h"

#include "OutputFiling.h"

#include <algorithm>
#include <cstring>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;
using namespace Filing;

namespace
{
// Room reserved per block; a record larger than this gets a block reserved to its own size.
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kHeaderSize = 1 + sizeof(uint32_t);
} // namespace

COutputFile::~COutputFile() = default;

void COutputFile::SetAsideBeside(IFileIdentifier* target)
{
    // Only records where SetAside may later put its file; nothing is opened until the blocks held
    // pass kHeldBytes.
    fBeside = target;
}

void COutputFile::DropAside()
{
    // Let go unclosed: the host drops what was set aside.
    fAside = nullptr;
    fAsideName = nullptr;
    fAsideEnds.clear();
}

bool COutputFile::SetAside()
{
    if (fAside.Get() == nullptr)
    {
        // The scratch file is made only on the first call, in the target's folder under a random
        // name of kind 't'; later calls append to it.
        fAsideName = FileIn(FolderOf(fBeside.Get()).Get(), RandomScratchName('t').c_str());
        if (fAsideName.Get() == nullptr || fAside.Query(Quadrix::Filing::IID_RawOSFile) != 0 ||
            fAside->Open(fAsideName.Get(), true, true, false, true) != 0)
        {
            // Its folder is missing or refuses: the text stays in memory, and the
            // set names the cause when it is put in place.
            DropAside();
            // With fBeside gone, Keep never tries to set aside again, so the rest of the text
            // stays in memory.
            fBeside = nullptr;
            return false;
        }
    }
    // Blocks are appended in order after the last one already in the file, and each one's end
    // offset is recorded, so block i runs from the previous end to its own.
    uint64_t end = fAsideEnds.empty() ? 0 : fAsideEnds.back();
    for (const std::string& block : fBlocks)
    {
        uint64_t count = block.size();
        if (fAside->Write(end, count, block.data()) != 0 || count != block.size())
        {
            // Released, the host tells the cause on the file's name.
            fAside = nullptr;
            // A refused or short write makes the file itself fail, with the host's reason for the
            // scratch file when it gives one.
            MarkFailed(CauseOf(fAsideName.Get(), "it could not be set aside"));
            DropAside();
            fBeside = nullptr;
            return false;
        }
        end += count;
        fAsideEnds.push_back(end);
    }
    // The last block's capacity is kept for the next block Keep starts, so writing on after
    // setting aside needs no new allocation.
    fSpare = std::move(fBlocks.back());
    fSpare.clear();
    fBlocks.clear();
    return true;
}

bool COutputFile::ReadAside(std::size_t index, std::string& block) const
{
    if (index >= fAsideEnds.size() || fAside.Get() == nullptr) return false;
    // Example: with ends {65000, 130000}, index 1 reads 65000 bytes from offset 65000.
    const uint64_t start = index == 0 ? 0 : fAsideEnds[index - 1];
    const uint64_t size = fAsideEnds[index] - start;
    block.resize(size);
    uint64_t count = size;
    return fAside->Read(start, count, block.data()) == 0 && count == size;
}

void COutputFile::Keep(ERecord kind, const char* bytes, std::size_t size)
{
    // Each record's bytes end with a zero, so a line is handed on where it is kept.
    const std::size_t record = kHeaderSize + size + 1;
    // A new block starts when the record would pass the last block's reserved capacity, so a block
    // never reallocates. A 10-byte line takes 5 + 10 + 1 = 16 bytes.
    if (fBlocks.empty() || fBlocks.back().size() + record > fBlocks.back().capacity())
    {
        if (fBeside.Get() != nullptr && !fBlocks.empty())
        {
            std::size_t held = 0;
            for (const std::string& block : fBlocks)
                held += block.size();
            // Before the first setting aside, blocks pile up until they hold kHeldBytes; after it,
            // each finished block goes to the file as soon as the next is started.
            if (fAside.Get() != nullptr || held >= kHeldBytes) SetAside();
        }
        // The new block takes over the spare's storage and reserves a full block, or the whole
        // record when that is larger.
        fBlocks.emplace_back(std::move(fSpare)).reserve(std::max(kBlockSize, record));
        fSpare = {};
    }
    std::string& block = fBlocks.back();
    const auto length = static_cast<uint32_t>(size);
    char header[kHeaderSize];
    header[0] = static_cast<char>(kind);
    std::memcpy(header + 1, &length, sizeof length);
    block.append(header, kHeaderSize);
    block.append(bytes, size);
    block += '\0';
}

template <class Visit> bool COutputFile::ForEachRecord(Visit visit) const
{
    const auto records = [&visit](const std::string& block)
    {
        for (std::size_t at = 0; at < block.size();)
        {
            uint32_t length = 0;
            // Copied with memcpy because the length can sit at any byte offset.
            std::memcpy(&length, block.data() + at + 1, sizeof length);
            visit(static_cast<ERecord>(block[at]), std::string_view(block.data() + at + kHeaderSize, length));
            at += kHeaderSize + length + 1;
        }
    };
    std::string aside;
    for (std::size_t i = 0; i < fAsideEnds.size(); ++i)
    {
        // A failed read-back stops the walk with false; records already visited stay visited.
        if (!ReadAside(i, aside)) return false;
        records(aside);
    }
    for (const std::string& block : fBlocks)
        records(block);
    return true;
}

void COutputFile::WriteLine(std::string_view line)
{
    // Two scans of the line: find_first_of would look up the pair once a character. An empty
    // line's view may hold no pointer at all, which memchr must not be given.
    if (!line.empty() && (std::memchr(line.data(), '\n', line.size()) != nullptr ||
                          std::memchr(line.data(), '\r', line.size()) != nullptr))
        MarkFailed("a line holds a line break");
    // Once UTF-16 has started, an 8-bit line fails the file, yet it is still kept and counted.
    if (fUTF16) MarkFailed("an 8-bit line follows UTF-16 lines");
    Keep(ERecord::kLine, line.data(), line.size());
    ++fLines;
}

void COutputFile::StartUTF16()
{
    if (fUTF16) return;
    if (fLines != 0) MarkFailed("UTF-16 lines follow 8-bit lines");
    fUTF16 = true;
    // An empty record marks the point where Replay asks the host to prepare UTF-16 writing.
    Keep(ERecord::kStartUTF16, nullptr, 0);
}

void COutputFile::WriteUTF16Line(std::u16string_view line)
{
    StartUTF16();
    for (char16_t c : line)
        if (c == u'\r' || c == u'\n') MarkFailed("a line holds a line break");
    // The code units are kept as raw bytes in native order, two per unit.
    Keep(ERecord::kUTF16Line, reinterpret_cast<const char*>(line.data()), line.size() * sizeof(char16_t));
    ++fLines;
}

void COutputFile::MarkFailed(const TXString& cause)
{
    // The first cause wins; an empty cause still marks failure, with a generic reason.
    if (fFailure.IsEmpty()) fFailure = cause.IsEmpty() ? TXString("it could not be composed") : cause;
}

void COutputFile::Clear()
{
    fBlocks.clear();
    fSpare = {};
    DropAside();
    fBeside = nullptr;
    fLines = 0;
    fUTF16 = false;
    fFailure.Clear();
}

COutputFile::SMark COutputFile::Mark() const
{
    // The block count covers set-aside and memory blocks together; bytes is the last memory
    // block's size, 0 before anything is kept.
    return {fAsideEnds.size() + fBlocks.size(), fBlocks.empty() ? 0 : fBlocks.back().size(), fLines, fUTF16};
}

void COutputFile::Rewind(const SMark& mark)
{
    const std::size_t aside = fAsideEnds.size();
    // A mark past the current block or line count is ignored and the text is left unchanged.
    if (mark.blocks > aside + fBlocks.size() || mark.lines > fLines) return; // not a mark of this text
    if (mark.blocks > aside)
    {
        // Example: with 2 blocks set aside and a mark of 4 blocks, memory keeps its first 2
        // blocks, the second cut to the marked bytes.
        fBlocks.resize(mark.blocks - aside);
        fBlocks.back().resize(std::min(mark.bytes, fBlocks.back().size()));
    }
    else
    {
        // The mark lies in a block set aside: that block is read back to go on from.
        fBlocks.clear();
        if (mark.blocks != 0)
        {
            std::string& block = fBlocks.emplace_back();
            block.reserve(kBlockSize);
            // Example: with 3 blocks set aside and a mark of 2, block 1 is read back into memory
            // and cut; a failed read fails the file.
            if (!ReadAside(mark.blocks - 1, block)) MarkFailed("it could not be read back");
            block.resize(std::min(mark.bytes, block.size()));
        }
        // Only the blocks before the read-back one stay recorded, so the next SetAside writes over
        // the file from that block's start.
        fAsideEnds.resize(mark.blocks == 0 ? 0 : mark.blocks - 1);
    }
    fLines = mark.lines;
    fUTF16 = mark.utf16;
}

std::vector<TXString> COutputFile::Lines() const
{
    std::vector<TXString> lines;
    ForEachRecord(
        [&](ERecord kind, std::string_view bytes)
        {
            // UTF-16 lines and the switch are skipped, and a failed read-back only shortens the
            // result.
            if (kind == ERecord::kLine)
                lines.emplace_back().SetEqual(bytes.data(), static_cast<uint32_t>(bytes.size()));
        });
    return lines;
}

int32_t COutputFile::Replay(IStdFile& file) const
{
    // The first refusal, here or from any record, stops every later record from being handed on.
    int32_t result = file.SetOption(1);
    std::u16string wide;
    const bool read = ForEachRecord(
        [&](ERecord kind, std::string_view bytes)
        {
            if (result != 0) return;
            switch (kind)
            {
            case ERecord::kLine:
                result = file.WriteLine(bytes.data()); // kept with its zero
                break;
            case ERecord::kStartUTF16:
                result = file.PrepareUTF16Writing();
                break;
            case ERecord::kUTF16Line:
                // Copied into a u16string because the record's bytes may not be aligned for
                // char16_t.
                wide.resize(bytes.size() / sizeof(char16_t));
                std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(char16_t));
                result = file.WriteUTF16Line(wide.data(), wide.size());
                break;
            }
        });
    // When every record handed on was taken but a set-aside block could not be read back, the host
    // never got the whole text, so a filing failure is returned.
    return result == 0 && !read ? Quadrix::Filing::kFilingFailed : result;
}
} // namespace QXFC::Tools
