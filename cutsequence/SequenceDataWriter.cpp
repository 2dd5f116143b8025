#include "cutsequence/SequenceDataWriter.h"

#include "basedata/StoreWrite.h"
#include "dbwrapper/SqlText.h"

#include <string>

namespace Quorvant {

namespace {

constexpr const char* kLogTask = "Cut sequences";
constexpr const char* kSubject = "The cut sequences";

// A remnant point is stored where the next line starts within this of the previous end.
constexpr double kJoinTolerance = 1e-4;

std::string Int(int value)
{
    return std::to_string(value);
}

// The values of a point row of cutSeq_traceData or cutSeq_remnantLine.
std::string PointRow(const char* table, int64_t seqID, const Point2D& pt, int index)
{
    return std::string("insert into ") + table + " values (" + SqlText::Id(seqID) + ", " + SqlText::Real(pt.X()) +
           ", " + SqlText::Real(pt.Y()) + ", " + Int(index) + ");";
}

// The first five columns of a loop row: id, part instance, pattern loop, trace state, lead-out.
std::string LoopColumns(const LoopSequence& sequence)
{
    const LoopInstancePtr& loop = sequence.GetLoopInst();
    const int64_t partInstID = loop && loop->GetPartInstance() ? loop->GetPartInstance()->GetID() : 0;
    const int64_t loopID = loop ? loop->GetLoopID() : 0;
    return SqlText::Id(sequence.GetID()) + ", " + SqlText::Id(partInstID) + ", " + SqlText::Id(loopID) + ", " +
           Int(sequence.GetTracePtState()) + ", " + Int(sequence.LeadOutOff());
}

} // namespace

bool SequenceDataWriter::SaveSeqData(const DBConnectPtr& conn, int64_t, const CutSequenceListPtr& sequences)
{
    if (!sequences)
        return static_cast<bool>(conn);
    const bool done = StoreWrite::Run(conn, 0, kLogTask, kSubject, "saving", [&] {
        int index = 0;
        for (const ICutSequencePtr& sequence : *sequences) {
            if (!sequence)
                continue;
            const CutSequenceType type = sequence->GetCutSequenceType();
            conn->ExecuteModify("insert into cutSeq_sheetSeqData values (" + SqlText::Id(sequence->GetID()) + ", " +
                                    Int(type) + ", " + Int(index++) + ", " + Int(sequence->GetTracePtState()) + ");",
                                0);
            switch (type) {
            case CUTSEQ_LOOP_SEQUENCE:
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
            case CUTSEQ_COM_CUT_SEQUENCE:
            case CUTSEQ_BRIDGE_SEQUENCE:
            case CUTSEQ_CHAIN_CUT_SEQUENCE:
            case CUTSEQ_GRID_CUT_SEQUENCE:
            case CUTSEQ_FLY_CUT_SEQUENCE:
                // Their own rows come with their storage; the frame row only so far.
                break;
            }
        }
    });
    if (!done)
        return false;
    for (const ICutSequencePtr& sequence : *sequences)
        if (sequence)
            sequence->SetModified(0);
    sequences->SetModified(0);
    return true;
}

bool SequenceDataWriter::DeleteSheetSeq(const DBConnectPtr& conn, int trans)
{
    return StoreWrite::Run(conn, trans, kLogTask, kSubject, "deleting", [&] {
        conn->ExecuteModify("delete from cutSeq_sheetSeqData;", 0);
        conn->ExecuteModify("delete from cutSeq_comcutGroup;", 0);
    });
}

void SequenceDataWriter::SaveTraceData(DBConnect& conn, int64_t seqID, const boost::shared_ptr<Point2DList>& points)
{
    if (!points)
        return;
    int index = 0;
    for (const Point2D& pt : *points)
        conn.ExecuteModify(PointRow("cutSeq_traceData", seqID, pt, index++), 0);
}

void SequenceDataWriter::SaveLoopSeq(DBConnect& conn, const LoopSequence& sequence)
{
    conn.ExecuteModify("insert into cutSeq_loopSeqData values (" + LoopColumns(sequence) + ");", 0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
}

void SequenceDataWriter::SaveLoopGridSeq(DBConnect& conn, const GridLoopSequence& sequence)
{
    // Without avoidance data: the values of a new one (flag 0, zeros).
    const AvoidData none;
    const AvoidData& avoid = sequence.GetAvoidData() ? *sequence.GetAvoidData() : none;
    const Rect2D& rect = avoid.GetRect();
    // The tabs and blanks inside the statement are the stored form's own; SQL reads them as
    // white space.
    conn.ExecuteModify("insert into cutSeq_loopGridSeqData values (" + LoopColumns(sequence) + ", " +
                           Int(avoid.isGenerateAvoidPath) + ", " + SqlText::Real(rect.GetXMin()) + ", " +
                           "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t  " + SqlText::Real(rect.GetXMax()) + ", " +
                           SqlText::Real(rect.GetYMin()) + ", " + SqlText::Real(rect.GetYMax()) + ", " +
                           SqlText::Real(avoid.cutOutAvoid) + ", " + SqlText::Real(avoid.avoidDis) + ", " +
                           SqlText::Real(avoid.avoidRatio) + ");",
                       0);
    SaveTraceData(conn, sequence.GetID(), sequence.GetTracePts());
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
        const Line2D* previous = nullptr;
        for (const boost::shared_ptr<Line2D>& line : *lines) {
            if (!line)
                continue;
            if (previous && !line->GetStartPoint().IsEqual(previous->GetEndPoint(), kJoinTolerance)) {
                conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, previous->GetEndPoint(), index), 0);
                index += 2;
            }
            conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, line->GetStartPoint(), index++), 0);
            previous = line.get();
        }
        if (previous)
            conn.ExecuteModify(PointRow("cutSeq_remnantLine", id, previous->GetEndPoint(), index), 0);
    }
    SaveTraceData(conn, id, sequence.GetTracePts());
}

} // namespace Quorvant
