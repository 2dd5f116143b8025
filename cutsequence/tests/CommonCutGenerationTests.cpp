// Generating the common-cut sequences of a group part instance by part instance: lead mode
// against edge mode, the start cut turned to the group's direction, part instances cut by
// their neighbours or waiting under C-style, and whole grids generated and then cut against
// fresh edge loops, every shared stretch once.
#include "cutsequence/CommonCutSequenceManager.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/ComEdge.h"
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/tests/support/CommonCutGroups.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/Line2D.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// One group of a sheet run through generation as automatic sequencing does it.
class GroupRun {
public:
    SequenceSheet& Sheet() { return m_sheet; }

    // After the parts are placed: the sheet's only group, its edge loops, the topology.
    void Begin(bool cStyle, double overCut, tagDirection cutDir = DIRECTION_CCW)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->GetComCutParam()->SetCutDir(cutDir);
        rule->GetComCutParam()->SetOverCut(overCut);
        rule->GetComCutParam()->SetIsEnableCStyleCut(cStyle);
        PartInstanceListPtr const instances = m_sheet.Instances();
        ComCutGroupListPtr const groups =
            CommonCutSequenceManager::FindComCutGroups(instances.get(), nullptr, rule.get(), AvoidDataPtr());
        ASSERT_EQ(groups->size(), 1u);
        m_group = groups->front();
        m_loops = Loops();
        m_top = PartPmtManager::CalcPartTopStruct(instances, instances->GetAllLoopInstanceRect(), m_items);
        m_geoms = PartPmtManager::CalcOutLoopGeom(instances);
        m_config = ConfigData(CutRules::LeadRule(), rule, SheetFixture::SheetSize());
    }
    EdgeLoopListPtr Loops() const
    {
        return EdgeLoopBuilder::BuildEdgeLoopList(m_group->m_cutDir, m_group->m_toolWidth, m_group->GetPartInstances());
    }
    ComCutSequencePtr Generate(int64_t partInstID)
    {
        ComCutSequencePtr const sequence = CommonCutSequenceManager::GenerateComCutSequence(
            m_position, PartPmtManager::GetPartTopLayer(m_top, partInstID).get(), m_items.at(partInstID).get(), m_group,
            m_loops, m_cut, m_geoms, &m_config);
        if (sequence) {
            EXPECT_EQ(PointText(m_position), PointText(sequence->GetLastCutPt()));
        }
        return sequence;
    }
    ComCutSequencePtr GenerateAt(size_t member) { return Generate(m_group->GetPartInstances()->at(member)->GetID()); }
    // How often the part instance's outer loop is among the cut loops.
    size_t TimesCut(int64_t partInstID) const { return m_cut->GetLoopInstance_ByPartInstance(partInstID)->size(); }

    ComCutGroupPtr m_group;
    EdgeLoopListPtr m_loops;
    LoopInstanceListPtr m_cut = boost::make_shared<LoopInstanceList>();
    Point2D m_position{-10, -10};

private:
    SequenceSheet m_sheet;
    PartTopItemMap m_items;
    PartInstTopItemListPtr m_top;
    OuterLoopGeomMap m_geoms;
    ConfigData m_config;
};

LoopInstancePtr OuterOf(GroupRun& run, size_t index)
{
    return LoopInstManager::GetOuterLoopInst(run.Sheet().Instance(index));
}

// The cut flag and over-cut state of every edge, loop by loop.
std::vector<std::string> Marks(const EdgeLoopList& loops)
{
    std::vector<std::string> out;
    for (const EdgeLoopPtr& loop : loops) {
        std::string line = std::to_string(loop->GetPartInstID()) + ":";
        for (const IEdgePtr& edge : *loop->GetEdgeList())
            line += " " + std::to_string(edge->IsCut()) + "/" + std::to_string(edge->GetOverCutState());
        out.push_back(line);
    }
    return out;
}

