// The copy family of PartPmtManager.
#include "partlayout/calc/PartPmtManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopTool.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/PierceConfigItem.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "partlayout/model/LayoutStore.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kOpenTolerance = 1e-4;
// The offset type of a start cut that is cut on its contour.
constexpr int kOnContour = 2;

void RefreshStartCuts(const PartCamDataPtr& camData)
{
    if (!camData)
        return;
    for (const PatternLoopCutFeaturePtr& feature : *camData->GetLoopFeatureList())
        if (feature && feature->GetLoopStartCutData())
            PatternLoopStartCutDataProcessor::UpdateCache(feature->GetLoopStartCutData());
}

// What the offset of one loop feature needs: its loop, whether and to which side it is offset,
// half its tool's width and the corners kept sharp.
struct LoopOffset {
    IPatternLoopPtr loop;
    bool offset = false;
    int side = 0;
    double distance = 0.0;
    std::vector<std::pair<int64_t, int64_t>> cornerPairs;

    auto Key() const { return std::tie(offset, side, distance, cornerPairs); }
};

LoopOffset OffsetOf(const PatternLoopCutFeaturePtr& feature)
{
    LoopOffset out;
    if (!feature)
        return out;
    const PatternLoopStartCutPtr startCut = feature->GetLoopStartCutData();
    out.loop = startCut && startCut->GetPatternLoop() ? startCut->GetPatternLoop() : feature->GetPatternLoop();
    if (!startCut || !out.loop || out.loop->IsOpenPath(kOpenTolerance))
        return out;
    const int type = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get());
    if (type == kOnContour)
        return out;
    out.offset = true;
    out.side = type == 1 ? 0 : 1;
    out.distance = feature->GetLoopTool() ? 0.5 * feature->GetLoopTool()->GetToolWidth() : 0.0;
    if (feature->GetLoopCorner())
        out.cornerPairs = feature->GetLoopCorner()->GetAllCornerPats();
    return out;
}

// The offsets a CAM data set asks of its part's loops, in feature order; two sets with equal
// signatures can share one offset part.
std::string OffsetSignature(const PartPlacement& placement)
{
    std::ostringstream s;
    s.precision(17);
    s << (placement.GetPart() ? placement.GetPart()->GetID() : 0);
    if (placement.GetCamData())
        for (const PatternLoopCutFeaturePtr& feature : *placement.GetCamData()->GetLoopFeatureList()) {
            const LoopOffset o = OffsetOf(feature);
            s << '|' << o.offset << ',' << o.side << ',' << o.distance;
            for (const auto& pair : o.cornerPairs)
                s << ',' << pair.first << '/' << pair.second;
        }
    return s.str();
}

PartPtr LoadFreshPart(int64_t partID)
{
    try {
        if (const auto conn = DataBaseMgr::ConnectPartDB(partID)) {
            PartPtr part = PartLoader::LoadPart(conn, partID, PARTLOAD_ALL);
            conn->CloseConnection();
            return part;
        }
    } catch (const std::exception&) {
    }
    return PartPtr();
}

IPatternLoopPtr LoopOnOwnPatterns(const IPatternLoop& source);

using CornerPairs = std::vector<std::pair<int64_t, int64_t>>;

// How far a mitre's legs run off their corner, in offset distances: the offset lengthens the
// sides of an ordinary corner by at most four distances before it bevels the corner instead.
constexpr double kMitreLegs = 4.2;
constexpr double kMitreTolerance = 1e-4;
// How deep the kerf may reach past another contour before it counts as a nick: less than the
// machine's repeatability, and than the NC's rounding leaves the path of a neighbour.
constexpr double kNickDepth = 0.02;

// A contour the kerf round a mitre must keep off, in the coordinates of the part being offset:
// another closed loop of the part, or a closed loop of another part instance beside it.
// The loops of another instance come as one, solid: a point they enclose an odd number of
// times lies in that part's material. Another instance's curves are its part's, in that
// part's coordinates and shared by every place it is seen from; toCurves brings a point of
// the part being offset there.
struct MitreObstacle {
    boost::shared_ptr<LineArc2DList> curves;
    Rect2D box;
    bool solid = false;
    bool moved = false;
    Matrix2D toCurves;

    Point2D There(Point2D p) const
    {
        if (moved)
            p *= toCurves;
        return p;
    }
};

