// The common-cut groups of a sheet, the micro-joints of a group, and the upkeep of common-cut
// sequences after layout changes.
#include "cutsequence/CommonCutSequenceManager.h"

#include "basedata/LogMgr.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "geometrybase/GeomLoop.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternList.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/PartInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// The sweep in CandidatePairs and the test in BoxesClose both add this slack. If only the box test
// used a larger one, the sweep would drop pairs that the test accepts.
constexpr double kBoxSlack = 0.001;

// What a taking part instance brings to the search.
struct GroupRecord {
    // FindComCutGroups stores a record only once the tool and the closed loop are known to exist,
    // so the sweep and the adjacency test use both without a null check.
    Rect2D rect;
    PatternLoopToolPtr tool;
    boost::shared_ptr<GeomLoop> loop;
    PartInstancePtr partInst;
};

// The pairs (lower id, higher id) whose boxes may pass the box test, in ascending order. A
// sweep along x over the boxes sorted by their left side: two boxes whose x gap exceeds the
// largest tool width plus the slack cannot pass, so each box meets only the boxes that start
// within that reach of its right side.
std::vector<std::pair<int64_t, int64_t>> CandidatePairs(const std::map<int64_t, GroupRecord>& records)
{
    std::vector<const std::pair<const int64_t, GroupRecord>*> byLeft;
    byLeft.reserve(records.size());
    // The widest tool of all records sets the reach, so the sweep can let through pairs that are
    // too far apart for their own tool, but none that would pass. BoxesClose then tests with the
    // pair's own width.
    double reach = 0.0;
    for (const auto& entry : records) {
        byLeft.push_back(&entry);
        reach = std::max(reach, entry.second.tool->GetToolWidth());
    }
    // Rounding of the box test's sums must never drop a pair here.
    reach += kBoxSlack + 1e-6;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](const auto* a, const auto* b) { return a->second.rect.GetXMin() < b->second.rect.GetXMin(); });
    std::vector<std::pair<int64_t, int64_t>> pairs;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        double const limit = byLeft[i]->second.rect.GetXMax() + reach;
        // Left sides ascend, so the first box that starts beyond the limit ends the search for
        // this one. Starting at i + 1 gives each pair once. Height plays no part here.
        for (size_t j = i + 1; j < byLeft.size() && byLeft[j]->second.rect.GetXMin() <= limit; ++j)
            pairs.emplace_back(std::min(byLeft[i]->first, byLeft[j]->first), std::max(byLeft[i]->first, byLeft[j]->first));
    }
    // Pairs come out of the sweep in layout order. Sorting by id makes the order of joining, and
    // with it which group survives a merge and how its members are ordered, follow the ids.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Whether the union of the boxes is no wider and no higher than both side by side with the
// tool width and the slack between them.
bool BoxesClose(const Rect2D& a, const Rect2D& b, double toolWidth)
{
    // For boxes that lie apart, the union's width is both widths plus the gap, so the test limits
    // the gap on each axis. Two boxes 10 wide with a tool width of 0.2 may span 20.201: a gap of
    // 0.2 gives 20.2 and passes, a gap of 0.3 gives 20.3 and fails. Overlapping boxes pass as
    // well, so this is only a filter ahead of the real adjacency test.
    Rect2D u = a;
    u.Unite(b);
    return !(u.GetWidth() > a.GetWidth() + b.GetWidth() + toolWidth + kBoxSlack ||
             u.GetHeight() > a.GetHeight() + b.GetHeight() + toolWidth + kBoxSlack);
}

// The groups being formed, with the group of each part instance by id.
class GroupJoiner {
public:
    // Without a rule or its common-cut parameters the member defaults stay: counter-clockwise, no
    // overcut, no C-style cut.
    GroupJoiner(ComCutGroupListPtr groups, const CutSequenceGenerationRule* rule, AvoidDataPtr avoidData)
        : m_groups(std::move(groups)), m_avoidData(std::move(avoidData))
    {
        ComCutParamPtr const param = rule ? rule->GetComCutParam() : ComCutParamPtr();
        if (param) {
            m_cutDir = param->GetCutDir();
            m_overCut = param->GetOverCut();
            m_cStyle = param->GetIsEnableCStyleCut();
        }
    }