double DistanceToSegment(const Point2D& p, const Line2D& s)
{
    Point2D const a = s.GetStartPoint(), b = s.GetEndPoint();
    double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
    double t = ((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X() - a.X() - t * dx, p.Y() - a.Y() - t * dy);
}

bool Along(const Line2D& cut, const Line2D& s)
{
    return DistanceToSegment(cut.GetStartPoint(), s) < 1e-3 && DistanceToSegment(cut.GetEndPoint(), s) < 1e-3;
}

// The distance of the point's foot from the start of the line, along it.
double Foot(const Point2D& p, const Line2D& s)
{
    Point2D const a = s.GetStartPoint(), b = s.GetEndPoint();
    return ((p.X() - a.X()) * (b.X() - a.X()) + (p.Y() - a.Y()) * (b.Y() - a.Y())) / s.GetLength();
}

struct Piece {
    size_t sequence;
    double from, to;
};

// "" when the pieces cover the stretch [0, length] and no two sequences cut the same part of it.
std::string CoverOnce(std::vector<Piece> pieces, double length)
{
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
    double reached = 0.0;
    for (const Piece& p : pieces) {
        if (p.from > reached + 1e-3)
            return "a gap at " + std::to_string(reached);
        reached = std::max(reached, p.to);
    }
    if (reached < length - 1e-3)
        return "uncut after " + std::to_string(reached);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].sequence != pieces[j].sequence &&
                std::min(pieces[i].to, pieces[j].to) - std::max(pieces[i].from, pieces[j].from) > 1e-3)
                return "sequences " + std::to_string(pieces[i].sequence) + " and " + std::to_string(pieces[j].sequence) +
                       " both cut at " + std::to_string(pieces[j].from);
    return "";
}

// The centre (id 1) and its neighbours on the left, right, below and above (ids 2 to 5).
void PlaceCross(SheetFixture& layout)
{
    PartPtr const part = SheetFixture::RectanglePart(20, 10);
    layout.Place(part, Point2D(20.2, 10.2));
    layout.Place(part, Point2D(0, 10.2));
    layout.Place(part, Point2D(40.4, 10.2));
    layout.Place(part, Point2D(20.2, 0));
    layout.Place(part, Point2D(20.2, 20.4));
}

} // namespace

TEST(CommonCutGeneration, TheFirstPartStartsWithItsLeadLaterOnesOnAnEdgeAfterACutOne)
{
    struct Case {
        const char* name;
        std::function<void(SheetFixture&)> place;
        std::vector<size_t> order;    // instances by placement index
        std::vector<int> ownStart;    // of each sequence
        std::string lastFirstCutPoint; // where the last sequence starts
    };
    Case const cases[] = {
        {"two side by side: the bottom after the shared side, over-cut from its start",
         [](SheetFixture& s) { s.PlaceRow(SheetFixture::RectanglePart(20, 10), Point2D(0, 0), 2, kKerf); },
         {0, 1}, {0, 1}, "21.2,0"},
        {"three in a row, the middle last: the nearer of its two runs",
         [](SheetFixture& s) { s.PlaceRow(SheetFixture::RectanglePart(20, 10), Point2D(0, 0), 3, kKerf); },
         {0, 2, 1}, {0, 0, 1}, "39.2,10"},
        {"one on top of the other: a side shorter than twice the over-cut, at a third",
         [](SheetFixture& s) { s.PlaceBlock(SheetFixture::RectanglePart(20, 1.5), Point2D(0, 0), 2, 1, kKerf); },
         {0, 1}, {0, 1}, "20,2.2"},
    };
    for (const Case& c : cases) {
        GroupRun run;
        c.place(run.Sheet().Layout());
        run.Begin(false, 1.0);
        ComCutSequencePtr last;
        for (size_t i = 0; i < c.order.size(); ++i) {
            size_t const index = c.order[i];
            last = run.Generate(run.Sheet().Instance(index)->GetID());
            ASSERT_TRUE(last) << c.name << ", sequence " << i;
            LoopInstancePtr const outer = OuterOf(run, index);
            EXPECT_EQ(last->m_ownStart, c.ownStart[i]) << c.name << ", sequence " << i;
            if (c.ownStart[i] == 0) {
                EXPECT_EQ(PointText(last->GetFirstCutPt()), PointText(LoopInstManager::GetPiercePt(outer.get()))) << c.name;
                ASSERT_TRUE(last->GetLoopHasLead()) << c.name;
                EXPECT_TRUE(last->GetLoopHasLead()->SameLoopAs(*outer)) << c.name;
            } else {
                EXPECT_FALSE(last->GetLoopHasLead()) << c.name;
            }
            EXPECT_EQ(run.TimesCut(outer->GetPartInstanceID()), 1u) << c.name;
        }
        EXPECT_EQ(PointText(last->GetFirstCutPt()), c.lastFirstCutPoint) << c.name;
        // Everything is cut now: no part instance needs another sequence.
        for (size_t index : c.order)
            EXPECT_FALSE(run.Generate(run.Sheet().Instance(index)->GetID())) << c.name;
        EXPECT_EQ(run.m_cut->size(), c.order.size()) << c.name;
        EXPECT_TRUE(run.Sheet().Sink().Messages().empty()) << c.name;
    }
}