// Whether the closed curves enclose the point an odd number of times (a ray to the right
// crossing their chords; an arc by sixteen).
bool EnclosedOddly(const LineArc2DList& curves, const Point2D& p)
{
    bool inside = false;
    const auto cross = [&](const Point2D& a, const Point2D& b) {
        if ((a.Y() > p.Y()) != (b.Y() > p.Y()) && p.X() < a.X() + (p.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()))
            inside = !inside;
    };
    for (const auto& c : curves) {
        if (!c)
            continue;
        const int pieces = c->GetType() == ARC_2D ? 16 : 1;
        Point2D from = c->GetStartPoint();
        for (int k = 1; k <= pieces; ++k) {
            const Point2D to = k == pieces ? c->GetEndPoint() : c->GetPointByPercent(static_cast<double>(k) / pieces);
            cross(from, to);
            from = to;
        }
    }
    return inside;
}

double DistanceToCurves(const LineArc2DList& curves, const Point2D& p)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& c : curves)
        if (c)
            nearest = std::min(nearest, c->Distance(p));
    return nearest;
}

double DistanceToLoop(const IPatternLoop& loop, const Point2D& p)
{
    double nearest = std::numeric_limits<double>::infinity();
    if (const PatternLoopCachePtr cache = loop.GetCacheData())
        if (const auto curves = cache->GetLoopLineArc2Ds())
            for (const auto& c : *curves)
                if (c)
                    nearest = std::min(nearest, c->Distance(p));
    return nearest;
}

// The ends of a node's pattern in the direction its loop runs; false for a pattern without
// elements.
bool NodeEnds(const PatternLoopNode& node, Point2D& start, Point2D& end)
{
    const IPatternPtr pattern = node.GetPattern();
    const auto cache = pattern ? pattern->GetCacheData() : nullptr;
    const auto curves = cache ? cache->GetLineArc2DList() : nullptr;
    if (!curves || curves->empty() || !curves->front() || !curves->back())
        return false;
    const bool follow = node.GetIsFollowPatternLoopDirection() != 0;
    start = follow ? curves->front()->GetStartPoint() : curves->back()->GetEndPoint();
    end = follow ? curves->back()->GetEndPoint() : curves->front()->GetStartPoint();
    return true;
}

