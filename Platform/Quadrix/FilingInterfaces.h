// Host interfaces of the filing services: file identifiers, raw files and XML
// documents. Operations are counted from 0 in declaration order, the two
// destructor entries, AddRef and Release being 0 to 3; each operation notes its
// number. Results are 0 on success. Texts going to the host are NUL-terminated
// in the application encoding; texts coming back arrive through an IHostTextOut.
// An interface handed out through an out-pointer carries one reference, which the
// receiver releases.
#pragma once

#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstdint>

namespace Quadrix::Filing
{
inline constexpr QXIID IID_FileIdentifier = {
    {0x3b, 0x51, 0x0e, 0x2c, 0x7d, 0x94, 0x4f, 0x21, 0x8a, 0x16, 0xd2, 0x03, 0x5e, 0x77, 0xc1, 0x49}};
inline constexpr QXIID IID_RawOSFile = {
    {0x9e, 0x42, 0x6a, 0x15, 0x0c, 0x3d, 0x4b, 0x88, 0xb1, 0x7f, 0x26, 0x5c, 0x90, 0xe4, 0x0a, 0x63}};
inline constexpr QXIID IID_XMLFile = {
    {0xc4, 0x1d, 0x83, 0x5a, 0x62, 0xf0, 0x47, 0x9b, 0x93, 0x2e, 0x48, 0xab, 0x1f, 0x06, 0xd5, 0x7c}};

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
    virtual int32_t SetFullPath(const char* path) = 0;                                        // 12
};

// Raw bytes of a file. Open's flags: reading, writing, shared with other
// readers, and starting the file anew (its old content replaced only when the
// file is closed after every write succeeded).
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
} // namespace Quadrix::Filing
