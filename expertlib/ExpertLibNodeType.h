#pragma once

namespace Quorvant {

// The kind of a node of the expert library tree; 0 for a node that was given no kind.
enum ExpertLibNodeType {
    EXPLIB_NODE_NONE = 0,
    EXPLIB_NODE_ROOT = 10,
    EXPLIB_NODE_ITEM = 11,
    EXPLIB_NODE_CONFIG = 20,
};

} // namespace Quorvant