// The corners of the loop whose mitre on the offset path would bring the kerf onto another
// loop of the part (given: those near enough to be reached), as pairs of their patterns. A
// convex corner's path turns on a mitre that runs off the corner by distance / sin(half its
// angle), 0.26 for a 45 degree corner and a 0.2 kerf; the kerf round it then reaches 0.36 off
// the corner, where the heads of an arrow drawn side by side lie 0.3 apart, and cuts a nick
// into the next head. Such a corner is bevelled, whose path stays within 1.42 distances of the
// corner. A corner kept sharp for a corner feature is bevelled too where its mitre would nick.
CornerPairs NickingMitres(const IPatternLoop& loop, const LoopOffset& o, const std::vector<MitreObstacle>& near)
{
    CornerPairs out;
    if (near.empty() || loop.GetLoopType() != LOOP_POLYGON)
        return out;
    const IPatternLoopPtr trial = LoopOnOwnPatterns(loop);
    if (!trial || trial->GetLoopNodes()->size() != loop.GetLoopNodes()->size())
        return out;
    // The copy's patterns are new, with ids of their own; the offset keeps them (or their ids).
    std::map<int64_t, int64_t> drawn, copied;
    for (size_t k = 0; k < loop.GetLoopNodes()->size(); ++k) {
        const int64_t copy = trial->GetLoopNodes()->at(k)->GetPattern()->GetID();
        const int64_t own = loop.GetLoopNodes()->at(k)->GetPattern()->GetID();
        drawn[copy] = own;
        copied[own] = copy;
    }
    // The copy is offset with the corners kept sharp named by the copy's ids.
    CornerPairs sharp;
    for (const auto& [x, y] : o.cornerPairs) {
        const auto cx = copied.find(x), cy = copied.find(y);
        if (cx != copied.end() && cy != copied.end())
            sharp.emplace_back(cx->second, cy->second);
    }
    if (PatternLoopProcessor::OffsetPolyLoop(trial, o.side, o.distance, sharp) != 1)
        return out;
    const double d = o.distance;
    // The drawn patterns by id: a point within the band of the corner's own two patterns lies
    // in no mitre, which most corners show without reading the whole loop.
    std::map<int64_t, const IPattern*> patterns;
    for (const PatternLoopNodePtr& node : *loop.GetLoopNodes())
        if (node && node->GetPattern())
            patterns[node->GetPattern()->GetID()] = node->GetPattern().get();
    const auto withinBand = [&](int64_t id, const Point2D& p) {
        const auto at = patterns.find(id);
        const auto cache = at != patterns.end() ? at->second->GetCacheData() : nullptr;
        if (const auto curves = cache ? cache->GetLineArc2DList() : nullptr)
            for (const auto& c : *curves)
                if (c && c->Distance(p) <= d + kMitreTolerance)
                    return true;
        return false;
    };
    const auto inMitre = [&](const Point2D& p, int64_t first, int64_t second) {
        return !withinBand(first, p) && !withinBand(second, p) && DistanceToLoop(loop, p) > d + kMitreTolerance;
    };
    // The near loops a corner's legs can reach: the samples lie within the legs' length of the
    // corner, and a nick within the distance of a sample; a box farther than that holds none.
    std::vector<const MitreObstacle*> close;
    const auto nicks = [&](const Point2D& p) {
        for (const MitreObstacle* other : close)
            if (const Point2D q = other->There(p); DistanceToCurves(*other->curves, q) < d - kNickDepth ||
                                                   (other->solid && EnclosedOddly(*other->curves, q)))
                return true;
        return false;
    };
    const PatternLoopNodeList& nodes = *trial->GetLoopNodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        const PatternLoopNode& cur = *nodes[k];
        const PatternLoopNode& next = *nodes[(k + 1) % nodes.size()];
        Point2D curStart, corner, nextStart, nextEnd;
        if (!NodeEnds(cur, curStart, corner) || !NodeEnds(next, nextStart, nextEnd))
            continue;
        // A bridge of a bevel is no pattern of the loop.
        const auto a = drawn.find(cur.GetPattern()->GetID()), b = drawn.find(next.GetPattern()->GetID());
        if (a == drawn.end() || b == drawn.end() || !inMitre(corner, a->second, b->second))
            continue;
        close.clear();
        for (const MitreObstacle& other : near)
            if (other.box.DistanceToPt_3(corner) <= (kMitreLegs + 1.5) * d)
                close.push_back(&other);
        // Along both legs from the mitre's point while they lie beyond the band of the
        // contour, a sixteenth of the distance apart.
        bool hit = false;
        for (const Point2D& q : {curStart, nextEnd}) {
            const double length = corner.DistanceTo(q);
            const double leg = std::min(length, kMitreLegs * d);
            const int steps = std::max(1, static_cast<int>(std::ceil(leg / (d / 16))));
            for (int i = 0; i <= steps && !hit; ++i) {
                const Point2D p = length > 0 ? corner + (q - corner) * (leg / length * i / steps) : corner;
                if (!inMitre(p, a->second, b->second))
                    break;
                hit = nicks(p);
            }
        }
        if (hit)
            out.emplace_back(a->second, b->second);
    }
    return out;
}

// For every loop of the list, the other closed loops whose contour the kerf round its offset
// path might reach (boxes apart by less than a mitre's reach and the kerf). An open contour
// bounds no material: it is cut on its own line, and a kerf over it takes nothing off a part
// (the lines of a symbol drawn from a face's corner, a frame's open sides).
std::vector<std::vector<MitreObstacle>> LoopsNear(const PatternLoopList& loops, double distance)
{
    const double reach = (kMitreLegs + 1.5) * distance;
    std::vector<std::vector<MitreObstacle>> near(loops.size());
    std::vector<size_t> byLeft(loops.size());
    std::vector<Rect2D> boxes(loops.size());
    for (size_t i = 0; i < loops.size(); ++i) {
        byLeft[i] = i;
        if (loops[i] && loops[i]->GetCacheData())
            boxes[i] = loops[i]->GetCacheData()->GetLoopRect();
    }
    std::sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return boxes[a].GetXMin() < boxes[b].GetXMin(); });
    for (size_t i = 0; i < byLeft.size(); ++i)
        for (size_t j = i + 1; j < byLeft.size(); ++j) {
            const size_t a = byLeft[i], b = byLeft[j];
            if (boxes[b].GetXMin() > boxes[a].GetXMax() + reach)
                break;
            if (!loops[a] || !loops[b] || boxes[a].DistanceTo(boxes[b]) > reach || loops[a]->IsOpenPath(kOpenTolerance) ||
                loops[b]->IsOpenPath(kOpenTolerance) || !loops[a]->GetCacheData() || !loops[b]->GetCacheData() ||
                !loops[a]->GetCacheData()->GetLoopLineArc2Ds() || !loops[b]->GetCacheData()->GetLoopLineArc2Ds())
                continue;
            near[a].push_back({loops[b]->GetCacheData()->GetLoopLineArc2Ds(), boxes[b], false, false, Matrix2D()});
            near[b].push_back({loops[a]->GetCacheData()->GetLoopLineArc2Ds(), boxes[a], false, false, Matrix2D()});
        }
    return near;
}

