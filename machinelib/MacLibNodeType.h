#pragma once

namespace Quorvant {

// The kind of a node of the machine library tree; the data id of every kind but the root is
// the machine's id.
enum tagMacLibNodeType : int {
    MACLIB_NODE_NONE = 0,
    MACLIB_NODE_ROOT = 10,         // "Machine List"
    MACLIB_NODE_MACHINE = 11,      // a machine, named by its name
    MACLIB_NODE_MAC_PARAM = 21,    // "Machine Parameter"
    MACLIB_NODE_MAC_COND = 22,     // "Machine Conditions"
    MACLIB_NODE_NC_CONFIG = 23,    // "NC Params"
};

} // namespace Quorvant
