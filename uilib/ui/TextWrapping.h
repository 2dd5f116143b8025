#pragma once
// Breaking a text into lines no wider than a width, as a reader of its language expects: at a
// blank (which goes), and also between two characters of Chinese or Japanese, which write no
// blanks between their words, except before a closing mark or small kana and after an opening
// mark (no line starts with "、" or "）", none ends with "（"); a blank beside such a character
// only spaces a number or a Latin word off and does not break. Line breaks of the text stay. A
// piece that cannot break (a long word) stands on a line of its own, wider than the width.
// The toolkit's own wrapping breaks at blanks only: a Japanese sentence then runs on as one
// line as wide as the screen, broken only at the blank before a number.
#include <wx/string.h>

#include <functional>

namespace Quorvant {

// measure gives a line's width in the unit of width.
wxString WrapText(const wxString& text, int width, const std::function<int(const wxString&)>& measure);
// A character of Chinese or Japanese (ideographs, kana, their punctuation and full-width forms).
bool IsIdeographic(wxUniChar c);

} // namespace Quorvant
