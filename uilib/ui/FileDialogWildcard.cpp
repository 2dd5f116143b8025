/*
 * Splits the filter at its bars, widens the pattern parts and joins all parts in their order.
 */
#include "uilib/ui/FileDialogWildcard.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

namespace Quorvant {

wxString FileDialogWildcard::From(const std::string& filter)
{
    wxString text = wxString::FromUTF8(filter);
    while (text.EndsWith("|"))
        text.RemoveLast();
    // Empty parts are kept, since losing one would swap descriptions and patterns after it.
    wxArrayString parts = wxStringTokenize(text, "|", wxTOKEN_RET_EMPTY_ALL);
    wxString result;
    for (size_t i = 0; i < parts.size(); ++i) {
        wxString part = parts[i];
        // Descriptions have even indexes and pass unchanged; patterns have odd ones.
        if (i % 2 == 1) {
            std::vector<wxString> patterns;
            for (const wxString& p : wxStringTokenize(part, ";")) {
                // "*.Txt" gives "*.Txt;*.txt;*.TXT"; "*.x" equals its lower form, so only
                // "*.x;*.X" remain.
                for (const wxString& form : {p, p.Lower(), p.Upper()}) {
                    if (std::find(patterns.begin(), patterns.end(), form) == patterns.end())
                        patterns.push_back(form);
                }
            }
            part.clear();
            for (const wxString& p : patterns)
                part += (part.empty() ? "" : ";") + p;
        }
        result += (i ? "|" : "") + part;
    }
    return result;
}

} // namespace Quorvant
