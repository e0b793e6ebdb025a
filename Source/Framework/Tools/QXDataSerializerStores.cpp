// The stores of a serializer's tree besides its memory image: the host's saved
// settings, XML (a file or a text) and a binary file holding the image.
#include "Framework/Tools/QXDataSerializer.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Tools/CDataSerializerString.h"
#include "Framework/Tools/XMLNodeRef.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <new>

namespace QXFC::Tools
{
namespace
{
using Quadrix::Filing::IXMLFile;
using Quadrix::Filing::IXMLFileNode;

// The XML attribute that keeps a group's identifier.
constexpr const char* kIdentifierAttribute = "id";

using NodeRef = QXFC::Tools::XMLNodeRef;
using QXFC::Tools::TakeXMLNode;

// Children with the same name are told apart by a number: Item, Item1, Item2...
class ChildNames
{
public:
    TXString Next(const TXString& name)
    {
        const int seen = fSeen[name]++;
        if (seen == 0) return name;
        TXString numbered;
        numbered.Format("%s%d", name.GetCharPtr(), seen);
        return numbered;
    }

private:
    std::map<TXString, int> fSeen; // TXString's ordering decides sameness
};

void SaveSettings(const QXDataSerializerGroup& group, const TXString& category)
{
    for (uint32_t i = 0; i < group.GetSlotCount(); ++i)
        if (const QXDataSerializerValue* value = group.GetSlot(i))
            HX_SetSavedSetting(gCBP, static_cast<const unsigned char*>(category),
                               static_cast<const unsigned char*>(value->GetName()),
                               static_cast<const unsigned char*>(value->GetValueAsString()));
    ChildNames names;
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
    {
        const QXDataSerializerGroup& child = *group.GetChildAt(i);
        SaveSettings(child, category + "/" + names.Next(child.GetName()));
    }
}

void ReadSettings(QXDataSerializerGroup& group, const TXString& category)
{
    for (uint32_t i = 0; i < group.GetSlotCount(); ++i)
    {
        QXDataSerializerValue* value = group.GetSlot(i);
        if (value == nullptr) continue;
        unsigned char text[256] = {};
        if (HX_GetSavedSetting(gCBP, static_cast<const unsigned char*>(category),
                               static_cast<const unsigned char*>(value->GetName()), text))
            value->SetValueAsString(TXString(text));
    }
    ChildNames names;
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
    {
        QXDataSerializerGroup& child = *group.GetChildAt(i);
        ReadSettings(child, category + "/" + names.Next(child.GetName()));
    }
}

void FillElement(IXMLFileNode& element, const QXDataSerializerGroup& group)
{
    for (uint32_t i = 0; i < group.GetSlotCount(); ++i)
    {
        const QXDataSerializerValue* value = group.GetSlot(i);
        if (value == nullptr) continue;
        NodeRef node = TakeXMLNode([&](IXMLFileNode** out)
                                { return element.CreateChildNode(value->GetName().GetCharPtr(), out); });
        if (node) node->SetNodeValue(value->GetValueAsString().GetCharPtr());
    }
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
    {
        const QXDataSerializerGroup& child = *group.GetChildAt(i);
        NodeRef node = TakeXMLNode([&](IXMLFileNode** out)
                                { return element.CreateChildNode(child.GetName().GetCharPtr(), out); });
        if (!node) continue;
        TXString id;
        id.Format("%u", static_cast<unsigned>(child.GetIdentifier()));
        node->SetNodeAttributeValue(kIdentifierAttribute, id.GetCharPtr());
        FillElement(*node, child);
    }
}

// A group's identifier as stored: decimal 0 to 65,535. Absent or anything
// else: no identifier.
bool ReadIdentifier(IXMLFileNode& element, unsigned short& id)
{
    TXString text;
    TXStringOut out(text);
    if (element.GetNodeAttributeValue(kIdentifierAttribute, out) != 0) return false;
    id = 0;
    const char* begin = text.GetCharPtr();
    char* end = nullptr;
    const unsigned long number = std::strtoul(begin, &end, 10);
    if (end == begin || *end != 0 || begin[0] == '-' || begin[0] == '+' || number > 0xFFFF) return true;
    id = static_cast<unsigned short>(number);
    return true;
}

void ReadElements(IXMLFileNode& parent, QXDataSerializerGroup& group)
{
    NodeRef node = TakeXMLNode([&](IXMLFileNode** out) { return parent.GetFirstChildNode(out); });
    while (node)
    {
        TXString name;
        TXStringOut nameOut(name);
        node->GetNodeName(nameOut);
        NodeRef firstChild = TakeXMLNode([&](IXMLFileNode** out) { return node->GetFirstChildNode(out); });
        unsigned short id = 0;
        const bool isGroup = ReadIdentifier(*node, id) || firstChild != nullptr;
        if (isGroup)
            ReadElements(*node, *group.CreateChildDataGroup(id, name.GetCharPtr()));
        else
        {
            TXString text;
            TXStringOut textOut(text);
            if (node->GetNodeValue(textOut) == 0)
            {
                QXDataSerializerValue value(group.GetContext(), text);
                value.SetValueUnknownType(text);
                group.AddValue(value, QXDataSerializerGroup::kNextSlot, name.GetCharPtr());
            }
        }
        node = TakeXMLNode([&](IXMLFileNode** out) { return node->GetNextSiblingNode(out); });
    }
}

// A document of the tree, made by the host's XML service; null on failure.
QXCOMPtr<IXMLFile> BuildDocument(const QXDataSerializerGroup& root)
{
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return {};
    if (xml->CreateNew(root.GetName().GetCharPtr()) != 0) return {};
    NodeRef element = TakeXMLNode([&](IXMLFileNode** out) { return xml->GetRootNode(out); });
    if (!element) return {};
    FillElement(*element, root);
    return xml;
}

// Replaces the root's contents with a read document's, when its root element
// has the root group's name.
bool TakeDocument(IXMLFile& xml, QXDataSerializerGroup& root)
{
    NodeRef element = TakeXMLNode([&](IXMLFileNode** out) { return xml.GetRootNode(out); });
    if (!element) return false;
    TXString name;
    TXStringOut nameOut(name);
    if (element->GetNodeName(nameOut) != 0 || name.CompareNoCase(root.GetName()) != 0) return false;
    QXDataSerializerGroup scratch(root.GetContext(), 0, nullptr);
    ReadElements(*element, scratch);
    root.TakeContentsOf(scratch);
    return true;
}
} // namespace

void QXDataSerializer::SaveDataInQXSettings() const
{
    SaveSettings(*fRoot, fRoot->GetName());
}

bool QXDataSerializer::ReadDataFromQXSettings()
{
    ReadSettings(*fRoot, fRoot->GetName());
    return true;
}

bool QXDataSerializer::SaveDataInXMLSettings(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file) const
{
    if (file.Get() == nullptr) return false;
    QXCOMPtr<IXMLFile> xml = BuildDocument(*fRoot);
    return xml.Get() != nullptr && xml->WriteFile(file.Get(), 0) == 0;
}

bool QXDataSerializer::ReadDataFromXMLSettings(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file)
{
    if (file.Get() == nullptr) return false;
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
    if (xml->ReadFile(file.Get()) != 0) return false;
    return TakeDocument(*xml, *fRoot);
}

bool QXDataSerializer::SaveDataInXMLString(TXString& text) const
{
    QXCOMPtr<IXMLFile> xml = BuildDocument(*fRoot);
    if (xml.Get() == nullptr) return false;
    CDataSerializerString buffer;
    if (xml->WriteBuffer(&buffer, 0) != 0) return false;
    text = buffer.GetData();
    return true;
}

bool QXDataSerializer::ReadDataFromXMLString(const TXString& text)
{
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
    CDataSerializerString buffer(text);
    if (xml->ReadBuffer(&buffer, 0) != 0) return false;
    return TakeDocument(*xml, *fRoot);
}

bool QXDataSerializer::SaveDataInBinaryFile(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file) const
{
    if (file.Get() == nullptr) return false;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0) return false;
    if (raw->Open(file.Get(), false, true, false, true) != 0) return false;
    bool written = false;
    try
    {
        const uint32_t count = GetDataBytesCount();
        std::unique_ptr<uint8_t[]> image(new uint8_t[count]);
        SaveDataInMemory(image.get());
        uint64_t done = count;
        written = raw->Write(0, done, image.get()) == 0 && done == count;
    }
    catch (const std::bad_alloc&)
    {
        written = false;
    }
    // The host keeps the old content unless every write succeeded.
    const bool closed = raw->Close() == 0;
    return written && closed;
}

bool QXDataSerializer::ReadDataInBinaryFile(const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& file)
{
    if (file.Get() == nullptr) return false;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0) return false;
    if (raw->Open(file.Get(), true, false, false, false) != 0) return false;
    bool ok = false;
    try
    {
        uint64_t size = 0;
        if (raw->GetFileSize(size) == 0 && size < 0xFFFFFFFFu)
        {
            const auto count = static_cast<uint32_t>(size);
            std::unique_ptr<uint8_t[]> image(new uint8_t[count + 1]);
            uint64_t done = count;
            ok = raw->Read(0, done, image.get()) == 0 && done == count &&
                 ReadDataFromMemory(image.get(), count);
        }
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
    }
    raw->Close();
    return ok;
}
} // namespace QXFC::Tools
