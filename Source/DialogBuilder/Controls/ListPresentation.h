// The value a list or list-browser control keeps in its record, read and
// written here so that the dialogs editing it and the exporters writing it
// agree on one format.
//   list:          item;item;...            (each item escaped, closed by ";")
//   list browser:  option1;option2;FALSE;name.width.type.[text,flag,style,just]...;...
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <vector>

namespace DialogBuilder::Controls
{
struct SListBrowserPres
{
    bool option1 = false;
    bool option2 = false;
};

// What an item token lacks keeps these, the values an added item gets.
struct SListBrowserPresItem
{
    bool flag = true;
    int32_t style = 0;
    int32_t justification = 1;
    TXString text;
};

struct SListBrowserPresColumn
{
    static constexpr int32_t kDefaultWidth = 60;
    TXString name = "column";
    int32_t width = kDefaultWidth;
    int32_t type = 0;
    std::vector<SListBrowserPresItem> items;
};

// Empties `items`, then appends one unescaped item per ";"-ended token
// (a last token without ";" counts when it is not empty).
void DecodeListInfo(const TXString& text, std::vector<TXString>& items);
TXString EncodeListInfo(const std::vector<TXString>& items);

// Sets the options the text has tokens for and appends its columns.
void DecodeListBrowserInfo(const TXString& text, SListBrowserPres& pres,
                           std::vector<SListBrowserPresColumn>& columns);
TXString EncodeListBrowserInfo(const SListBrowserPres& pres,
                               const std::vector<SListBrowserPresColumn>& columns);
} // namespace DialogBuilder::Controls
