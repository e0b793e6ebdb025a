// The test run: writes a Kestrin procedure that builds and runs the dialog laid
// out on the current layer into a scratch file and hands the text it wrote to
// the host's script engine, which shows the dialog. Every session of the host
// shares the scratch folder, so the file is not read back: another session's
// test run may have written it since. On request every control text becomes
// random words; the same words can be asked for again.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>

namespace DialogBuilder::Library
{
class CGeneratedFile;
}

namespace DialogBuilder::Library::KXExporter
{
enum EKXExportMode : int32_t
{
    kKXExportNormal = 0,     // the layout's own texts
    kKXExportNewRandom = 1,  // new random texts, their seed kept
    kKXExportLastRandom = 2, // the kept seed's random texts again
};

class CExportTestScript
{
public:
    static constexpr const char* kScratchFileName = "_DialogBuilder6Test.kx";

    CExportTestScript();
    virtual ~CExportTestScript();
    CExportTestScript(const CExportTestScript&) = delete;
    CExportTestScript& operator=(const CExportTestScript&) = delete;

    // Writes and runs the test procedure; failures end in an alert.
    void Export(EKXExportMode mode);
    // Writes the test procedure of the current layer into the scratch file and
    // keeps its text for the run; false when the file could not be identified or
    // written, so no earlier run's file passes for this one.
    bool Export(bool randomTexts);
    // The scratch file's lines as they are now, each followed by CR LF; empty
    // without the file.
    TXString GetOutput() const;

    // The seed of the last new random texts, 0 until the first; kept while the module is loaded.
    static uint32_t GetKeptSeed();
    // Forgets it, as a fresh load of the module would.
    static void ResetKeptSeed();

    // The procedure's lines into a file open for writing. Throws SScriptWriteError
    // when the file refuses a line.
    void WriteProcedure(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser);
    static void WriteEmptyProcedure(Quadrix::Filing::IStdFile* file);

private:
    // Puts the file in place, keeping its lines as they go out.
    bool Finish(CGeneratedFile& file);

    QXCOMPtr<Quadrix::Filing::IStdFile> fFile;
    SKXExporterOptions fOptions;
    // The lines the last Export(bool) put in place, each followed by CR LF; empty when it wrote nothing.
    TXString fWritten;
};
} // namespace DialogBuilder::Library::KXExporter
