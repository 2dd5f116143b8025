// The chain of automatic sequencing: the loops to chain in their order with the links between
// them, then the optional regrouping of parts along the chain, the cut direction of each loop
// against its approach, and the cut-off from the last loop to the sheet border.
#include "cutsequence/ChainCutSequenceManager.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/PolygonProcessor.h"
#include "materiallib/MatProcessor.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Builds one node list in which loop nodes are separated by the point and arc nodes of their
// links, then edits that list in place. GenerateChainCutSeq collects cut outlines and grown zones
// by part instance id, chooses per link which of the two to go round, and stores the path as
// nodes. The later passes read links back from the nodes, so whatever CutPath_2_ChainNodes leaves
// out must be what the reader puts back. Their order counts: reordering replaces links, the
// direction pass judges a loop by the link now leading to it, and the cut-off starts from the loop
// that ended up last.
constexpr double kTol = 1e-4;

boost::shared_ptr<GeomLoop> Lookup(const GeomLoopMap& map, int64_t id)
{
    auto const found = map.find(id);
    return found != map.end() ? found->second : boost::shared_ptr<GeomLoop>();
}

// The clearance zone of the id; its cut-map loop when it has none.
boost::shared_ptr<GeomLoop> ClearanceOf(const GeomLoopMap& clearance, const GeomLoopMap& cut, int64_t id)
{
    boost::shared_ptr<GeomLoop> const zone = Lookup(clearance, id);
    return zone ? zone : Lookup(cut, id);
}

// Makes the same choice for a whole set of neighbours. The callers pass a map picked from the cut
// map, so the fallback finds a contour for each id and no neighbour is lost by going over to grown
// zones.
GeomLoopMap ClearanceOf(const GeomLoopMap& clearance, const GeomLoopMap& cut, const GeomLoopMap& near)
{
    GeomLoopMap zones;
    for (const auto& entry : near) {
        if (boost::shared_ptr<GeomLoop> const zone = ClearanceOf(clearance, cut, entry.first))
            zones[entry.first] = zone;
    }
    return zones;
}

// The second list is dereferenced untested. CutPath_2_ChainNodes meets this by returning an empty
// list, not null, for a missing path.
void AppendNodes(ChainNodeList& nodes, const ChainNodeListPtr& more)
{
    nodes.insert(nodes.end(), more->begin(), more->end());
}

double Area(const Rect2D& r)
{
    return r.GetWidth() * r.GetHeight();
}

Rect2D OuterRectOf(const ChainLoopNode& node)
{
    LoopInstancePtr const loopInst = node.GetLoopInst();
    return loopInst && loopInst->GetCacheData() ? loopInst->GetCacheData()->GetOuterRect() : Rect2D();
}

} // namespace

// Stores a line by its start point only, because its end is the start of the next element; just
// the last line adds its end. Lines A-B and B-C become A, B, C, or B, C with skipFirst. That flag
// is for links that begin at a loop, where the reader supplies the first point from the loop
// itself.
ChainNodeListPtr ChainCutSequenceManager::CutPath_2_ChainNodes(const boost::shared_ptr<LineArc2DList>& path,
                                                               bool skipFirst)
{
    auto nodes = boost::make_shared<ChainNodeList>();
    if (!path)
        return nodes;
    const ILineArc2D* previous = nullptr;
    for (size_t i = 0; i < path->size(); ++i) {
        const boost::shared_ptr<ILineArc2D>& element = (*path)[i];
        // An arc node carries the whole arc. The end of a line in front of it is therefore not
        // stored: it is the arc's start point, to which ReadStoredPath draws the line again.
        if (element && element->GetType() == ARC_2D) {
            nodes->push_back(boost::make_shared<ChainArcNode>(dynamic_cast<const Arc2D&>(*element)));
        } else if (element && element->GetType() == LINE_2D) {
            // After an arc the line's start is already given by the arc's end, so storing it would
            // add a second node at the same place.
            bool const afterArc = previous && previous->GetType() == ARC_2D;
            if (!afterArc && !(i == 0 && skipFirst))
                nodes->push_back(boost::make_shared<ChainPtNode>(element->GetStartPoint()));
            if (i + 1 == path->size())
                nodes->push_back(boost::make_shared<ChainPtNode>(element->GetEndPoint()));
        }
        // A null entry clears this too, so a line that follows a gap stores its start point again.
        // The raw pointer stays valid because the path keeps its elements alive during the loop.
        previous = element.get();
    }
    return nodes;
}