    // Adjacency is joined transitively. The pairs (1,3), (2,4), (3,4) first make the groups {1,3}
    // and {2,4}; the third pair then moves 2 and 4 into the first group and removes the second,
    // leaving {1,3,2,4}. A pair already in one group changes nothing. The tool width counts only
    // when a new group is made.
    void Join(const GroupRecord& w, const GroupRecord& d, double toolWidth)
    {
        ComCutGroupPtr const gw = GroupOf(w.partInst->GetID()), gd = GroupOf(d.partInst->GetID());
        if (!gw && !gd) {
            auto const members = boost::make_shared<PartInstanceList>();
            auto const group =
                boost::make_shared<ComCutGroup>(members, m_avoidData, m_cutDir, m_overCut, toolWidth, m_cStyle);
            m_groups->push_back(group);
            Add(group, w.partInst);
            Add(group, d.partInst);
        } else if (gw && !gd) {
            Add(gw, d.partInst);
        } else if (!gw && gd) {
            Add(gd, w.partInst);
        } else if (gw->GetID() != gd->GetID()) {
            // The two groups differ here, so appending to gw does not disturb the list being
            // walked. Add also repoints each member to gw, so later pairs no longer find the
            // removed group.
            for (const PartInstancePtr& member : *gd->GetPartInstances())
                Add(gw, member);
            m_groups->RemoveNodeByID(gd->GetID());
        }
    }

private:
    ComCutGroupPtr GroupOf(int64_t partInstID) const
    {
        auto const found = m_member.find(partInstID);
        return found == m_member.end() ? ComCutGroupPtr() : found->second;
    }
    void Add(const ComCutGroupPtr& group, const PartInstancePtr& partInst)
    {
        // The member list and the lookup must change together; otherwise a later pair would not
        // find this part instance's group and would put it into a second one.
        group->GetPartInstances()->push_back(partInst);
        m_member[partInst->GetID()] = group;
    }

    // Shared with FindComCutGroups, which returns this same list once all pairs are joined.
    ComCutGroupListPtr m_groups;
    AvoidDataPtr m_avoidData;
    int m_cutDir = DIRECTION_CCW;
    double m_overCut = 0.0;
    bool m_cStyle = false;
    std::map<int64_t, ComCutGroupPtr> m_member;
};

// The pattern at the same index of the other part's pattern list; the id unchanged when there
// is none.
int64_t SamePatternOf(int64_t patternID, const PartInstance& from, const PartInstance& to)
{
    // Gives an empty pointer when the placement, the part or its CAD data is missing, and the
    // caller then keeps the old id.
    auto const patterns = [](const PartInstance& p) {
        PartPlacementPtr const placement = p.GetPartPlacement();
        PartPtr const part = placement ? placement->GetPart() : PartPtr();
        return part && part->GetCadData() ? part->GetCadData()->GetPatternList() : PatternListPtr();
    };
    PatternListPtr const a = patterns(from), b = patterns(to);
    int const index = a ? a->GetIndexByID(patternID) : -1;
    if (!b || index < 0 || static_cast<size_t>(index) >= b->size())
        return patternID;
    return b->at(static_cast<size_t>(index))->GetID();
}

} // namespace

// Tests run from cheap to costly: the sweep, tool size, boxes, then the contours themselves. A
// part instance adjacent to no other appears in no group, and the result is an empty list rather
// than null when nothing can be grouped.
ComCutGroupListPtr CommonCutSequenceManager::FindComCutGroups(const PartInstanceList* partInsts,
                                                              const LoopInstanceList* sequencedLoops,
                                                              const CutSequenceGenerationRule* rule,
                                                              AvoidDataPtr avoidData, GroupSearchStats* stats)
{
    auto groups = boost::make_shared<ComCutGroupList>();
    if (!partInsts)
        return groups;
    std::map<int64_t, GroupRecord> records;
    for (const PartInstancePtr& partInst : *partInsts) {
        LoopInstancePtr const outer = partInst ? LoopInstManager::GetOuterLoopInst(partInst) : LoopInstancePtr();
        // Outer loops that already have a sequence stay out, so that no group takes them up again.
        if (!outer || (sequencedLoops && sequencedLoops->IncludeLoopInst(outer.get())))
            continue;
        PatternLoopToolPtr const tool = outer->GetCacheData()->GetLoopTool();
        if (!tool || tool->GetIsToolDiabled())
            continue;
        boost::shared_ptr<GeomLoop> const loop = EdgeLoopBuilder::OuterGeomLoop(outer.get());
        if (!loop) {
            LogMgr::WriteWarning(LogTaskName, "The outer loop of part instance " + std::to_string(partInst->GetID()) +
                                                  " does not close; it is cut outside every common-cut group.");
            continue;
        }
        // Keyed by id, so a part instance listed twice gives one record and is never paired with
        // itself.
        records[partInst->GetID()] = GroupRecord{outer->GetCacheData()->GetOuterRect(), tool, loop, partInst};
    }
    if (records.size() < 2)
        return groups;

    GroupJoiner joiner(groups, rule, std::move(avoidData));
    for (const auto& [wID, dID] : CandidatePairs(records)) {
        // The lower id is always w. Its tool width can stand for both parts because pairs with
        // different tool sizes are skipped next.
        GroupRecord const &w = records.at(wID), &d = records.at(dID);
        double const toolWidth = w.tool->GetToolWidth();
        if (!w.tool->IsSameToolSize(d.tool))
            continue;
        if (stats)
            ++stats->boxTests;
        if (!BoxesClose(w.rect, d.rect, toolWidth))
            continue;
        if (stats)
            ++stats->adjacencyTests;
        if (!w.loop->AdjacentWith(d.loop, toolWidth))
            continue;
        joiner.Join(w, d, toolWidth);
    }
    return groups;
}

