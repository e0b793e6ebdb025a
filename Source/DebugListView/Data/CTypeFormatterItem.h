// One element of a structure's type description (an "item", a "bitfield" or a
// "group" of the description resource), the formatting of the bytes it
// describes, and the walk over a description's elements.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/QXVariant.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DebugListView::Data
{
struct STypeFormatterValue
{
    QXVariant value;   // as read
    TXString text;     // for display
    uint32_t size = 0; // bytes the value occupies in the data
    TXString dataType; // the element's "type"
};

class CTypeFormatterIterator;

class CTypeFormatterItem
{
public:
    enum EItemType : short
    {
        kItem = 0,
        kBitField = 1,
        kGroup = 2,
    };

    CTypeFormatterItem();
    // An item of that data type, without a description node.
    explicit CTypeFormatterItem(const TXString& typeName);
    explicit CTypeFormatterItem(Quadrix::Filing::IXMLFileNode* node);
    // Copies share the node only: a copy has no type name of its own, an
    // assigned item keeps its own.
    CTypeFormatterItem(const CTypeFormatterItem& other);
    CTypeFormatterItem& operator=(const CTypeFormatterItem& other);
    virtual ~CTypeFormatterItem();

    short GetType() const;
    TXString GetDataType() const;
    TXString GetID() const;
    TXString GetLoopVar() const;
    TXString GetBase() const;
    TXString GetName() const;
    TXString GetHelp() const;
    CTypeFormatterIterator GetIteratorChildren() const;

    // The value at the start of `data`, of which `available` bytes are left: a
    // type never reads past them, and data too short for its type gives no value.
    STypeFormatterValue FormatItemData(const void* data, std::size_t available) const;
    // The same for a bit field, with the names and helps of its bits, one entry
    // per bit of the field.
    STypeFormatterValue FormatBitFieldData(const void* data, std::size_t available,
                                           std::vector<TXString>& bitNames,
                                           std::vector<TXString>& bitHelps) const;

private:
    QXCOMPtr<Quadrix::Filing::IXMLFileNode> fNode;
    TXString fTypeName;
};

class CTypeFormatterIterator
{
public:
    CTypeFormatterIterator();
    virtual ~CTypeFormatterIterator();

    // On the node's first child element; at the end when it has none.
    void Set(Quadrix::Filing::IXMLFileNode* node);
    bool HasMore() const { return fCurrent.Get() != nullptr; }
    void Next();
    CTypeFormatterItem Get() const { return CTypeFormatterItem(fCurrent.Get()); }

private:
    QXCOMPtr<Quadrix::Filing::IXMLFileNode> fCurrent;
};

// Helpers over the description's nodes, which compare element names ignoring
// case and trim values of blanks.
namespace TypeDescription
{
// Takes over the reference a host call handed out.
QXCOMPtr<Quadrix::Filing::IXMLFileNode> Take(Quadrix::Filing::IXMLFileNode* node);
TXString NameOf(Quadrix::Filing::IXMLFileNode* node);
bool IsNamed(Quadrix::Filing::IXMLFileNode* node, const char* name);
// The attribute's value, trimmed; false when the element lacks it.
bool Attribute(Quadrix::Filing::IXMLFileNode* node, const char* name, TXString& value);
QXCOMPtr<Quadrix::Filing::IXMLFileNode> FirstChild(Quadrix::Filing::IXMLFileNode* node);
QXCOMPtr<Quadrix::Filing::IXMLFileNode> NextSibling(Quadrix::Filing::IXMLFileNode* node);
QXCOMPtr<Quadrix::Filing::IXMLFileNode> Child(Quadrix::Filing::IXMLFileNode* node, const char* name);
// A decimal integer that fills the text (blanks around it allowed); false for
// anything else or a value outside 32 bits.
bool ParseDecimal(const TXString& text, int32_t& value);
} // namespace TypeDescription
} // namespace DebugListView::Data
