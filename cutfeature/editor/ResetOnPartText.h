#pragma once
// The texts of the reset-on-part dialogs by string-table id: those of the cut-feature editor,
// and the report of a rule that could not be saved, which the resource module does not hold
// (its English text stands in until a translation gives one).
#include <string>

namespace Quorvant {

class ResetOnPartText {
public:
    static constexpr int SaveFailed = 13297;

    static std::string TranslateString(int id);
};

} // namespace Quorvant
