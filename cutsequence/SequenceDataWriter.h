#pragma once
// Writes the cut sequences of a sheet into its database (the cutSeq_ tables), in the
// caller's transaction: one frame row per sequence (id, kind, position, trace point state),
// the trace points, and the rows of the sequence's kind. The rows of a sequence depend on its
// frame row, so deleting the frame deletes them (the schema cascades).
//
// A common-cut group is written once per save, with the first of its sequences; its rows
// depend on the group row, which the rewrite deletes with the frame.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/RemnantLineSequence.h"
#include "dbwrapper/DBConnect.h"
#include "foundation/utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class SequenceDataWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SequenceDataWriter() = delete;

    // Every sequence in list order, then the modified flags of the sequences and of the list
    // cleared; the sheet id is not used. Begins and commits nothing. False at the first
    // failing statement (a non-finite coordinate included), with nothing more written and
    // the flags left as they were: the caller rolls its transaction back.
    static bool SaveSeqData(const DBConnectPtr& conn, int64_t sheetID, const CutSequenceListPtr& sequences);
    // Empties the sequence frame and the common-cut groups (the schema removes what depends on
    // them); with trans in a transaction of its own. False at the first failing statement.
    static bool DeleteSheetSeq(const DBConnectPtr& conn, int trans);

private:
    // The steps of SaveSeqData; each throws a DBException on a failing statement.
    static void SaveTraceData(DBConnect& conn, int64_t seqID, const boost::shared_ptr<Point2DList>& points);
    static void SaveLoopSeq(DBConnect& conn, const LoopSequence& sequence);
    static void SaveLoopGridSeq(DBConnect& conn, const GridLoopSequence& sequence);
    static void SaveRemnantLineSeq(DBConnect& conn, const RemnantLineSequence& sequence);
    // The group when its id is not among the written ones (then added), the sequence row with
    // its start and end columns whatever its own start, the trace points.
    static void SaveComCutSeq(DBConnect& conn, const ComCutSequence& sequence, IntegerList& writtenGroups);
    // The group row (without avoidance data: flag 0 and zeros), then its part instances in
    // list order.
    static void SaveComcutGroup(DBConnect& conn, const ComCutSequence& sequence);
    // The sequence row with the root, then every node below it in pre-order (a node's row,
    // its subtree, its next sibling), then the trace points.
    static void SaveBdgeCutSeq(DBConnect& conn, const BridgeSequence& sequence);
    static void SaveSubBdgeNode(DBConnect& conn, int64_t seqID, const BridgeNode& parent);
    // The sequence row, each node (index from 0) with the row of its kind, the trace points,
    // then the reset points in list order.
    static void SaveChainSeq(DBConnect& conn, const ChainCutSequence& sequence);
    // The sequence row, its part instances in list order, the trace points.
    static void SaveGridSeq(DBConnect& conn, const GridCutSequence& sequence);
    // The sequence row, its holes in list order, the trace points.
    static void SaveFlyCutSeq(DBConnect& conn, const FlyCutSequence& sequence);
};

} // namespace Quorvant
