#pragma once
// The refusal box of the geometry editor's actions: the translated text, the translated
// product title as caption, the exclamation icon and the OK button.
namespace Quorvant {

class EditorWarning {
public:
    EditorWarning() = delete;
    static void Show(int textId);
};

} // namespace Quorvant
