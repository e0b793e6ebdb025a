// QXDataSerializer: structured data as a tree of numbered, named groups with
// slot-indexed values, kept in a compact memory image or in one of the stores
// (saved settings, XML file or text, binary file).
//
// The image is one group record, the root's, with no magic, version or names:
//   offset 0  2 bytes  identifier
//   offset 2  4 bytes  size of the whole record (header, entries, end mark, children)
//   offset 6           per non-empty value slot: byte count L (4 bytes, L >= 1), then L bytes
//             4 bytes  0, the end of the values
//                      the child records, each complete
// Numbers are in the writer's byte order; the reader tells the order from them.
// Layouts stored in drawings depend on this format.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/QXDataSerializerGroup.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <vector>

namespace QXFC::Tools
{
class QXDataSerializer
{
public:
    // The root is named `name`, or "MainGroup"; its identifier is 0.
    explicit QXDataSerializer(const char* name = nullptr);
    QXDataSerializer(const QXDataSerializer&) = delete;
    QXDataSerializer& operator=(const QXDataSerializer&) = delete;
    virtual ~QXDataSerializer();

    QXDataSerializerContext& GetContext() { return fContext; }
    QXDataSerializerGroup& GetRootGroup() { return *fRoot; }
    const QXDataSerializerGroup& GetRootGroup() const { return *fRoot; }
    void ClearChildGroups() { fRoot->ClearChildGroups(); }
    QXDataSerializerGroup* CreateChildDataGroup(unsigned short id, const char* name = nullptr)
    {
        return fRoot->CreateChildDataGroup(id, name);
    }
    QXDataSerializerGroup* FindChildDataGroup(unsigned short id, const char* name = nullptr) const
    {
        return fRoot->FindChildDataGroup(id, name);
    }
    void FindChildDataGroups(std::vector<QXDataSerializerGroup*>& out, unsigned short id,
                             const char* name = nullptr) const
    {
        fRoot->FindChildDataGroups(out, id, name);
    }

    // The memory image: its size, then the image written into a buffer of that size.
    // A tree its reader would refuse (groups nested deeper than kMaxImageDepth) has
    // no image: both answer 0, nothing is written and GetSaveRefusal says why.
    uint32_t GetDataBytesCount() const;
    uint32_t SaveDataInMemory(void* buffer) const;
    // Replaces the root's contents with the tree of an image of `size` bytes. On
    // failure the tree is left as it was and false is returned.
    bool ReadDataFromMemory(const void* buffer, uint32_t size);

    // Saved settings: one category per group ("Root/Child/..."), one setting per value.
    void SaveDataInQXSettings() const;
    // Updates the values already in the tree from their saved settings.
    bool ReadDataFromQXSettings();
    // XML: one element per group and per value, named by their names; a group's
    // element carries its identifier. A name the host refuses as an element name
    // goes into a "name" attribute of an element "Value" or "Group"; a name or text
    // the host refuses even so is written escaped (\\ and \xHH, flagged by the
    // attribute escaped="1"). A tree nested deeper than kMaxXMLDepth, or one the
    // host refuses any part of, is not saved: false, nothing written.
    // GetSaveRefusal says why.
    bool SaveDataInXMLSettings(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file) const;
    bool ReadDataFromXMLSettings(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file);
    bool SaveDataInXMLString(TXString& xml) const;
    bool ReadDataFromXMLString(const TXString& xml);
    // Binary file: the memory image and nothing else. True when the whole image
    // was written (the host keeps the old file otherwise).
    bool SaveDataInBinaryFile(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file) const;
    bool ReadDataInBinaryFile(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file);

    // Image records nested deeper than this are refused on reading, and trees
    // nested deeper are refused on writing.
    static constexpr uint32_t kMaxImageDepth = 2000;
    // The host's XML reader takes 256 levels of elements: the root's element, the
    // groups' and the values' stay within it.
    static constexpr uint32_t kMaxXMLDepth = 250;

    // Why the last save of an image or an XML store was refused; empty when it was not.
    const TXString& GetSaveRefusal() const { return fRefusal; }

private:
    // True when no group lies deeper below the root than `limit`; otherwise says so
    // in the refusal of the `store`.
    bool WithinDepth(uint32_t limit, const char* store) const;

    QXDataSerializerContext fContext;
    std::unique_ptr<QXDataSerializerGroup> fRoot;
    mutable TXString fRefusal;
};
} // namespace QXFC::Tools
