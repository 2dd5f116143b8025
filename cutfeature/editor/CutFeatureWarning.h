#pragma once
// The refusal box of the cut-feature editor's actions: the translated text, the translated
// product title (11501) as caption, the warning icon and the OK button.
namespace Quorvant {

class CutFeatureWarning {
public:
    CutFeatureWarning() = delete;
    static void Show(int textId);
};

} // namespace Quorvant
