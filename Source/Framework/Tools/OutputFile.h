// The text of a generated file, composed in memory (and, when large, in a
// file set aside beside its target) before the set it belongs to is put in
// place (OutputSet.h).
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QXFC::Tools
{
// The text of one generated file as the host's text file takes it: 8-bit
// lines, or UTF-16 lines after the switch to UTF-16. Kept in blocks of a fixed
// size: no allocation per line, and no block so large that the allocator maps
// fresh pages for it on every export.
//
// A large text is not held whole: once it passes kHeldBytes, its finished
// blocks are set aside in a file of the host's beside its target (a replacing
// write never closed, so the host drops it when it is let go, and a run stopped
// meanwhile leaves only a scratch file the next set sweeps) and read back when
// the text is replayed or rewound into them.
class COutputFile
{
public:
    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Bytes held in memory before blocks are set aside.
    static constexpr std::size_t kHeldBytes = 1024 * 1024;
    // Where finished blocks may be set aside: beside `target`. A text without
    // one, or whose folder takes no file, stays in memory.
    void SetAsideBeside(Quadrix::Filing::IFileIdentifier* target);
    // Blocks set aside so far (for tests).
    std::size_t BlocksSetAside() const { return fAsideEnds.size(); }

    // One line, without its line end. A line holding a line break makes the
    // file fail (the host takes one line at a time).
    void WriteLine(std::string_view line);
    // From here on, lines are UTF-16 (little-endian, after a byte-order mark).
    void StartUTF16();
    void WriteUTF16Line(std::u16string_view line);
    // The generator could not compose the file whole (a text could not grow, a
    // refused line): the set it belongs to is not put in place.
    void MarkFailed(const TXString& cause);
    bool Failed() const { return !fFailure.IsEmpty(); }
    const TXString& Failure() const { return fFailure; }
    // Forgets everything written, the failure included.
    void Clear();
    // A place in the text to come back to: a writer that finds midway that it
    // must write a part another way drops what it wrote of it.
    struct SMark
    {
        std::size_t blocks = 0;
        std::size_t bytes = 0; // in the last block
        std::size_t lines = 0;
        bool utf16 = false;
    };
    SMark Mark() const;
    // Forgets the lines written since `mark`; a failure met stays.
    void Rewind(const SMark& mark);

    bool IsUTF16() const { return fUTF16; }
    // The 8-bit lines written, in order.
    std::vector<TXString> Lines() const;
    std::size_t LineCount() const { return fLines; }

    // Hands every line, in order, to a host text file opened for writing;
    // 0 when each was taken, else the host's first refusal.
    int32_t Replay(Quadrix::Filing::IStdFile& file) const;

private:
    enum class ERecord : char
    {
        kLine,
        kUTF16Line,
        kStartUTF16,
    };
    void Keep(ERecord kind, const char* bytes, std::size_t size);
    // False when a block set aside could not be read back.
    template <class Visit> bool ForEachRecord(Visit visit) const;
    // Moves the finished blocks into the file beside the target; false when
    // none is to be had.
    bool SetAside();
    bool ReadAside(std::size_t index, std::string& block) const;
    void DropAside();

    // The blocks in memory, after those set aside.
    std::vector<std::string> fBlocks;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fBeside;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fAsideName;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> fAside;
    std::vector<uint64_t> fAsideEnds; // where each block set aside ends in the file
    std::string fSpare;               // a block's room, kept for the next
    std::size_t fLines = 0;
    bool fUTF16 = false;
    TXString fFailure;
};
} // namespace QXFC::Tools
