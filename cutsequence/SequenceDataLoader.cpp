#include "cutsequence/SequenceDataLoader.h"

#include "basedata/DataCenterStore.h"
#include "dbwrapper/SqlText.h"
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
    if (row.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!row[i])
            return false;
        const VARTYPE type = row[i]->GetFieldVal().vt();
        if (type != VT_I8 && type != VT_R8 && type != VT_I4)
            return false;
    }
    return true;
}

// A "%d" column: the low 32 bits of the stored value.
int IntColumn(const DBFieldList& row, size_t column)
{
    return static_cast<int>(static_cast<uint32_t>(IntAt(row, column)));
}

double RealColumn(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsDouble() : 0.0;
}

} // namespace

CutSequenceListPtr SequenceDataLoader::LoadSeqData(const DBConnectPtr& conn, const PartPlacementListPtr&,
                                                   const PartInstanceListPtr& partInsts)
{
    auto sequences = boost::make_shared<CutSequenceList>();
    sequences->SetModified(0);
    if (!conn)
        return sequences;
    const PartInstanceList noInstances;
    const PartInstanceList& instances = partInsts ? *partInsts : noInstances;

    std::map<int64_t, LoopSequencePtr> loops = LoadAllLoopSeq(*conn, instances);
    for (const auto& frame : Query(*conn, "select * from cutSeq_sheetSeqData order by 3;")) {
        ICutSequencePtr sequence;
        if (Intact(*frame, 3)) {
            const int64_t id = IntAt(*frame, 0);
            switch (IntColumn(*frame, 1)) {
            case CUTSEQ_LOOP_SEQUENCE:
                if (const auto found = loops.find(id); found != loops.end())
                    sequence = found->second;
                break;
            case CUTSEQ_GRID_LOOP_SEQUENCE:
                sequence = LoadLoopGridSeq(*conn, id, instances);
                break;
            case CUTSEQ_REMNANT_LINE_SEQUENCE:
                if (const RemnantLineSequencePtr remnant = LoadRemnantLineSeq(*conn, id)) {
                    // Files without the frame's state column load with state 0.
                    remnant->SetTracePtState(IntColumn(*frame, 3));
                    sequence = remnant;
                }
                break;
            default:
                // Common cut, bridge, chain, grid and fly cut are not read yet; other values
                // name no kind.
                break;
            }
        }
        if (sequence) {
            sequence->SetModified(0);
            sequences->push_back(sequence);
        } else {
            sequences->SetModified(1);
        }
    }
    return sequences;
}

boost::shared_ptr<Point2DList> SequenceDataLoader::LoadTracePt(DBConnect& conn, int64_t seqID)
{
    auto points = boost::make_shared<Point2DList>();
    for (const auto& row :
         Query(conn, "select * from cutSeq_traceData where seqUnitID = " + SqlText::Id(seqID) + " order by 4;")) {
        if (!Intact(*row, 4))
            return {};
        points->push_back(Point2D(RealColumn(*row, 1), RealColumn(*row, 2)));
    }
    return points;
}

SequenceDataLoader::TraceMap SequenceDataLoader::LoadAllTracePt(DBConnect& conn)
{
    TraceMap traces;
    for (const auto& row : Query(conn, "select * from cutSeq_traceData order by 4;")) {
        if (!Intact(*row, 1))
            continue; // names no sequence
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
        if (!ReadLoopRow(*row, 5, partInsts, *sequence))
            continue;
        if (const auto found = traces.find(sequence->GetID()); found != traces.end()) {
            if (!found->second)
                continue; // a damaged trace row
            sequence->SetTracePts(found->second);
        }
        loops[sequence->GetID()] = sequence;
    }
    return loops;
}

GridLoopSequencePtr SequenceDataLoader::LoadLoopGridSeq(DBConnect& conn, int64_t id, const PartInstanceList& partInsts)
{
    GridLoopSequencePtr result;
    for (const auto& row : Query(conn, "select * from cutSeq_loopGridSeqData where id = " + SqlText::Id(id) + ";")) {
        result.reset();
        auto sequence = boost::make_shared<GridLoopSequence>();
        if (!ReadLoopRow(*row, 13, partInsts, *sequence))
            continue;
        auto avoid = boost::make_shared<AvoidData>();
        avoid->isGenerateAvoidPath = IntColumn(*row, 5);
        avoid->rect = Rect2D(RealColumn(*row, 6), RealColumn(*row, 7), RealColumn(*row, 8), RealColumn(*row, 9));
        avoid->cutOutAvoid = RealColumn(*row, 10);
        avoid->avoidDis = RealColumn(*row, 11);
        avoid->avoidRatio = RealColumn(*row, 12);
        sequence->SetAvoidData(avoid);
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
    if (rows.size() < 2)
        return {};
    auto sequence = boost::make_shared<RemnantLineSequence>();
    sequence->SetID(id);
    // Two successive points are one line when their indexes follow each other; a gap marks
    // where one run of lines ends and the next begins.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!Intact(*rows[i], 4))
            return {};
        if (i > 0 && IntAt(*rows[i], 3) - IntAt(*rows[i - 1], 3) == 1)
            sequence->GetCutLines()->push_back(
                boost::make_shared<Line2D>(Point2D(RealColumn(*rows[i - 1], 1), RealColumn(*rows[i - 1], 2)),
                                           Point2D(RealColumn(*rows[i], 1), RealColumn(*rows[i], 2))));
    }
    if (sequence->GetCutLines()->empty())
        return {};
    boost::shared_ptr<Point2DList> points = LoadTracePt(conn, id);
    if (!points)
        return {};
    sequence->SetTracePts(points);
    return sequence;
}

bool SequenceDataLoader::ReadLoopRow(const DBFieldList& row, size_t columns, const PartInstanceList& partInsts,
                                     LoopSequence& sequence)
{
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
    LoopInstManager::UpdateCache(loopInst);
    return loopInst;
}

} // namespace Quorvant
