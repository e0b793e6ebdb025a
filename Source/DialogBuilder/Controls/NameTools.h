// Reads the small syntax some control texts carry: "$name(text)" is a
// variable label, "#group" a control-width group, anything else a literal.
#pragma once

#include "Framework/Base/TXString.h"

namespace DialogBuilder::Controls
{
class CNameTools
{
public:
    // Keeps a reference: the text must outlive the tools.
    explicit CNameTools(const TXString& text) : fText(text) {}
    virtual ~CNameTools() = default;
    CNameTools(const CNameTools&) = delete;
    CNameTools& operator=(const CNameTools&) = delete;

    bool IsVariable() const;
    bool IsControlWidthGroup() const;
    // Letters and digits before the first "(".
    TXString GetVariableName() const;
    // Between the first "(" and the next ")"; the rest without a ")".
    TXString GetVariableText() const;
    // The text for a single-quoted script string, quotes doubled.
    TXString GetKXString() const;
    TXString GetRString() const { return GetKXString(); }
    TXString GetValue() const;

private:
    const TXString& fText;
};
} // namespace DialogBuilder::Controls
