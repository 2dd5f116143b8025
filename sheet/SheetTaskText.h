#pragma once
// The texts of the sheet's background tasks and dialogs, by string-table id: the translation
// of the language in force, or the English text when no translation is known.
#include <string>

namespace Quorvant {

class SheetTaskText {
public:
    static constexpr int NewSheet = 16511;
    static constexpr int AutoSeqTitle = 16600;
    static constexpr int LoadExpertData = 16601;
    static constexpr int CalcTopology = 16602;
    static constexpr int AssignSequence = 16603;
    static constexpr int AllAssigned = 16604;
    static constexpr int AutoSeqDone = 16605;
    static constexpr int TaskCanceled = 16606;
    static constexpr int PreprocessSheet = 16607;
    static constexpr int GenNcTitle = 16610;
    static constexpr int GenCutPath = 16611;
    static constexpr int GenNcDone = 16614;
    static constexpr int ProductTitle = 11501;
    static constexpr int MaterialUsedUp = 17615;

    SheetTaskText() = delete;
    static std::string TranslateString(int id);
    static std::string English(int id);
};

} // namespace Quorvant
