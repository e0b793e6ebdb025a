// Lets one dialog edit a parameter set shared by several parametric objects:
// per parameter name it keeps the value of a reference object, whether every
// compared object agrees on it (determinate) and whether the user changed it
// (edited); for bit-flag parameters the same two facts per bit. Data exchange
// consults it to show disagreeing values as indeterminate and to leave
// untouched values alone; afterwards only the edited values are written back.
#pragma once

#include "Framework/Base/TXString.h"
#include "QXTypes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace QXFC::Tools
{
class QXSelectionSupport
{
public:
    struct SSelectionInfo
    {
        TXString name;
        bool determinate = true;
        bool edited = false;
        TXString value;
        bool isFlags = false;
        uint32_t flagsValue = 0;
        uint32_t determinateFlags = 0;
        uint32_t editedFlags = 0;
        std::vector<uint32_t> flagBits;
    };

    virtual ~QXSelectionSupport() = default;

    // False, changing nothing, when a host object is already set.
    bool SetHostObject(TQObjectHandle h);
    TQObjectHandle GetHostObject() const { return fHostObject; }
    bool InitFromParametricObject(TQObjectHandle h);
    bool CompareToParametricObject(TQObjectHandle h);
    bool UpdateValuesFromParametricObject(TQObjectHandle h);
    // Writes the edited values into the object; true when a value (not a flag parameter) was written.
    bool UpdateParametric(TQObjectHandle h);

    // False (answer true) for an empty or unknown key.
    bool IsDeterminate(const TXString& key, bool& answer, uint32_t flags) const;
    bool SetDeterminate(const TXString& key, bool value, uint32_t flags);
    bool IsEdited(const TXString& key, bool& answer, uint32_t flags) const;
    bool SetEdited(const TXString& key, bool value, uint32_t flags);
    bool GetValue(const TXString& key, TXString& value) const;
    bool Setvalue(const TXString& key, const TXString& value);
    bool AddItem(const TXString& key, const TXString& value, bool determinate, bool edited);
    bool KeyExists(const TXString& key) const;
    uint32_t GetItemCount() const { return static_cast<uint32_t>(fItems.size()); }
    bool SetFlagsParameter(TQObjectHandle h, const TXString& key, const std::vector<uint32_t>& bits);

private:
    struct NoCase
    {
        bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b) < 0; }
    };
    SSelectionInfo* Find(const TXString& key);
    const SSelectionInfo* Find(const TXString& key) const;

    std::map<TXString, SSelectionInfo, NoCase> fItems;
    TQObjectHandle fHostObject = nullptr;
};
} // namespace QXFC::Tools
