/*
 * Rebuilds the cut sequences of a sheet from their rows. LoadSeqData first loads the loop
 * sequences and the common cut groups in bulk, then walks the frame rows in stored order and lets
 * the kind column pick the loader for the kind's own rows. The loaders check a row's columns
 * before using its values and report failure as an empty pointer, which LoadSeqData turns into a
 * dropped sequence. Stored loops are turned into loop instances by BindLoopInst, and IsOnLoop
 * later relies on the cache filled there.
 */
#include "cutsequence/SequenceDataLoader.h"

#include "basedata/DataCenterStore.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "dbwrapper/SqlText.h"
#include "geometryfeature/PatternCache.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

using DataCenterStore::IntAt;
using DataCenterStore::Query;
using DataCenterStore::Rows;

// Whether the first count columns of the row are there and hold numbers (not NULL, not text).
bool Intact(const DBFieldList& row, size_t count)
{
    // The size is tested first so that the loop below stays inside the row. Columns past count are
    // not looked at, so a longer row passes.
    if (row.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!row[i])
            return false;
        // Integers of four and eight bytes and doubles count as numbers. NULL and text carry other
        // variant types and make the row damaged.
        const VARTYPE type = row[i]->GetFieldVal().vt();
        if (type != VT_I8 && type != VT_R8 && type != VT_I4)
            return false;
    }
    return true;
}

// A "%d" column: the low 32 bits of the stored value.
int IntColumn(const DBFieldList& row, size_t column)
{
    // Going through uint32_t cuts off the high half before the sign is applied: a stored
    // 4294967295 gives -1, and 4294967297 gives 1.
    return static_cast<int>(static_cast<uint32_t>(IntAt(row, column)));
}

// A column that is absent or has no field reads as 0.0, so a caller that must tell a real zero
// from a missing value has to test the row with Intact first.
double RealColumn(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsDouble() : 0.0;
}

// The row of the id in the table (the last when there are several) when its first `columns`
// columns are intact; empty otherwise.
boost::shared_ptr<DBFieldList> RowByID(DBConnect& conn, const char* table, int64_t id, size_t columns)
{
    const Rows rows = Query(conn, std::string("select * from ") + table + " where id = " + SqlText::Id(id) + ";");
    // Only the last row is judged. A damaged last row gives an empty result even when an earlier
    // row with the same id is intact.
    if (rows.empty() || !Intact(*rows.back(), columns))
        return {};
    return rows.back();
}

// New avoidance data from eight columns: flag, area (x min, x max, y min, y max), cut-out
// avoid, distance, ratio.
AvoidDataPtr AvoidAt(const DBFieldList& row, size_t first)
{
    // Reads the columns first to first + 7, so the caller must have checked at least first + 8
    // columns: 13 for a grid loop row, where first is 5, and at least 12 for a group row, where
    // first is 4.
    auto avoid = boost::make_shared<AvoidData>();
    avoid->isGenerateAvoidPath = IntColumn(row, first);
    avoid->rect = Rect2D(RealColumn(row, first + 1), RealColumn(row, first + 2), RealColumn(row, first + 3),
                         RealColumn(row, first + 4));
    avoid->cutOutAvoid = RealColumn(row, first + 5);
    avoid->avoidDis = RealColumn(row, first + 6);
    avoid->avoidRatio = RealColumn(row, first + 7);
    return avoid;
}

// A bridge point from three columns: pattern id, element index, fraction.
BridgePtPtr BridgePtAt(const DBFieldList& row, size_t first)
{
    // Takes the columns first to first + 2 as they are. Whether the point lies on a loop is
    // decided later by the caller, which knows the loop it belongs to.
    return boost::make_shared<BridgePt>(IntAt(row, first),
                                        PatternPosition(IntColumn(row, first + 1), RealColumn(row, first + 2)));
}

} // namespace

