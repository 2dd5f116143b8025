#include "uilib/ui/TextWrapping.h"

#include <vector>

namespace Quorvant {

bool IsIdeographic(wxUniChar c)
{
    const auto v = static_cast<unsigned>(c.GetValue());
    return (v >= 0x2E80 && v <= 0x9FFF) || (v >= 0xF900 && v <= 0xFAFF) || (v >= 0xFF00 && v <= 0xFFEF) ||
           (v >= 0x20000 && v <= 0x2FFFF);
}

namespace {

bool NoLineStart(wxUniChar c)
{
    static const wxString marks = wxString::FromUTF8("、。，．・：；？！ー）」』】〕〉》ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々");
    return marks.Find(c) != wxNOT_FOUND || c == ')' || c == ',' || c == '.' || c == ':' || c == ';';
}

bool NoLineEnd(wxUniChar c)
{
    static const wxString marks = wxString::FromUTF8("（「『【〔〈《");
    return marks.Find(c) != wxNOT_FOUND || c == '(';
}

// Whether a line may break between text[i - 1] and text[i] without a blank.
bool BreaksBetween(const wxString& text, size_t i)
{
    const wxUniChar before = text[i - 1], after = text[i];
    if (before == ' ' || after == ' ')
        return false;
    if (!IsIdeographic(before) && !IsIdeographic(after))
        return false;
    return !NoLineStart(after) && !NoLineEnd(before);
}

wxString WrapParagraph(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    wxString out;
    wxString line;
    size_t start = 0; // of the piece not yet on a line
    const auto flush = [&](const wxString& piece) {
        if (!out.empty())
            out += '\n';
        out += piece;
    };
    // Pieces end at each break opportunity: after a blank run or between breakable characters.
    std::vector<std::pair<size_t, bool>> ends; // end index, ends with blanks
    for (size_t i = 1; i <= text.length(); ++i) {
        if (i == text.length())
            ends.emplace_back(i, false);
        else if (text[i - 1] == ' ' && text[i] != ' ') {
            // A blank beside Chinese or Japanese only spaces a number or a Latin word off:
            // the line breaks between the characters instead.
            size_t before = i - 1;
            while (before > 0 && text[before] == ' ')
                --before;
            if (!IsIdeographic(text[before]) && !IsIdeographic(text[i]))
                ends.emplace_back(i, true);
        }
        else if (BreaksBetween(text, i))
            ends.emplace_back(i, false);
    }
    for (const auto& [end, blank] : ends) {
        const wxString piece = text.substr(start, end - start);
        start = end;
        wxString trial = line + piece;
        wxString shown = trial;
        shown.Trim(true);
        if (!line.empty() && measure(shown) > width) {
            wxString done = line;
            done.Trim(true);
            flush(done);
            line = piece;
        } else {
            line = trial;
        }
    }
    line.Trim(true);
    flush(line);
    return out;
}

} // namespace

wxString WrapText(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    wxString out;
    size_t from = 0;
    for (;;) {
        const size_t nl = text.find('\n', from);
        const wxString paragraph = text.substr(from, nl == wxString::npos ? wxString::npos : nl - from);
        if (from > 0)
            out += '\n';
        out += paragraph.empty() ? paragraph : WrapParagraph(paragraph, width, measure);
        if (nl == wxString::npos)
            return out;
        from = nl + 1;
    }
}

} // namespace Quorvant
