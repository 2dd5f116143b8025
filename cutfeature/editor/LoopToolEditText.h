#pragma once
// The texts of the tool editing of the cut-feature editor (internal to the deliverable): the
// translation in force, else the English text of the ids below.
#include <string>

namespace Quorvant {

class LoopToolEditText {
public:
    LoopToolEditText() = delete;

    static constexpr int ChangeLoopToolName = 13240;
    static constexpr int ModifyToolSizeName = 13241;
    static constexpr int ModifyToolColorName = 13242;
    static constexpr int ModifyConditionName = 13243;
    static constexpr int DisableToolName = 13244;
    static constexpr int DeleteConditionName = 13245;
    static constexpr int AddConditionName = 13246;

    static constexpr int NoText = 10551;

    static std::string TranslateString(int id);
    // The texts of a boolean condition: "Yes" as the stored-value conversion reads it, "No".
    static std::string Yes();
    static std::string No();
};

} // namespace Quorvant
