// The module's cache of host string resources: single strings of string lists
// ('STR#', by list and index from 1) and whole text resources ('TEXT'). Every
// list read and every string handed out is kept for the life of the process,
// so repeated lookups cost no host call and a returned reference stays valid.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace QXFC::Tools
{
class CSTRResLoader
{
public:
    static CSTRResLoader& Instance();
    virtual ~CSTRResLoader() = default;

    // The list's count as the resource states it; 65,535 when the list is missing
    // or too short to hold a count. Nothing is cached.
    uint16_t GetStrResourceCount(short listID);

    // True when string `index` of the list exists; `target` is then set to it. The
    // flag goes to the host when the list is first read.
    bool Load(short listID, short index, TXString& target, bool flag);
    // The loader's own copy of the string, valid as long as the loader lives; an
    // empty text when it cannot be loaded.
    const TXString& Load(short listID, short index, bool flag);

    // True when the text resource exists; `target` is then set to its bytes (left
    // as it was when the resource is empty).
    bool LoadText(short id, TXString& target, bool flag);
    // The text resource's bytes, empty when it is missing.
    TXString LoadText(short id, bool flag);

    // Reads a list into the cache; true when it is there afterwards.
    bool CacheSTR(short listID, bool flag);

    struct TStrResData
    {
        std::vector<unsigned char> data;
        // Entry i points at the length byte of string i; entry 0, and every entry
        // whose string does not lie whole inside the data, stays null.
        std::vector<const unsigned char*> strings;
    };

private:
    CSTRResLoader() = default;

    TXString mScratch;
    TXString mEmpty;
    std::map<short, TStrResData> mLists;
    std::map<std::pair<short, short>, TXString> mStrings;
};
} // namespace QXFC::Tools
