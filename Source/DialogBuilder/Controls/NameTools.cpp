/*
 * Classifies a control text by its first character and pulls out its parts. For "$myVar(Hello)",
 * GetVariableName gives myVar, GetVariableText gives Hello and GetValue gives myVar(Hello).
 */
#include "NameTools.h"

#include "Framework/Tools/TXStringExt.h"

namespace DialogBuilder::Controls
{
namespace
{
bool StartsForm(const TXString& text, char mark)
{
    // Needs at least two characters, so a lone "$" or "#" is a literal.
    return text.GetLength() >= 2 && text[0u] == mark;
}
} // namespace

bool CNameTools::IsVariable() const
{
    return StartsForm(fText, '$');
}

bool CNameTools::IsControlWidthGroup() const
{
    return StartsForm(fText, '#');
}

TXString CNameTools::GetVariableName() const
{
    TXString name;
    for (uint32_t i = 0; i < fText.GetLength() && fText[i] != '('; ++i)
        if (QXFC::Tools::TXStringExt::IsDigitOrAlpha(fText[i])) name << fText[i];
    return name;
}

TXString CNameTools::GetVariableText() const
{
    const int32_t open = fText.Find('(');
    if (open < 0) return TXString();
    const auto start = static_cast<uint32_t>(open) + 1;
    // The search for ")" starts after the "(", so "$v(a)b)" yields a.
    const int32_t close = fText.Find(')', static_cast<int32_t>(start));
    const uint32_t end = close < 0 ? fText.GetLength() : static_cast<uint32_t>(close);
    return fText.Mid(start, end - start);
}

TXString CNameTools::GetKXString() const
{
    TXString text = IsVariable() ? GetVariableText() : fText;
    // Example: It's becomes It''s.
    text.Replace("'", "''");
    return text;
}

TXString CNameTools::GetValue() const
{
    if (IsVariable()) return fText.Mid(1, fText.GetLength() - 1);
    // Example: "#left" gives _grpWidth_left.
    if (IsControlWidthGroup()) return TXString("_grpWidth_") + fText.Mid(1, fText.GetLength() - 1);
    return fText;
}
} // namespace DialogBuilder::Controls