TEST(CommonCutGeneration, LeadModeTurnsTheSharedStartCutToTheGroupsDirection)
{
    struct Case {
        const char* name;
        tagDirection group;
        bool partReversed;
        bool turned;
    };
    Case const cases[] = {
        // The parts are made to be cut clockwise.
        {"a counter-clockwise group, the part cut clockwise", DIRECTION_CCW, false, true},
        {"counter-clockwise on both", DIRECTION_CCW, true, false},
        {"clockwise on both", DIRECTION_CW, false, false},
        {"a clockwise group, the part cut counter-clockwise", DIRECTION_CW, true, true},
    };
    for (const Case& c : cases) {
        GroupRun run;
        run.Sheet().Layout().PlaceRow(SheetFixture::RectanglePart(100, 50), Point2D(0, 0), 2, kKerf);
        LoopInstancePtr const outer = OuterOf(run, 0);
        PatternLoopStartCutPtr const startCut = outer->CachedStartCut();
        if (c.partReversed)
            PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
        startCut->SetModified(0);
        tagDirection const before = LoopInstManager::GetCloseLoopInstDir(outer);
        run.Begin(false, 0.0, c.group);
        ComCutSequencePtr const first = run.GenerateAt(0);
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first->m_ownStart, 0) << c.name;
        EXPECT_EQ(LoopInstManager::GetCloseLoopInstDir(outer), c.group) << c.name;
        EXPECT_EQ(before != c.group, c.turned) << c.name;
        EXPECT_EQ(startCut->IsModified(), c.turned ? 1 : 0) << c.name;
        // The placements share the part's cutting data: the neighbour's start cut turned with it.
        EXPECT_EQ(OuterOf(run, 1)->CachedStartCut(), startCut) << c.name;
        ComCutSequencePtr const second = run.GenerateAt(1);
        ASSERT_TRUE(second) << c.name;
        EXPECT_EQ(second->m_ownStart, 1) << c.name;
    }
}