// Offsets the closed loops of the placement's part as its CAM data set asks, then rebuilds the
// part's pattern list from its loops. A mitre is bevelled where it would nick another loop of
// the part or one of the contours beside (part coordinates: those of the other part instances
// next to any instance that shares this offset part). The loops stay the same objects with their ids, and so
// do the patterns that survive the offset, so every CAM data set bound to the part before
// keeps naming its loops and patterns by identity.
void OffsetLoops(const PartPlacement& placement, const std::vector<MitreObstacle>& beside)
{
    const PartCadDataPtr cad = placement.GetPart()->GetCadData();
    // The corners to bevel are found on the loops as drawn, before any of them moves.
    const PatternLoopList& loops = *cad->GetPatternLoopList();
    std::vector<LoopOffset> offsets;
    std::vector<CornerPairs> bevels;
    double widest = 0.0;
    for (const PatternLoopCutFeaturePtr& feature : *placement.GetCamData()->GetLoopFeatureList()) {
        offsets.push_back(OffsetOf(feature));
        if (offsets.back().offset)
            widest = std::max(widest, offsets.back().distance);
    }
    auto near = widest > 0 ? LoopsNear(loops, widest) : std::vector<std::vector<MitreObstacle>>();
    const double reach = (kMitreLegs + 1.5) * widest;
    for (size_t i = 0; i < near.size(); ++i)
        if (loops[i] && loops[i]->GetCacheData() && !loops[i]->IsOpenPath(kOpenTolerance))
            for (const MitreObstacle& other : beside)
                if (other.box.DistanceTo(loops[i]->GetCacheData()->GetLoopRect()) <= reach)
                    near[i].push_back(other);
    for (const LoopOffset& o : offsets) {
        const auto at = o.offset ? std::find(loops.begin(), loops.end(), o.loop) : loops.end();
        bevels.push_back(at != loops.end() ? NickingMitres(*o.loop, o, near[static_cast<size_t>(at - loops.begin())])
                                           : CornerPairs());
    }
    for (size_t f = 0; f < offsets.size(); ++f) {
        const LoopOffset& o = offsets[f];
        // A loop the offset cannot make stays on its contour; the NC code of its sheet is
        // refused (FindUnoffsetLoops), and the log names it here.
        if (o.offset && PatternLoopProcessor::OffsetPolyLoop(o.loop, o.side, o.distance, o.cornerPairs, bevels[f]) == 0)
            LayoutStore::Warn("loop " + std::to_string(o.loop->GetID()) + " of part " +
                              std::to_string(placement.GetPart()->GetID()) +
                              " is narrower than its kerf; it has no offset path");
    }
    cad->GetPatternList()->clear();
    for (const IPatternLoopPtr& loop : *cad->GetPatternLoopList())
        cad->GetPatternList()->AddPatterns(loop->GetPatternList());
}

