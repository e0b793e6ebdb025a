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

// Where a list form puts the dialog's texts. The host numbers a string list's
// entries in 16 bits, up to 32767: a plug-in file's strings from the list's ID
// on, a 'STR#' list's from 1. The help texts follow the labels in their list
// while they fit there; otherwise, or when the layout asks for it, they have the
// help list of their own, and the custom strings kept with the labels follow
// the labels alone.
struct STextLists
{
    static constexpr uint64_t kLastNumber = 32767;

    bool plugIn = false;
    uint64_t first = 1;     // the number of the labels' list's first entry
    uint64_t labels = 3;    // OK, Cancel, the title, then one per ID up to the largest
    uint64_t kept = 0;      // custom strings kept in the labels' list, after the texts
    bool helpAsked = false; // the layout gives the help texts a list of their own
    bool helpList = false;  // ... or they take one, not fitting beside the labels

    static STextLists For(const DialogBuilder::Controls::CLayoutData& layout, uint32_t maxID, bool plugIn);
    // The labels' list's last number, the help texts in their own list.
    uint64_t LastLabel() const { return first + labels + kept - 1; }
    bool LabelsFit() const { return LastLabel() <= kLastNumber; }
    bool HelpMoved() const { return helpList && !helpAsked; }
    // The plug-in form's look-up of the last label sums past the last number
    // before it takes the 1 off, so it starts from the index instead.
    bool SumFromIndex() const { return plugIn && first + labels > kLastNumber; }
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
    // The lists of the texts gathered, in the plug-in form or the legacy one.
    STextLists Lists(bool plugIn) const;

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
