#pragma once
// Reads a part's loops from the part database and builds them over the patterns of an
// already loaded pattern list. The node rows are read once, in node-index order, and grouped
// by loop; then each loop row, in the order the database returns them (the writer's order):
// one node on a standard shape gives a standard-pattern loop, one on an array an array-pattern
// loop, anything else a polygon loop of its nodes in order. Loops keep their stored ids;
// nodes get new ids. Every loaded object starts unmodified; the loop caches are refreshed and
// the boundary loop is decided again.
//
// A loader checks what it reads; each of these is skipped with a warning in the event log and
// loading goes on:
//  - a node row that is too short or holds no integer where one belongs;
//  - a node row whose pattern is not loaded (the loop keeps its other nodes, in order);
//  - a loop row that is too short, holds no integer id, or has no usable node row;
//  - node rows that name no loop row.
// A failing statement raises the database layer's exception.
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/LoopNodeData.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <vector>

namespace Quorvant {

class PatternLoopLoader {
public:
    // The task name of the loader's event-log warnings.
    static constexpr const char* LogTaskName = "Loop loader";

    // Appends the stored loops to loops.
    static void LoadPatLoops(boost::shared_ptr<DBConnect> const& connection, PatternListPtr const& patterns,
                             PatternLoopListPtr const& loops);

private:
    // Every usable node row of the file, in node-index order.
    static std::vector<LoopNodeData> LoadLoopNodesOfPart(boost::shared_ptr<DBConnect> const& connection);
};

} // namespace Quorvant
