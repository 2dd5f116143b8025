#pragma once
// The size rules of one loop kind, in stored order, which decides ties in the choice and is
// the order shown. IsModified: the list's own flag or any rule's. A copy shares the rules;
// Clone is the base's (an empty pointer).
#include "expertlib/MapOfPatternLoopAndTool.h"
#include "expertlib/TrackedList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class MapsOfPatternLoopAndTool : public TrackedList<MapOfPatternLoopAndTool> {
public:
    // The tolerance by which a loop may exceed a rule's limits and still fit.
    static constexpr double Tolerance = 0.0001;

    MapsOfPatternLoopAndTool() = default;
    MapsOfPatternLoopAndTool(const MapsOfPatternLoopAndTool& other) = default;
    MapsOfPatternLoopAndTool& operator=(const MapsOfPatternLoopAndTool& other) = default;
    ~MapsOfPatternLoopAndTool() override = default;

    // The first rule with that id, or empty; removing the first rule with that id.
    MapOfPatternLoopAndToolPtr GetToolAssignRule_byID(int64_t id) const { return GetItemByID(id); }
    void DeleteToolAssignRule_byID(int64_t id) { DeleteItemByID(id); }
    // The rule of a loop of that bounding-box size: a rule fits when its width limit is above
    // width - 0.0001 and its height limit above height - 0.0001; the first fit is taken, and a
    // later fit replaces it only when it is strictly smaller in both limits. Empty when none
    // fits. The rules' inner-loop flag is not read: the caller chooses the list.
    MapOfPatternLoopAndToolPtr GetToolAssignRule_byLoopSize(double width, double height) const;
    // A new list (new id) holding, in order, the rules (the same objects) whose tool has the
    // id of the given tool.
    boost::shared_ptr<MapsOfPatternLoopAndTool> GetRules_byTool(const ToolInstancePtr& tool) const;
};

using MapsOfPatternLoopAndToolPtr = boost::shared_ptr<MapsOfPatternLoopAndTool>;

} // namespace Quorvant