// For each offset signature, the closed loops of the part instances beside the instances that
// share it (within a mitre's reach of the widest kerf), seen from the coordinates of their
// part: one obstacle per part and relative place (the copies of a grid see their neighbours
// alike), each on its part's curves, held once for the sheet.
std::map<std::string, std::vector<MitreObstacle>> ContoursBeside(const PartPlacementList& placements,
                                                                 const std::vector<std::string>& keys,
                                                                 const PartInstanceList& instances)
{
    std::map<std::string, std::vector<MitreObstacle>> beside;
    std::map<int64_t, size_t> byPlacement;
    double widest = 0.0;
    for (size_t i = 0; i < placements.size(); ++i) {
        byPlacement[placements[i]->GetID()] = i;
        if (placements[i]->GetCamData())
            for (const PatternLoopCutFeaturePtr& feature : *placements[i]->GetCamData()->GetLoopFeatureList())
                if (const LoopOffset o = OffsetOf(feature); o.offset)
                    widest = std::max(widest, o.distance);
    }
    if (!(widest > 0))
        return beside;
    const double reach = (kMitreLegs + 1.5) * widest;
    struct Placed {
        const PartInstance* instance;
        Rect2D box;
        size_t placement;
    };
    std::vector<Placed> placed;
    for (const PartInstancePtr& instance : instances) {
        const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
        const auto found = placement ? byPlacement.find(placement->GetID()) : byPlacement.end();
        if (found != byPlacement.end() && placement->GetPart() && placement->GetPart()->GetCadData())
            placed.push_back({instance.get(), instance->GetAllLoopInstanceRect().first, found->second});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.box.GetXMin() < b.box.GetXMin(); });
    std::map<std::string, std::set<std::string>> seen;
    std::map<const Part*, boost::shared_ptr<LineArc2DList>> partCurves;
    const auto add = [&](const Placed& self, const Placed& other) {
        const std::string& key = keys[self.placement];
        Matrix2D back = self.instance->GetTransformMat();
        back.Inverse();
        const Matrix2D there = other.instance->GetTransformMat();
        // The relative place, by where it takes three points, to a micrometre.
        std::ostringstream place;
        place << (other.instance->GetPartPlacement()->GetPart()->GetID());
        for (Point2D p : {Point2D(0, 0), Point2D(1, 0), Point2D(0, 1)}) {
            p *= there;
            p *= back;
            place << ' ' << std::llround(p.X() * 1e6) << ' ' << std::llround(p.Y() * 1e6);
        }
        if (!seen[key].insert(place.str()).second)
            return;
        const PartPtr part = other.instance->GetPartPlacement()->GetPart();
        auto& curves = partCurves[part.get()];
        if (!curves) {
            curves = boost::make_shared<LineArc2DList>();
            for (const IPatternLoopPtr& loop : *part->GetCadData()->GetPatternLoopList()) {
                const PatternLoopCachePtr cache = loop ? loop->GetCacheData() : PatternLoopCachePtr();
                if (cache && cache->GetLoopLineArc2Ds() && !loop->IsOpenPath(kOpenTolerance))
                    curves->AppendClones(*cache->GetLoopLineArc2Ds());
            }
        }
        if (curves->empty())
            return;
        // The part's box brought here holds the curves brought here.
        Rect2D box = curves->GetRectBox();
        Matrix2D here = there;
        here *= back;
        box.Transform(here);
        MitreObstacle obstacle{curves, box, true, true, self.instance->GetTransformMat()};
        Matrix2D toPart = there;
        toPart.Inverse();
        obstacle.toCurves *= toPart;
        beside[key].push_back(obstacle);
    };
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[j].box.GetXMin() > placed[i].box.GetXMax() + reach)
                break;
            if (placed[i].box.DistanceTo(placed[j].box) > reach)
                continue;
            add(placed[i], placed[j]);
            add(placed[j], placed[i]);
        }
    return beside;
}

// A copy of the loop on copies of its patterns, its cache built: an offset of it leaves the
// loop and its patterns as they are.
IPatternLoopPtr LoopOnOwnPatterns(const IPatternLoop& source)
{
    const auto patterns = source.GetPatternList();
    const auto clonedPatterns = patterns ? boost::dynamic_pointer_cast<PatternList>(patterns->Clone()) : nullptr;
    const auto clonedLoop = boost::dynamic_pointer_cast<IPatternLoop>(source.Clone());
    if (!clonedPatterns || !clonedLoop)
        return IPatternLoopPtr();
    clonedLoop->IsBoundaryLoop(source.IsBoundaryLoop());
    for (const PatternLoopNodePtr& node : *clonedLoop->GetLoopNodes()) {
        const int index = patterns->GetPatternIndex(node->GetPattern());
        if (index < 0 || static_cast<size_t>(index) >= clonedPatterns->size())
            return IPatternLoopPtr();
        node->SetPattern(clonedPatterns->at(static_cast<size_t>(index)));
    }
    PatternLoopProcessor::UpdateCacheEx(clonedLoop);
    return clonedLoop;
}