CutSequenceListPtr SequenceDataLoader::LoadSeqData(const DBConnectPtr& conn, const PartPlacementListPtr&,
                                                   const PartInstanceListPtr& partInsts)
{
    auto sequences = boost::make_shared<CutSequenceList>();
    sequences->SetModified(0);
    // No connection gives an empty list that counts as unmodified, because no stored sequence was
    // left out.
    if (!conn)
        return sequences;
    // An empty list stands in for missing instances, so stored loops and parts find nothing to
    // bind to and their sequences are dropped, while a sequence that names no part, such as a
    // remnant line, can still load.
    const PartInstanceList noInstances;
    const PartInstanceList& instances = partInsts ? *partInsts : noInstances;

    // One query for the loop rows and one for the trace rows serve all loop sequences; the frame
    // loop below then only looks them up by id.
    std::map<int64_t, LoopSequencePtr> loops = LoadAllLoopSeq(*conn, instances);
    // Before the first sequence, so that the sequences of one group share it again.
    const ComCutGroupListPtr groups = LoadAllComCutGroup(*conn, instances);
    // Column 3 is the position that SaveSeqData counts up from 0, so the list gets back its saved
    // order.
    for (const auto& frame : Query(*conn, "select * from cutSeq_sheetSeqData order by 3;")) {
        ICutSequencePtr sequence;
        // Three columns are enough here: id, kind and position. The fourth, the trace state, is
        // read separately and may be absent, so requiring it would drop sequences that can still
        // be loaded.
        if (Intact(*frame, 3)) {
            const int64_t id = IntAt(*frame, 0);
            // The multi-loop kinds take their trace points from their rows, the state from the
            // frame's; a damaged trace row drops the sequence.
            auto withTrace = [&](ICutSequencePtr loaded) -> ICutSequencePtr {
                // The trace rows are queried only for a sequence that was rebuilt. An empty list
                // is still a valid pointer, so a sequence without trace rows is kept and only a
                // damaged row ends in the empty result.
                boost::shared_ptr<Point2DList> points = loaded ? LoadTracePt(*conn, id) : nullptr;
                if (!points)
                    return {};
                loaded->SetTracePts(std::move(points));
                loaded->SetTracePtState(IntColumn(*frame, 3));
                return loaded;
            };
            switch (IntColumn(*frame, 1)) {
            case CUTSEQ_LOOP_SEQUENCE:
                // These were completed in LoadAllLoopSeq, with the state from the loop row and the
                // trace points already set, so withTrace is not applied. An id that did not load
                // there is not in the map, and the sequence stays empty.
                if (const auto found = loops.find(id); found != loops.end())
                    sequence = found->second;
                break;
            case CUTSEQ_GRID_LOOP_SEQUENCE:
                // The loader sets the trace points and the state itself, the state from the kind's
                // own row rather than from the frame.
                sequence = LoadLoopGridSeq(*conn, id, instances);
                break;
            case CUTSEQ_REMNANT_LINE_SEQUENCE:
                if (const RemnantLineSequencePtr remnant = LoadRemnantLineSeq(*conn, id)) {
                    // Files without the frame's state column load with state 0.
                    remnant->SetTracePtState(IntColumn(*frame, 3));
                    sequence = remnant;
                }
                break;
            case CUTSEQ_BRIDGE_SEQUENCE:
                sequence = withTrace(LoadBdgeCutSeq(*conn, id, instances));
                break;
            case CUTSEQ_CHAIN_CUT_SEQUENCE:
                sequence = withTrace(LoadChainSeq(*conn, id, instances));
                break;
            case CUTSEQ_GRID_CUT_SEQUENCE:
                sequence = withTrace(LoadGridSeq(*conn, id, instances));
                break;
            case CUTSEQ_FLY_CUT_SEQUENCE:
                sequence = withTrace(LoadFlyCutSeq(*conn, id, instances));
                break;
            case CUTSEQ_COM_CUT_SEQUENCE:
                // The groups are passed in already loaded, and the state comes from column 10 of
                // the sequence's own row, so the frame's state is not used for this kind.
                sequence = LoadComCutSeq(*conn, id, instances, *groups);
                break;
            default:
                // Names no kind.
                break;
            }
        }
        if (sequence) {
            // Cleared after the setters have run, so that a freshly loaded sequence starts out
            // unmodified whatever they did to the flag.
            sequence->SetModified(0);
            sequences->push_back(sequence);
        } else {
            // One dropped sequence is enough, and sequences that load afterwards do not clear the
            // mark. A damaged frame row and an unknown kind end here too.
            sequences->SetModified(1);
        }
    }
    return sequences;
}