TEST(CommonCutGeneration, APartCutByItsNeighboursGetsNoSequenceAndUnderCStyleOneWaits)
{
    // The centre of a 3 x 3 grid, asked last. Under C-style the first sequence's check counts
    // it as cut (all its edges face part instances not yet cut), so its neighbours cut them.
    for (bool const cStyle : {false, true}) {
        std::string const name = cStyle ? "C-style" : "plain";
        GroupRun run;
        run.Sheet().Layout().PlaceBlock(SheetFixture::RectanglePart(20, 10), Point2D(0, 0), 3, 3, kKerf);
        run.Begin(cStyle, 1.0);
        int64_t const centre = run.Sheet().Instance(4)->GetID();
        if (cStyle) {
            // Before any sequence every edge of the centre faces a neighbour not yet cut.
            EXPECT_FALSE(run.Generate(centre)) << name;
            EXPECT_TRUE(run.m_cut->empty()) << name;
        }
        for (const PartInstancePtr& member : *run.m_group->GetPartInstances())
            if (member->GetID() != centre) {
                EXPECT_TRUE(run.Generate(member->GetID())) << name << ", part instance " << member->GetID();
            }
        EXPECT_FALSE(run.Generate(centre)) << name;
        for (const EdgeLoopPtr& loop : *run.m_loops)
            EXPECT_TRUE(loop->GetUncutEdges()->empty()) << name << ", part instance " << loop->GetPartInstID();
        for (const PartInstancePtr& member : *run.m_group->GetPartInstances())
            EXPECT_EQ(run.TimesCut(member->GetID()), 1u) << name << ", part instance " << member->GetID();
        EXPECT_TRUE(run.Sheet().Sink().Messages().empty()) << name;
    }

    // A cross: the centre's four sides are shared with one part each. It waits until its left
    // neighbour is cut, then gets a sequence for the side that neighbour left to it.
    GroupRun run;
    PlaceCross(run.Sheet().Layout());
    run.Begin(true, 1.0);
    EXPECT_FALSE(run.Generate(1));
    EXPECT_TRUE(run.m_cut->empty());
    ComCutSequencePtr const left = run.Generate(2);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->m_ownStart, 1) << "the side towards the centre is left to it";
    EXPECT_EQ(run.TimesCut(1), 0u);
    ComCutSequencePtr const centre = run.Generate(1);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->m_ownStart, 1);
    EXPECT_EQ(run.m_loops->GetEdgeLoopByPartInstID(1)->GetUncutEdges()->size(), 3u);
    for (int64_t id : {3, 4, 5})
        EXPECT_TRUE(run.Generate(id)) << "part instance " << id;
    for (const EdgeLoopPtr& loop : *run.m_loops)
        EXPECT_TRUE(loop->GetUncutEdges()->empty()) << "part instance " << loop->GetPartInstID();
    for (int64_t id : {1, 2, 3, 4, 5})
        EXPECT_EQ(run.TimesCut(id), 1u) << "part instance " << id;
    EXPECT_TRUE(run.Sheet().Sink().Messages().empty());
}

TEST(CommonCutGeneration, NoSequenceWithoutAnEdgeLoopOrWithoutAnEdgeToStartFrom)
{
    // A part instance left out of the edge loops gives nothing, quietly.
    {
        GroupRun run;
        run.Sheet().Layout().PlaceRow(SheetFixture::RectanglePart(20, 10), Point2D(0, 0), 2, kKerf);
        run.Begin(false, 1.0);
        run.m_loops->erase(run.m_loops->begin() + (run.m_loops->front()->GetPartInstID() == 1 ? 0 : 1));
        EXPECT_FALSE(run.Generate(1));
        EXPECT_TRUE(run.m_cut->empty());
        EXPECT_TRUE(run.Sheet().Sink().Messages().empty());
        EXPECT_TRUE(run.Generate(2));
    }
    // Under C-style only the shared side is left, and its neighbour's loop is gone: no edge may
    // start the cut. Warned, no sequence, and the part instance does not count as cut.
    {
        GroupRun run;
        run.Sheet().Layout().PlaceRow(SheetFixture::RectanglePart(20, 10), Point2D(0, 0), 2, kKerf);
        run.Begin(true, 1.0);
        EdgeLoopPtr const own = run.m_loops->GetEdgeLoopByPartInstID(1);
        for (const IEdgePtr& edge : *own->GetEdgeList())
            edge->IsCut(edge->GetEdgeType() == EDGE_COMMON ? 0 : 1);
        run.m_loops->erase(std::find(run.m_loops->begin(), run.m_loops->end(), run.m_loops->GetEdgeLoopByPartInstID(2)));
        EXPECT_FALSE(run.Generate(1));
        std::vector<MessageRequest> const messages = run.Sheet().Sink().Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_NE(messages[0].text.find("879584"), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[1].text.find("321279"), std::string::npos) << messages[1].text;
        EXPECT_TRUE(run.m_cut->empty());
        EXPECT_EQ(PointText(run.m_position), "-10,-10");
    }
}

