// One entry of the reference made into the engine's Python binding: the body
// of its wrapper function, its declarations in Pascal-like and Python syntax,
// and its stub in the help module.
#pragma once

#include "CPyExportBase.h"
#include "CStdFileWrapper.h"

#include "FunctionReference/Data/CItemData.h"

#include <memory>
#include <set>
#include <vector>

namespace KXFR::Data
{
class CPyExporter
{
public:
    using TPyExportBaseArray = std::vector<std::unique_ptr<CPyExportBase>>;

    // `entry` outlives the exporter. `pythonName` is the routine's name in the
    // binding (CPythonNames); empty, its name as Python takes it alone.
    explicit CPyExporter(const CItemData& entry, const TXString& pythonName = TXString());
    virtual ~CPyExporter() = default;

    // The template of parameter `index`, or of the result of that type; none
    // for a kind the binding cannot pass.
    std::unique_ptr<CPyExportBase> Create(std::size_t index) const;
    std::unique_ptr<CPyExportBase> Create(const TXString& returnType) const;
    // How parameter `index` passes; input when it has no template.
    EParamRefType GetParamRefType(std::size_t index) const;

    TXString GetPascalDefinition() const;
    TXString GetPythonDefinition() const;

    // Empty when the wrapper can be written; otherwise why not (a parameter
    // or result the binding cannot pass, a name C++ cannot take).
    TXString WhyNoWrapper() const;
    // The wrapper's body.
    void Export(CStdFileWrapper& file) const;
    // The help stub, under the Python name, with the entry's description in `lines`.
    void ExportPy(CStdFileWrapper& file, const std::vector<TXString>& lines) const;

    // A name as Python takes it: keywords take "_", other characters that
    // cannot stand in a name become "_".
    static TXString PythonName(const TXString& name);

private:
    void ExportDefault(CStdFileWrapper& file) const;
    void ExportCriteria(CStdFileWrapper& file) const;
    void ExportSpecial(CStdFileWrapper& file) const;
    static void ExportAlert(CStdFileWrapper& file);

    const CItemData& fEntry;
    TXString fPythonName;
    SItemParam fReturnParam;
};

// Every character outside the printable ASCII of 32 to 125 besides the tab
// becomes '_'; curly double quotes become '"', the degree sign and '~' a blank.
void _FixStringChars(TXString& text);
// Fixed, then cut or padded with blanks to `width`.
void _EnsureChars(TXString& text, uint32_t width);
} // namespace KXFR::Data
