/*
 * Turns the rows of geometry_loopnodeData and geometry_loopData into loop objects that share the
 * patterns of the caller's list. LoadPatLoops has the node rows checked and grouped by loop id,
 * then lets the loop rows drive: each takes its group, exchanges pattern ids for pattern objects
 * and hands the pairs to BuildLoop, which picks the class. A group is erased once a loop row
 * claims it, so whatever is left at the end belongs to no loop row. Caches come after the last
 * loop is appended, because the boundary decision reads them.
 */
#include "geometryfeature/PatternLoopLoader.h"

#include "basedata/LogMgr.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/StoredRow.h"
#include "utility/NumberText.h"

#include <cinttypes>
#include <unordered_map>

namespace Quorvant {

namespace {

// The highest field read is 4. Field 3 is never read; it is the fourth column, by which the query
// sorts.
constexpr size_t kNodeColumns = 5;

void WarnLoopLoad(std::string const& content)
{
    LogMgr::WriteWarning(PatternLoopLoader::LogTaskName, content);
}

// The node rows of each loop id, each group in node-index order, and the order in which the
// loop ids first occur (for the report of rows that name no loop).
struct NodeGroups {
    std::unordered_map<int64_t, std::vector<LoopNodeData>> byLoop;
    std::vector<int64_t> loopOrder;
};

// The rows arrive sorted by node index over the whole table, so loops are interleaved. Rows (loop
// 7, index 0), (loop 9, index 0), (loop 7, index 1) give 7 its two nodes in order and 9 its one;
// appending is enough to keep the order.
NodeGroups GroupByLoop(std::vector<LoopNodeData> const& rows)
{
    NodeGroups groups;
    for (LoopNodeData const& row : rows) {
        auto [it, added] = groups.byLoop.try_emplace(row.loopID);
        if (added)
            groups.loopOrder.push_back(row.loopID);
        it->second.push_back(row);
    }
    return groups;
}

void ClearFlags(IPatternLoop& loop)
{
    PatternLoopNodeList& nodes = *loop.GetLoopNodes();
    for (PatternLoopNodePtr const& node : nodes)
        node->SetModified(0);
    nodes.SetModified(0);
    loop.SetModified(0);
}

// The loop of the nodes (at least one), as the kind of its patterns asks.
IPatternLoopPtr BuildLoop(std::vector<std::pair<IPatternPtr, int>> const& nodes)
{
    // The kind is chosen by the nodes that remain after skipping, not by the stored count. A
    // single node that is neither standard nor array falls through to a polygon loop of one.
    if (nodes.size() == 1) {
        IPatternPtr const& pattern = nodes.front().first;
        PatternLoopNodePtr node(new PatternLoopNode(pattern, nodes.front().second));
        if (pattern->IsStdPat())
            return IPatternLoopPtr(new StdPatternLoop(node));
        if (pattern->IsArrayPat())
            return IPatternLoopPtr(new ArrayPatternLoop(node));
    }
    boost::shared_ptr<PolygonPatternLoop> polygon(new PolygonPatternLoop);
    for (auto const& [pattern, follow] : nodes)
        polygon->AppendPattern(pattern, follow);
    return polygon;
}

} // namespace

std::vector<LoopNodeData> PatternLoopLoader::LoadLoopNodesOfPart(boost::shared_ptr<DBConnect> const& connection)
{
    std::vector<LoopNodeData> rows;
    int const handle = connection->ExecuteQuery("select * from geometry_loopnodeData order by 4;");
    int64_t rowNumber = 0;
    while (boost::shared_ptr<DBRecord> record = connection->GetNextRecord(handle)) {
        ++rowNumber;
        DBFieldList const& fields = *record->GetDBFieldList();
        std::string reason;
        LoopNodeData data;
        if (fields.size() < kNodeColumns) {
            reason = "holds " + std::to_string(fields.size()) + " columns, not " + std::to_string(kNodeColumns);
        } else {
            StoredRow row(fields);
            data.nodeID = row.Int(0);
            data.patternID = row.Int(1);
            data.loopID = row.Int(2);
            data.follow = static_cast<int>(row.Int(4));
            // Asked once after the last Int, so one test covers all four converted fields.
            reason = row.Error();
        }
        if (reason.empty())
            rows.push_back(data);
        else
            WarnLoopLoad(NumberText::Format("geometry_loopnodeData row %" PRId64 " in index order skipped: %s.", rowNumber,
                                    reason.c_str()));
    }
    return rows;
}

void PatternLoopLoader::LoadPatLoops(boost::shared_ptr<DBConnect> const& connection, PatternListPtr const& patterns,
                                     PatternLoopListPtr const& loops)
{
    NodeGroups groups = GroupByLoop(LoadLoopNodesOfPart(connection));

    // The first pattern of every id, as a lookup by id finds it.
    std::unordered_map<int64_t, IPatternPtr> byId;
    byId.reserve(patterns->size());
    // emplace leaves an existing entry alone, which is what keeps the first of duplicate ids.
    for (IPatternPtr const& p : *patterns)
        byId.emplace(p->GetID(), p);

    int const handle = connection->ExecuteQuery("select * from geometry_loopData;");
    int64_t rowNumber = 0;
    while (boost::shared_ptr<DBRecord> record = connection->GetNextRecord(handle)) {
        ++rowNumber;
        DBFieldList const& fields = *record->GetDBFieldList();
        StoredRow row(fields);
        int64_t const loopID = fields.empty() ? 0 : row.Int(0);
        if (fields.empty() || !row.Error().empty()) {
            WarnLoopLoad(NumberText::Format("geometry_loopData row %" PRId64 " skipped: %s.", rowNumber,
                                    fields.empty() ? "it holds no column" : row.Error().c_str()));
            continue;
        }
        std::vector<std::pair<IPatternPtr, int>> nodes;
        auto group = groups.byLoop.find(loopID);
        if (group != groups.byLoop.end()) {
            for (LoopNodeData const& data : group->second) {
                auto pattern = byId.find(data.patternID);
                // Only this node is dropped: stored patterns 11, 12, 13 with 12 not loaded give a
                // loop of 11 and 13.
                if (pattern == byId.end()) {
                    WarnLoopLoad(NumberText::Format("A node of loop %" PRId64 " skipped: its pattern %" PRId64
                                            " is not loaded.",
                                            loopID, data.patternID));
                    continue;
                }
                nodes.emplace_back(pattern->second, data.follow);
            }
            // Erased even when none of its nodes was usable, so the loop is not reported a second
            // time below. A second loop row with the same id finds no group and ends in the
            // no-node warning.
            groups.byLoop.erase(group);
        }
        if (nodes.empty()) {
            WarnLoopLoad(NumberText::Format("Loop %" PRId64 " skipped: it has no node of a loaded pattern.", loopID));
            continue;
        }
        IPatternLoopPtr loop = BuildLoop(nodes);
        loop->SetID(loopID);
        // Comes after the building and SetID, so that no mark they may leave survives.
        ClearFlags(*loop);
        loops->push_back(loop);
    }
    // Walks the recorded order because the hash map has none of its own; the warnings then follow
    // the node rows.
    for (int64_t loopID : groups.loopOrder) {
        auto group = groups.byLoop.find(loopID);
        if (group != groups.byLoop.end())
            WarnLoopLoad(NumberText::Format("The node rows of loop %" PRId64 " skipped (%zu): the loop is not stored.", loopID,
                                    group->second.size()));
    }

    PatternLoopProcessor::UpdateCache(loops);
    if (!loops->empty())
        loops->UpdateBoundaryLoop();
    loops->SetModified(0);
}

} // namespace Quorvant
