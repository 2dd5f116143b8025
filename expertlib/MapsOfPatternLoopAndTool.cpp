/*
 * Looks up the size rule for a loop and collects the rules of a tool; both walk the list in stored
 * order and skip empty entries.
 */
#include "expertlib/MapsOfPatternLoopAndTool.h"

namespace Quorvant {

MapOfPatternLoopAndToolPtr MapsOfPatternLoopAndTool::GetToolAssignRule_byLoopSize(double width, double height) const
{
    MapOfPatternLoopAndToolPtr choice;
    for (const MapOfPatternLoopAndToolPtr& rule : *this) {
        if (!rule)
            continue;
        const double w = rule->GetWidthRange_of_loop();
        const double h = rule->GetHeightRange_of_loop();
        if (!(w > width - Tolerance && h > height - Tolerance))
            continue;
        // With fits of 20 x 20, 10 x 30 and 10 x 10 in that order, the second is passed over for
        // its height and the third wins.
        if (!choice || (choice->GetWidthRange_of_loop() > w && choice->GetHeightRange_of_loop() > h))
            choice = rule;
    }
    return choice;
}

boost::shared_ptr<MapsOfPatternLoopAndTool> MapsOfPatternLoopAndTool::GetRules_byTool(const ToolInstancePtr& tool) const
{
    boost::shared_ptr<MapsOfPatternLoopAndTool> list(new MapsOfPatternLoopAndTool);
    if (!tool)
        return list;
    // Ids are compared, not pointers, so a copy of the tool that kept its id matches too.
    for (const MapOfPatternLoopAndToolPtr& rule : *this)
        if (rule && rule->GetToolInstance() && rule->GetToolInstance()->GetID() == tool->GetID())
            list->push_back(rule);
    return list;
}

} // namespace Quorvant