boost::shared_ptr<Point2DList> SequenceDataLoader::LoadTracePt(DBConnect& conn, int64_t seqID)
{
    auto points = boost::make_shared<Point2DList>();
    // Column 4 is the index that SaveTraceData counts up from 0, so the points come back in path
    // order whatever order the rows are stored in.
    for (const auto& row :
         Query(conn, "select * from cutSeq_traceData where seqUnitID = " + SqlText::Id(seqID) + " order by 4;")) {
        // One damaged row gives up the whole path, since skipping just that point would join its
        // neighbours into a path that was not saved.
        if (!Intact(*row, 4))
            return {};
        points->push_back(Point2D(RealColumn(*row, 1), RealColumn(*row, 2)));
    }
    return points;
}

SequenceDataLoader::TraceMap SequenceDataLoader::LoadAllTracePt(DBConnect& conn)
{
    TraceMap traces;
    // Sorting by index alone lets rows of different sequences interleave, but each sequence still
    // gets its own points in order. Rows with (id, index) of (7, 0), (9, 0), (7, 1) give two
    // ordered points to 7 and one to 9.
    for (const auto& row : Query(conn, "select * from cutSeq_traceData order by 4;")) {
        if (!Intact(*row, 1))
            continue; // names no sequence
        // An entry that exists is kept, even when its pointer was emptied by a damaged row. Later
        // intact rows therefore cannot revive that sequence with only part of its path.
        const auto [entry, added] = traces.try_emplace(IntAt(*row, 0), boost::make_shared<Point2DList>());
        if (!entry->second)
            continue; // already damaged
        if (Intact(*row, 4))
            entry->second->push_back(Point2D(RealColumn(*row, 1), RealColumn(*row, 2)));
        else
            entry->second.reset();
    }
    return traces;
}

std::map<int64_t, LoopSequencePtr> SequenceDataLoader::LoadAllLoopSeq(DBConnect& conn,
                                                                       const PartInstanceList& partInsts)
{
    std::map<int64_t, LoopSequencePtr> loops;
    const TraceMap traces = LoadAllTracePt(conn);
    for (const auto& row : Query(conn, "select * from cutSeq_loopSeqData;")) {
        auto sequence = boost::make_shared<LoopSequence>();
        // The five loop columns are all this kind has. A row that is damaged or does not bind is
        // skipped, and its frame row then finds no entry in the map.
        if (!ReadLoopRow(*row, 5, partInsts, *sequence))
            continue;
        // No entry means that no trace row names this sequence; it then keeps the trace points it
        // was constructed with. An entry with an empty pointer means damage and drops the
        // sequence.
        if (const auto found = traces.find(sequence->GetID()); found != traces.end()) {
            if (!found->second)
                continue; // a damaged trace row
            sequence->SetTracePts(found->second);
        }
        // With several rows of one id the last one that loads is kept, because a failing row is
        // skipped without touching the entry.
        loops[sequence->GetID()] = sequence;
    }
    return loops;
}

GridLoopSequencePtr SequenceDataLoader::LoadLoopGridSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    GridLoopSequencePtr result;
    for (const auto& row : Query(conn, "select * from cutSeq_loopGridSeqData where id = " + SqlText::Id(id) + ";")) {
        // Emptied for each row so that the last row alone decides, as in RowByID: an intact row
        // followed by a damaged one gives nothing.
        result.reset();
        auto sequence = boost::make_shared<GridLoopSequence>();
        // Five loop columns and eight avoidance columns make 13. ReadLoopRow uses just the first
        // five but checks them all, so that AvoidAt can read columns 5 to 12 below.
        if (!ReadLoopRow(*row, 13, partInsts, *sequence))
            continue;
        sequence->SetAvoidData(AvoidAt(*row, 5));
        result = sequence;
    }
    if (!result)
        return {};
    boost::shared_ptr<Point2DList> points = LoadTracePt(conn, id);
    if (!points)
        return {};
    result->SetTracePts(points);
    return result;
}

