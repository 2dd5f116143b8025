#pragma once

namespace Quorvant {

// The kind of an item of the data-center tree control.
enum DataCenterNodeType : int {
    DATACENTER_NODE_PART = 1,   // a data item naming a part
    DATACENTER_NODE_TASK = 2,   // a data item naming a task
    DATACENTER_NODE_FOLDER = 3, // a folder, the root included
};

} // namespace Quorvant