// Grids generated in group order, then cut sequence by sequence against fresh edge loops.
TEST(CommonCutGeneration, GridsGeneratedAndCutEndCompleteWithEverySharedStretchCutOnce)
{
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    struct Grid {
        int rows, columns;
    };
    for (Grid const grid : {Grid{1, 2}, Grid{2, 2}, Grid{3, 3}}) {
        for (bool const cStyle : {false, true}) {
            for (double const overCut : {0.0, 1.0, 2.0}) {
                std::string const name = std::to_string(grid.rows) + " x " + std::to_string(grid.columns) +
                                         (cStyle ? ", C-style" : "") + ", over-cut " + std::to_string(overCut);
                GroupRun run;
                // Sides of 3: shorter than twice the largest over-cut.
                run.Sheet().Layout().PlaceBlock(SheetFixture::RectanglePart(20, 3), Point2D(0, 0), grid.rows,
                                                grid.columns, kKerf);
                run.Begin(cStyle, overCut);
                PartInstanceListPtr const members = run.m_group->GetPartInstances();
                ASSERT_EQ(members->size(), static_cast<size_t>(grid.rows * grid.columns)) << name;

                // Generation, member by member; a member that waits is asked again at the end.
                std::vector<ComCutSequencePtr> sequences;
                std::vector<std::vector<std::string>> marked;
                std::vector<int64_t> pending;
                auto generate = [&](int64_t id) {
                    ComCutSequencePtr const s = run.Generate(id);
                    if (!s)
                        return false;
                    sequences.push_back(s);
                    marked.push_back(Marks(*run.m_loops));
                    return true;
                };
                for (const PartInstancePtr& member : *members)
                    if (!generate(member->GetID()) && run.TimesCut(member->GetID()) == 0)
                        pending.push_back(member->GetID());
                for (int64_t id : pending)
                    generate(id);
                for (const EdgeLoopPtr& loop : *run.m_loops)
                    EXPECT_TRUE(loop->GetUncutEdges()->empty()) << name << ", generation";
                for (const PartInstancePtr& member : *members)
                    EXPECT_EQ(run.TimesCut(member->GetID()), 1u) << name << ", generation";

                // Cutting against fresh loops marks what generation marked, step by step.
                EdgeLoopListPtr const fresh = run.Loops();
                EdgeLoopListPtr const reference = run.Loops();
                MicroJointDatasOfComCutGroupPtr const joints =
                    CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(run.m_group.get());
                auto const cut = boost::make_shared<LoopInstanceList>();
                Point2D current(-10, -10);
                std::vector<std::pair<size_t, boost::shared_ptr<Line2D>>> cuts;
                for (size_t i = 0; i < sequences.size(); ++i) {
                    CutNodeListPtr const nodes = CommonCutSequenceCutter(sequences[i])
                                                     .ComCutSequence2CutNodes(current, cut, fresh.get(), joints.get(), 0);
                    EXPECT_FALSE(nodes->empty()) << name << ", sequence " << i;
                    EXPECT_EQ(Marks(*fresh), marked[i]) << name << ", sequence " << i;
                    for (const ICutNodePtr& node : *nodes) {
                        if (node->GetCutNodeType() != CUTNODE_CUT_LINE)
                            continue;
                        auto const move = boost::static_pointer_cast<CutLineNode>(node);
                        if (move->IsCutPart() && !move->IsCutLead())
                            cuts.emplace_back(i, move->GetLine());
                    }
                }
                for (const EdgeLoopPtr& loop : *fresh)
                    EXPECT_TRUE(loop->GetUncutEdges()->empty()) << name << ", cutting";
                for (const PartInstancePtr& member : *members)
                    EXPECT_EQ(cut->GetLoopInstance_ByPartInstance(member->GetID())->size(), 1u) << name << ", cutting";

                // Each shared stretch: the cuts along either side of it cover it, each part of it
                // cut by one sequence only (a stub goes out and back within its sequence).
                int stretches = 0;
                for (const EdgeLoopPtr& loop : *reference) {
                    EdgeListPtr const commons = loop->GetComEdges();
                    for (const IEdgePtr& edge : *commons) {
                        auto const common = boost::dynamic_pointer_cast<ComEdge>(edge);
                        if (common->GetAdjacentLoop()->GetPartInstID() < loop->GetPartInstID())
                            continue;
                        auto const g = boost::dynamic_pointer_cast<Line2D>(common->GetLineArc());
                        auto const h = boost::dynamic_pointer_cast<Line2D>(common->GetPartnerEdge()->GetLineArc());
                        ++stretches;
                        std::vector<Piece> pieces;
                        for (const auto& [sequence, c] : cuts) {
                            if (!Along(*c, *g) && !Along(*c, *h))
                                continue;
                            double const a = Foot(c->GetStartPoint(), *g), b = Foot(c->GetEndPoint(), *g);
                            pieces.push_back(Piece{sequence, std::min(a, b), std::max(a, b)});
                        }
                        EXPECT_EQ(CoverOnce(pieces, g->GetLength()), "")
                            << name << ", stretch from " << PointText(g->GetStartPoint()) << " to "
                            << PointText(g->GetEndPoint());
                    }
                }
                EXPECT_EQ(stretches, grid.rows * (grid.columns - 1) + grid.columns * (grid.rows - 1)) << name;
                EXPECT_TRUE(run.Sheet().Sink().Messages().empty()) << name;
            }
        }
    }
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    QvFolderHelper::SetProductPath({});
    for (const LogMessagePtr& message : *log)
        EXPECT_NE(message->GetTaskName(), CommonCutSequenceManager::LogTaskName) << message->GetMsgContent();
}