RemnantLineSequencePtr SequenceDataLoader::LoadRemnantLineSeq(DBConnect& conn, int64_t id)
{
    const Rows rows =
        Query(conn, "select * from cutSeq_remnantLine where seqID = " + SqlText::Id(id) + " order by 4;");
    // One line needs two points, so fewer rows cannot hold a line.
    if (rows.size() < 2)
        return {};
    auto sequence = boost::make_shared<RemnantLineSequence>();
    sequence->SetID(id);
    // Two successive points are one line when their indexes follow each other; a gap marks
    // where one run of lines ends and the next begins.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!Intact(*rows[i], 4))
            return {};
        // Rows A, B, C, D with indexes 0, 1, 3, 4 give the lines A-B (1 - 0 = 1) and C-D (4 - 3 =
        // 1); from B to C the difference is 2, so no line is made there.
        if (i > 0 && IntAt(*rows[i], 3) - IntAt(*rows[i - 1], 3) == 1)
            sequence->GetCutLines()->push_back(
                boost::make_shared<Line2D>(Point2D(RealColumn(*rows[i - 1], 1), RealColumn(*rows[i - 1], 2)),
                                           Point2D(RealColumn(*rows[i], 1), RealColumn(*rows[i], 2))));
    }
    // Enough rows can still give no line when no two successive indexes follow each other; such a
    // sequence has nothing to cut and is dropped.
    if (sequence->GetCutLines()->empty())
        return {};
    boost::shared_ptr<Point2DList> points = LoadTracePt(conn, id);
    if (!points)
        return {};
    sequence->SetTracePts(points);
    return sequence;
}

ComCutGroupListPtr SequenceDataLoader::LoadAllComCutGroup(DBConnect& conn, const PartInstanceList& partInsts)
{
    auto groups = boost::make_shared<ComCutGroupList>();
    for (const auto& row : Query(conn, "select * from cutSeq_comcutGroup;")) {
        // The 13 columns are the id, cut direction, overcut and tool width in 0 to 3, the
        // avoidance values in 4 to 11 and the flag in 12.
        if (!Intact(*row, 13))
            continue; // its sequences find no group
        auto members = boost::make_shared<PartInstanceList>();
        // Without an index column the rowid is the order in which the rows were written.
        for (const auto& member : Query(conn, "select * from cutSeq_comcutPartInst where comcutGroupID = " +
                                                  SqlText::Id(IntAt(*row, 0)) + " order by rowid;"))
            if (const PartInstancePtr partInst =
                    Intact(*member, 2) ? partInsts.GetPartInstanceByID(IntAt(*member, 1)) : nullptr)
                members->push_back(partInst);
        // A member that is gone or has a damaged row is merely skipped above, so a group survives
        // as long as one part is left. Once none is left the group is not added, and the sequences
        // that name it are dropped in LoadComCutSeq.
        if (members->empty())
            continue;
        auto group = boost::make_shared<ComCutGroup>(members, AvoidAt(*row, 4), IntColumn(*row, 1), RealColumn(*row, 2),
                                                     RealColumn(*row, 3), IntColumn(*row, 12) != 0);
        // The constructor is not given the id, so the stored one is set here; without it
        // LoadComCutSeq could not find the group by the id in its row.
        group->SetID(IntAt(*row, 0));
        groups->push_back(group);
    }
    return groups;
}