// Cuts the loops in the order of chainLoops; allOuterLoops only supplies the obstacles and the
// loops for the outlines. Returns null when no loop is left to chain. With startPath false no link
// is made from startPt and the list opens with the first loop node.
ChainCutSequencePtr ChainCutSequenceManager::GenerateChainCutSeq(const PartInstanceListPtr& partInsts, bool startPath,
                                                                 const Point2D& startPt,
                                                                 const LoopInstanceList* allOuterLoops,
                                                                 const LoopInstanceList* chainLoops,
                                                                 const OutlineGeomMap& outlines,
                                                                 const CutSequenceGenerationRule* rule,
                                                                 const IMaterialSize* matSize)
{
    // Empty entries are passed over; without a loop there is no chain.
    LoopInstanceList loops;
    for (size_t i = 0; chainLoops && i < chainLoops->size(); ++i) {
        if (chainLoops->at(i))
            loops.push_back(chainLoops->at(i));
    }
    if (loops.empty())
        return ChainCutSequencePtr();
    // The chain is built on this list while it is still empty. The code below relies on both
    // sharing it: nodes are appended here and later read through the chain.
    auto nodes = boost::make_shared<ChainNodeList>();
    auto chain = boost::make_shared<ChainCutSequence>(nodes);
    bool const softwareOffset = rule && rule->IsSoftwareOffset();
    const ChainCutParam& param = ParamOf(rule);
    bool const avoid = IsAvoidMode(param);

    // The cut map: the outlines that close, by id, on the first outer loop of each id.
    GeomLoopMap cut;
    for (const auto& [id, outline] : outlines) {
        LoopInstanceListPtr const ofId =
            allOuterLoops ? allOuterLoops->GetLoopInstance_ByPartInstance(id) : LoopInstanceListPtr();
        LoopInstancePtr const loopInst = ofId && !ofId->empty() ? ofId->front() : LoopInstancePtr();
        // Chained on a copy: the caller's outline keeps its order and directions.
        boost::shared_ptr<GeomLoopList> const built =
            loopInst && outline ? GeomLoopMgr::BuildGeomLoop(outline->Clone(), kTol) : boost::shared_ptr<GeomLoopList>();
        // A part left out here is not treated as an obstacle by the links made below, since
        // CalcGeomLoops_inRange_1 and CalcGeomLoops_inRange_2 pick their loops from this map.
        if (!built || built->empty())
            continue;
        // With software offset the outline only decides whether the part gets an entry at all; the
        // geometry then comes from PlainGeomOf, so that links follow the compensated contour and
        // not the drawn one.
        boost::shared_ptr<GeomLoop> const loop = softwareOffset ? PlainGeomOf(loopInst.get(), rule) : built->front();
        if (loop)
            cut[id] = loop;
    }
    // The clearance map: every outer loop grown by the avoid distance.
    GeomLoopMap clearance;
    // Outside avoid mode the loop ends at once and the map stays empty; the links then use the cut
    // map alone.
    for (size_t i = 0; avoid && allOuterLoops && i < allOuterLoops->size(); ++i) {
        const LoopInstancePtr& loopInst = allOuterLoops->at(i);
        if (!loopInst)
            continue;
        if (boost::shared_ptr<GeomLoop> const zone = LoopInstManager::ExpandLoopInst(loopInst.get(), param.GetAvoidDis()))
            clearance[loopInst->GetPartInstanceID()] = zone;
    }

    const LoopInstancePtr& first = loops.at(0);
    if (startPath) {
        int64_t const k = first->GetPartInstanceID();
        Point2D const target = PiercePtOf(first.get(), partInsts.get(), softwareOffset);
        GeomLoopMap const near = CalcGeomLoops_inRange_2(startPt, first.get(), allOuterLoops, cut, &param);
        boost::shared_ptr<GeomLoop> endGeom = Lookup(cut, k);
        GeomLoopMap passed = near;
        if (avoid) {
            boost::shared_ptr<GeomLoop> const zone = ClearanceOf(clearance, cut, k);
            GeomLoopMap const zones = ClearanceOf(clearance, cut, near);
            // Grown zones are taken for the end and all neighbours together or not at all. If two
            // zones overlap, the way round one leads through the other: with an avoid distance of
            // 5 and parts 8 apart they overlap by 2, while the contours themselves still leave a
            // gap of 8.
            if (!MapCrossesZones(zones, zone.get(), nullptr)) {
                endGeom = zone;
                passed = zones;
            }
        }
        // The running point: CutPassedGeomLoop moves it to where its last detour ends, and
        // CutEndGeomLoop goes on from there. If nothing is passed it stays at startPt.
        Point2D current = startPt;
        auto path = CutPassedGeomLoop(passed, endGeom.get(), startPt, target, current);
        AppendPath(*path, CutEndGeomLoop(endGeom.get(), startPt, target, current));
        // The first point is kept here, because no loop node stands before this link from which it
        // could be derived.
        AppendNodes(*nodes, CutPath_2_ChainNodes(path, false));
    }
    nodes->push_back(boost::make_shared<ChainLoopNode>(first));

    for (size_t i = 0; i + 1 < loops.size(); ++i) {
        const LoopInstancePtr& current = loops.at(i);
        const LoopInstancePtr& next = loops.at(i + 1);
        int64_t const c = current->GetPartInstanceID();
        int64_t const n = next->GetPartInstanceID();
        // A link runs from the point where the current loop is left to the point where the next
        // one is pierced. With software offset both come from the part instances in partInsts.
        Point2D const from = UnPiercePtOf(current.get(), partInsts.get(), softwareOffset);
        Point2D const to = PiercePtOf(next.get(), partInsts.get(), softwareOffset);
        GeomLoopMap const near = CalcGeomLoops_inRange_1(current.get(), next.get(), allOuterLoops, cut, &param);
        boost::shared_ptr<GeomLoop> startGeom = Lookup(cut, c);
        boost::shared_ptr<GeomLoop> endGeom = Lookup(cut, n);
        GeomLoopMap passed = near;
        if (avoid) {
            boost::shared_ptr<GeomLoop> const startZone = ClearanceOf(clearance, cut, c);
            boost::shared_ptr<GeomLoop> const endZone = ClearanceOf(clearance, cut, n);
            GeomLoopMap const zones = ClearanceOf(clearance, cut, near);
            // The two ends are compared with each other as well as with the neighbours. Two parts
            // cut one after the other often lie close together, and then their own grown zones are
            // the ones that overlap.
            if (!ZonesCross(startZone.get(), endZone.get()) && !MapCrossesZones(zones, startZone.get(), endZone.get())) {
                startGeom = startZone;
                endGeom = endZone;
                passed = zones;
            }
        }
        Point2D point = from;
        // The three stages have to run in this order, since each begins at the point the one
        // before left behind: out of the start zone, round the loops on the way, then along the
        // end zone.
        auto path = CutStartGeomLoop(startGeom.get(), from, to, point);
        AppendPath(*path, CutPassedGeomLoop(passed, endGeom.get(), from, to, point));
        AppendPath(*path, CutEndGeomLoop(endGeom.get(), from, to, point));
        AppendNodes(*nodes, CutPath_2_ChainNodes(path, true));
        nodes->push_back(boost::make_shared<ChainLoopNode>(next));
    }

    if (param.GetIsOptimaizePartOrderInChainCutSequence())
        OptimaizePartOrderInChainCutSequence(chain, partInsts, allOuterLoops, rule);
    if (param.GetIsOptimaizeCutDirection())
        OptimaizePartCutDirectionInChainCutSequence(startPt, chain);
    if (param.GetIsCutOffMaterial())
        CutOffMaterial(chain, chain->GetLastCutPt(), matSize, partInsts, allOuterLoops, rule);
    return chain;
}

