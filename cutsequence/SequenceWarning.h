#pragma once
// The boxes of the sequence checks and the sequence editor: the translated text, the translated
// product title as caption, handed to the installed message sink. A refusal has the warning
// icon and the OK button; a question the question icon and Yes and No.
#include <string>

namespace Quorvant {

class SequenceWarning {
public:
    static constexpr int ProductTitle = 11501;
    static constexpr int SelectPartGrid = 15992;
    static constexpr int PartDistanceNotBeam = 15993;
    static constexpr int ToolSizesDiffer = 15995;
    static constexpr int BoundaryNotRect = 15996;
    static constexpr int BoundaryNotCut = 15997;
    static constexpr int SelectHoleGrid = 16001;
    static constexpr int HolesNotAlike = 16070;

    SequenceWarning() = delete;
    static void Show(int textId);
    // True on Yes.
    static bool Ask(int textId);
    // The translation of the id, or its English text when none is known.
    static std::string TranslateString(int id);
    static std::string English(int id);
};

} // namespace Quorvant