// The centre of the cross last under C-style: none of its sides cut, every neighbour cut, so it
// starts with its lead, its start cut on a shared side that is never split. The cutter, against
// fresh loops, finds the same start edge and cuts what generation marked.
TEST(CommonCutGeneration, ALeadStartOnASharedSideMarksWhatTheCutterCuts)
{
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    GroupRun run;
    PlaceCross(run.Sheet().Layout());
    run.Begin(true, 1.0);
    std::vector<ComCutSequencePtr> sequences;
    std::vector<std::vector<std::string>> marked;
    for (int64_t id : {2, 3, 4, 5, 1}) {
        sequences.push_back(run.Generate(id));
        ASSERT_TRUE(sequences.back()) << "part instance " << id;
        marked.push_back(Marks(*run.m_loops));
    }
    EXPECT_EQ(sequences.back()->m_ownStart, 0);
    EdgeLoopListPtr const fresh = run.Loops();
    EdgeLoopPtr const centre = fresh->GetEdgeLoopByPartInstID(1);
    Point2D const start = OuterOf(run, 0)->GetStartCutPt();
    ASSERT_LT(centre->DistanceTo(start), 1e-4);
    EXPECT_EQ(centre->GetEdgeByIndex(centre->GetClosestEdgeIndex(start))->GetEdgeType(), EDGE_COMMON);
    auto const cut = boost::make_shared<LoopInstanceList>();
    Point2D current(-10, -10);
    for (size_t i = 0; i < sequences.size(); ++i) {
        CommonCutSequenceCutter(sequences[i]).ComCutSequence2CutNodes(current, cut, fresh.get(), nullptr, 0);
        EXPECT_EQ(Marks(*fresh), marked[i]) << "sequence " << i;
    }
    for (const EdgeLoopPtr& loop : *fresh)
        EXPECT_TRUE(loop->GetUncutEdges()->empty()) << "part instance " << loop->GetPartInstID();
    EXPECT_EQ(cut->size(), 5u);
    EXPECT_TRUE(run.Sheet().Sink().Messages().empty());
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    QvFolderHelper::SetProductPath({});
    for (const LogMessagePtr& message : *log)
        EXPECT_NE(message->GetTaskName(), CommonCutSequenceManager::LogTaskName) << message->GetMsgContent();
}
