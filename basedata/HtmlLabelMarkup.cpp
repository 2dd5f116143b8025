/*
 * Scans the HTML from left to right, handling one tag, entity or character at each step, with a
 * stack of the tags still open. Each opening tag pushes an entry recording what it wrote, and
 * CloseTag turns that entry into the matching closing tags, so closing in stack order keeps the
 * output balanced. Unrecognised tags become plain text through EscapeText, while unmatched closing
 * tags are dropped.
 */
#include "basedata/HtmlLabelMarkup.h"

#include <cstdlib>
#include <regex>
#include <vector>

namespace Quorvant {

namespace {

struct Open {
    bool bold = false;
    // Zero is possible, as from size 3: the tag writes nothing but still takes a stack entry, so
    // its closing tag pairs up.
    int steps = 0; // a font tag: the number of <big> (positive) or <small> (negative)
};

std::string CloseTag(const Open& tag)
{
    if (tag.bold)
        return "</b>";
    std::string out;
    for (int i = 0; i < std::abs(tag.steps); ++i)
        out += tag.steps > 0 ? "</big>" : "</small>";
    return out;
}

std::string EscapeText(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return std::string(1, c);
    }
}

} // namespace

std::string HtmlLabelMarkup::ToPango(const std::string& html)
{
    static const std::regex fontTag(R"re(^<font\s+size\s*=\s*"?([+-]?\d+)"?\s*>)re", std::regex::icase);
    std::string out;
    std::vector<Open> open;
    size_t i = 0;
    while (i < html.size()) {
        // The copy starts at i, so the ^ in the patterns matches only at the current position.
        const std::string rest = html.substr(i);
        std::smatch match;
        if (rest.compare(0, 3, "<b>") == 0 || rest.compare(0, 3, "<B>") == 0) {
            open.push_back({true, 0});
            out += "<b>";
            i += 3;
        } else if (rest.compare(0, 4, "</b>") == 0 || rest.compare(0, 4, "</B>") == 0) {
            // Close what was opened inside the bold run, then the run itself.
            bool hasBold = false;
            // A bold end with no bold open must not empty the stack, or it would close fonts that
            // are still running.
            for (const Open& o : open)
                hasBold = hasBold || o.bold;
            if (hasBold) {
                while (!open.empty()) {
                    const Open tag = open.back();
                    open.pop_back();
                    out += CloseTag(tag);
                    if (tag.bold)
                        break;
                }
            }
            i += 4;
        } else if (std::regex_search(rest, match, fontTag)) {
            int steps = std::atoi(match[1].str().c_str());
            // Size 5 gives 2 steps up and size 1 gives 2 steps down, while +1 is already relative.
            if (match[1].str()[0] != '+' && match[1].str()[0] != '-')
                steps -= 3; // an absolute HTML size counts from the normal size 3
            open.push_back({false, steps});
            for (int s = 0; s < std::abs(steps); ++s)
                out += steps > 0 ? "<big>" : "<small>";
            i += match[0].length();
        } else if (rest.compare(0, 7, "</font>") == 0 || rest.compare(0, 7, "</FONT>") == 0) {
            // A font opened outside the current bold run is not closed from within it, as that
            // would cross the tags; the closing tag is skipped.
            if (!open.empty() && !open.back().bold) {
                out += CloseTag(open.back());
                open.pop_back();
            }
            i += 7;
        } else if (html[i] == '&') {
            // An entity stays an entity; a lone ampersand becomes one.
            static const std::regex entity(R"(^&(#\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);)");
            if (std::regex_search(rest, match, entity)) {
                out += match[0].str();
                i += match[0].length();
            } else {
                out += "&amp;";
                ++i;
            }
        } else {
            out += EscapeText(html[i]);
            ++i;
        }
    }
    while (!open.empty()) {
        out += CloseTag(open.back());
        open.pop_back();
    }
    return out;
}

} // namespace Quorvant
