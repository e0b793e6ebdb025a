// The dialog layout of the current design layer as an XML file (root
// "DialogBuilder"): its layout data and every parametric object on it, each
// parameter written only when it differs from a default. Also read back from a
// generated script that embeds it between "<BEGIN_XML>" and "<END_XML>".
#pragma once

#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "Framework/Base/TXString.h"
#include "Framework/Tools/OutputSet.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace DialogBuilder::Library::Serializator
{
// A text the host's XML service reads from, or writes into (piece by piece).
class CStringXMLData : public Quadrix::Filing::IXMLFileIOBuffer
{
public:
    explicit CStringXMLData(const TXString& text = TXString()) : fText(text) {}
    int32_t GetDataSize(uint32_t& size) override;
    int32_t CopyDataInto(void* buffer, uint32_t size) override;
    int32_t SetData(const void* data, uint32_t size) override;
    const TXString& GetText() const { return fText; }

private:
    TXString fText;
};

class CLayoutSink;
// How the straight way writes the layout's text.
enum class ETextForm : int;

class CXMLSerializator
{
public:
    CXMLSerializator();
    virtual ~CXMLSerializator() = default;

    // The file commands: the user chooses the file, an alert tells the outcome
    // (none when the chooser is cancelled).
    void ExportCurrentLayer();
    void ImportCurrentLayer();

    // True only when the whole document was built, every text whole.
    bool ExportCurrentLayer(Quadrix::Filing::IXMLFile* file);
    bool ExportCurrentLayer(TXString& text);
    // The layout's XML text as the host's XML writer writes it, for a script to
    // embed: written straight as text where every value is plain ASCII (no
    // document of the host's, no copies of it), by the host otherwise.
    bool ExportLayoutText(std::string& text);
    // The layout as a script embeds it (the lines EmbeddedLines makes of
    // ExportLayoutText's text), each line handed to `take` as it is made, without
    // the whole text: written straight, escaped as it is written, where every
    // value is plain ASCII. When one is not, `restart` drops the lines handed so
    // far and the host's text follows. False when the layout could not be written.
    bool EmbedLayout(bool python, const std::function<void(std::string_view line)>& take,
                     const std::function<void()>& restart);
    // The straight way alone; false, with `text` to be dropped, when a value is
    // not plain ASCII (or the layout could not be read).
    bool ExportPlainLayout(std::string& text);
    // ExportLayoutText's text as the lines of a host text file (see the file
    // command), written into `out` as each is made, never held whole beside it:
    // straight where every value is plain ASCII, the lines written so far taken
    // back and the host's text following otherwise. False, with the lines
    // written taken back, when the layout could not be written.
    bool WriteLayoutLines(QXFC::Tools::COutputFile& out);
    // Loads a read document onto the current layer; false changes nothing. UUIDs
    // the layer already holds are given new ones, the file's references with them.
    bool ImportCurrentLayer(Quadrix::Filing::IXMLFile* file);
    bool ImportCurrentLayer(const TXString& xmlText);
    // The formats of the objects the last import could not make (no module knows them).
    const std::set<TXString, Controls::NoCaseLess>& Skipped() const { return fSkipped; }
    // The controls the last import left out (their kinds are none the builder
    // knows), each with its line, "; " between them; empty when none was.
    TXString LeftOut() const { return Joined(fLeftOut); }
    // The controls the last import gave other IDs or names than they had (their
    // file's, or the layer's before), each with its line and what changed, "; "
    // between them; empty when none was.
    TXString Changed() const { return Joined(fChanged); }
    // Why the last import failed, when the file itself was read; empty otherwise.
    const TXString& Problem() const { return fProblem; }
    // The layout embedded in a Kestrin ("kx") or Python ("py") script, its
    // escapes undone; false when the markers are missing or out of order.
    static bool ExtractEmbeddedXML(const TXString& script, bool python, TXString& xml);
    // The layout's XML as a script embeds it: characters beyond ASCII become
    // character references (a script is host text); "%" then becomes "%PC", so the
    // escapes that follow stay apart from the text's own; Kestrin then writes
    // braces as "%LB" and "%RB" (its comment ends at "}"), Python "#" as
    // "%NUM" and puts "#" before every line.
    static TXString EscapeEmbeddedXML(const TXString& xml, bool python);
    // The escaped text's lines, each handed to `take` as it is made: what cutting
    // EscapeEmbeddedXML's text into lines gives, without the whole text or its list.
    static void EmbeddedLines(std::string_view xml, bool python,
                              const std::function<void(const char* line)>& take);

private:
    struct SControlElement;
    // A document read and checked, not yet on the drawing.
    struct SReadLayout;
    // The layout, element by element, into either kind of sink.
    bool WriteLayout(CLayoutSink& sink) const;
    // The straight way, a line at a time in the given form; false when a value
    // is not plain, the lines handed out then to be dropped.
    bool StreamPlainLayout(ETextForm form, const std::function<void(std::string_view line)>& take);
    // False when the document is no layout, or a control's ID is none the builder holds.
    static bool ReadDocument(Quadrix::Filing::IXMLFile* file, SReadLayout& read);
    // Names the controls the import found wanting or changed at their lines in
    // `text` (the document's own text, its first line the file's `firstLine`;
    // empty: none known) of the file `path` (empty: none): the first whose ID the
    // builder cannot hold, else the first value refused, as the import's
    // problem; those left out as `LeftOut`, those changed as `Changed`.
    void NoteControls(const SReadLayout& read, const TXString& path, std::string_view text,
                      int32_t firstLine);
    // `refused`, when given, takes the XML reader's line and reason when it refused the text.
    static bool ReadText(const TXString& xmlText, SReadLayout& read, TXString* refused = nullptr,
                         int32_t* line = nullptr);
    // Makes the read controls (letting go of what was read as it goes) and regenerates them.
    bool Load(SReadLayout& read);
    static void GiveFreeUUIDs(const Controls::CLayerSnapshot& onLayer,
                              std::vector<SControlElement>& elements);
    // Reads an XML file, or the layout embedded in a "kx" or "py" script, and loads it.
    bool ImportFile(Quadrix::Filing::IFileIdentifier& file);
    static TXString Joined(const std::vector<TXString>& items);

    // Taken first: a text that could not grow since (a value read or written
    // cut short) fails the import or the export.
    uint64_t fTextMark;
    Controls::NoCaseIndex<TXString> fDefaults;
    std::set<TXString, Controls::NoCaseLess> fSkipped;
    std::vector<TXString> fLeftOut;
    std::vector<TXString> fChanged;
    // Why the last import failed, when the file itself was read: shown as the alert's advice.
    TXString fProblem;
};
} // namespace DialogBuilder::Library::Serializator
