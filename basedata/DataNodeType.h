#pragma once

namespace Quorvant {

// What a data-center data item names: a part or a task. Stored as 0 and 1.
enum DATANODE_TYPE : int {
    DATANODE_PART = 0,
    DATANODE_TASK = 1,
};

} // namespace Quorvant
