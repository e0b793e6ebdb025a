/*
 * Decoders split the stored value with Tokenize at ";", then at "." within a column and at "]"
 * within its item list, unescaping names and texts with CControlData::DecodeString. Encoders write
 * the same separators around EncodeString output. Fields the text lacks leave the struct defaults
 * in place.
 */
#include "ListPresentation.h"

#include "ControlData.h"
#include "Framework/Tools/TXStringExt.h"

namespace DialogBuilder::Controls
{
using QXFC::Tools::TXStringExt;

namespace
{
bool IsTrue(const TXString& text)
{
    // Any text other than TRUE in some letter case, an empty field included, reads as false.
    return text.CompareNoCase("TRUE") == 0;
}

const char* BoolText(bool value)
{
    return value ? "TRUE" : "FALSE";
}

SListBrowserPresItem DecodeItem(const TXString& token)
{
    SListBrowserPresItem item;
    std::vector<TXString> fields;
    // Example: "a,FALSE" gives text a, flag false, style 0 and justification 1.
    TXStringExt::Tokenize(token, fields, ",", 1);
    if (fields.size() > 0) item.text = CControlData::DecodeString(fields[0]);
    if (fields.size() > 1) item.flag = IsTrue(fields[1]);
    if (fields.size() > 2) item.style = fields[2].atoi();
    if (fields.size() > 3) item.justification = fields[3].atoi();
    return item;
}

SListBrowserPresColumn DecodeColumn(const TXString& token)
{
    SListBrowserPresColumn column;
    std::vector<TXString> parts;
    // Example: "Name.60.0.[a,TRUE,0,1]b,FALSE,0,1]" splits into the name, width 60, type 0 and the
    // bracketed item list.
    TXStringExt::Tokenize(token, parts, ".", 1);
    if (parts.size() > 0) column.name = CControlData::DecodeString(parts[0]);
    if (parts.size() > 1) column.width = parts[1].atoi();
    if (parts.size() > 2) column.type = parts[2].atoi();
    // The name is never an item list: an escaped name has no "[".
    for (std::size_t p = 1; p < parts.size(); ++p)
    {
        if (parts[p].GetLength() == 0 || parts[p][0] != '[') continue;
        std::vector<TXString> items;
        // Drops the leading "[" and splits on "]", so the example's list gives the items
        // "a,TRUE,0,1" and "b,FALSE,0,1".
        TXStringExt::Tokenize(parts[p].Mid(1, parts[p].GetLength() - 1), items, "]", 1);
        for (const TXString& item : items)
            column.items.push_back(DecodeItem(item));
    }
    return column;
}
} // namespace

void DecodeListInfo(const TXString& text, std::vector<TXString>& items)
{
    items.clear();
    std::vector<TXString> tokens;
    TXStringExt::Tokenize(text, tokens, ";", 1);
    for (const TXString& token : tokens)
        items.push_back(CControlData::DecodeString(token));
}

TXString EncodeListInfo(const std::vector<TXString>& items)
{
    TXString text;
    for (const TXString& item : items)
        text << CControlData::EncodeString(item) << ';';
    return text;
}

void DecodeListBrowserInfo(const TXString& text, SListBrowserPres& pres,
                           std::vector<SListBrowserPresColumn>& columns)
{
    std::vector<TXString> tokens;
    TXStringExt::Tokenize(text, tokens, ";", 1);
    if (tokens.size() > 0) pres.option1 = IsTrue(tokens[0]);
    if (tokens.size() > 1) pres.option2 = IsTrue(tokens[1]);
    // Token 2, which the encoder always writes as FALSE, is skipped. Columns start at token 3 and
    // are appended without clearing.
    for (std::size_t t = 3; t < tokens.size(); ++t)
        columns.push_back(DecodeColumn(tokens[t]));
}

TXString EncodeListBrowserInfo(const SListBrowserPres& pres,
                               const std::vector<SListBrowserPresColumn>& columns)
{
    TXString text;
    // Example: options true and false with one column "Name", width 60, type 0 and no items give
    // "TRUE;FALSE;FALSE;Name.60.0.;".
    text << BoolText(pres.option1) << ';' << BoolText(pres.option2) << ';' << "FALSE;";
    for (const SListBrowserPresColumn& column : columns)
    {
        text << CControlData::EncodeString(column.name)
             << TXStringExt::Format(".%d.%d.", static_cast<int>(column.width), static_cast<int>(column.type));
        // "[" is written only when there are items, and each item closes itself with "]".
        if (!column.items.empty()) text << '[';
        for (const SListBrowserPresItem& item : column.items)
            text << CControlData::EncodeString(item.text) << ',' << BoolText(item.flag)
                 << TXStringExt::Format(",%d,%d]", static_cast<int>(item.style),
                                        static_cast<int>(item.justification));
        text << ';';
    }
    return text;
}
} // namespace DialogBuilder::Controls
