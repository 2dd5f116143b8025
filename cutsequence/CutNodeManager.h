#pragma once
// Operations on a sheet's machine path: switching it to cutting on the geometry, its lengths
// and pierce count (plain sums in path order, for the sheet's report), and the shapes that
// the simulation draws.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ISequenceSimulateShape.h"

namespace Quorvant {

class CutArcNode;
class CutLineNode;
class CutSimulateShape;

class CutNodeManager {
public:
    // Every pierce gets cut side 2 and every line and arc side 1 (the offset already lies in
    // the geometry); nothing else changes.
    static void SetAllCutOn(const CutNodeListPtr& path);

    // Trace lines, cut lines and arcs (a line's start-to-end distance, an arc's |sweep| r).
    static double GetTotalPathLength(const CutNodeListPtr& path);
    // Cut lines and arcs.
    static double GetCutPathLength(const CutNodeListPtr& path);
    // Trace lines.
    static double GetRapidLength(const CutNodeListPtr& path);
    // Every pierce node, whatever its flags.
    static int GetPierceCount(const CutNodeListPtr& path);

    // A trace line's shape shares the node's line; a cut line's or arc's shape owns a copy.
    // Other kinds give no shape.
    static SequenceSimulateShapeListPtr CutNode2SimShape(const ICutNodePtr& node);
    // One shape per trace line, cut line and cut arc, in path order.
    static SequenceSimulateShapeListPtr CutNode2SimShape(const CutNodeListPtr& path);

private:
    static boost::shared_ptr<CutSimulateShape> CutNode2SimShape(const boost::shared_ptr<CutLineNode>& node);
    static boost::shared_ptr<CutSimulateShape> CutNode2SimShape(const boost::shared_ptr<CutArcNode>& node);

    // The length of one node's move, with rapid or cutting moves counted as asked.
    static double MoveLength(const ICutNode& node, bool rapid, bool cut);
    static double SumLengths(const CutNodeListPtr& path, bool rapid, bool cut);
};

} // namespace Quorvant