ComCutSequencePtr SequenceDataLoader::LoadComCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts,
                                                    const ComCutGroupList& groups)
{
    const boost::shared_ptr<DBFieldList> found = RowByID(conn, "cutSeq_comcutSeqData", id, 11);
    if (!found)
        return {};
    const DBFieldList& row = *found;
    const ComCutGroupPtr group = groups.GetItemByID(IntAt(row, 1));
    const PartInstancePtr partInst = partInsts.GetPartInstanceByID(IntAt(row, 2));
    // The group lookup fails for a group that LoadAllComCutGroup left out, so losing a group also
    // drops the sequences on it.
    if (!group || !partInst)
        return {};
    auto sequence = boost::make_shared<ComCutSequence>(group, partInst->GetID());
    sequence->SetID(id);
    sequence->m_ownStart = IntColumn(row, 3);
    sequence->m_startPatID = IntAt(row, 4);
    sequence->m_startPos = PatternPosition(IntColumn(row, 5), RealColumn(row, 6));
    sequence->m_endPatID = IntAt(row, 7);
    sequence->m_endPos = PatternPosition(IntColumn(row, 8), RealColumn(row, 9));
    sequence->SetTracePtState(IntColumn(row, 10));
    // The stored start and end are checked only for a sequence with its own start. With the flag
    // at 0 they are carried over as they stand, even when the patterns they name no longer exist.
    if (sequence->m_ownStart) {
        // After a part edit the patterns may be gone or shorter.
        const LoopInstancePtr outer = LoopInstManager::GetOuterLoopInst(partInst);
        // Both points are tested against the outer loop of this sequence's own part. Only the
        // pattern and the element index are tested, not the fraction along the element.
        if (!outer || !IsOnLoop(*outer, sequence->m_startPatID, sequence->m_startPos.GetIndex()) ||
            !IsOnLoop(*outer, sequence->m_endPatID, sequence->m_endPos.GetIndex()))
            return {};
    }
    boost::shared_ptr<Point2DList> points = LoadTracePt(conn, id);
    if (!points)
        return {};
    sequence->SetTracePts(std::move(points));
    return sequence;
}

BridgeSequencePtr SequenceDataLoader::LoadBdgeCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    const boost::shared_ptr<DBFieldList> found = RowByID(conn, "cutSeq_bdgeSeqData", id, 4);
    if (!found)
        return {};
    const DBFieldList& row = *found;
    // Column 1 holds the id of the root node, and columns 2 and 3 its part instance and loop. The
    // root has no row in the sub-node table; its data stands in the sequence's own row.
    LoopInstancePtr loopInst = BindLoopInst(partInsts, IntAt(row, 2), IntAt(row, 3));
    if (!loopInst)
        return {};
    auto root = boost::make_shared<BridgeNode>(std::move(loopInst));
    root->SetID(IntAt(row, 1));
    auto sequence = boost::make_shared<BridgeSequence>();
    sequence->SetID(id);
    sequence->SetRootBdgeNode(root);
    // The root's id goes in first, so a sub-node row that repeats it is refused like any other
    // repeated id.
    std::set<int64_t> seen{root->GetID()};
    if (!LoadSubBdgeNode(conn, root, partInsts, seen))
        return {};
    // Checked after the whole tree has been read, since the sub-nodes bring in further loops.
    if (!LoopInstManager::CloseLoopSameDir(sequence->GetLoopInstList()))
        return {};
    return sequence;
}

int SequenceDataLoader::LoadSubBdgeNode(DBConnect& conn, const BridgeNodePtr& parent,
                                        const PartInstanceList& partInsts, std::set<int64_t>& seen)
{
    // Without an index column the rowid is the order in which the rows were written.
    const Rows rows = Query(conn, "select * from cutSeq_bdgeSubNode where parentID = " + SqlText::Id(parent->GetID()) +
                                      " order by rowid;");
    for (const auto& row : rows) {
        // A node met twice would make the tree a cycle.
        if (!Intact(*row, 12) || !seen.insert(IntAt(*row, 0)).second)
            return 0;
        LoopInstancePtr loopInst = BindLoopInst(partInsts, IntAt(*row, 3), IntAt(*row, 4));
        if (!loopInst)
            return 0;
        const BridgePtPtr outPt = BridgePtAt(*row, 5);
        const BridgePtPtr inPt = BridgePtAt(*row, 8);
        // The bridge leaves the parent's loop at the out point and enters this node's loop at the
        // in point, so each is tested against a different loop. This has to come before loopInst
        // is moved into the node, which leaves the pointer empty.
        if (!IsOnLoop(*parent->GetLoopInst(), outPt->m_iPatternID, outPt->GetPatternPosition().GetIndex()) ||
            !IsOnLoop(*loopInst, inPt->m_iPatternID, inPt->GetPatternPosition().GetIndex()))
            return 0;
        auto node = boost::make_shared<BridgeNode>(std::move(loopInst));
        node->SetID(IntAt(*row, 0));
        node->SetParentBdgeNode(parent);
        node->SetBridgeLink(boost::make_shared<BridgeLink>(outPt, inPt, RealColumn(*row, 11)));
        // The node is attached before its own subtree is read. A failure further down leaves a
        // partial tree behind, which does no harm because LoadBdgeCutSeq then returns nothing and
        // the tree is discarded.
        parent->GetSubBridgeNodes()->push_back(node);
        if (!LoadSubBdgeNode(conn, node, partInsts, seen))
            return 0;
    }
    return 1;
}