// --- part order

void ChainCutSequenceManager::OptimaizePartOrderInChainCutSequence(const ChainCutSequencePtr& chain,
                                                                   const PartInstanceListPtr& partInsts,
                                                                   const LoopInstanceList* allOuterLoops,
                                                                   const CutSequenceGenerationRule* rule)
{
    // A loop can only be pulled forward from behind a pair of neighbours, so with fewer than three
    // loops nothing can move.
    if (!chain || chain->GetLoopInstList()->size() < 3)
        return;
    ChainLoopNodePtr current = chain->GetFirst_chainLoopNode();
    ChainLoopNodePtr next = current ? chain->GetNext_chainLoopNode(current.get()) : ChainLoopNodePtr();
    // The orders of the loop nodes reached since current last advanced. The moves are
    // deterministic, so an order seen again would repeat for ever (two parts that each lie in
    // the other's region swap places): current advances instead.
    std::set<std::vector<int64_t>> seen;
    while (next) {
        // A move puts the moved loop directly behind current, so current stays and the new,
        // shorter pair is tried again. If 4 lies in the region of 1 and 2, the chain 1 2 3 4
        // becomes 1 4 2 3 and the link from 1 to 4 is looked at next.
        bool advance = !MoveChainLoopNode(current, next, chain, partInsts, allOuterLoops, rule);
        if (!advance) {
            std::vector<int64_t> order;
            LoopInstanceListPtr const loops = chain->GetLoopInstList();
            for (const LoopInstancePtr& loopInst : *loops)
                order.push_back(loopInst->GetID());
            // The order before the first move is not recorded. In a chain 1 2 3 whose last two
            // keep swapping, the orders 1 3 2 and 1 2 3 are stored, the second 1 3 2 is
            // recognised, and current advances to 3.
            advance = !seen.insert(order).second;
        }
        if (advance) {
            current = chain->GetNext_chainLoopNode(current.get());
            seen.clear();
        }
        next = current ? chain->GetNext_chainLoopNode(current.get()) : ChainLoopNodePtr();
    }
}

