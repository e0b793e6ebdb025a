// Texts as literals of the generated languages, and multi-line texts as lines.
// Each literal stays one line whatever the text holds, so no line break, quote
// or backslash of a user's text can end it early or join the next line.
#pragma once

#include "Framework/Base/TXString.h"

#include <string>
#include <vector>

namespace QXFC::Tools
{
// A multi-line text as lines: CR LF, then LF CR count as one break; any other
// CR or LF breaks too; empty lines inside stay, an empty last piece is dropped.
std::vector<TXString> CutIntoLines(const TXString& text);

// '...' with "'" doubled; a line break becomes Chr(13) or Chr(10) joined with "+".
std::string KestrinLiteral(const std::string& text);
// Both backslash forms escape LF, CR and tab by letter and every other
// control character by its code; without `quoted`, the text goes between
// quotes the caller writes (a docstring, a resource string).
// '...' with "\", "'" and control characters escaped.
std::string PythonLiteral(const std::string& text, bool quoted = true);
// "..." with `"` and `\` escaped C-style, "'" not; control characters escaped.
std::string CLiteral(const std::string& text, bool quoted = true);

// Text inside HTML, XML or a MediaWiki export (an XML document): "&", "<", ">"
// and '"' as references. None of these can hold a control character other
// than tab, LF and CR, even as a reference, so every other one is dropped;
// with `oneLine`, each CR and LF becomes a blank (the text stays on its line).
// Every other byte, non-ASCII ones included, passes unchanged.
TXString MarkupText(const TXString& text, bool oneLine = false);
} // namespace QXFC::Tools
