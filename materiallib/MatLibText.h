#pragma once
// The user-interface texts of the material library, by string-table id: the translation of
// the language in force (the process's text-by-id hook, which the translation manager serves),
// or the English text when no translation is known.
#include <string>

namespace Quorvant {

class MatLibText {
public:
    static constexpr int MaterialLibrary = 17510;

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
