// Finding an object of the drawing by node type, name, number or handle: the
// criteria, the small dialog that asks for them, and the reading of a handle
// typed as a number.
#pragma once

#include "DebugListView/Data/CHandleTable.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/QXDialog.h"
#include "QXTypes.h"

#include <cstdint>
#include <vector>

namespace DebugListView::UI
{
struct SFindObjDlgData
{
    enum EMode : int32_t
    {
        kSelectedOnLayer = 0, // the browser's find-selected button
        kByType = 1,
        kByName = 2,
        kByNumber = 3,
        kByHandle = 4,
    };

    int32_t mode = kByHandle;
    short type = 0;
    TXString name;
    int32_t number = 0;
    // After a search: the last object that matched.
    TQObjectHandle handle = nullptr;
    // After collecting every match: the matches in tree order, and each match
    // and each object above one on the search's way, with the object above it
    // (null at the top). A path is kept once however many matches lie below it.
    std::vector<TQObjectHandle> matches;
    Data::CHandleTable<TQObjectHandle> marks;

    void ClearMatches();
    // Records a match found below `path` (its way from the top, the match's parent last).
    void AddMatch(TQObjectHandle match, const std::vector<TQObjectHandle>& path);
    // A marked object's way from the top, itself last; empty when not marked.
    std::vector<TQObjectHandle> PathTo(TQObjectHandle h) const;
};

class CFindObjDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayoutResource = 24003;
    enum EControl : int32_t
    {
        kByTypeID = 4,
        kByNameID = 5,
        kByNumberID = 6,
        kByHandleID = 7,
        kTypeID = 8,
        kNameID = 9,
        kNumberID = 10,
        kHandleID = 11,
    };

    explicit CFindObjDlg(const SFindObjDlgData& criteria);
    ~CFindObjDlg() override;

    // Writes the chosen mode and its one value into the criteria; the other
    // fields stay as they were.
    void GetData(SFindObjDlgData& criteria) const;

    // A decimal number, or hexadecimal digits after "0x" (a first character
    // that is no digit ends them), read in 64 bits: every handle can be typed.
    // A value past 64 bits gives 0, never a wrapped one, as does a negative one.
    static void GetFindHandle(const TXString& text, uint64_t& value);

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    bool fByType = false;
    bool fByName = false;
    bool fByNumber = false;
    bool fByHandle = false;
    short fType = 0;
    TXString fName;
    TXString fNumberText;
    TXString fHandleText;
};
} // namespace DebugListView::UI