// Whether the offset of the loop to the distance is made and a kerf on it keeps to the loop:
// a tenth of the kerf taken off all round, no piece of the material it leaves standing is
// larger than a square of the kerf, and none it cuts across the loop larger than a square of
// half the kerf (the tip of a sharp notch stands as it would under any kerf). A loop whose
// offset fell apart and kept one piece (another lobe of a hole left standing) or whose path
// runs over a stretch narrower than the kerf (a slot, a stroke, a waist) goes beyond that; a
// corner's speck and round-off along a curve do not.
bool OffsetTaken(const IPatternLoop& loop, const LoopOffset& o, double distance)
{
    const IPatternLoopPtr trial = LoopOnOwnPatterns(loop);
    if (!trial || PatternLoopProcessor::OffsetPolyLoop(trial, o.side, distance, o.cornerPairs) != 1)
        return false;
    return NarrowMaterial::OffsetFits(loop, *trial, o.side != 0, distance, 0.2 * o.distance,
                                      {4 * o.distance * o.distance, o.distance * o.distance});
}

// Whether the start point names patterns of its own loop (both of a corner start).
bool StartOnLoop(const PatternLoopStartCut& startCut)
{
    const IPatternLoopPtr loop = startCut.GetPatternLoop();
    const IPatternLoopStartCutPtPtr point = startCut.GetLoopStartCutPt();
    if (!loop || !point)
        return true; // nothing to place
    if (loop->GetNodeIdxByPatID(point->GetStartPatternID()) == -1)
        return false;
    if (point->GetStartCutPtType() == START_CUT_PT_CORNER)
        if (const auto corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point))
            return loop->GetNodeIdxByPatID(corner->GetSecondPatID()) != -1;
    return true;
}

std::string IdText(int64_t id)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, id);
    return text;
}

// The parameter configurations of the copies' CAM data sets, read once per offset run.
class OffsetRules {
public:
    ParamConfigPtr Of(int64_t configID)
    {
        auto const found = m_configs.find(configID);
        if (found != m_configs.end())
            return found->second;
        ParamConfigPtr config;
        try {
            if (const auto expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect())
                config = ParamConfigLoader::LoadParamConfig(expLib, configID);
        } catch (const std::exception&) {
        }
        m_configs[configID] = config;
        return config;
    }

private:
    std::map<int64_t, ParamConfigPtr> m_configs;
};

// Repairs every start cut of an offset copy. A start whose pattern the offset took away is
// moved by the offset repair (to the nearest corner of the loop); where that finds no place,
// the start cut is assigned afresh by the rules of the copy's configuration. Either is
// written to the event log, naming the part and the loop.
void RepairAfterOffset(const PartPlacement& copy, OffsetRules& rules)
{
    const PartCamDataPtr camData = copy.GetCamData();
    const std::string part = copy.GetPart() ? "\"" + copy.GetPart()->GetName() + "\"" : std::string("?");
    for (const PatternLoopCutFeaturePtr& feature : *camData->GetLoopFeatureList()) {
        const PatternLoopStartCutPtr startCut = feature ? feature->GetLoopStartCutData() : PatternLoopStartCutPtr();
        const bool lost = startCut && !StartOnLoop(*startCut);
        PatternLoopCutFeatureManager::Check4Offset(feature);
        if (!lost)
            continue;
        const std::string loop = startCut->GetPatternLoop() ? IdText(startCut->GetPatternLoop()->GetID()) : "?";
        if (StartOnLoop(*startCut)) {
            LayoutStore::Warn("The offset of part " + part + " took away the pattern of the start point on loop " +
                              loop + "; the start point moved to the nearest corner.");
            continue;
        }
        const ParamConfigPtr config = rules.Of(camData->GetParamConfigID());
        const auto lead =
            config ? boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD))
                   : LeadAssignmentRulePtr();
        const auto pierce =
            config ? boost::dynamic_pointer_cast<PierceConfigItem>(config->GetItemByType(PARAMCONFIG_ITEM_PIERCE))
                   : PierceConfigItemPtr();
        PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(startCut, lead.get(), pierce.get(), false, copy.GetMatrix());
        LayoutStore::Warn("The offset of part " + part + " took away the pattern of the start point on loop " + loop +
                          "; the start cut was assigned again by the rules of parameter configuration " +
                          IdText(camData->GetParamConfigID()) + ".");
    }
}

} // namespace

