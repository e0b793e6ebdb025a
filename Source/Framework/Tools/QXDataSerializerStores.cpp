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
#include <string>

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

// The attributes that keep a name the host takes for no element name, and that
// mark the name and text of an element as escaped.
constexpr const char* kNameAttribute = "name";
constexpr const char* kEscapedAttribute = "escaped";
// The elements of values and groups whose names are kept in kNameAttribute.
constexpr const char* kValueElement = "Value";
constexpr const char* kGroupElement = "Group";

// Printable ASCII as it is, a backslash doubled, every other byte as \xHH: a form
// any XML text or attribute takes.
TXString Escaped(const TXString& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    TXString out;
    out.Init(text.GetLength() * 4 + 1);
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            out << '\\' << '\\';
        else if (c >= 0x20 && c < 0x7F)
            out << static_cast<char>(c);
        else
            out << '\\' << 'x' << kHex[c >> 4] << kHex[c & 0xF];
    }
    return out;
}

int EscapeDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The reverse of Escaped; a backslash that starts no escape stays as it is.
TXString Unescaped(const TXString& text)
{
    std::string out;
    const uint32_t n = text.GetLength();
    for (uint32_t i = 0; i < n; ++i)
    {
        const char c = text[i];
        if (c == '\\' && i + 1 < n && text[i + 1] == '\\')
        {
            out += '\\';
            ++i;
        }
        else if (c == '\\' && i + 3 < n && text[i + 1] == 'x' && EscapeDigitValue(text[i + 2]) >= 0 &&
                 EscapeDigitValue(text[i + 3]) >= 0)
        {
            out += static_cast<char>(EscapeDigitValue(text[i + 2]) << 4 | EscapeDigitValue(text[i + 3]));
            i += 3;
        }
        else
            out += c;
    }
    TXString result;
    result.SetEqual(out.data(), static_cast<uint32_t>(out.size()));
    return result;
}

// A child element for a value or group named `name`, holding `text` when it has
// one. When the host takes the name as no element name or refuses the text, the
// element is `fallback` with the name in an attribute; when it refuses even that,
// the name and text are escaped and flagged. Null when the host refuses it all.
NodeRef PutElement(IXMLFileNode& parent, const TXString& name, const char* fallback, const TXString* text)
{
    const auto create = [&](const char* elementName)
    { return TakeXMLNode([&](IXMLFileNode** out) { return parent.CreateChildNode(elementName, out); }); };
    NodeRef node = create(name.GetCharPtr());
    if (node && (text == nullptr || node->SetNodeValue(text->GetCharPtr()) == 0)) return node;
    if (node) node->DeleteNode(); // made again as a fallback, the only elements a reader asks for attributes
    node = create(fallback);
    if (!node) return nullptr;
    if (node->SetNodeAttributeValue(kNameAttribute, name.GetCharPtr()) == 0 &&
        (text == nullptr || node->SetNodeValue(text->GetCharPtr()) == 0))
        return node;
    if (node->SetNodeAttributeValue(kEscapedAttribute, "1") != 0 ||
        node->SetNodeAttributeValue(kNameAttribute, Escaped(name).GetCharPtr()) != 0 ||
        (text != nullptr && node->SetNodeValue(Escaped(*text).GetCharPtr()) != 0))
        return nullptr;
    return node;
}

// Fills a group's element; false as soon as the host refuses anything, so that
// no document that lost a value is ever written.
bool FillElement(IXMLFileNode& element, const QXDataSerializerGroup& group)
{
    for (uint32_t i = 0; i < group.GetSlotCount(); ++i)
    {
        const QXDataSerializerValue* value = group.GetSlot(i);
        if (value != nullptr &&
            !PutElement(element, value->GetName(), kValueElement, &value->GetValueAsString()))
            return false;
    }
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
    {
        const QXDataSerializerGroup& child = *group.GetChildAt(i);
        NodeRef node = PutElement(element, child.GetName(), kGroupElement, nullptr);
        if (!node) return false;
        TXString id;
        id.Format("%u", static_cast<unsigned>(child.GetIdentifier()));
        if (node->SetNodeAttributeValue(kIdentifierAttribute, id.GetCharPtr()) != 0) return false;
        if (!FillElement(*node, child)) return false;
    }
    return true;
}

