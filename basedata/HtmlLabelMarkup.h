#pragma once
// The simple HTML of the system's rich labels turned into Pango markup for
// wxStaticText::SetLabelMarkup: <b> stays, <font size="+N"> becomes N nested <big> (a
// negative N as many <small>), and every tag is closed in order, since Pango refuses
// unbalanced markup: a </b> first closes the font tags opened inside it, and whatever is
// still open at the end is closed there. Other tags and a lone & or < are kept as text.
#include <string>

namespace Quorvant {

class HtmlLabelMarkup {
public:
    static std::string ToPango(const std::string& html);
};

} // namespace Quorvant