PartCamDataPtr PartPmtManager::CloneCamData(const PartCamDataPtr& camData)
{
    if (!camData)
        return PartCamDataPtr();
    auto copy = boost::dynamic_pointer_cast<PartCamData>(camData->Clone());
    RefreshStartCuts(copy);
    return copy;
}

PartPlacementPtr PartPmtManager::BuildPartPmt_byPartItem(const PartItem* item, const Matrix2D& matrix, bool cloneCamData)
{
    if (!item)
        return PartPlacementPtr();
    PartCamDataPtr const camData = cloneCamData ? CloneCamData(item->GetCamData()) : item->GetCamData();
    return boost::make_shared<PartPlacement>(item->GetPart(), camData, matrix);
}

PartPlacementPtr PartPmtManager::ClonePartPmt(const PartPlacement* placement)
{
    if (!placement)
        return PartPlacementPtr();
    auto copy = boost::dynamic_pointer_cast<PartPlacement>(placement->Clone());
    copy->SetCamData(CloneCamData(placement->GetCamData()));
    return copy;
}

PartPlacementPtr PartPmtManager::ClonePartPmt(const PartPlacement* placement, const PartPtr& newPart)
{
    if (!placement || !newPart)
        return PartPlacementPtr();
    auto copy = boost::dynamic_pointer_cast<PartPlacement>(placement->Clone());
    copy->SetPart(newPart);
    const PartPtr oldPart = placement->GetPart();
    copy->SetCamData(PartBuilder::CloneCamData(placement->GetCamData().get(),
                                               oldPart ? oldPart->GetCadData().get() : nullptr, newPart->GetCadData()));
    RefreshStartCuts(copy->GetCamData());
    return copy;
}

PartPlacementListPtr PartPmtManager::ClonePartPmtList(const PartPlacementList* placements,
                                                      const std::map<int64_t, PartPtr>& partsByID)
{
    if (!placements)
        return boost::make_shared<PartPlacementList>();
    auto copy = boost::dynamic_pointer_cast<PartPlacementList>(placements->Clone());
    for (const PartPlacementPtr& p : *copy) {
        const PartPtr oldPart = p->GetPart();
        const auto it = oldPart ? partsByID.find(oldPart->GetID()) : partsByID.end();
        if (it == partsByID.end() || !it->second) {
            DebugWarner::Warn(kWarnPartNotInMap);
            // Never share feature objects with the source sheet.
            p->SetCamData(CloneCamData(p->GetCamData()));
            continue;
        }
        p->SetPart(it->second);
        p->SetCamData(PartBuilder::CloneCamData(p->GetCamData().get(), oldPart->GetCadData().get(),
                                                it->second->GetCadData()));
    }
    return copy;
}

PartInstanceListPtr PartPmtManager::BuildPartInsts(const PartPlacementListPtr& placements)
{
    auto instances = boost::make_shared<PartInstanceList>();
    if (placements)
        for (const PartPlacementPtr& p : *placements)
            instances->AddPartInstanceByPartPlacement(p);
    return instances;
}

void PartPmtManager::UpdateCacheData(const PartPlacementListPtr& placements)
{
    if (!placements)
        return;
    for (const PartPlacementPtr& p : *placements)
        if (p && p->GetCamData())
            PatternLoopStartCutDataProcessor::UpdateCache(p->GetCamData()->GetLoopFeatureList()->GetLoopStartCutDataList());
}

size_t PartPmtManager::SeparateSharedCamData(const PartPlacementList& placements)
{
    std::set<const PartCamData*> seen;
    size_t separated = 0;
    for (const PartPlacementPtr& placement : placements) {
        const PartCamDataPtr camData = placement ? placement->GetCamData() : PartCamDataPtr();
        if (!camData || seen.insert(camData.get()).second)
            continue;
        const PartPtr part = placement->GetPart();
        if (!part || !part->GetCadData())
            continue;
        placement->SetCamData(PartBuilder::CloneCamData(camData.get(), part->GetCadData().get(), part->GetCadData()));
        placement->SetModified(1);
        ++separated;
    }
    return separated;
}

