#pragma once

namespace Quorvant {

// The kind of a node of the expert library tree; 0 for a node that was given no kind.
enum ExpertLibNodeType {
    EXPLIB_NODE_NONE = 0,
    EXPLIB_NODE_ROOT = 10,
    EXPLIB_NODE_ITEM = 11,
    EXPLIB_NODE_CONFIG = 20,
    // The rule pages of a configuration.
    EXPLIB_NODE_MICROJOINT = 32,
    EXPLIB_NODE_CORNER = 34,
    EXPLIB_NODE_LEAD = 35,
    EXPLIB_NODE_PIERCE = 36,
    EXPLIB_NODE_SEQUENCE = 42,
    EXPLIB_NODE_NC = 43,
    EXPLIB_NODE_TOOL = 44,
    EXPLIB_NODE_NESTING = 52,
};

} // namespace Quorvant
