#pragma once

namespace Quorvant {

// The category of a machine's condition type: when during a cut its value applies.
enum tagCondCategoryType : int {
    COND_CATEGORY_CUT = 0,       // "Cut Condition"
    COND_CATEGORY_DO_PIERCE = 1, // "Do-Pierce Condition"
    COND_CATEGORY_UN_PIERCE = 2, // "Un-Pierce Condition"
};

} // namespace Quorvant