bool PartPmtManager::OffsetPartPmts(const PartPlacementList* placements, const PartInstanceList* instances,
                                    const PartPlacementListPtr& outPlacements, const PartInstanceListPtr& outInstances)
{
    if (!placements || !outPlacements || !outInstances)
        return false;
    // One fresh part per part and offset signature, loaded in the order of first use.
    std::map<std::string, PartPtr> fresh;
    std::vector<std::string> keys;
    for (const PartPlacementPtr& p : *placements) {
        const std::string key = OffsetSignature(*p);
        keys.push_back(key);
        if (fresh.count(key))
            continue;
        const int64_t partID = p->GetPart() ? p->GetPart()->GetID() : 0;
        PartPtr part = LoadFreshPart(partID);
        if (!part) {
            outPlacements->clear();
            outInstances->clear();
            LayoutStore::Warn("the part file " + QvFileHelper::GetPartDBPath(partID).string() +
                              " cannot be loaded; no offset copy of the sheet is made");
            return false;
        }
        fresh[key] = part;
    }

    // Every copy is bound to its fresh part before any offset, while the fresh part's lists
    // are those of the stored part; the offset then changes the shared geometry in place and
    // the copies' features follow it by identity.
    for (size_t i = 0; i < placements->size(); ++i) {
        const PartPlacementPtr copy = ClonePartPmt(placements->at(i).get(), fresh[keys[i]]);
        copy->SetID(placements->at(i)->GetID());
        outPlacements->push_back(copy);
    }
    // The contours beside are read off the sheet's own parts, before any offset.
    const auto beside = instances ? ContoursBeside(*placements, keys, *instances)
                                  : std::map<std::string, std::vector<MitreObstacle>>();
    std::set<std::string> done;
    for (size_t i = 0; i < outPlacements->size(); ++i)
        if (done.insert(keys[i]).second) {
            const auto found = beside.find(keys[i]);
            OffsetLoops(*outPlacements->at(i), found != beside.end() ? found->second : std::vector<MitreObstacle>());
        }
    OffsetRules rules;
    for (const PartPlacementPtr& copy : *outPlacements) {
        RepairAfterOffset(*copy, rules);
        RefreshStartCuts(copy->GetCamData());
    }

    if (instances)
        for (const PartInstancePtr& instance : *instances) {
            auto copy = boost::dynamic_pointer_cast<PartInstance>(instance->Clone());
            copy->SetID(instance->GetID());
            const PartPlacementPtr source = instance->GetPartPlacement();
            copy->SetPartPlacement(source ? outPlacements->GetPartPlacementByID(source->GetID()) : PartPlacementPtr());
            outInstances->push_back(copy);
        }
    return true;
}

std::vector<NarrowMaterial::Place> PartPmtManager::FindUnoffsetLoops(const PartCamData& camData)
{
    std::vector<NarrowMaterial::Place> places;
    if (!camData.GetLoopFeatureList())
        return places;
    for (const PatternLoopCutFeaturePtr& feature : *camData.GetLoopFeatureList()) {
        const LoopOffset o = OffsetOf(feature);
        if (!o.offset || !(o.distance > 0) || feature->GetLoopTool()->GetIsToolDiabled() ||
            OffsetTaken(*o.loop, o, o.distance))
            continue;
        // The widest offset the loop takes, to a micrometre.
        double taken = 0, refused = o.distance;
        while (refused - taken > 0.0005) {
            const double mid = 0.5 * (taken + refused);
            (OffsetTaken(*o.loop, o, mid) ? taken : refused) = mid;
        }
        const Rect2D box = o.loop->GetCacheData() ? o.loop->GetCacheData()->GetLoopRect() : Rect2D();
        NarrowMaterial::Place place;
        place.from = Point2D(box.GetXMin(), box.GetYMin());
        place.to = Point2D(box.GetXMax(), box.GetYMax());
        place.width = 2 * taken;
        place.kerf = 2 * o.distance;
        places.push_back(place);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.width < b.width; });
    return places;
}

bool PartPmtManager::AllLoopToolsDisabled(const PartInstance* instance)
{
    const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    if (!placement || !placement->GetCamData())
        return true;
    for (const PatternLoopCutFeaturePtr& feature : *placement->GetCamData()->GetLoopFeatureList())
        if (feature && feature->GetLoopTool() && !feature->GetLoopTool()->GetIsToolDiabled())
            return false;
    return true;
}

} // namespace Quorvant
