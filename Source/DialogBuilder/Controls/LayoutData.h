// The dialog-wide settings of one dialog layout, kept on its design layer in a
// data object tagged 'LDOD'.
#pragma once

#include "Framework/Base/TXString.h"
#include "SerializableData.h"

#include <cstdint>
#include <vector>

namespace DialogBuilder::Controls
{
struct SResourceValue
{
    TXString fValue;    // the string resource itself
    TXString fConstant; // its constant name
};

struct SResourceTable
{
    uint32_t fTableID = 0;
    TXString fTableName;
    std::vector<SResourceValue> fValues;
};

struct SVariable
{
    TXString fName;
    TXString fType;
    TXString fWinValue;
    TXString fMacValue;
};

class CLayoutData : public CSerializableData
{
public:
    static constexpr uint32_t kTag = 0x4C444F44; // 'LDOD'

    CLayoutData();

    virtual void Validate();
    void Init();

    // Reading sets the host variables the image's texts rely on first.
    bool ReadData(TQObjectHandle layer);
    static void SetReadVariables();
    bool SaveData(TQObjectHandle layer) const;
    static bool IsContainingLayoutData(TQObjectHandle layer);

    void SaveData(QXFC::Tools::QXDataSerializer& serializer) const override;
    bool ReadData(QXFC::Tools::QXDataSerializer& serializer) override;
    // Every value the image holds is the same: the two have one image.
    bool SameSettings(const CLayoutData& other) const;

    bool GetShowControlIDs() const { return fShowControlIDs; }
    void SetShowControlIDs(bool show) { fShowControlIDs = show; }
    bool GetInsertXMLDefInKX() const { return fInsertXMLDefInKX; }
    void SetInsertXMLDefInKX(bool insert) { fInsertXMLDefInKX = insert; }
    bool GetInsertResIncludesInR() const { return fInsertResIncludesInR; }
    void SetInsertResIncludesInR(bool insert) { fInsertResIncludesInR = insert; }

    void GetTables(std::vector<SResourceTable>& tables) const { tables = fTables; }
    // Kept in ascending table ID.
    void SetTables(const std::vector<SResourceTable>& tables);
    void GetVariables(std::vector<SVariable>& variables) const { variables = fVariables; }
    void SetVariables(const std::vector<SVariable>& variables) { fVariables = variables; }

    TXString fDialogName;
    TXString fNamespace;
    TXString fTitle;
    TXString fOKText;
    TXString fOKHelp;
    TXString fCancelText;
    TXString fCancelHelp;
    bool fHasHelpBox = true;
    bool fResizableWidth = false;
    bool fResizableHeight = false;
    uint32_t fStringsStartID = 0;
    bool fHelpStringsInTable = false;
    uint32_t fHelpStringsStartID = 0;
    bool fAltStringSupport = false;
    bool fTablesAddToDlgRes = true;
    TXString fControlsPrefix;
    TXString fResConstPrefix;
    TXString fPreCode;
    TXString fFunctions;

private:
    std::vector<SResourceTable> fTables;
    bool fShowControlIDs = true;
    bool fInsertXMLDefInKX = true;
    bool fInsertResIncludesInR = true;
    std::vector<SVariable> fVariables;
};
} // namespace DialogBuilder::Controls
