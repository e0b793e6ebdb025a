// Gathers the label and help texts of a layout's controls and writes them as a
// script's string function, a string array, 'STR#' resources or a strings file.
// Every form numbers the texts alike: 1 OK, 2 Cancel, 3 title, then by control ID.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Framework/Base/TXStringArray.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
// The numbers at which the texts function answers: text n (1 OK, 2 Cancel, 3 the
// title, else a control ID) at `textBase` + n, its help text at `helpBase` +
// `helpSign` * n.
struct STextNumbers
{
    long textBase = 1000;
    long helpBase = 2000;
    int helpSign = 1;

    // 1000 and 2000 while every ID stays at or below 1000, as such scripts have
    // always read. Past that a label's number would be another text's help
    // number, so a label answers at its own number and a help text at its
    // negative: apart for every ID, and within Kestrin's INTEGER up to ID 32767.
    static STextNumbers For(uint32_t maxID);
    long long Text(uint32_t n) const { return textBase + static_cast<long long>(n); }
    long long Help(uint32_t n) const { return helpBase + helpSign * static_cast<long long>(n); }
    // The number GetStr (or with `help` GetHelpStr) asks for, as an expression of
    // `ndx` in either language: "ndx + 1000", "ndx", "-ndx".
    std::string Asked(bool help) const;
};

class CTextsExporter : public IElementsListener
{
public:
    struct STextEntry
    {
        uint32_t id = 0;
        TXString label;
        TXString helpText;
    };
    // Values 0 to 2^31 - 1, as the C library's `rand` gives them.
    using RandomSource = std::function<int()>;

    // The list forms stop at the largest ID a 'STR#' list can number; controls
    // with larger IDs are left out of them rather than filling millions of entries.
    static constexpr uint32_t kMaxListedID = 32767;

    explicit CTextsExporter(SKXExporterOptions& options);

    void SetRandomSource(RandomSource source) { fRandom = std::move(source); }

    void Element(CDBControl* control) override;
    void Add(const DialogBuilder::Controls::CControlData& data);
    void EndTraversing() override;
    const std::vector<STextEntry>& Entries() const { return fTexts; }

    void WirteGetPlugInString(Quadrix::Filing::IStdFile* file, const STextNumbers& numbers,
                              const CScriptDialect& dialect);
    void WirteGetPlugInString(Quadrix::Filing::IStdFile* file, unsigned long textBase, unsigned long helpBase,
                              const CScriptDialect& dialect)
    {
        WirteGetPlugInString(file, STextNumbers{static_cast<long>(textBase), static_cast<long>(helpBase), 1},
                             dialect);
    }
    // Appends every text; false when an entry could not be appended (memory).
    bool Write(TXStringArray& array) const;
    // As Write, with the help texts in a list of their own (numbered from 1).
    bool WriteSplit(TXStringArray& texts, TXStringArray& helpTexts) const;
    void WriteLegacyRFile(Quadrix::Filing::IStdFile* file) const;
    void Write(Quadrix::Filing::IStdFile* file) const;

    // The list writers shared by the list forms; exactly one output is given and
    // `counter` numbers the next entry.
    void WriteTextPart(Quadrix::Filing::IStdFile* rezFile, Quadrix::Filing::IStdFile* stringsFile,
                       TXStringArray* array, unsigned long& counter) const;
    void WriteHelpPart(Quadrix::Filing::IStdFile* rezFile, Quadrix::Filing::IStdFile* stringsFile,
                       TXStringArray* array, unsigned long& counter) const;
    void WriteCustomTable(Quadrix::Filing::IStdFile* rezFile, Quadrix::Filing::IStdFile* stringsFile,
                          TXStringArray* array, unsigned long& counter,
                          const DialogBuilder::Controls::SResourceTable& table) const;

    // The random test texts drawn from one value r.
    static TXString RandomLabel(int r);
    static TXString RandomHelpText(int r);

private:
    struct SOutputs
    {
        Quadrix::Filing::IStdFile* rez = nullptr;
        Quadrix::Filing::IStdFile* strings = nullptr;
        TXStringArray* array = nullptr;
    };
    void WriteWalk(const SOutputs& out, unsigned long& counter, bool help) const;
    void WriteEntry(const SOutputs& out, unsigned long& counter, const TXString& text) const;
    // OK, Cancel and title, then the controls' labels.
    void WriteLabels(const SOutputs& out, unsigned long& counter) const;
    // OK's and Cancel's help, the title's empty one, then the controls' help texts.
    void WriteHelpTexts(const SOutputs& out, unsigned long& counter) const;

    SKXExporterOptions& fOptions;
    std::vector<STextEntry> fTexts;
    RandomSource fRandom;
};
} // namespace DialogBuilder::Library::KXExporter