bool HasAttribute(IXMLFileNode& element, const char* name, TXString& value)
{
    TXStringOut out(value);
    return element.GetNodeAttributeValue(name, out) == 0;
}

// The name an element stands for, and whether its text is escaped: only the
// fallback elements carry a name attribute and the flag.
TXString StoredName(IXMLFileNode& element, bool& escaped)
{
    escaped = false;
    TXString name;
    TXStringOut out(name);
    element.GetNodeName(out);
    if (name.Compare(kValueElement) != 0 && name.Compare(kGroupElement) != 0) return name;
    TXString stored;
    if (!HasAttribute(element, kNameAttribute, stored)) return name;
    TXString flag;
    escaped = HasAttribute(element, kEscapedAttribute, flag) && flag.Compare("1") == 0;
    return escaped ? Unescaped(stored) : stored;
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
        bool escaped = false;
        const TXString name = StoredName(*node, escaped);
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
                if (escaped) text = Unescaped(text);
                group.AppendTextValue(text, name.GetCharPtr());
            }
        }
        node = TakeXMLNode([&](IXMLFileNode** out) { return node->GetNextSiblingNode(out); });
    }
}

// A document of the tree, made by the host's XML service; null when the service
// is missing or refuses any part of the tree.
QXCOMPtr<IXMLFile> BuildDocument(const QXDataSerializerGroup& root, TXString& refusal)
{
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0)
    {
        refusal = "the host has no XML service";
        return {};
    }
    const TXString& name = root.GetName();
    const bool nameInAttribute = xml->CreateNew(name.GetCharPtr()) != 0;
    if (nameInAttribute && xml->CreateNew(kGroupElement) != 0)
    {
        refusal = "the host's XML service made no document";
        return {};
    }
    NodeRef element = TakeXMLNode([&](IXMLFileNode** out) { return xml->GetRootNode(out); });
    const auto nameRoot = [&]
    {
        if (!nameInAttribute || element->SetNodeAttributeValue(kNameAttribute, name.GetCharPtr()) == 0)
            return true;
        return element->SetNodeAttributeValue(kEscapedAttribute, "1") == 0 &&
               element->SetNodeAttributeValue(kNameAttribute, Escaped(name).GetCharPtr()) == 0;
    };
    if (!element || !nameRoot() || !FillElement(*element, root))
    {
        refusal.Format("the host's XML service refused a name or text of \"%s\"", name.GetCharPtr());
        return {};
    }
    return xml;
}

// Replaces the root's contents with a read document's, when its root element
// stands for the root group's name.
bool TakeDocument(IXMLFile& xml, QXDataSerializerGroup& root)
{
    NodeRef element = TakeXMLNode([&](IXMLFileNode** out) { return xml.GetRootNode(out); });
    if (!element) return false;
    bool escaped = false;
    if (StoredName(*element, escaped).CompareNoCase(root.GetName()) != 0) return false;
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
    if (file.Get() == nullptr || !WithinDepth(kMaxXMLDepth, "XML store")) return false;
    QXCOMPtr<IXMLFile> xml = BuildDocument(*fRoot, fRefusal);
    if (xml.Get() == nullptr) return false;
    if (xml->WriteFile(file.Get(), 0) == 0) return true;
    fRefusal = "the host's XML service could not write the file";
    return false;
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
    if (!WithinDepth(kMaxXMLDepth, "XML store")) return false;
    QXCOMPtr<IXMLFile> xml = BuildDocument(*fRoot, fRefusal);
    if (xml.Get() == nullptr) return false;
    CDataSerializerString buffer;
    if (xml->WriteBuffer(&buffer, 0) != 0)
    {
        fRefusal = "the host's XML service could not write the text";
        return false;
    }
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
    // A tree without an image leaves the file alone.
    const uint32_t count = GetDataBytesCount();
    if (count == 0) return false;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0) return false;
    if (raw->Open(file.Get(), false, true, false, true) != 0) return false;
    bool written = false;
    try
    {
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
