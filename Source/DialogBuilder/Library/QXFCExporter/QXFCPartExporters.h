// The per-control lines of a generated C++ dialog class: constants, data
// exchange (member declarations or bindings) and push-button handlers
// (declarations, dispatch-map entries or empty bodies). Each writer is walked
// over the layer's controls in ascending ID.
#pragma once

#include "DialogBuilder/Controls/IControlVisitor.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporterOptions.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>

namespace DialogBuilder::Library::QXFCExporter
{
using DialogBuilder::Controls::CControlData;

class CConstantExporter : public IElementsListener
{
public:
    // File mode: each control's #define line goes to the file.
    CConstantExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options);
    // Text mode: both forms are collected, each line ended by `lineEnd`.
    CConstantExporter(const char* lineEnd, SQXFCExporterOptions& options);
    ~CConstantExporter() override;
    CConstantExporter(const CConstantExporter&) = delete;
    CConstantExporter& operator=(const CConstantExporter&) = delete;

    void SetTextOffset(uint32_t offset) { fTextOffset = offset; }
    void Element(CDBControl* control) override;
    void Write(const CControlData& data);

    TXString GetDefineTotalString() const { return fDefines; }
    TXString GetEnumTotalString() const { return fEnums; }
    uint32_t GetMaxControlID() const { return fMaxControlID; }

private:
    Quadrix::Filing::IStdFile* fFile = nullptr;
    SQXFCExporterOptions& fOptions;
    TXString fLineEnd;
    uint32_t fTextOffset = 0;
    uint32_t fMaxControlID = 0;
    TXString fDefines;
    TXString fEnums;
};

// The data-exchange lines of one kind, as rows of a table.
struct SDDXKind
{
    const char* visit;      // the visitor operation's kind
    const char* memberType; // empty: the kind binds nothing
    const char* memberSuffix;
    const char* secondType; // a second member, or null
    const char* secondSuffix;
    const char* call; // the framework's binding operation
    enum EExtra
    {
        kNoExtra,
        kRealEditType, // the edit field's kind of number
        kMultiLine,    // whether the text field holds more than one line
    } extra;
};
// The row of a kind; null for a kind the table does not name.
const SDDXKind* FindDDXKind(const char* visit);

// A visitor that hands every kind of control to one writer, with the kind's visit name.
class CKindWriter : public DialogBuilder::Controls::IControlVisitor
{
public:
#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void Visit_##visit(CControlData& data) override                                                          \
    {                                                                                                        \
        Write(#visit, data);                                                                                 \
    }
#include "DialogBuilder/Controls/ControlKinds.def"

private:
    virtual void Write(const char* visit, const CControlData& data) = 0;
};

class CDDXExporter : public IElementsListener, public CKindWriter
{
public:
    CDDXExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options, bool declaration);
    ~CDDXExporter() override;
    CDDXExporter(const CDDXExporter&) = delete;
    CDDXExporter& operator=(const CDDXExporter&) = delete;

    void Element(CDBControl* control) override;

private:
    void Write(const char* visit, const CControlData& data) override;

    Quadrix::Filing::IStdFile* fFile;
    SQXFCExporterOptions& fOptions;
    bool fDeclaration;
};

class CEventHandlersExporter : public IElementsListener, public CKindWriter
{
public:
    CEventHandlersExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options, bool declaration,
                           bool dispatchMap);
    ~CEventHandlersExporter() override;
    CEventHandlersExporter(const CEventHandlersExporter&) = delete;
    CEventHandlersExporter& operator=(const CEventHandlersExporter&) = delete;

    void Element(CDBControl* control) override;

private:
    void Write(const char* visit, const CControlData& data) override;

    Quadrix::Filing::IStdFile* fFile;
    SQXFCExporterOptions& fOptions;
    bool fDeclaration;
    bool fDispatchMap;
};

// Padded with blanks to `width`; a longer text stays whole.
TXString Padded(const TXString& text, uint32_t width);
} // namespace DialogBuilder::Library::QXFCExporter