// Looks behind next for the first loop that lies far enough within the area of the link and next,
// and pulls it in between the two. Returns the moved node, or null when nothing moved, which tells
// the caller to advance.
ChainLoopNodePtr ChainCutSequenceManager::MoveChainLoopNode(const ChainLoopNodePtr& current, const ChainLoopNodePtr& next,
                                                            const ChainCutSequencePtr& chain,
                                                            const PartInstanceListPtr& partInsts,
                                                            const LoopInstanceList* allOuterLoops,
                                                            const CutSequenceGenerationRule* rule)
{
    boost::shared_ptr<LineArc2DList> const path = GetAvoidPath_betweenTwoChainLoopNodes(current.get(), next.get(), chain.get());
    // Reading a link yields at least the line to the pierce point of next. An empty path therefore
    // means that one of the two nodes is not in the chain or that they stand in the wrong order.
    if (path->empty()) {
        DebugWarner::Warn(645130);
        return ChainLoopNodePtr();
    }
    Rect2D region = path->GetRectBox();
    Rect2D const N = OuterRectOf(*next);
    region.Unite(N);
    double const ratio = ParamOf(rule).GetIncludeRatio();
    int const direction = rule ? static_cast<int>(rule->GetGlobalCutDirection()) : -1;
    ChainLoopNodePtr candidate;
    for (ChainLoopNodePtr node = chain->GetNext_chainLoopNode(next.get()); node && !candidate;
         node = chain->GetNext_chainLoopNode(node.get())) {
        Rect2D const C = OuterRectOf(*node);
        Rect2D I;
        // The overlap must exceed the given share of the candidate's own box: at a ratio of 0.5 a
        // box of 10 by 10 needs more than 50. At a ratio of 1 or above no loop can qualify.
        if (!region.Intersect(C, I) || !(Area(I) > Area(C) * ratio))
            continue;
        // A loop wholly beyond next in the global cut direction keeps its place, so that the chain
        // does not run ahead. For direction 1 and a next that spans X from 0 to 10, a candidate
        // starting at 12 stays and one starting at 8 may move. Without a rule nothing is held
        // back.
        bool stays = false;
        switch (direction) {
        case 1: stays = C.GetXMin() > N.GetXMax(); break;
        case 0: stays = N.GetXMin() > C.GetXMax(); break;
        case 2: stays = C.GetYMin() > N.GetYMax(); break;
        case 3: stays = N.GetYMin() > C.GetYMax(); break;
        default: break;
        }
        if (!stays)
            candidate = node;
    }
    if (candidate)
        MoveChainLoopNode_fowardBetweenTwoChainLoopNodes(current, next, candidate, chain, partInsts, allOuterLoops, rule);
    return candidate;
}

