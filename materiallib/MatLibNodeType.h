#pragma once

namespace Quorvant {

// What a node of the library tree stands for; 0 marks a node not typed yet.
enum tagMatLibNodeType {
    MATLIB_NODE_NONE = 0,
    MATLIB_NODE_ROOT = 10,
    MATLIB_NODE_MATERIAL = 20,
    MATLIB_NODE_THICKNESS = 21,
    MATLIB_NODE_SIZE = 22
};

} // namespace Quorvant
