#pragma once
// Template commands, oldest first. Commands are found and removed by id.
#include "reporttemplate/edit/IRptCmd.h"

#include <vector>

namespace Quorvant {

class RptCmdList;
using RptCmdListPtr = boost::shared_ptr<RptCmdList>;

class RptCmdList : public std::vector<IRptCmdPtr> {
public:
    // A new list of the commands made in the view, in list order.
    RptCmdListPtr GetCommandByView(ViewKey view) const;
    bool Contains(int64_t id) const;
    // Removes every command with the id, keeping the order of the others.
    void RemoveCommand(int64_t id);
    // Removes every command whose id the other list holds.
    void RemoveCommand(const RptCmdListPtr& commands);
};

} // namespace Quorvant
