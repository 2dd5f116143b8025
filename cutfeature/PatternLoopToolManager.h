#pragma once
// Chooses the tools of loops from a configuration's tool rule, builds and shows their
// condition values, and gives the colour in which a loop is drawn. Stateless.
#include "cutfeature/ConditionNode.h"
#include "cutfeature/PatternLoopTool.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "utility/ColorRef.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class PatternLoopToolManager {
public:
    PatternLoopToolManager() = delete;

    // The task name of the event-log warnings written while tools are assigned.
    static constexpr const char* LogTaskName = "Tool assignment";

    // Gives the loop tool the tool instance the rule chooses for its loop, first match wins:
    //  1. the drawing map in force (by the layer of the loop's first pattern, or by its
    //     colour index); an entry without a tool does not count;
    //  2. the size rules of the loop's kind (boundary or inner) for the loop's bounding box,
    //     the box of one instance for an array loop;
    //  3. the rule's default tool of the loop's kind;
    //  4. when the rule has no such default, the first tool of the rule, with a warning in
    //     the event log.
    // Name, width, colour and a new condition list from the instance's values are written;
    // the disabled flag, the loop and the id stay. A rule without any tool, or a tool without
    // loop, leaves the loop tool unchanged and writes a warning.
    static void AssignLoopTool(const PatternLoopToolPtr& loopTool, const ToolAssignmentRulePtr& rule);

    // A node of the type holding the stored form of a shown value (a boolean is "1" only for
    // the translated "Yes"; numbers are normalised to "%d" and "%.3f"). A type missing from
    // types keeps the shown text as value.
    static ConditionNodePtr BuildCondNode(const ConditionTypeListPtr& types, int64_t condTypeID,
                                          const std::string& shown);
    // The shown form of a node's value: for a boolean type the translated "Yes" when the
    // value is exactly "1", else "No"; for any other type, or a type missing from types, the
    // stored text.
    static std::string GetConditionValue_4_display(const ConditionNodePtr& node, const ConditionTypeListPtr& types);

    // The tool's colour, or the options' disabled-tool colour (read at every call) when the
    // tool is switched off on its loop. 0 without a tool.
    static COLORREF GetLoopDisplayColor(const PatternLoopTool* loopTool);
};

} // namespace Quorvant
