#pragma once
// Reads the cut sequences of a sheet from its database (the cutSeq_ tables), bound to the
// sheet's part instances: a stored loop (part instance id, pattern loop id) becomes a new loop
// instance on that part instance when its part has the loop.
//
// A sequence that cannot be rebuilt (its part instance or loop gone, its rows missing or
// damaged, a start, end or bridge point off its loop, a bridge tree that names a node twice) is
// left out and the list marked modified, so the next save drops it. Every query is read whole
// before its rows are used; a failing query raises a DBException to the caller.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ComCutGroupList.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/RemnantLineSequence.h"
#include "dbwrapper/DBConnect.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>

namespace Quorvant {

class SequenceDataLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SequenceDataLoader() = delete;

    // A new list of the stored sequences in their order, never empty; nothing in it modified,
    // the list itself modified exactly when a stored sequence was left out. The placements
    // are not used.
    static CutSequenceListPtr LoadSeqData(const DBConnectPtr& conn, const PartPlacementListPtr& placements,
                                          const PartInstanceListPtr& partInsts);

private:
    using TraceMap = std::map<int64_t, boost::shared_ptr<Point2DList>>;

    // The trace points of one sequence in index order (a new empty list when none); empty
    // when a row of it is damaged.
    static boost::shared_ptr<Point2DList> LoadTracePt(DBConnect& conn, int64_t seqID);
    // Every sequence's trace points; a sequence with a damaged row maps to an empty pointer.
    static TraceMap LoadAllTracePt(DBConnect& conn);
    static std::map<int64_t, LoopSequencePtr> LoadAllLoopSeq(DBConnect& conn, const PartInstanceList& partInsts);
    static GridLoopSequencePtr LoadLoopGridSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts);
    static RemnantLineSequencePtr LoadRemnantLineSeq(DBConnect& conn, int64_t id);
    // Every stored group with its members still in the sheet (in their stored order), with its
    // stored id; a group without any is left out. Never empty.
    static ComCutGroupListPtr LoadAllComCutGroup(DBConnect& conn, const PartInstanceList& partInsts);
    // On its loaded group; empty when the group or the part instance is gone, or, with own
    // start 1, the start or end point is not on the part's boundary loop.
    static ComCutSequencePtr LoadComCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts,
                                           const ComCutGroupList& groups);
    // The tree with its stored node ids; empty when a node does not bind, a bridge point is
    // not on its loop, a node id comes twice or the loops differ in cut direction.
    static BridgeSequencePtr LoadBdgeCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts);
    // The sub-nodes of the parent (in the order written) with their subtrees; 1 when all were
    // rebuilt, 0 otherwise. `seen` holds the ids of the tree's nodes read so far.
    static int LoadSubBdgeNode(DBConnect& conn, const BridgeNodePtr& parent, const PartInstanceList& partInsts,
                               std::set<int64_t>& seen);
    // The nodes in index order with their stored ids, then the reset points; empty when a node
    // has no row of its kind or its loop does not bind.
    static ChainCutSequencePtr LoadChainSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts);
    static GridCutSequencePtr LoadGridSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts);
    static FlyCutSequencePtr LoadFlyCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts);
    // The first five columns of a loop row (id, part instance, pattern loop, trace state,
    // lead-out off) into the sequence, the loop bound; false when the first `columns` columns
    // are not all numbers or the loop does not bind.
    static bool ReadLoopRow(const DBFieldList& row, size_t columns, const PartInstanceList& partInsts,
                            LoopSequence& sequence);
    // A new loop instance on the part instance when that instance's part has the loop, with
    // its cache filled; empty otherwise.
    static LoopInstancePtr BindLoopInst(const PartInstanceList& partInsts, int64_t partInstID, int64_t loopID);
    // Whether the loop has the pattern and the element index lies inside that pattern's
    // line/arc expansion.
    static bool IsOnLoop(const LoopInstance& loopInst, int64_t patternID, int elementIndex);
};

} // namespace Quorvant
