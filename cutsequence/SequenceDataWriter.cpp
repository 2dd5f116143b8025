/*
 * Writes the cut sequences of a sheet as insert statements, the counterpart of SequenceDataLoader.
 * SaveSeqData runs the whole save as one StoreWrite action: a frame row with kind, position and
 * trace state for each sequence, then the kind's own rows and its trace points. It deletes
 * nothing; DeleteSheetSeq empties the frame and group tables. The values are positional and the
 * loader reads them by column number, so both sides have to change together. Tables without an
 * index column keep their order through the order of the inserts.
 */
#include "cutsequence/SequenceDataWriter.h"

#include "basedata/StoreWrite.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "dbwrapper/SqlText.h"

#include <cmath>
#include <string>

namespace Quorvant {

namespace {

constexpr const char* kLogTask = "Cut sequences";
constexpr const char* kSubject = "The cut sequences";

// A remnant point is stored where the next line starts within this of the previous end.
constexpr double kJoinTolerance = 1e-4;

// A bool or an enum value passed here is converted to int first, so a true flag is stored as 1 and
// read back by testing for a value other than 0.
std::string Int(int value)
{
    return std::to_string(value);
}

// The values of a point row of cutSeq_traceData or cutSeq_remnantLine.
std::string PointRow(const char* table, int64_t seqID, const Point2D& pt, int index)
{
    // Both tables have the same four columns: sequence id, x, y and index. The loader sorts by the
    // fourth.
    return std::string("insert into ") + table + " values (" + SqlText::Id(seqID) + ", " + SqlText::Real(pt.X()) +
           ", " + SqlText::Real(pt.Y()) + ", " + Int(index) + ");";
}

// A stored loop: "part instance id, pattern loop id" (0 for what is missing).
std::string LoopIDs(const LoopInstancePtr& loop)
{
    // The two ids are found independently, so a loop without a part instance still stores its loop
    // id next to a 0.
    const int64_t partInstID = loop && loop->GetPartInstance() ? loop->GetPartInstance()->GetID() : 0;
    const int64_t loopID = loop ? loop->GetLoopID() : 0;
    return SqlText::Id(partInstID) + ", " + SqlText::Id(loopID);
}

// The first five columns of a loop row: id, part instance, pattern loop, trace state, lead-out.
std::string LoopColumns(const LoopSequence& sequence)
{
    // These are columns 0 to 4 as ReadLoopRow reads them; the plain loop row ends here, and the
    // grid loop row goes on with the avoidance values.
    return SqlText::Id(sequence.GetID()) + ", " + LoopIDs(sequence.GetLoopInst()) + ", " +
           Int(sequence.GetTracePtState()) + ", " + Int(sequence.LeadOutOff());
}

// The eight avoidance values: flag, area (x min, x max, y min, y max), cut-out avoid, distance,
// ratio; without avoidance data those of a new one (flag 0, zeros). `afterXMin` is written
// between the first two area values.
std::string AvoidColumns(const AvoidDataPtr& data, const char* afterXMin)
{
    // Declared outside the conditional because avoid is a reference: the default object has to
    // live until the text is built.
    const AvoidData none;
    const AvoidData& avoid = data ? *data : none;
    const Rect2D& rect = avoid.GetRect();
    // The order must stay that of AvoidAt in the loader. The text in afterXMin goes straight into
    // the statement between two values, so it may hold nothing but white space.
    return Int(avoid.isGenerateAvoidPath) + ", " + SqlText::Real(rect.GetXMin()) + ", " + afterXMin +
           SqlText::Real(rect.GetXMax()) + ", " + SqlText::Real(rect.GetYMin()) + ", " +
           SqlText::Real(rect.GetYMax()) + ", " + SqlText::Real(avoid.cutOutAvoid) + ", " +
           SqlText::Real(avoid.avoidDis) + ", " + SqlText::Real(avoid.avoidRatio);
}

// A bridge point's three columns: pattern id, element index, fraction (-1, -1, 0 without one).
std::string BridgePtColumns(const BridgePtPtr& pt)
{
    // A default point stands in for a missing one. Its element index of -1 can never lie on a
    // loop, so the loader's IsOnLoop refuses it.
    const BridgePt none;
    const BridgePt& p = pt ? *pt : none;
    const PatternPosition position = p.GetPatternPosition();
    return SqlText::Id(p.m_iPatternID) + ", " + Int(position.GetIndex()) + ", " + SqlText::Real(position.GetPercent());
}

} // namespace

bool SequenceDataWriter::SaveSeqData(const DBConnectPtr& conn, int64_t, const CutSequenceListPtr& sequences)
{
    // With no list there is nothing to write, and the result only tells whether there is a
    // connection.
    if (!sequences)
        return static_cast<bool>(conn);
    const bool done = StoreWrite::Run(conn, 0, kLogTask, kSubject, "saving", [&] {
        int index = 0;
        // Lives for one save and is passed to each SaveComCutSeq call, so that a group shared by
        // several sequences is written once.
        IntegerList writtenGroups;
        for (const ICutSequencePtr& sequence : *sequences) {
            if (!sequence)
                continue;
            const CutSequenceType type = sequence->GetCutSequenceType();
            // The position is counted up only for sequences that are written, so null entries
            // leave no gap: a list of A, null, B stores positions 0 and 1.
            conn->ExecuteModify("insert into cutSeq_sheetSeqData values (" + SqlText::Id(sequence->GetID()) + ", " +
                                    Int(type) + ", " + Int(index++) + ", " + Int(sequence->GetTracePtState()) + ");",
                                0);
            switch (type) {
            case CUTSEQ_LOOP_SEQUENCE:
                // A grid loop sequence is also a LoopSequence, so the cast alone could not tell
                // the two apart; the kind value has to choose the table.
                if (const auto loop = boost::dynamic_pointer_cast<LoopSequence>(sequence))
                    SaveLoopSeq(*conn, *loop);
                break;
            case CUTSEQ_GRID_LOOP_SEQUENCE:
                if (const auto gridLoop = boost::dynamic_pointer_cast<GridLoopSequence>(sequence))
                    SaveLoopGridSeq(*conn, *gridLoop);
                break;
            case CUTSEQ_REMNANT_LINE_SEQUENCE:
                if (const auto remnant = boost::dynamic_pointer_cast<RemnantLineSequence>(sequence))
                    SaveRemnantLineSeq(*conn, *remnant);
                break;
            case CUTSEQ_BRIDGE_SEQUENCE:
                if (const auto bridge = boost::dynamic_pointer_cast<BridgeSequence>(sequence))
                    SaveBdgeCutSeq(*conn, *bridge);
                break;
            case CUTSEQ_CHAIN_CUT_SEQUENCE:
                if (const auto chain = boost::dynamic_pointer_cast<ChainCutSequence>(sequence))
                    SaveChainSeq(*conn, *chain);
                break;
            case CUTSEQ_GRID_CUT_SEQUENCE:
                if (const auto grid = boost::dynamic_pointer_cast<GridCutSequence>(sequence))
                    SaveGridSeq(*conn, *grid);
                break;
            case CUTSEQ_FLY_CUT_SEQUENCE:
                if (const auto flyCut = boost::dynamic_pointer_cast<FlyCutSequence>(sequence))
                    SaveFlyCutSeq(*conn, *flyCut);
                break;
            case CUTSEQ_COM_CUT_SEQUENCE:
                if (const auto comCut = boost::dynamic_pointer_cast<ComCutSequence>(sequence))
                    SaveComCutSeq(*conn, *comCut, writtenGroups);
                break;
            }
        }
    });
    if (!done)
        return false;
    // The flags are cleared only once the whole save has succeeded. Cleared earlier, a failed save
    // would leave unsaved changes marked as saved.
    for (const ICutSequencePtr& sequence : *sequences)
        if (sequence)
            sequence->SetModified(0);
    sequences->SetModified(0);
    return true;
}

bool SequenceDataWriter::DeleteSheetSeq(const DBConnectPtr& conn, int trans)
{
    // The caller's trans value is handed on to Run, whereas SaveSeqData passes 0 there.
    return StoreWrite::Run(conn, trans, kLogTask, kSubject, "deleting", [&] {
        conn->ExecuteModify("delete from cutSeq_sheetSeqData;", 0);
        conn->ExecuteModify("delete from cutSeq_comcutGroup;", 0);
    });
}

void SequenceDataWriter::SaveTraceData(DBConnect& conn, int64_t seqID, const boost::shared_ptr<Point2DList>& points)
{
    // A missing list writes no rows, and the loader then gives the sequence an empty list or
    // leaves it the one it has.
    if (!points)
        return;
    // Counting starts at 0 for each sequence, and the loader sorts by this number to restore the
    // path.
    int index = 0;
    for (const Point2D& pt : *points)
        conn.ExecuteModify(PointRow("cutSeq_traceData", seqID, pt, index++), 0);
}

void SequenceDataWriter::SaveLoopSeq(DBConnect& conn, const LoopSequence& sequence)
{
    // The state stands in the loop row as well as in the frame row; the loader takes the one from
    // here for this kind.
    conn.ExecuteModify("insert into cutSeq_loopSeqData values (" + LoopColumns(sequence) + ");", 0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveLoopGridSeq(DBConnect& conn, const GridLoopSequence& sequence)
{
    // The tabs and blanks inside the statement are the stored form's own; SQL reads them as
    // white space.
    conn.ExecuteModify("insert into cutSeq_loopGridSeqData values (" + LoopColumns(sequence) + ", " +
                           AvoidColumns(sequence.GetAvoidData(), "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t  ") + ");",
                       0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveComCutSeq(DBConnect& conn, const ComCutSequence& sequence, IntegerList& writtenGroups)
{
    const ComCutGroupPtr group = sequence.GetComCutGroup();
    // With three sequences on group 12, the first writes the group and its members, and the other
    // two find 12 in the list and write only their own rows.
    if (group && !writtenGroups.Include(group->GetID())) {
        SaveComcutGroup(conn, sequence);
        writtenGroups.AddInt(group->GetID());
    }
    // Eleven columns, the number the loader checks for. Without a group the id 0 is stored. The
    // start and end are written whatever m_ownStart says, and the loader checks them against the
    // part only when it is set.
    conn.ExecuteModify("insert into cutSeq_comcutSeqData values (" + SqlText::Id(sequence.GetID()) + ", " +
                           SqlText::Id(group ? group->GetID() : 0) + ", " + SqlText::Id(sequence.GetPartInstID()) +
                           ", " + Int(sequence.m_ownStart) + ", " + SqlText::Id(sequence.m_startPatID) + ", " +
                           Int(sequence.m_startPos.GetIndex()) + ", " + SqlText::Real(sequence.m_startPos.GetPercent()) +
                           ", " + SqlText::Id(sequence.m_endPatID) + ", " + Int(sequence.m_endPos.GetIndex()) + ", " +
                           SqlText::Real(sequence.m_endPos.GetPercent()) + ", " + Int(sequence.GetTracePtState()) +
                           ");",
                       0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveComcutGroup(DBConnect& conn, const ComCutSequence& sequence)
{
    const ComCutGroupPtr group = sequence.GetComCutGroup();
    if (!group)
        return;
    const std::string groupID = SqlText::Id(group->GetID());
    // Four values, eight avoidance values and the flag make the 13 columns that LoadAllComCutGroup
    // requires; the empty text adds nothing between the area values.
    conn.ExecuteModify("insert into cutSeq_comcutGroup values (" + groupID + ", " + Int(group->m_cutDir) + ", " +
                           SqlText::Real(group->m_overCut) + ", " + SqlText::Real(group->m_toolWidth) + ", " +
                           AvoidColumns(group->GetAvoidData(), "") + ", " + Int(group->m_cStyleCut) + ");",
                       0);
    // The member table has no index column, so the list order is kept only by inserting the rows
    // in that order. Null members are passed over.
    if (const PartInstanceListPtr members = group->GetPartInstances())
        for (const PartInstancePtr& member : *members)
            if (member)
                conn.ExecuteModify("insert into cutSeq_comcutPartInst values (" + groupID + ", " +
                                       SqlText::Id(member->GetID()) + ");",
                                   0);
}

void SequenceDataWriter::SaveRemnantLineSeq(DBConnect& conn, const RemnantLineSequence& sequence)
{
    // The polyline through the lines: the start of each line, and the end of the last. Where a
    // line does not start at the end of the one before, the end of that one is written too and
    // the index skips one, so that the loader does not join the two.
    const boost::shared_ptr<Line2DList>& lines = sequence.GetCutLines();
    const int64_t id = sequence.GetID();
    if (lines) {
        int index = 0;
        // Points into a line owned by the list, which stays alive for the whole loop, so no copy
        // of the line is needed. It is null until the first line that is not null has been
        // written.
        const Line2D* previous = nullptr;
        for (const boost::shared_ptr<Line2D>& line : *lines) {
            if (!line)
                continue;
            // Within the tolerance only the new start is stored, and it also serves as the end of
            // the line before. A line ending at x = 10 followed by one starting at 10.00005 is
            // read back as ending at 10.00005.
            if (previous && !line->GetStartPoint().IsEqual(previous->GetEndPoint(), kJoinTolerance)) {
                conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, previous->GetEndPoint(), index), 0);
                // The end just written keeps index n and the next start gets n + 2. A step of 1
                // would make the loader draw a line across the gap.
                index += 2;
            }
            conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, line->GetStartPoint(), index++), 0);
            previous = line.get();
        }
        // Closes the last run, since the loop writes an end only at a gap. Three joined lines give
        // four rows with indexes 0 to 3, and a single line gives the two rows that the loader
        // needs at least.
        if (previous)
            conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, previous->GetEndPoint(), index), 0);
    }
    SaveTraceData(conn, id, sequence.GetTracePts());
}

void SequenceDataWriter::SaveBdgeCutSeq(DBConnect& conn, const BridgeSequence& sequence)
{
    const BridgeNodePtr root = sequence.GetRootBdgeNode();
    // The root is stored in the sequence's own row, with 0 for the ids when there is none;
    // SaveSubBdgeNode writes just the nodes below it.
    conn.ExecuteModify("insert into cutSeq_bdgeSeqData values (" + SqlText::Id(sequence.GetID()) + ", " +
                           SqlText::Id(root ? root->GetID() : 0) + ", " +
                           LoopIDs(root ? root->GetLoopInst() : LoopInstancePtr()) + ");",
                       0);
    if (root)
        SaveSubBdgeNode(conn, sequence.GetID(), *root);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveSubBdgeNode(DBConnect& conn, int64_t seqID, const BridgeNode& parent)
{
    const BridgeNodeListPtr subNodes = parent.GetSubBridgeNodes();
    if (!subNodes)
        return;
    for (const BridgeNodePtr& node : *subNodes) {
        if (!node)
            continue;
        const BridgeLinkPtr link = node->GetBridgeLink();
        // The tabs and blanks inside the statement are the stored form's own; SQL reads them as
        // white space.
        conn.ExecuteModify("insert into cutSeq_bdgeSubNode values (" + SqlText::Id(node->GetID()) + ", " +
                               SqlText::Id(seqID) + ", " + SqlText::Id(parent.GetID()) + ", " +
                               LoopIDs(node->GetLoopInst()) + ", \t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t  " +
                               BridgePtColumns(link ? link->GetOutBdgePt() : BridgePtPtr()) + ", " +
                               BridgePtColumns(link ? link->GetInBdgePt() : BridgePtPtr()) + ", " +
                               SqlText::Real(link ? link->GetBdgeWidth() : 0.0) + ");",
                           0);
        // Each node is written before its subtree, and siblings follow each other in list order.
        // Their rowids therefore rise in that order, which the loader uses to put them back.
        SaveSubBdgeNode(conn, seqID, *node);
    }
}

void SequenceDataWriter::SaveChainSeq(DBConnect& conn, const ChainCutSequence& sequence)
{
    const std::string seqID = SqlText::Id(sequence.GetID());
    conn.ExecuteModify("insert into cutSeq_chainSeqData values (" + seqID + ");", 0);
    int index = 0;
    if (const ChainNodeListPtr nodes = sequence.GetChainNodes()) {
        for (const IChainNodePtr& node : *nodes) {
            if (!node)
                continue;
            const std::string nodeID = SqlText::Id(node->GetID());
            const ChainNodeType type = node->GetChainNodeType();
            // This row gives the node its kind and its place in the chain; the geometry goes to a
            // second table under the same node id. The index skips null nodes without leaving a
            // gap.
            conn.ExecuteModify("insert into cutSeq_chainNode values (" + nodeID + ", " + seqID + ", " + Int(type) +
                                   ", " + Int(index++) + ");",
                               0);
            switch (type) {
            case CHAIN_PT_NODE: {
                // Relies on the node's class matching the kind it reports, because the result of
                // the cast is used directly. The loop and arc cases have the same precondition, so
                // a new node class must not reuse one of these kinds.
                const Point2D pt = boost::dynamic_pointer_cast<ChainPtNode>(node)->GetPt();
                conn.ExecuteModify("insert into cutSeq_chainPtNode values (" + nodeID + ", " + SqlText::Real(pt.X()) +
                                       ", " + SqlText::Real(pt.Y()) + ");",
                                   0);
                break;
            }
            case CHAIN_LOOP_NODE:
                conn.ExecuteModify("insert into cutSeq_chainLoopNode values (" + nodeID + ", " +
                                       LoopIDs(boost::dynamic_pointer_cast<ChainLoopNode>(node)->GetLoopInst()) + ");",
                                   0);
                break;
            case CHAIN_ARC_NODE: {
                const Arc2D arc = boost::dynamic_pointer_cast<ChainArcNode>(node)->GetArc();
                const Point2D centre = arc.GetCenterPoint();
                // The radius and start angle are derived from the centre and the start point. For
                // centre (1, 1) and start (1, 4), dx is 0 and dy is 3, which gives radius 3 and
                // angle pi / 2, about 1.5708.
                const double dx = arc.GetStartPoint().X() - centre.X();
                const double dy = arc.GetStartPoint().Y() - centre.Y();
                conn.ExecuteModify("insert into cutSeq_chainArcNode values (" + nodeID + ", " +
                                       SqlText::Real(centre.X()) + ", " + SqlText::Real(centre.Y()) + ", " +
                                       SqlText::Real(std::hypot(dx, dy)) + ", " + SqlText::Real(std::atan2(dy, dx)) +
                                       ", " + SqlText::Real(arc.GetSweepAngle()) + ");",
                                   0);
                break;
            }
            }
        }
    }
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
    // The reset points have no index column, so they must be inserted in list order to come back
    // in it.
    if (const boost::shared_ptr<Point2DList> resets = sequence.GetResetPtList())
        for (const Point2D& pt : *resets)
            conn.ExecuteModify("insert into cutSeq_chain_resetInstruction values (" + seqID + ", " +
                                   SqlText::Real(pt.X()) + ", " + SqlText::Real(pt.Y()) + ");",
                               0);
}

void SequenceDataWriter::SaveGridSeq(DBConnect& conn, const GridCutSequence& sequence)
{
    const std::string seqID = SqlText::Id(sequence.GetID());
    // Five columns: id, start corner, the two direction flags and the beam width. LoadGridSeq
    // reads them back by these positions.
    conn.ExecuteModify("insert into cutSeq_gridSeqData values (" + seqID + ", " + Int(sequence.GetStartCorner()) +
                           ", " + Int(sequence.IsVertical_4_inner()) + ", " + Int(sequence.IsCCW_4_outer()) + ", " +
                           SqlText::Real(sequence.GetBeamWidth()) + ");",
                       0);
    // The parts are written in list order and without an index, so the rowid is what restores
    // their order in the grid.
    if (const PartInstanceListPtr partInsts = sequence.GetPartInsts())
        for (const PartInstancePtr& partInst : *partInsts)
            if (partInst)
                conn.ExecuteModify("insert into cutSeq_gridSeqNode values (" + seqID + ", " +
                                       SqlText::Id(partInst->GetID()) + ");",
                                   0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveFlyCutSeq(DBConnect& conn, const FlyCutSequence& sequence)
{
    const std::string seqID = SqlText::Id(sequence.GetID());
    // The last value is the radius that LoadFlyCutSeq passes to the constructor along with the
    // corner and the cut direction.
    conn.ExecuteModify("insert into cutSeq_flyCutSeqData values (" + seqID + ", " + Int(sequence.GetStartCorner()) +
                           ", " + Int(sequence.IsVerticalCut()) + ", " + SqlText::Real(sequence.GetMax_turing_radius()) +
                           ");",
                       0);
    // One row for each hole, with its part instance and loop id, from which the loader binds the
    // hole again. The rows are inserted in list order because no index is stored.
    if (const LoopInstanceListPtr holes = sequence.GetLoopInstList())
        for (const LoopInstancePtr& hole : *holes)
            if (hole)
                conn.ExecuteModify("insert into cutSeq_flyCutSeqNode values (" + seqID + ", " + LoopIDs(hole) + ");",
                                   0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

} // namespace Quorvant
