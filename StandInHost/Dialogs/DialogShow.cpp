/*
 * Renders a DialogLayout as a text listing. The header gives the quoted title, then the resource
 * number or, when that is 0, the layout id, then the moment string. One line follows for each item
 * in the layout's Order, with nested choice, column and row lines under it. The lines of the draw
 * log come last. Every text passes through Quoted, so each entry stays on a single line.
 */
#include "DialogShow.h"

#include "Filing/FilingText.h"

#include <cstdio>

namespace StandIn
{
namespace
{
// Dialog texts are in the application encoding; the listing is UTF-8 like the
// rest of the runner's output.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // Escaping works on the UTF-8 bytes, not on source characters. Bytes of 0x80 and above pass
    // through unchanged, so multibyte sequences stay intact.
    for (const char c : FilingText::ToUTF8(text))
    {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            // A backslash, an x, two hex digits and the NUL take 5 bytes, which fit in 8.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        }
        else
            out += c;
    }
    return out + "\"";
}
} // namespace

std::string ShowDialog(const DialogLayout& layout, const char* moment,
                       const std::vector<std::string>& drawLog)
{
    std::string out = "dialog " + Quoted(layout.title) + " (" +
                      (layout.resource != 0 ? "resource " + std::to_string(layout.resource)
                                            : "layout " + std::to_string(layout.Id())) +
                      ") " + moment + "\n";
    for (const int32_t id : layout.Order())
    {
        const DialogItem* item = layout.Find(id);
        // Ids in the order that have no matching item are skipped without output.
        if (item == nullptr) continue;
        out += "  item " + std::to_string(id) + " " + ItemKindName(item->kind) +
               (item->enabled ? " enabled" : " disabled") + (item->visible ? " visible " : " hidden ") +
               Quoted(item->text) + " value " + std::to_string(item->value);
        // A negative selected value means no selection, and the field is left out.
        if (item->selected >= 0) out += " selected " + std::to_string(item->selected);
        out += "\n";
        for (std::size_t i = 0; i < item->choices.size(); ++i)
            out += "    choice " + std::to_string(i) + " " + Quoted(item->choices[i]) + "\n";
        for (std::size_t i = 0; i < item->columns.size(); ++i)
            out += "    column " + std::to_string(i) + " " + Quoted(item->columns[i].title) + " width " +
                   std::to_string(item->columns[i].width) + "\n";
        for (std::size_t i = 0; i < item->rows.size(); ++i)
        {
            out += "    row " + std::to_string(i) + (item->rows[i].selected ? " selected" : "");
            for (std::size_t c = 0; c < item->rows[i].cells.size(); ++c)
                out += (c == 0 ? " " : " | ") + Quoted(item->rows[i].cells[c]);
            out += "\n";
        }
    }
    // Draw lines are not quoted; they are written as the pads recorded them.
    for (const std::string& line : drawLog)
        out += "  draw " + line + "\n";
    return out;
}
} // namespace StandIn
