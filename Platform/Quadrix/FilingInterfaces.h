// Host interfaces of the filing services: file and folder identifiers, the file
// chooser, raw files, text files and XML documents. Operations are counted from 0 in declaration order, the
// two destructor entries, AddRef and Release being 0 to 3; each operation notes its number. Results are 0 on
// success. Texts going to the host are NUL-terminated in the application encoding; texts coming back arrive
// through an IHostTextOut. An interface handed out through an out-pointer carries one reference, which the
// receiver releases.
#pragma once

#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>

namespace Quadrix::Filing
{
inline constexpr QXIID IID_FileIdentifier = {
    {0x3b, 0x51, 0x0e, 0x2c, 0x7d, 0x94, 0x4f, 0x21, 0x8a, 0x16, 0xd2, 0x03, 0x5e, 0x77, 0xc1, 0x49}};
inline constexpr QXIID IID_RawOSFile = {
    {0x9e, 0x42, 0x6a, 0x15, 0x0c, 0x3d, 0x4b, 0x88, 0xb1, 0x7f, 0x26, 0x5c, 0x90, 0xe4, 0x0a, 0x63}};
inline constexpr QXIID IID_XMLFile = {
    {0xc4, 0x1d, 0x83, 0x5a, 0x62, 0xf0, 0x47, 0x9b, 0x93, 0x2e, 0x48, 0xab, 0x1f, 0x06, 0xd5, 0x7c}};
inline constexpr QXIID IID_FileChooserDialog = {
    {0x57, 0xa2, 0x19, 0xe6, 0x3c, 0x08, 0x4d, 0x5e, 0x9f, 0x41, 0x7b, 0x2d, 0xc8, 0x60, 0x13, 0xaf}};
inline constexpr QXIID IID_StdFile = {
    {0xe1, 0x6c, 0x24, 0x9d, 0x5b, 0x77, 0x40, 0x12, 0xa3, 0x58, 0x0f, 0xd4, 0x39, 0x8e, 0x62, 0xb5}};
inline constexpr QXIID IID_FolderIdentifier = {
    {0x6d, 0x20, 0xb7, 0x4e, 0x91, 0x3a, 0x42, 0xc5, 0x8e, 0x07, 0x5f, 0x12, 0xa9, 0xd3, 0x64, 0x1b}};
inline constexpr QXIID IID_FolderChooserDialog = {
    {0x2a, 0xe8, 0x53, 0x0f, 0xc6, 0x71, 0x4e, 0x9d, 0xb4, 0x3c, 0x81, 0x6a, 0x07, 0xf2, 0x5d, 0x98}};

// Host folder kinds of IFolderIdentifier::SetRelativeToHostFolder.
inline constexpr int32_t kFolderApplication = 1;

class IFolderIdentifier;
class IFolderContentListener;

// A file of the host's file system, named by a host folder and a file name or by
// its full path. The file need not exist.
class IFileIdentifier : public IQXUnknown
{
public:
    // A file in one of the host's folders (folder selector), the flag asking the
    // host to create the folder when missing.
    virtual int32_t Set(int32_t folderSelector, bool createFolder, const char* fileName) = 0; // 4
    virtual int32_t ExistsOnDisk(bool& exists) = 0;                                           // 5
    virtual int32_t IsFileLocked(bool& locked) = 0;                                           // 6: read-only
    virtual int32_t GetFileFullPath(IHostTextOut& path) = 0;                                  // 7
    virtual int32_t GetFileName(IHostTextOut& name) = 0;                                      // 8
    virtual int32_t GetFileNameWithoutExtension(IHostTextOut& name) = 0;                      // 9
    virtual int32_t SetFileExtension(const char* extension) = 0;                              // 10
    virtual int32_t GetFileExtension(IHostTextOut& extension) = 0;                            // 11
    // kFilingBadArgument for a path the host refuses (out of its reach),
    // kFilingFailed for one it could not look at (GetLastProblem says why).
    virtual int32_t SetFullPath(const char* path) = 0; // 12
    // The folder holding the file.
    virtual int32_t GetFolder(IFolderIdentifier** folder) = 0; // 13
    // Called before the file is opened anew for writing.
    virtual int32_t PrepareForNewWrite() = 0; // 14
    // A file in a folder, by a name relative to it that stays inside it; the
    // answers of SetFullPath.
    virtual int32_t SetFromFolder(IFolderIdentifier* folder, const char* fileName) = 0; // 15
    // Removes the file (a link itself, never what it points to); a folder is not a file.
    virtual int32_t DeleteOnDisk() = 0; // 16
    // Puts this file in the place of `destination`, a file of the same folder,
    // in one step: the destination holds its old bytes or this file's, never a
    // part. A destination that is a link, no regular file or read-only is
    // refused. With `onlyCheck`, nothing moves: the answer says whether the
    // destination could be replaced.
    virtual int32_t MoveOnDisk(IFileIdentifier* destination, bool onlyCheck) = 0; // 17
    // Why the last operation on this file failed, in the system's words;
    // non-zero when none failed.
    virtual int32_t GetLastProblem(IHostTextOut& reason) = 0; // 18
};

// A folder of the host's file system; it need not exist.
class IFolderIdentifier : public IQXUnknown
{
public:
    virtual int32_t ExistsOnDisk(bool& exists) = 0;      // 4
    virtual int32_t CreateOnDisk() = 0;                  // 5
    virtual int32_t GetFullPath(IHostTextOut& path) = 0; // 6
    // A folder relative to one of the host's folders (a folder kind), the flag
    // choosing the user's copy of it; non-zero when the path leads nowhere the
    // host allows.
    virtual int32_t SetRelativeToHostFolder(int32_t folderKind, bool userCopy,
                                            const char* relativePath) = 0; // 7
    // The named folder inside `parent`.
    virtual int32_t SetSubFolder(IFolderIdentifier* parent, const char* name) = 0; // 8
    // The folder's files and folders, not recursively, in name order; stops
    // when the listener answers non-zero.
    virtual int32_t EnumerateContents(IFolderContentListener* listener) = 0; // 9
    // Removes the folder with everything inside it; links are removed, never followed.
    virtual int32_t DeleteOnDisk() = 0;              // 10
    virtual int32_t GetName(IHostTextOut& name) = 0; // 11
};

// What a folder's enumeration hands its caller, one item at a time. Implemented
// by the caller; the identifiers are the host's, valid during the call.
class IFolderContentListener
{
public:
    virtual ~IFolderContentListener() = default;
    // 0 to go on.
    virtual int32_t OnFolder(IFolderIdentifier* folder) = 0;
    virtual int32_t OnFile(IFileIdentifier* file) = 0;
};

// The host's dialog that lets the user choose a file to open or to save.
class IFileChooserDialog : public IQXUnknown
{
public:
    virtual int32_t SetTitle(const char* title) = 0; // 4
    // A file type from a list of extensions (without points), with its description.
    virtual int32_t AddFileTypeList(const char* const* extensions, uint32_t count,
                                    const char* description) = 0; // 5
    // A file type from extensions separated by ";".
    virtual int32_t AddFileType(const char* extensions, const char* description) = 0; // 6
    virtual int32_t SetProposedFileName(const char* name) = 0;                        // 7
    virtual int32_t SetDefaultExtension(const char* extension) = 0;                   // 8
    // 0 when the user chose a file, anything else when the user cancelled.
    virtual int32_t RunSaveDialog() = 0;                                         // 9
    virtual int32_t RunOpenDialog() = 0;                                         // 10
    virtual int32_t GetSelectedFile(uint32_t index, IFileIdentifier** file) = 0; // 11
    virtual int32_t SetDefaultFolder(IFolderIdentifier* folder) = 0;             // 12
    // Called once the settings are made, before the run.
    virtual int32_t PrepareDialog() = 0; // 13
};

// The host's dialog that lets the user choose a folder.
class IFolderChooserDialog : public IQXUnknown
{
public:
    virtual int32_t SetTitle(const char* title) = 0;                 // 4
    virtual int32_t SetDescription(const char* text) = 0;            // 5
    virtual int32_t SetDefaultFolder(IFolderIdentifier* folder) = 0; // 6
    // 0 when the user chose a folder, anything else when the user cancelled.
    virtual int32_t RunDialog() = 0;                                   // 7
    virtual int32_t GetSelectedFolder(IFolderIdentifier** folder) = 0; // 8
};

// A text file read and written a line at a time; lines pass without their line
// ends and the file ends each written line with LF.
class IStdFile : public IQXUnknown
{
public:
    virtual int32_t SetOption(int32_t option) = 0;                        // 4
    virtual int32_t OpenRead(IFileIdentifier* file, bool forWriting) = 0; // 5: forWriting false
    virtual int32_t OpenNewWrite(IFileIdentifier* file) = 0;              // 6: replaces the file
    // 0 while a line was read, kFilingNotFound at the end of the file,
    // kFilingFailed when the file could not be read (GetLastProblem says why).
    virtual int32_t ReadLine(IHostTextOut& line) = 0; // 7
    virtual int32_t WriteLine(const char* line) = 0;  // 8
    // Starts UTF-16 text (little-endian, with a byte-order mark).
    virtual int32_t PrepareUTF16Writing() = 0;                                    // 9
    virtual int32_t WriteUTF16Line(const char16_t* line, std::size_t length) = 0; // 10
    virtual int32_t Close() = 0;                                                  // 11
    // Why the last open, read, write or close failed, in the system's words (a
    // full disk, a read-only folder, a failing disk); non-zero when none failed.
    virtual int32_t GetLastProblem(IHostTextOut& reason) = 0; // 12
};

// Raw bytes of a file. Open's flags: reading, writing, shared with other
// readers, and starting the file anew (its old content replaced only when the
// file is closed after every write succeeded). A file opened for writing, not
// shared and not anew is held exclusively until it is closed (or its process
// ends): a second such open answers kFilingBusy.
class IRawOSFile : public IQXUnknown
{
public:
    virtual int32_t Open(IFileIdentifier* file, bool forReading, bool forWriting, bool shared,
                         bool replace) = 0;          // 4
    virtual int32_t Close() = 0;                     // 5
    virtual int32_t GetFileSize(uint64_t& size) = 0; // 6
    // `count` in: the bytes asked for; out: the bytes read (or written).
    virtual int32_t Read(uint64_t position, uint64_t& count, void* buffer) = 0;        // 7
    virtual int32_t Write(uint64_t position, uint64_t& count, const void* buffer) = 0; // 8
};

// A byte buffer the module offers the XML service: it reads a document from
// it, or delivers a written document into it (SetData, possibly several times,
// each appending). Implemented by the module; no reference counting.
class IXMLFileIOBuffer
{
public:
    virtual ~IXMLFileIOBuffer() = default;
    virtual int32_t GetDataSize(uint32_t& size) = 0;
    virtual int32_t CopyDataInto(void* buffer, uint32_t size) = 0;
    virtual int32_t SetData(const void* data, uint32_t size) = 0;
};

class IXMLFileNode;

// One XML document. Reading honours the encoding the document declares; the
// document is written in UTF-8. A failed read leaves the document as it was.
class IXMLFile : public IQXUnknown
{
public:
    virtual int32_t CreateNew(const char* rootName) = 0;                        // 4
    virtual int32_t ReadFile(IFileIdentifier* file) = 0;                        // 5
    virtual int32_t ReadBuffer(IXMLFileIOBuffer* buffer, int32_t options) = 0;  // 6: options 0
    virtual int32_t WriteFile(IFileIdentifier* file, int32_t options) = 0;      // 7: options 0
    virtual int32_t WriteBuffer(IXMLFileIOBuffer* buffer, int32_t options) = 0; // 8: options 0
    virtual int32_t GetRootNode(IXMLFileNode** root) = 0;                       // 9
    // Output options: indentation, and the XML declaration.
    virtual int32_t SetFeatures(bool indent, bool declaration) = 0; // 10
    // Why the last read or file write failed: the file (empty for a buffer), the
    // line (0 when none is known, always for a write) and the reason in the
    // system's words. Non-zero when the last of them succeeded or there was none.
    virtual int32_t GetLastError(IHostTextOut& file, int32_t& line, IHostTextOut& reason) = 0; // 11
    // The comments and processing instructions of the document, anywhere in it:
    // no node shows them, so a reader that writes the file anew can say they go.
    virtual int32_t CountComments(uint32_t& count) = 0; // 12
};

// One element of a document. Only elements count as children and siblings; an
// element's value is the text directly inside it.
class IXMLFileNode : public IQXUnknown
{
public:
    virtual int32_t GetNodeName(IHostTextOut& name) = 0;   // 4
    virtual int32_t GetNodeValue(IHostTextOut& value) = 0; // 5
    virtual int32_t SetNodeValue(const char* value) = 0;   // 6
    // Removes the element from its document; the node then answers failures.
    virtual int32_t DeleteNode() = 0; // 7
    // Non-zero when absent, `value` then untouched.
    virtual int32_t GetNodeAttributeValue(const char* name, IHostTextOut& value) = 0; // 8
    virtual int32_t SetNodeAttributeValue(const char* name, const char* value) = 0;   // 9
    virtual int32_t CreateChildNode(const char* name, IXMLFileNode** child) = 0;      // 10
    // The first child of that name; non-zero and null when there is none.
    virtual int32_t GetChildNode(const char* name, IXMLFileNode** child) = 0;                        // 11
    virtual int32_t GetIndexedChildNode(const char* name, uint32_t index, IXMLFileNode** child) = 0; // 12
    virtual int32_t GetFirstChildNode(IXMLFileNode** child) = 0;                                     // 13
    // Non-zero and null after the last.
    virtual int32_t GetNextSiblingNode(IXMLFileNode** sibling) = 0;            // 14
    virtual int32_t FindChildNode(const char* name, IXMLFileNode** child) = 0; // 15
};

// Result codes the filing services answer besides 0.
inline constexpr int32_t kFilingFailed = 1;
inline constexpr int32_t kFilingNotFound = 2;
inline constexpr int32_t kFilingBadArgument = 3;
inline constexpr int32_t kFilingBusy = 4;
} // namespace Quadrix::Filing