ChainCutSequencePtr SequenceDataLoader::LoadChainSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    auto nodes = boost::make_shared<ChainNodeList>();
    auto sequence = boost::make_shared<ChainCutSequence>(nodes);
    sequence->SetID(id);
    const std::string seqID = SqlText::Id(id);
    for (const auto& row : Query(conn, "select * from cutSeq_chainNode where seqID = " + seqID + " order by 4;")) {
        // One damaged node row gives up the chain, since a chain without one of its nodes would
        // run a different way.
        if (!Intact(*row, 4))
            return {};
        const int64_t nodeID = IntAt(*row, 0);
        // The node's own row; without one (or with a damaged one) the chain is not rebuilt.
        auto kindRow = [&](const char* table, size_t columns) { return RowByID(conn, table, nodeID, columns); };
        IChainNodePtr node;
        switch (IntColumn(*row, 2)) {
        case CHAIN_PT_NODE:
            if (const auto pt = kindRow("cutSeq_chainPtNode", 3))
                node = boost::make_shared<ChainPtNode>(Point2D(RealColumn(*pt, 1), RealColumn(*pt, 2)));
            break;
        case CHAIN_ARC_NODE:
            // The columns are the centre, the radius, the start angle in radians and the sweep
            // angle, in the order in which SaveChainSeq derives them from the arc.
            if (const auto arc = kindRow("cutSeq_chainArcNode", 6))
                node = boost::make_shared<ChainArcNode>(Arc2D(Point2D(RealColumn(*arc, 1), RealColumn(*arc, 2)),
                                                              RealColumn(*arc, 3), RealColumn(*arc, 4),
                                                              RealColumn(*arc, 5)));
            break;
        case CHAIN_LOOP_NODE:
            if (const auto loop = kindRow("cutSeq_chainLoopNode", 3))
                if (LoopInstancePtr loopInst = BindLoopInst(partInsts, IntAt(*loop, 1), IntAt(*loop, 2)))
                    node = boost::make_shared<ChainLoopNode>(std::move(loopInst));
            break;
        default:
            // Continues with the next node row, so an unknown kind costs just that node, whereas a
            // known kind without a usable row reaches the test below and drops the chain.
            continue; // names no node kind
        }
        if (!node)
            return {};
        node->SetID(nodeID);
        nodes->push_back(node);
    }
    // These rows carry no index, so their rowid has to supply the order in which SaveChainSeq
    // inserted them.
    for (const auto& row :
         Query(conn, "select * from cutSeq_chain_resetInstruction where seqID = " + seqID + " order by rowid;")) {
        if (!Intact(*row, 3))
            return {};
        sequence->GetResetPtList()->push_back(Point2D(RealColumn(*row, 1), RealColumn(*row, 2)));
    }
    return sequence;
}

GridCutSequencePtr SequenceDataLoader::LoadGridSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    const std::string seqID = SqlText::Id(id);
    const boost::shared_ptr<DBFieldList> found = RowByID(conn, "cutSeq_gridSeqData", id, 5);
    if (!found)
        return {};
    const DBFieldList& row = *found;
    auto sequence = boost::make_shared<GridCutSequence>();
    sequence->SetID(id);
    sequence->SetStartCorner(static_cast<tagRectCorner>(IntColumn(row, 1)));
    sequence->IsVertical_4_inner(IntColumn(row, 2) != 0);
    sequence->IsCCW_4_outer(IntColumn(row, 3) != 0);
    sequence->SetBeamWidth(RealColumn(row, 4));
    auto members = boost::make_shared<PartInstanceList>();
    for (const auto& node :
         Query(conn, "select * from cutSeq_gridSeqNode where seqID = " + seqID + " order by rowid;")) {
        // A single part that is gone, or a damaged row, drops the whole grid sequence, unlike in
        // LoadAllComCutGroup, where such a member is left out and the rest is kept.
        const PartInstancePtr partInst = Intact(*node, 2) ? partInsts.GetPartInstanceByID(IntAt(*node, 1)) : nullptr;
        if (!partInst)
            return {};
        members->push_back(partInst);
    }
    sequence->SetPartInsts(members);
    return sequence;
}