void ChainCutSequenceManager::MoveChainLoopNode_fowardBetweenTwoChainLoopNodes(
    const ChainLoopNodePtr& current, const ChainLoopNodePtr& next, const ChainLoopNodePtr& moved,
    const ChainCutSequencePtr& chain, const PartInstanceListPtr& partInsts, const LoopInstanceList* allOuterLoops,
    const CutSequenceGenerationRule* rule)
{
    // This is next itself when the moved loop follows it directly; the closing link below then
    // runs from next to after.
    ChainLoopNodePtr const before = chain->GetPrevious_chainLoopNode(moved.get());
    if (!before) {
        DebugWarner::Warn(210798);
        return;
    }
    ChainLoopNodePtr const after = chain->GetNext_chainLoopNode(moved.get());
    // The old links must go while the loops still stand in their old order, because they are found
    // as the nodes between two neighbours. Moving 4 between 1 and 2 in 1 2 3 4 5 clears 1-2, 3-4
    // and 4-5, then adds 1-4, 4-2 and 3-5.
    ClearAvoidPathBetweenTwoChainLoopNodes(current.get(), next.get(), chain.get());
    ClearAvoidPathBetweenTwoChainLoopNodes(before.get(), moved.get(), chain.get());
    if (after)
        ClearAvoidPathBetweenTwoChainLoopNodes(moved.get(), after.get(), chain.get());

    ChainNodeListPtr const nodes = chain->GetChainNodes();
    nodes->DeleteNodeByID(moved->GetID());
    nodes->InsertNode(next->GetID(), moved);
    // Calc_avoidPath_2 makes its contours from the rule, as the maps of GenerateChainCutSeq are
    // not at hand here. The first point is dropped as in any link that starts at a loop.
    auto link = [&](const ChainLoopNodePtr& a, const ChainLoopNodePtr& b) {
        return CutPath_2_ChainNodes(Calc_avoidPath_2(a->GetLoopInst().get(), b->GetLoopInst().get(), allOuterLoops,
                                                     partInsts.get(), rule),
                                    true);
    };
    nodes->InsertNodes(moved.get(), link(current, moved));
    nodes->InsertNodes(next.get(), link(moved, next));
    if (after)
        nodes->InsertNodes(after.get(), link(before, after));
}

// Erases what lies strictly between the two nodes: at indexes 3 and 7 the nodes 4, 5 and 6 go. The
// two must be neighbouring loops, or the loop nodes between them would be erased as well. Unknown,
// reversed or adjacent nodes leave the list as it is.
void ChainCutSequenceManager::ClearAvoidPathBetweenTwoChainLoopNodes(const ChainLoopNode* first,
                                                                     const ChainLoopNode* second,
                                                                     const ChainCutSequence* chain)
{
    ChainNodeListPtr const nodes = chain ? chain->GetChainNodes() : ChainNodeListPtr();
    int const from = nodes ? nodes->GetNodeIndex(first) : -1;
    int const to = nodes ? nodes->GetNodeIndex(second) : -1;
    if (from < 0 || to <= from + 1)
        return;
    nodes->erase(nodes->begin() + from + 1, nodes->begin() + to);
}

// --- cut direction

