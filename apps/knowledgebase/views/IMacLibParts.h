#pragma once
// What the machine library page's controller asks of its window parts: the tree with its
// machine nodes, the five pages and the dialog of a new machine.
#include "views/ILibTree.h"

#include "basedata/DataProperty.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/MachineItem.h"
#include "machinelib/MachineLibNode.h"
#include "machinelib/MachineParam.h"
#include "machinelib/NCConfigTypeList.h"

#include <vector>

namespace Quorvant {

class IMacLibTree : public virtual ILibTree {
public:
    // Appends a machine's node with its children as the last child of the parent.
    virtual LibTreeItem AppendMachineNode(LibTreeItem parent, const MachineLibNodePtr& node) = 0;
};

// The pages of the node kinds. A Get hands back the page's object with the edits in progress
// committed (the keyboard focus moves to the page first).
class IMacPages {
public:
    virtual ~IMacPages() = default;
    virtual void DisplayMacList(const std::vector<DataProperty>& rows) = 0;
    virtual void DisplayMac(const MachineItemPtr& machine) = 0;
    virtual MachineItemPtr GetMac() = 0;
    virtual void UpdateModifyDate() = 0;
    virtual void DisplayMacParam(const MachineParamPtr& param) = 0;
    virtual MachineParamPtr GetMacParam() = 0;
    virtual void DisplayMacConds(const ConditionTypeListPtr& list) = 0;
    virtual ConditionTypeListPtr GetMacConds() = 0;
    virtual void DisplayNCConfigTypeList(const NCConfigTypeListPtr& list) = 0;
    virtual NCConfigTypeListPtr GetNCConfigTypeList() = 0;
};

class IMacDialogs {
public:
    virtual ~IMacDialogs() = default;
    // The machine of the new-machine dialog; empty when cancelled.
    virtual MachineItemPtr NewMachine() = 0;
};

} // namespace Quorvant