FlyCutSequencePtr SequenceDataLoader::LoadFlyCutSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    const std::string seqID = SqlText::Id(id);
    const boost::shared_ptr<DBFieldList> found = RowByID(conn, "cutSeq_flyCutSeqData", id, 4);
    if (!found)
        return {};
    const DBFieldList& row = *found;
    auto holes = boost::make_shared<LoopInstanceList>();
    for (const auto& node :
         Query(conn, "select * from cutSeq_flyCutSeqNode where seqID = " + seqID + " order by rowid;")) {
        // The hole's part must still have the loop, as for every other stored loop.
        LoopInstancePtr hole = Intact(*node, 3) ? BindLoopInst(partInsts, IntAt(*node, 1), IntAt(*node, 2)) : nullptr;
        if (!hole)
            return {};
        holes->push_back(std::move(hole));
    }
    // Built after the holes are complete, because the holes, corner, cut direction and radius all
    // go in through the constructor. A hole that fails to bind has already ended the load.
    auto sequence = boost::make_shared<FlyCutSequence>(holes, static_cast<tagRectCorner>(IntColumn(row, 1)),
                                                       IntColumn(row, 2) != 0, RealColumn(row, 3));
    sequence->SetID(id);
    return sequence;
}

bool SequenceDataLoader::ReadLoopRow(const DBFieldList& row, size_t columns, const PartInstanceList& partInsts,
                                     LoopSequence& sequence)
{
    // All checks come before the first setter, so on false the sequence has not been touched. The
    // columns argument lets a caller with a longer row have its further columns checked in the
    // same pass.
    if (!Intact(row, columns))
        return false;
    LoopInstancePtr loopInst = BindLoopInst(partInsts, IntAt(row, 1), IntAt(row, 2));
    if (!loopInst)
        return false;
    sequence.SetID(IntAt(row, 0));
    sequence.SetLoopInst(std::move(loopInst));
    sequence.SetTracePtState(IntColumn(row, 3));
    sequence.LeadOutOff(IntColumn(row, 4));
    return true;
}

LoopInstancePtr SequenceDataLoader::BindLoopInst(const PartInstanceList& partInsts, int64_t partInstID, int64_t loopID)
{
    const PartInstancePtr partInst = partInsts.GetPartInstanceByID(partInstID);
    // The instance's own part must have the loop, not just some part of the sheet.
    if (!partInst || !partInst->IsPatternLoopExist(loopID))
        return {};
    auto loopInst = boost::make_shared<LoopInstance>(partInst);
    loopInst->SetLoopID(loopID);
    // Must run before the instance is handed out: IsOnLoop reads the loop through CachedLoop and
    // would find no pattern without it.
    LoopInstManager::UpdateCache(loopInst);
    return loopInst;
}

bool SequenceDataLoader::IsOnLoop(const LoopInstance& loopInst, int64_t patternID, int elementIndex)
{
    // Each step yields an empty pointer when the one before it did, so a missing loop, pattern,
    // cache or expansion all end in false. With four elements the indexes 0 to 3 are accepted, and
    // -1 and 4 are refused.
    const IPatternLoopPtr loop = loopInst.CachedLoop();
    const IPatternPtr pattern = loop ? loop->GetPatByPatID(patternID) : IPatternPtr();
    const PatternCachePtr cache = pattern ? pattern->GetCacheData() : PatternCachePtr();
    const boost::shared_ptr<LineArc2DList> elements = cache ? cache->GetLineArc2DList() : nullptr;
    return elements && elements->size() > 0 && elementIndex >= 0 && elementIndex < static_cast<int>(elements->size());
}

} // namespace Quorvant