void ChainCutSequenceManager::OptimaizePartCutDirectionInChainCutSequence(const Point2D& startPt,
                                                                          const ChainCutSequencePtr& chain)
{
    ChainLoopNodePtr previous = chain ? chain->GetFirst_chainLoopNode() : ChainLoopNodePtr();
    if (!previous)
        return;
    // Without a stored lead-in this approach is just the line from startPt to the pierce point, so
    // the first loop is judged in either case.
    CheckToSwitchCutDirection_ofChainLoopNode(previous.get(),
                                              GetAvoidPath_ofFirstChainLoopNode(startPt, previous.get(), chain.get()));
    for (ChainLoopNodePtr node = chain->GetNext_chainLoopNode(previous.get()); node;
         previous = node, node = chain->GetNext_chainLoopNode(node.get())) {
        CheckToSwitchCutDirection_ofChainLoopNode(
            node.get(), GetAvoidPath_betweenTwoChainLoopNodes(previous.get(), node.get(), chain.get()));
    }
}

void ChainCutSequenceManager::CheckToSwitchCutDirection_ofChainLoopNode(const ChainLoopNode* node,
                                                                        const boost::shared_ptr<LineArc2DList>& approach)
{
    LoopInstancePtr const loopInst = node ? node->GetLoopInst() : LoopInstancePtr();
    PatternLoopStartCutPtr const startCut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    if (!startCut || !approach || approach->empty())
        return;
    // The vector is brought from the pattern's position into that of the placed loop, since it is
    // compared with sheet coordinates below.
    Vector2D v = PatternLoopStartCutPtProcessor::CalcStartCutVect(startCut.get());
    v *= loopInst->GetTransformMat();
    Point2D const P = approach->GetRectBox().GetCenterPt();
    Point2D const L = loopInst->GetCacheData()->GetOuterRect().GetCenterPt();
    // Reverses a cut that sets off in Y away from its approach. With the approach centred at Y 10
    // and the loop at Y 50, a start vector pointing up is reversed and one pointing down is kept.
    // Only Y counts; centres level within kTol change nothing.
    if ((L.Y() > P.Y() + kTol && v.Y() > 0) || (L.Y() < P.Y() - kTol && v.Y() < 0))
        PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
}

// --- cut-off

void ChainCutSequenceManager::CutOffMaterial(const ChainCutSequencePtr& chain, const Point2D& lastCutPt,
                                             const IMaterialSize* matSize, const PartInstanceListPtr& partInsts,
                                             const LoopInstanceList* allOuterLoops,
                                             const CutSequenceGenerationRule* rule)
{
    struct Ray {
        tagPosition direction;
        int code;
    };
    // Up, down, left, right: of equally near border points the earlier direction wins.
    static const Ray rays[] = {{POSITION_TOP, 546856}, {POSITION_BOTTOM, 320145}, {POSITION_LEFT, 568795},
                               {POSITION_RIGHT, 587451}};
    boost::shared_ptr<Polygon2D> const border = matSize ? MatProcessor::GetBorderPoly(matSize) : boost::shared_ptr<Polygon2D>();
    Point2D target;
    double best = 0.0;
    for (const Ray& ray : rays) {
        boost::shared_ptr<Point2DList> const crossings =
            border ? PolygonProcessor::GetCrossPt(border, lastCutPt, ray.direction, 1) : boost::shared_ptr<Point2DList>();
        // One direction without a border point gives up the whole cut-off before any node is
        // added. Without a sheet size this already happens at the first ray.
        if (!crossings || crossings->empty()) {
            DebugWarner::Warn(ray.code);
            return;
        }
        Point2D const pt = crossings->at(0);
        // The first ray sets the distance to beat, so POSITION_TOP has to stay first in the table;
        // further down it would replace a nearer point. Distances of 30, 20, 20 and 40 end with
        // the second ray.
        if (ray.direction == POSITION_TOP || pt.DistanceTo(lastCutPt) < best) {
            target = pt;
            best = pt.DistanceTo(lastCutPt);
        }
    }
    boost::shared_ptr<LineArc2DList> const path = Calc_avoidPath_3(lastCutPt, target, allOuterLoops, partInsts.get(), rule);
    AppendNodes(*chain->GetChainNodes(), CutPath_2_ChainNodes(path, false));
    // The path stops behind its last detour and is empty when nothing is in the way, so the border
    // point needs a node of its own.
    chain->GetChainNodes()->push_back(boost::make_shared<ChainPtNode>(target));
}

} // namespace Quorvant
