// The code templates of the engine's Python binding: one per kind of value a
// wrapper passes, writing how the wrapper declares it, reads it from the
// Python arguments, turns it back into a Python object after the call and,
// for a result, names its C++ type and converts it.
#pragma once

#include "CStdFileWrapper.h"

#include "FunctionReference/Data/CItemData.h"

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace KXFR::Data
{
// How a value passes: in, out, or both.
enum EParamRefType : int32_t
{
    kParamInput = 0,
    kParamOutput = 1,
    kParamInputOutput = 2,
};

class CPyExportBase
{
public:
    // `index` -1 is the result (its variable is "param_0").
    CPyExportBase(int32_t index, const SItemParam& param, EParamRefType refType);
    virtual ~CPyExportBase() = default;
    CPyExportBase(const CPyExportBase&) = delete;
    CPyExportBase& operator=(const CPyExportBase&) = delete;

    // The declaration; unless `outputOnly` also the reading of the argument.
    virtual void DefineParameter(bool outputOnly, CStdFileWrapper& file) = 0;
    // The Python object "<variable>_py_out" of the value after the call.
    virtual void ProcessVarParamAfterCall(CStdFileWrapper& file) = 0;
    // The C++ type of the result "funcRetValue".
    virtual TXString GetReturnType() = 0;
    // The Python object "pyReturnValue" of the result.
    virtual void ExportReturn(CStdFileWrapper& file) = 0;

    EParamRefType GetRefType() const { return fRefType; }
    TXString GetParamName() const { return fVariable; }

protected:
    // Writes each line of `pattern` (lines split at "\n"): "{V}" the variable,
    // "{S}" the script name as a C literal, "{C}" the script name for a
    // comment, "{I}" the index.
    void Lines(CStdFileWrapper& file, const char* pattern) const;

    int32_t fIndex;
    // A copy: a template made for a return type outlives the exporter that made it.
    const SItemParam fParam;
    EParamRefType fRefType;
    TXString fVariable;
};

// The kinds whose lines are rows of one table.
enum class EPyRowKind
{
    Bool,
    Int,
    Handle,
    Long,
    Real,
    Dimension,
    Angle,
    Char,
    String,
    PString,
    Style,
    ColorRef,
};

class CPyExportRow : public CPyExportBase
{
public:
    CPyExportRow(EPyRowKind kind, int32_t index, const SItemParam& param, EParamRefType refType);
    void DefineParameter(bool outputOnly, CStdFileWrapper& file) override;
    void ProcessVarParamAfterCall(CStdFileWrapper& file) override;
    TXString GetReturnType() override;
    void ExportReturn(CStdFileWrapper& file) override;

private:
    EPyRowKind fKind;
};

// A script array of strings or integers, passed as a tuple.
class CPyExport_Array : public CPyExportBase
{
public:
    using CPyExportBase::CPyExportBase;
    void DefineParameter(bool outputOnly, CStdFileWrapper& file) override;
    void ProcessVarParamAfterCall(CStdFileWrapper& file) override;
    TXString GetReturnType() override { return "KXParamEntryArrayDef"; }
    void ExportReturn(CStdFileWrapper&) override {}
};

// A dynamic character array.
class CPyExport_StringHandle : public CPyExportBase
{
public:
    using CPyExportBase::CPyExportBase;
    void DefineParameter(bool outputOnly, CStdFileWrapper& file) override;
    void ProcessVarParamAfterCall(CStdFileWrapper& file) override;
    TXString GetReturnType() override { return "BlankHandle"; }
    void ExportReturn(CStdFileWrapper& file) override;
};

// A 2-D (`dimensions` 2) or 3-D point; `translate` moves it into the host's
// coordinates before the call, `translation` is the argument of that move,
// and with both on it is moved back after the call.
class CPyExport_Point : public CPyExportBase
{
public:
    CPyExport_Point(int32_t index, const SItemParam& param, EParamRefType refType, bool translate,
                    bool translation, int dimensions = 2);
    void DefineParameter(bool outputOnly, CStdFileWrapper& file) override;
    void ProcessVarParamAfterCall(CStdFileWrapper& file) override;
    TXString GetReturnType() override { return fDimensions == 3 ? "WorldPt3" : "WorldPt"; }
    void ExportReturn(CStdFileWrapper& file) override;

private:
    bool fTranslate;
    bool fTranslation;
    int fDimensions;
};

class CPyExport_Point3D : public CPyExport_Point
{
public:
    CPyExport_Point3D(int32_t index, const SItemParam& param, EParamRefType refType, bool translate,
                      bool translation)
        : CPyExport_Point(index, param, refType, translate, translation, 3)
    {
    }
};
} // namespace KXFR::Data