// Yields one entry for each micro-joint and point on the members' outer loops, together with the
// loop that owns it. A missing group gives an empty list.
MicroJointDatasOfComCutGroupPtr CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(const ComCutGroup* group)
{
    auto datas = boost::make_shared<MicroJointDatasOfComCutGroup>();
    PartInstanceListPtr const members = group ? group->GetPartInstances() : PartInstanceListPtr();
    if (!members)
        return datas;
    for (const PartInstancePtr& member : *members) {
        LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(member);
        if (!outer)
            continue;
        for (const auto& [joint, pt] : outer->GetAllMJPtPair())
            datas->push_back(boost::make_shared<MicroJointDataOfComCutGroup>(pt, joint, outer));
    }
    return datas;
}

// The given sequence keeps its own group; only the copy is tied to the new one.
ComCutSequencePtr CommonCutSequenceManager::ProcessOffset(const ComCutSequencePtr& sequence, const ComCutGroupPtr& group)
{
    if (!sequence)
        return ComCutSequencePtr();
    // The copy keeps the id: the cut nodes made from it name the sheet's sequence.
    auto const copy = boost::dynamic_pointer_cast<ComCutSequence>(sequence->Clone());
    copy->SetID(sequence->GetID());
    copy->SetComCutGroup(group);
    return copy;
}

// Returns 1 when a group member or the sequence's own part instance is no longer in the list, or
// when the tool of its outer loop is disabled. Members are matched by id.
int CommonCutSequenceManager::IsComcutInvalid(const ComCutSequence* sequence, const PartInstanceList* partInsts)
{
    if (!sequence || !partInsts)
        return 1;
    ComCutGroupPtr const group = sequence->GetComCutGroup();
    PartInstanceListPtr const members = group ? group->GetPartInstances() : PartInstanceListPtr();
    if (members)
        for (const PartInstancePtr& member : *members)
            if (!partInsts->GetPartInstanceByID(member->GetID()))
                return 1;
    // Looked up separately because the sequence may have no group, in which case the loop above
    // checks nothing.
    PartInstancePtr const own = partInsts->GetPartInstanceByID(sequence->GetPartInstID());
    if (!own)
        return 1;
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(own);
    PatternLoopToolPtr const tool = outer ? outer->GetCacheData()->GetLoopTool() : PatternLoopToolPtr();
    // A missing outer loop or tool does not make the sequence invalid; only a disabled tool does.
    return tool && tool->GetIsToolDiabled() ? 1 : 0;
}

// Old and new part instances are matched by their place in the lists, so both must be in the same
// order. With old ids 11, 12, 13 and new ids 21, 22, 23, a sequence of 12 moves to 22. If the old
// instance is not found or the new list is too short, the sequence stays as it was.
void CommonCutSequenceManager::UpdateComcutSeq(const ComCutSequencePtr& sequence, const PartInstanceList* oldList,
                                               const PartInstanceList* newList)
{
    if (!sequence || !oldList || !newList)
        return;
    PartInstancePtr const from = oldList->GetPartInstanceByID(sequence->GetPartInstID());
    int const index = from ? oldList->GetPartInstanceIndex(from) : -1;
    if (index < 0 || static_cast<size_t>(index) >= newList->size())
        return;
    PartInstancePtr const to = newList->at(static_cast<size_t>(index));
    sequence->SetPartInstID(to->GetID());
    if (sequence->m_ownStart != 1)
        return;
    // Only a sequence that starts on an edge holds pattern ids of its own; one that uses the
    // loop's start cut has returned above. The positions within the patterns are kept, which
    // relies on both parts having the same patterns in the same order.
    sequence->m_startPatID = SamePatternOf(sequence->m_startPatID, *from, *to);
    sequence->m_endPatID = SamePatternOf(sequence->m_endPatID, *from, *to);
}

} // namespace Quorvant
