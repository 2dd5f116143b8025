#pragma once
// The user-interface texts of the cut-feature model, by string-table id: the translation of
// the language in force (through the process's text-by-id hook), else the resource module's
// text, else the English text below.
#include <string>

namespace Quorvant {

class CutFeatureText {
public:
    // Progress of the lead interference check.
    static constexpr int InterfereChecking = 13380; // the dialog's title
    static constexpr int CheckingLoop = 13381;      // "%d": the 1-based loop index
    static constexpr int AllLoopsChecked = 13382;
    static constexpr int CheckSucceeded = 13383;
    static constexpr int TaskCanceled = 13384;
    static constexpr int LoopsNotFitted = 13385; // "%d": the number of loops

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
