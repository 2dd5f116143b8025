#pragma once
// Offsets one closed loop of the part inward or outward (PatternLoopProcessor::OffsetPolyLoop)
// as an undoable command named "Offset Loop". The action files it only when its first Do
// succeeded (Succeeded).
//
// Before each offset the command keeps what the undo needs: the loop's patterns in node order
// (for a standard or array loop its one pattern, for an array also its control pattern, which
// the offset resizes) with a clone of each, since the offset changes kept objects in place
// (a standard shape, an array's control pattern, the lines of a polygon loop).
//  - UnDo of a standard or array loop: each kept pattern takes its clone's shape again (an
//    array its base point, keeping its relations) and the loop's cache follows.
//  - UnDo of a polygon loop: the offset patterns leave the part (by id) and the loop that holds
//    them now (later commands may have rebuilt it), and the kept ones, with their old shapes,
//    are appended and linked again in node order, which closes the loop again (a new loop).
//  - Redo finds the loop again through a kept pattern and offsets again; a polygon loop then
//    gets new pattern ids for the pieces the offset makes, as an explode does.
// Every successful Do and every UnDo recomputes the boundary loop, sets the modified flags of
// both lists and notifies the pattern list, then the loop list.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

#include <utility>
#include <vector>

namespace Quorvant {

class OffsetPatternLoopCommand : public CommandBase {
public:
    // inward: 1 toward the loop's inside, 0 toward its outside.
    OffsetPatternLoopCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
        IPatternLoopPtr loop, int inward, double distance);

    void Do() override;
    void UnDo() override;

    // True when the last Do offset the loop; a refused offset changed nothing.
    bool Succeeded() const { return m_succeeded; }
    // The loop the last Do worked on (for a polygon loop it holds the offset patterns).
    IPatternLoopPtr GetLoop() const { return m_pLoop; }

private:
    void Keep(IPatternLoop const& loop);
    void Finish();

    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IPatternLoopPtr m_pLoop;
    int m_inward;
    double m_distance;
    bool m_polygon = false;
    bool m_succeeded = false;
    // (kept pattern, clone of its shape before the offset), restore order.
    std::vector<std::pair<IPatternPtr, IPatternPtr>> m_kept;
    // The ids of the loop's patterns after the offset.
    std::vector<int64_t> m_offsetIds;
};

} // namespace Quorvant
