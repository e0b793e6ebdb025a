#pragma once
// The text of a host alert, composed so that the host shows it whole.
//
// The host's alert and advice texts are length-prefixed: a length byte, so at most
// 255 characters, and whatever lies beyond is cut wherever it falls. A long list cut
// so loses its end without a word and may stop inside a name. `CAlertText` is filled
// in order of importance (counts and what the user loses first), keeps each part
// whole or cuts it where a word ends, and ends a list that does not fit with how
// many more items it held.

#include <cstdint>
#include <vector>

#include "Framework/Base/TXString.h"

namespace QXFC::QXUI
{

// The characters the host's alert texts hold (one length byte).
inline constexpr uint32_t kAlertTextCharacters = 255;

class CAlertText
{
public:
    explicit CAlertText(uint32_t limit = kAlertTextCharacters);

    // Appends `text` whole when it fits; otherwise as much of it as ends at a word's
    // end, followed by "...". Answers false when the text was cut or left out.
    bool Add(const TXString& text);

    // Appends `head`, then `items` joined by `separator`, as many whole items as fit.
    // When some do not, the separator and `more` (a format text with one %u, for
    // example "and %u more") follow with their count, and the items kept leave room
    // for it; when not even the first fits whole, it is cut as `CutAtWord` cuts. The
    // head is added as `Add` adds a text. Answers false when an item was cut or left
    // out.
    bool AddList(const TXString& head, const std::vector<TXString>& items, const TXString& separator,
                 const char* more);

    uint32_t Room() const { return fText.GetLength() < fLimit ? fLimit - fText.GetLength() : 0; }
    const TXString& Text() const { return fText; }

    // `text` cut to at most `limit` characters at a word's end (before a blank, or
    // after a path's separator), "..." marking the cut.
    static TXString CutAtWord(const TXString& text, uint32_t limit);

    // `path` within `limit` keeping its file's name: the folders give way from the
    // last, whole, "..." standing for them ("/home/user/.../layout.xml"). A name
    // that leaves no room is cut as `CutAtWord` cuts the path.
    static TXString CutPath(const TXString& path, uint32_t limit);

    // `before`, `path` and `after` within `limit`: the path cut as `CutPath` cuts
    // where `after` (a cause, a line) needs the room, yet keeping half of what
    // `before` leaves; `after` cut at a word's end when even so it does not fit.
    static TXString WithPath(const TXString& before, const TXString& path, const TXString& after = TXString(),
                             uint32_t limit = kAlertTextCharacters);

private:
    uint32_t fLimit;
    TXString fText;
};

} // namespace QXFC::QXUI
