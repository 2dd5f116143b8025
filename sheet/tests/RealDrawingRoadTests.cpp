// The cutting road on real drawings: drawings of other programs' sample data and the repo's
// fixtures, each made into a part, placed as a few copies on a sheet by hand and by the
// automatic nesting, sequenced and written by the seeded sample driver in the seeded default
// configuration and with leads, micro-joints, corners, rapid-move avoidance, both kerf modes
// and common-line cutting on. The NC rows are read back by the tests' G-code reader and
// judged against the drawing's loops as placed, with Boost.Geometry:
//  - kerf: every move along a loop keeps the kerf on the scrap side: outside a loop of even
//    depth (the outline, an island), inside one of odd depth (a hole); the controller's
//    G41/G42 read as the side, the software's offset path as the kerf's centre;
//  - cuts: no move with the beam on inside the material of a part (a corner's overshoot, a
//    lead) beyond the contour, or beyond half a kerf off it for the software's offset;
//  - joints: no move with the beam on within half a kerf of a micro-joint's middle, and along
//    the contour from its middle the joint's width uncut (less a kerf on the controller's path);
//  - rapids: with avoidance on, no rapid move crosses the material of a part cut before;
//  - pierces: every pierce off the material of every part, half a kerf clear of its contours
//    (a re-pierce at the end of a joint's gap excepted); a loop whose scrap is nowhere wider
//    than the kerf has no such place (worked out here from its loops): its pierces are counted
//    apart ("no room"), a fault only where the sequencing did not report the loop;
//  - leads: the whole path of every lead-in and lead-out (from the pierce to where the run
//    meets its loop, and from where it leaves it) crosses no contour, and its kerf reaches no
//    loop but the ones it meets: no lead enters the material of another copy of its array
//    loop, another loop of its part or another part on the sheet;
//  - tour: the rapid travel from pierce to pierce against a nearest-neighbour tour of the
//    pierce points that keeps a part's holes before its outline.
// The test configuration's corners are crosses on the material's corners. Runs of a drawing's
// open contours are no cut of a loop and are left out; drawings whose loops cross or touch one
// another are left out (their material is no plain region).
// RealDrawingRoad.SampleOfDrawings runs a sample chosen to cover the kinds of drawing (circles
// and arcs, islands to depth 5, slots, turned ellipse arcs, turned and scaled inserts, separate
// faces, open lines touching and crossing the loops, a loop of two patterns with a corner at each
// end); the disabled EveryInstalledDrawing runs every installed drawing and counts the drawings
// that make no part by reason.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/testing/RecordingProgressWnd.h"
#include "basedata/LogMgr.h"
#include "cutfeature/NarrowMaterial.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/HeadTour.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/RangeCornerInfo.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpLibSeed.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/PierceConfigItem.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCRow.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "testsupport/TestPaths.h"
#include "utility/MessageSink.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// This run's own folder for the drawings the tests write (the names, and so the parts' names,
// kept): suites run side by side on one machine read and removed each other's files of the
// same name in the shared temporary folder.
// The folder goes with the run.
std::string RunTemp()
{
    struct Folder {
        std::filesystem::path path;
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder{[] {
        const std::filesystem::path p = std::filesystem::path(::testing::TempDir()) / ("qv-road-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }()};
    return folder.path.string() + "/";
}

using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;
using BBox = bg::model::box<BPoint>;
using BRing = bg::model::ring<BPoint>;

BPoint At(const Point2D& p)
{
    return BPoint(p.X(), p.Y());
}

Point2D Mid(const Point2D& a, const Point2D& b)
{
    return Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
}

// One closed loop of a part instance as placed (one copy of an array loop), read from its
// lines and arcs: arcs sampled so that no chord strays more than a micrometre from its arc.
struct RoadLoop {
    int64_t instance = 0;
    int depth = 0; // the loops of its instance around it
    size_t unit = 0; // the first copy of its array loop (itself when no array): one stop of the tour
    std::vector<size_t> holds; // the loops of its instance inside it
    bool boundary = false;     // the part's boundary loop, which its part cuts last
    int64_t loopID = 0;        // its pattern loop's
    BRing ring;
    BBox box;
    double kerf = 0; // its tool's width
};

struct RoadJoint {
    Point2D middle;
    double width = 0;
};

// The counts of one check: what was looked at and what was wrong.
struct Tally {
    long checked = 0, faulty = 0;
    Tally& operator+=(const Tally& o)
    {
        checked += o.checked;
        faulty += o.faulty;
        return *this;
    }
};

struct RoadResult {
    Tally kerf, cuts, joints, widths, rapids, pierces, leads;
    // Where the controller's compensation comes on (G41, G42): faulty where the first move after
    // it is an arc, which a controller does not start compensating on; each listed (onArcAt).
    Tally onArc;
    std::vector<std::string> onArcAt;
    // Pierces of loops with no room for one (the scrap on their kerf side nowhere wider than the
    // kerf): faulty where the sequencing did not report the loop.
    Tally roomless;
    long lifted = 0; // rapid moves over a part cut before with the head raised (the sequencing reports each)
    long liftedHome = 0; // of them, the move home after the last run
    double rapid = 0, tour = 0; // pierce to pierce, straight
    long openRuns = 0;          // runs of open contours, not checked
    std::vector<double> leadIns;     // by run: the length read as its lead-in (0: none, or an open contour's)
    std::vector<std::string> faults; // the first few, described
    void Fault(const std::string& what)
    {
        if (faults.size() < 8)
            faults.push_back(what);
    }
};

std::string Xy(const Point2D& p)
{
    std::ostringstream out;
    out.precision(4);
    out << std::fixed << "(" << p.X() << " " << p.Y() << ")";
    return out.str();
}

// The points of an element after its first, in its sense or turned: an arc's so that no chord
// strays more than a micrometre from it.
std::vector<BPoint> Onwards(const ILineArc2D& element, bool turned)
{
    std::vector<BPoint> points;
    if (auto const arc = dynamic_cast<const Arc2D*>(&element)) {
        const double r = arc->GetRadius();
        const double step = std::min(std::numbers::pi / 90, 2 * std::sqrt(2 * 0.001 / std::max(r, 1e-6)));
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(arc->GetSweepAngle()) / step)), 2, 4000);
        for (int k = 1; k < n; ++k)
            points.push_back(At(arc->GetPointByPercent(static_cast<double>(turned ? n - k : k) / n)));
    }
    points.push_back(At(turned ? element.GetStartPoint() : element.GetEndPoint()));
    return points;
}

// The elements of a closed contour chained end to start: (element, turned) in the order the
// chain runs, one chain per run of elements (one that does not close is closed straight).
using RoadChain = std::vector<std::pair<size_t, bool>>;

std::vector<RoadChain> Chains(const LineArc2DList& contour)
{
    const double tol = 1e-4;
    auto cell = [](const Point2D& p) { return std::make_pair(std::llround(p.X() * 1e3), std::llround(p.Y() * 1e3)); };
    std::multimap<std::pair<long long, long long>, size_t> ends; // an element by the cell of each of its ends
    for (size_t e = 0; e < contour.size(); ++e) {
        ends.emplace(cell(contour[e]->GetStartPoint()), e);
        ends.emplace(cell(contour[e]->GetEndPoint()), e);
    }
    std::vector<bool> used(contour.size(), false);
    // An unused element with an end at the point (the one before in the list first, then the
    // one after, so that a contour in order is read in its order), and whether it is turned.
    auto next = [&](const Point2D& at, size_t after) -> std::pair<size_t, bool> {
        std::vector<size_t> found;
        const auto [cx, cy] = cell(at);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (auto [it, stop] = ends.equal_range({cx + dx, cy + dy}); it != stop; ++it)
                    if (!used[it->second])
                        found.push_back(it->second);
        std::sort(found.begin(), found.end(), [&](size_t a, size_t b) { return (a + contour.size() - after) % contour.size() < (b + contour.size() - after) % contour.size(); });
        for (size_t e : found) {
            if (contour[e]->GetStartPoint().IsEqual(at, tol))
                return {e, false};
            if (contour[e]->GetEndPoint().IsEqual(at, tol))
                return {e, true};
        }
        return {contour.size(), false};
    };
    std::vector<RoadChain> chains;
    for (size_t first = 0; first < contour.size(); ++first) {
        if (used[first])
            continue;
        RoadChain chain{{first, false}};
        used[first] = true;
        const Point2D start = contour[first]->GetStartPoint();
        Point2D end = contour[first]->GetEndPoint();
        while (!end.IsEqual(start, tol)) {
            const auto [e, turned] = next(end, chain.back().first + 1);
            if (e == contour.size())
                break;
            used[e] = true;
            chain.emplace_back(e, turned);
            end = turned ? contour[e]->GetStartPoint() : contour[e]->GetEndPoint();
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

// The sheet's loops and joints and the look-ups the checks make.
class RoadSheet {
public:
    explicit RoadSheet(const Sheet& sheet)
    {
        for (const PartInstancePtr& instance : *sheet.GetPartInsts()) {
            LoopInstanceListPtr const own = LoopInstManager::GetLoopInstList(instance);
            const size_t first = loops.size();
            for (const LoopInstancePtr& li : *own) {
                IPatternLoopPtr const loop = li->CachedLoop();
                if (!loop || !loop->GetCacheData())
                    continue;
                boost::shared_ptr<LineArc2DList> const contour = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                contour->Transform(li->GetTransformMat());
                // An open contour is cut on its line: its lines are kept to tell its runs from
                // cuts along a loop (a hatch line half a kerf inside an outline lies in the band
                // of the outline's offset path).
                if (loop->IsOpenPath(1e-4)) {
                    for (const auto& element : *contour) {
                        BPoint from = At(element->GetStartPoint());
                        for (const BPoint& to : Onwards(*element, false)) {
                            m_openLines.insert({BSegment(from, to), m_openContours});
                            from = to;
                        }
                    }
                    ++m_openContours;
                    continue;
                }
                // The contour's elements are its patterns', each in its own sense and in no
                // promised order (an array loop holds all its copies'): they are chained end to
                // start, an element turned where it meets the chain with its end, and every
                // chain is a ring (a copy of an array loop one of its own).
                const bool copies = loop->GetLoopType() == LOOP_ARRAY;
                std::vector<RoadLoop> rings;
                for (const RoadChain& chain : Chains(*contour)) {
                    BRing& ring = rings.emplace_back().ring;
                    for (const auto& [e, turned] : chain) {
                        const auto& element = (*contour)[e];
                        ring.push_back(At(turned ? element->GetEndPoint() : element->GetStartPoint()));
                        const std::vector<BPoint> onwards = Onwards(*element, turned);
                        ring.insert(ring.end(), onwards.begin(), onwards.end() - 1);
                    }
                }
                // A joint of an array loop is kept on its first copy and left uncut on every
                // copy: it is taken to each copy by the array's own moves.
                if (PatternLoopMicroJointPtr const set = li->GetCacheData()->GetLoopMicroJoint(); set && set->GetMicroJointList())
                    for (const MicroJointPtr& joint : *set->GetMicroJointList()) {
                        IPatternPtr const pattern = loop->GetPatByPatID(joint->GetPatternID());
                        joints.push_back({joint->GetBMJPt(pattern, li->GetTransformMat()), joint->GetWidth()});
                        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
                        boost::shared_ptr<RepeatData> const moves = array ? array->GetRepeatData() : nullptr;
                        if (!moves)
                            continue;
                        for (const Matrix2D& move : *moves) {
                            Point2D at = joint->GetBMJPt(pattern, Matrix2D());
                            at *= move;
                            at *= li->GetTransformMat();
                            joints.push_back({at, joint->GetWidth()});
                        }
                    }
                const size_t unit = loops.size();
                for (RoadLoop& road : rings) {
                    if (road.ring.size() < 3)
                        continue;
                    road.unit = copies ? unit : loops.size();
                    road.boundary = loop->IsBoundaryLoop() != 0;
                    road.loopID = loop->GetID();
                    road.instance = instance->GetID();
                    road.ring.push_back(road.ring.front());
                    bg::correct(road.ring);
                    road.box = bg::return_envelope<BBox>(road.ring);
                    if (li->GetCacheData()->GetLoopTool())
                        road.kerf = li->GetCacheData()->GetLoopTool()->GetToolWidth();
                    loops.push_back(road);
                }
            }
            // Depths among the instance's own loops, and whether two of them cross or touch.
            for (size_t b = first; b < loops.size(); ++b)
                for (size_t a = first; a < loops.size(); ++a) {
                    if (a != b && bg::area(loops[a].ring) > bg::area(loops[b].ring) && bg::within(loops[b].ring, loops[a].ring)) {
                        ++loops[b].depth;
                        loops[a].holds.push_back(b);
                    }
                    if (a < b && !crossing && bg::intersects(loops[a].box, loops[b].box)) {
                        const bg::model::linestring<BPoint> la(loops[a].ring.begin(), loops[a].ring.end()),
                            lb(loops[b].ring.begin(), loops[b].ring.end());
                        crossing = bg::intersects(la, lb);
                    }
                }
        }
        for (size_t l = 0; l < loops.size(); ++l) {
            m_boxes.insert({loops[l].box, l});
            std::vector<BSegment> edges;
            for (size_t k = 0; k + 1 < loops[l].ring.size(); ++k) {
                edges.emplace_back(loops[l].ring[k], loops[l].ring[k + 1]);
                m_edges.insert({edges.back(), l});
            }
            m_ringEdges.emplace_back(edges.begin(), edges.end());
        }
        // A touch at a point is one though the rings miss it by their sampling (a circle on the
        // tip of an outline): a vertex of a loop that close to another loop of its part.
        const double touch = 2e-3;
        for (size_t l = 0; l < loops.size() && !crossing; ++l)
            for (const BPoint& v : loops[l].ring) {
                const BBox around(BPoint(v.x() - touch, v.y() - touch), BPoint(v.x() + touch, v.y() + touch));
                for (auto it = m_edges.qbegin(bgi::intersects(around)); it != m_edges.qend() && !crossing; ++it)
                    crossing = it->second != l && loops[it->second].instance == loops[l].instance &&
                               bg::distance(v, it->first) < touch;
                if (crossing)
                    break;
            }
        for (size_t j = 0; j < joints.size(); ++j)
            m_joints.insert({At(joints[j].middle), j});
    }

    // The distance from the point to each loop whose contour comes within reach of it.
    std::map<size_t, double> Near(const Point2D& p, double reach) const
    {
        std::map<size_t, double> near;
        const BBox around(BPoint(p.X() - reach, p.Y() - reach), BPoint(p.X() + reach, p.Y() + reach));
        for (auto it = m_edges.qbegin(bgi::intersects(around)); it != m_edges.qend(); ++it) {
            const double d = bg::distance(At(p), it->first);
            if (d <= reach) {
                auto [entry, added] = near.emplace(it->second, d);
                if (!added)
                    entry->second = std::min(entry->second, d);
            }
        }
        return near;
    }

    // The loops whose contour comes within reach of the segment, each with its distance, and
    // the points where the segment crosses a loop's contour (by loop).
    std::map<size_t, double> NearSegment(const Point2D& a, const Point2D& b, double reach) const
    {
        std::map<size_t, double> near;
        const BBox around(BPoint(std::min(a.X(), b.X()) - reach, std::min(a.Y(), b.Y()) - reach),
                          BPoint(std::max(a.X(), b.X()) + reach, std::max(a.Y(), b.Y()) + reach));
        const BSegment s(At(a), At(b));
        for (auto it = m_edges.qbegin(bgi::intersects(around)); it != m_edges.qend(); ++it) {
            const double d = bg::distance(s, it->first);
            if (d <= reach) {
                auto [entry, added] = near.emplace(it->second, d);
                if (!added)
                    entry->second = std::min(entry->second, d);
            }
        }
        return near;
    }
    std::vector<std::pair<size_t, BPoint>> Crossings(const Point2D& a, const Point2D& b) const
    {
        std::vector<std::pair<size_t, BPoint>> crossings;
        const BSegment s(At(a), At(b));
        const BBox box(BPoint(std::min(a.X(), b.X()), std::min(a.Y(), b.Y())), BPoint(std::max(a.X(), b.X()), std::max(a.Y(), b.Y())));
        for (auto it = m_edges.qbegin(bgi::intersects(box)); it != m_edges.qend(); ++it) {
            std::vector<BPoint> at;
            bg::intersection(s, it->first, at);
            // Two segments nearly in line (a lead straight on from its loop's side, read back to
            // the NC's thousandths) are taken for collinear, and the overlap given may be the
            // piece's far end, off the contour: a crossing lies on both.
            for (const BPoint& p : at)
                if (bg::distance(p, it->first) < 1e-6 && bg::distance(p, s) < 1e-6)
                    crossings.emplace_back(it->second, p);
        }
        return crossings;
    }

    // Whether the piece runs along one of the drawing's open contours, its ends and middle on
    // its line (a piece that crosses hatch lines close together has them on several).
    bool AlongOpenContour(const Point2D& a, const Point2D& b) const
    {
        auto on = [&](const Point2D& p) {
            const double tol = 0.005;
            std::set<size_t> contours;
            const BBox around(BPoint(p.X() - tol, p.Y() - tol), BPoint(p.X() + tol, p.Y() + tol));
            for (auto it = m_openLines.qbegin(bgi::intersects(around)); it != m_openLines.qend(); ++it)
                if (bg::distance(At(p), it->first) < tol)
                    contours.insert(it->second);
            return contours;
        };
        std::set<size_t> common = on(a);
        for (const Point2D& p : {Mid(a, b), b}) {
            std::set<size_t> both;
            const std::set<size_t> here = on(p);
            std::set_intersection(common.begin(), common.end(), here.begin(), here.end(), std::inserter(both, both.end()));
            common = std::move(both);
        }
        return !common.empty();
    }

    // The outline (the loop at depth 0) of the material that holds the point (an odd number of
    // its instance's loops around it), or loops.size(); the point lies farther than clear from
    // every contour of that instance.
    size_t MaterialAt(const Point2D& p, double clear) const
    {
        std::map<int64_t, std::vector<size_t>> around;
        for (auto it = m_boxes.qbegin(bgi::intersects(At(p))); it != m_boxes.qend(); ++it)
            if (Holds(it->second, p))
                around[loops[it->second].instance].push_back(it->second);
        for (const auto& [instance, holding] : around) {
            if (holding.size() % 2 == 0)
                continue;
            bool clearOfAll = true;
            for (const auto& [l, d] : Near(p, clear))
                clearOfAll = clearOfAll && loops[l].instance != instance;
            if (clearOfAll)
                return *std::min_element(holding.begin(), holding.end(),
                                         [&](size_t a, size_t b) { return loops[a].depth < loops[b].depth; });
        }
        return loops.size();
    }

    // Marks every joint whose middle lies within reach of the segment; whether one did.
    bool MarkJointsNear(const Point2D& a, const Point2D& b, double reach, std::set<size_t>& cut) const
    {
        const BBox around(BPoint(std::min(a.X(), b.X()) - reach, std::min(a.Y(), b.Y()) - reach),
                          BPoint(std::max(a.X(), b.X()) + reach, std::max(a.Y(), b.Y()) + reach));
        const BSegment s(At(a), At(b));
        bool any = false;
        for (auto it = m_joints.qbegin(bgi::intersects(around)); it != m_joints.qend(); ++it)
            if (bg::distance(it->first, s) < reach) {
                cut.insert(it->second);
                any = true;
            }
        return any;
    }

    // A joint whose middle lies within reach of the segment (plus its half width when wide).
    const RoadJoint* JointNear(const Point2D& a, const Point2D& b, double reach, bool addHalfWidth) const
    {
        const double pad = reach + (addHalfWidth ? 2.0 : 0.0);
        const BBox around(BPoint(std::min(a.X(), b.X()) - pad, std::min(a.Y(), b.Y()) - pad),
                          BPoint(std::max(a.X(), b.X()) + pad, std::max(a.Y(), b.Y()) + pad));
        const BSegment s(At(a), At(b));
        for (auto it = m_joints.qbegin(bgi::intersects(around)); it != m_joints.qend(); ++it) {
            const RoadJoint& joint = joints[it->second];
            if (bg::distance(it->first, s) < reach + (addHalfWidth ? joint.width / 2 : 0.0))
                return &joint;
        }
        return nullptr;
    }

    // Whether a pierce of the loop can lie more than half its kerf (and a micrometre) off every
    // contour of its part: the scrap its kerf lies in (the hole it is, or the hole around the
    // island it is, less every loop inside that hole) shrunk by that much keeps an area. An
    // outline's scrap is the sheet round the part.
    bool PierceRoom(size_t l) const
    {
        const RoadLoop& loop = loops[l];
        if (loop.depth == 0)
            return true;
        size_t hole = l;
        if (loop.depth % 2 == 0) {
            hole = loops.size();
            for (size_t h = 0; h < loops.size(); ++h)
                if (loops[h].instance == loop.instance && loops[h].depth == loop.depth - 1 &&
                    std::find(loops[h].holds.begin(), loops[h].holds.end(), l) != loops[h].holds.end())
                    hole = h;
            if (hole == loops.size())
                return true;
        }
        using BPolygon = bg::model::polygon<BPoint>;
        using BPolygons = bg::model::multi_polygon<BPolygon>;
        auto polygonOf = [&](size_t k) {
            BPolygon p;
            p.outer().assign(loops[k].ring.begin(), loops[k].ring.end());
            bg::correct(p);
            return p;
        };
        BPolygons scrap{polygonOf(hole)};
        for (const size_t k : loops[hole].holds) {
            BPolygons less;
            bg::difference(scrap, polygonOf(k), less);
            scrap = std::move(less);
        }
        // Less the band within that distance of each of its contours (a buffer of the contour's
        // line, taken off one at a time: a negative buffer of a region that vanishes is no safe
        // answer, nor is the buffer of several lines whose bands overlap).
        std::vector<size_t> contours(loops[hole].holds);
        contours.push_back(hole);
        BPolygons kept = scrap;
        for (const size_t k : contours) {
            BPolygons band, less;
            bg::buffer(bg::model::linestring<BPoint>(loops[k].ring.begin(), loops[k].ring.end()), band,
                       bg::strategy::buffer::distance_symmetric<double>(loop.kerf / 2 + 0.001),
                       bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_round(72),
                       bg::strategy::buffer::end_round(72), bg::strategy::buffer::point_circle(72));
            bg::difference(kept, band, less);
            kept = std::move(less);
        }
        return bg::area(kept) > 0;
    }

    std::vector<RoadLoop> loops;
    std::vector<RoadJoint> joints;
    bool crossing = false; // two loops of a part cross or touch: its material is no plain region

private:
    // Whether the loop holds the point inside: the ring's winding number about the point, from
    // its edges that a ray from the point to the right end of its box meets (an upward edge with
    // the point on its left counts one, a downward one with the point on its right minus one; an
    // edge holds its lower end, not its upper one); an edge through the point puts it on the
    // contour, not inside. A look-up in the ring's own tree of edges instead of a walk around
    // the whole ring. A point that bg::within and this decide differently lies on the contour
    // (at distance 0 from it), which MaterialAt's clearance check turns away either way.
    bool Holds(size_t l, const Point2D& p) const
    {
        int winding = 0;
        const BBox ray(At(p), BPoint(std::max(loops[l].box.max_corner().x(), p.X()), p.Y()));
        for (auto it = m_ringEdges[l].qbegin(bgi::intersects(ray)); it != m_ringEdges[l].qend(); ++it) {
            const BPoint& a = it->first;
            const BPoint& b = it->second;
            const double side = (b.x() - a.x()) * (p.Y() - a.y()) - (b.y() - a.y()) * (p.X() - a.x());
            if (side == 0 && std::min(a.x(), b.x()) <= p.X() && p.X() <= std::max(a.x(), b.x()) &&
                std::min(a.y(), b.y()) <= p.Y() && p.Y() <= std::max(a.y(), b.y()))
                return false;
            if (a.y() <= p.Y() && p.Y() < b.y() && side > 0)
                ++winding;
            else if (b.y() <= p.Y() && p.Y() < a.y() && side < 0)
                --winding;
        }
        return winding != 0;
    }

    bgi::rtree<std::pair<BSegment, size_t>, bgi::quadratic<16>> m_edges;
    std::vector<bgi::rtree<BSegment, bgi::quadratic<16>>> m_ringEdges; // each loop's own edges
    bgi::rtree<std::pair<BSegment, size_t>, bgi::quadratic<16>> m_openLines; // by open contour
    size_t m_openContours = 0;
    bgi::rtree<std::pair<BBox, size_t>, bgi::quadratic<16>> m_boxes;
    bgi::rtree<std::pair<BPoint, size_t>, bgi::quadratic<16>> m_joints;
};

// How a sheet is cut.
struct RoadConfig {
    const char* name;
    bool seeded = false;   // the seeded default configuration as it is stored
    bool software = false; // the kerf offset by the software, not the controller
    bool avoid = false;
    bool comCut = false; // common-line cutting, on a block of copies a kerf apart
    bool adjust = false; // start points moved off the rapid moves, of every contour
};

enum class RoadLayout { Grid, Nested, Block };

const char* Name(RoadLayout layout)
{
    switch (layout) {
    case RoadLayout::Grid: return "grid";
    case RoadLayout::Nested: return "nested";
    case RoadLayout::Block: return "block";
    }
    return "";
}

// Why a drawing made no part for the sweep.
enum class NoPart { None, Unreadable, NoLoop, NoClosedLoop, NoBoundary, TooLarge, NotNested };

const char* Name(NoPart why)
{
    switch (why) {
    case NoPart::None: return "made a part";
    case NoPart::Unreadable: return "not read";
    case NoPart::NoLoop: return "no loop";
    case NoPart::NoClosedLoop: return "no closed loop";
    case NoPart::NoBoundary: return "no loop around the others (hand grid only)";
    case NoPart::TooLarge: return "larger than the sheet";
    case NoPart::NotNested: return "not laid by the nesting";
    }
    return "";
}

class RealDrawingRoad : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        // Cross corners on the corners of the material; one at an inner corner overshoots into
        // the part.
        SetCrossCorners(1.0);
        for (const ParamConfigItemPtr& item : *Config())
            if (auto const leads = boost::dynamic_pointer_cast<LeadAssignmentRule>(item)) {
                // A start at a corner where an arc leaves leads along the arc, as seeded; with no
                // angle the corner is pierced on its contour.
                leads->SetCornerArcAngle_leadIn(ExpLibSeed::LeadArcAngle);
                leads->SetCornerArcAngle_leadOut(ExpLibSeed::LeadArcAngle);
            }
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
        m_seeded = ParamConfigLoader::LoadDflParamConfig(ExpLib())->GetParamConfigID();
        ASSERT_NE(m_seeded, -1);
    }

    // The drawing's geometry, or why it makes no part.
    NoPart Geometry(const std::string& path, PartCadDataPtr& geometry)
    {
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
        if (!data) {
            if (std::getenv("QV_ROAD_VERBOSE"))
                std::cout << path << " is not read: " << error.Message() << "\n";
            return NoPart::Unreadable;
        }
        std::vector<MessageRequest> notices;
        geometry = PartBuilder::BuildExtGeometry(std::filesystem::path(path).stem().string(), data->GetPatterns(),
                                                 data->GetPolylines(), &notices);
        if (std::getenv("QV_ROAD_VERBOSE"))
            for (const MessageRequest& notice : notices)
                std::cout << path << " tells: " << notice.text << "\n";
        if (!geometry || !geometry->GetPatternLoopList() || geometry->GetPatternLoopList()->empty())
            return NoPart::NoLoop;
        bool closed = false;
        for (const IPatternLoopPtr& loop : *geometry->GetPatternLoopList())
            closed = closed || !loop->IsOpenPath(1e-4);
        if (!closed)
            return NoPart::NoClosedLoop;
        const Rect2D box = geometry->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
        if (box.GetWidth() > SheetFixture::SheetWidth - 40 || box.GetHeight() > SheetFixture::SheetHeight - 40) {
            if (std::getenv("QV_ROAD_VERBOSE"))
                std::cout << path << " is " << box.GetWidth() << " x " << box.GetHeight() << "\n";
            return NoPart::TooLarge;
        }
        return NoPart::None;
    }

    // The drawing's part under the configuration, stored; empty when none is made.
    PartPtr StoredPart(const std::string& path, const RoadConfig& config)
    {
        PartCadDataPtr geometry;
        if (Geometry(path, geometry) != NoPart::None)
            return PartPtr();
        PartPtr const part = PartBuilder::BuildPart(std::filesystem::path(path).stem().string(), geometry,
                                                    config.seeded ? m_seeded : ConfigID(), 0);
        return part && PartManager::SaveNewPart(part, Folder(), 0) ? part : PartPtr();
    }

    // Lays copies of the part out (a block in two rows too where asked, where four copies
    // meet); false when the layout cannot be made.
    bool Lay(const PartPtr& part, RoadLayout layout, double kerf, bool blockOfFour = false)
    {
        m_layout.Placements()->clear();
        const Rect2D box = part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
        auto fits = [&](int rows, int columns, double gap) {
            return columns * (box.GetWidth() + gap) < SheetFixture::SheetWidth - 40 &&
                   rows * (box.GetHeight() + gap) < SheetFixture::SheetHeight - 40;
        };
        switch (layout) {
        case RoadLayout::Grid:
        case RoadLayout::Block: {
            const double gap = layout == RoadLayout::Grid ? 10.0 : kerf;
            const int columns = fits(1, 2, gap) ? 2 : 1;
            const int rows = (layout == RoadLayout::Grid || blockOfFour) && fits(2, columns, gap) ? 2 : 1;
            // Each copy has CAM data of its own, as a sheet's placements have: the sequencing
            // shortens or moves a copy's leads where they meet another copy, on that copy only,
            // and leaves the part's own set as it was stored for the next sheet.
            for (const PartPlacementPtr& p : m_layout.PlaceBlock(part, Point2D(20, 20), rows, columns, gap))
                p->SetCamData(PartBuilder::CloneCamData(p->GetCamData().get(), part->GetCadData().get(), part->GetCadData()));
            return layout == RoadLayout::Grid || columns == 2;
        }
        case RoadLayout::Nested: {
            SequenceSheet nested;
            if (!NestOnSheet(nested, {part}, fits(2, 2, 10) ? 4 : 2, 7, SheetFixture::SheetWidth, SheetFixture::SheetHeight))
                return false;
            for (const PartPlacementPtr& p : *nested.Layout().Placements())
                m_layout.Placements()->push_back(p);
            return true;
        }
        }
        return false;
    }

    // Moves along loops checked, none with the kerf on the material, none through material,
    // no joint cut.
    static void ExpectAlongLoopsClear(const RoadResult& r)
    {
        EXPECT_GT(r.kerf.checked, 0);
        EXPECT_EQ(r.kerf.faulty, 0) << "of " << r.kerf.checked << " moves along loops";
        EXPECT_EQ(r.cuts.faulty, 0) << "of " << r.cuts.checked << " moves with the beam on";
        EXPECT_EQ(r.joints.faulty, 0) << "of the " << r.joints.checked << " joints";
    }

    // Each installed drawing cut with common lines in a block of two (or four): every pierce
    // in the scrap, no lead near another part, no move with the beam on through a part, no
    // joint cut, no fault at all.
    void ExpectBlocksComeOnInTheScrap(const std::vector<std::string>& drawings, bool blockOfFour)
    {
        const RoadConfig& config = m_configs[3];
        ASSERT_TRUE(config.comCut);
        for (const std::string& path : drawings) {
            if (!std::filesystem::exists(path))
                continue;
            SCOPED_TRACE(path);
            PartPtr const part = StoredPart(path, config);
            ASSERT_TRUE(part);
            ASSERT_TRUE(Lay(part, RoadLayout::Block, 0.2, blockOfFour));
            ASSERT_EQ(m_layout.Placements()->size(), blockOfFour ? 4u : 2u);
            const RoadResult r = Check(config, Program(config));
            EXPECT_GT(r.pierces.checked, 0);
            EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
            EXPECT_EQ(r.leads.faulty, 0) << "of " << r.leads.checked << " leads";
            EXPECT_EQ(r.cuts.faulty, 0) << "of " << r.cuts.checked << " moves with the beam on";
            EXPECT_EQ(r.joints.faulty, 0) << "moves over the " << r.joints.checked << " joints";
            for (const std::string& f : r.faults)
                ADD_FAILURE() << f;
            m_sheet->GetCutSeqs()->clear();
        }
    }

    // The drawing's part, stored, laid on the hand grid for the configuration; empty (with a
    // failure) when it cannot be.
    PartPtr OnGrid(const std::string& path, const RoadConfig& config)
    {
        PartPtr const part = StoredPart(path, config);
        const bool laid = part && Lay(part, RoadLayout::Grid, 0.2);
        EXPECT_TRUE(laid) << path;
        return laid ? part : nullptr;
    }

    // Sequences the laid sheet under the configuration and writes its NC; the rows.
    std::vector<std::string> Program(const RoadConfig& config)
    {
        if (!config.seeded) {
            SaveSequenceRule(m_rule, config.software, config.avoid, config.comCut);
            if (config.adjust) {
                m_rule->GetCollisionAvoidParam()->SetIsAdjustStartCutPt(1);
                m_rule->GetCollisionAvoidParam()->SetAdjustStartCutPtType(ADJUST_ALL_CONTOURS);
                EXPECT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
            }
        }
        m_sheet = MakeSheet(m_layout);
        m_sheet->SetParamConfigID(config.seeded ? m_seeded : ConfigID());
        m_sheet->SetName("Road");
        const std::vector<std::string> rows = SequencedNC(m_sheet, std::chrono::seconds(300));
        if (const char* dump = std::getenv("QV_DUMP_NC")) {
            std::string name = std::to_string(++m_dumped);
            if (!m_dumpName.empty()) {
                name = m_dumpName;
                std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            }
            std::ofstream out(std::string(dump) + "-" + name + ".nc");
            for (const std::string& r : rows)
                out << r << "\n";
        }
        return rows;
    }

    // The checks of one sheet's NC.
    RoadResult Check(const RoadConfig& config, const std::vector<std::string>& rows) const
    {
        RoadResult result;
        const OrderProgram program = ReadOrderProgram(rows, 0.5);
        result.onArc.checked = static_cast<long>(std::count(rows.begin(), rows.end(), "G41") + std::count(rows.begin(), rows.end(), "G42"));
        for (const size_t r : CompensationStartsOnArc(rows)) {
            ++result.onArc.faulty;
            result.onArcAt.push_back("the compensation comes on over an arc at row " + std::to_string(r) + ": " +
                                     (r + 1 < rows.size() ? rows[r + 1] : std::string()));
        }
        const RoadSheet road(*m_sheet);
        if (road.loops.empty() || program.runs.empty()) {
            result.Fault("nothing to check");
            return result;
        }
        // The band a cut along a loop lies in: on the contour for the controller, half a kerf
        // off it for the software's offset.
        auto inBand = [&](double d, const RoadLoop& loop) {
            return config.software ? std::fabs(d - loop.kerf / 2) < 0.02 : d < 0.02;
        };
        const double reach = 0.5;

        // Each run's loop: the one most of its samples lie along.
        std::vector<size_t> runLoop(program.runs.size(), road.loops.size());
        for (size_t r = 0; r < program.runs.size(); ++r) {
            std::map<size_t, int> votes;
            for (const Point2D& p : program.runs[r].samples)
                for (const auto& [l, d] : road.Near(p, reach))
                    votes[l] += inBand(d, road.loops[l]) ? 1 : 0;
            int best = 0;
            for (const auto& [l, v] : votes)
                if (v > best) {
                    best = v;
                    runLoop[r] = l;
                }
        }
        // Runs of the drawing's open contours are no cut of a loop: the checks leave them out
        // and count them. Such a run lies along no loop for most of its length, or on an open
        // contour off the loop's own contour where it lies in a loop's band (a hatch line half
        // a kerf inside an outline, a chord a hundredth below an arc), and lies on the drawing's
        // open contours for the most part of its length off the loops: a run along no loop for
        // most of its length that lies off the open contours is a loop's (a long lead on a small
        // hole, a run between two joints whose lead is longer than the cut), and every check
        // reads it. A piece lies along a loop when its ends and middle
        // lie in the loop's band (a piece that crosses a contour has its middle there at most):
        // the leads of a run are its pieces before the first such and after the last.
        std::vector<bool> open(program.runs.size(), false);
        std::vector<std::vector<bool>> alongRuns(program.runs.size());
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const auto& pieces = program.runs[r].pieces;
            std::vector<bool>& onLoop = alongRuns[r];
            onLoop.assign(pieces.size(), false);
            double along = 0, all = 0, offOnOpen = 0;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const auto& [a, b] = pieces[k];
                const double length = a.DistanceTo(b);
                all += length;
                const bool onOpen = road.AlongOpenContour(a, b);
                const auto nearA = road.Near(a, reach), nearB = road.Near(b, reach);
                bool mid = false;
                for (const auto& [l, d] : road.Near(Mid(a, b), reach)) {
                    if (!inBand(d, road.loops[l]) || (onOpen && d > 0.005))
                        continue;
                    mid = true;
                    // On a sharp corner the software's offset path turns on the corner's mitre,
                    // farther off the loop than the band on its scrap side: a piece that ends
                    // there lies along the loop by its middle and its other end (read by its ends
                    // alone, no move up an arrowhead's side lay along the head, and the lead-in
                    // was read to run round it).
                    auto endAlong = [&](const std::map<size_t, double>& near, const Point2D& end) {
                        const RoadLoop& loop = road.loops[l];
                        auto const at = near.find(l);
                        if (at != near.end() && inBand(at->second, loop))
                            return 2;
                        const bool beyond = at == near.end() || at->second > loop.kerf / 2 + 0.02;
                        return config.software && beyond && bg::within(At(end), loop.ring) == (loop.depth % 2 == 1) ? 1 : 0;
                    };
                    const int alongA = endAlong(nearA, a), alongB = endAlong(nearB, b);
                    if (alongA > 0 && alongB > 0 && alongA + alongB >= 3)
                        onLoop[k] = true;
                }
                along += mid ? length : 0.0;
                offOnOpen += !mid && onOpen ? length : 0.0;
            }
            open[r] = along < all / 2 && offOnOpen >= (all - along) / 2;
            if (open[r]) {
                runLoop[r] = road.loops.size();
                ++result.openRuns;
            }
        }

        // kerf: every piece along a loop, its ends and middle in the loop's band.
        for (size_t r = 0; r < program.runs.size(); ++r)
            for (size_t k = 0; k < program.runs[r].pieces.size() && !open[r]; ++k) {
                const OrderRun& run = program.runs[r];
                const auto& [a, b] = run.pieces[k];
                const double length = a.DistanceTo(b);
                if (length < 0.02)
                    continue;
                const Point2D mid = Mid(a, b);
                const auto nearA = road.Near(a, reach), nearB = road.Near(b, reach);
                for (const auto& [l, d] : road.Near(mid, reach)) {
                    const RoadLoop& loop = road.loops[l];
                    auto alongToo = [&](const std::map<size_t, double>& near) {
                        auto const found = near.find(l);
                        return found != near.end() && inBand(found->second, loop);
                    };
                    if (!inBand(d, loop) || !alongToo(nearA) || !alongToo(nearB))
                        continue;
                    Point2D kerf = mid;
                    bool wrong = false;
                    if (config.software) {
                        wrong = run.comps[k] != OrderComp::None;
                    } else if (run.comps[k] == OrderComp::None) {
                        wrong = true;
                    } else {
                        // The side is sampled off the piece's middle, nearer than half its length:
                        // on a piece by a sharp corner a point farther out lies across the corner's
                        // other edge (a lead-out 0.027 down a stroke from the corner where it meets
                        // the letter's bowl at 74 degrees read its kerf in the bowl).
                        const double sign = (run.comps[k] == OrderComp::Left ? 1.0 : -1.0) * std::min(0.05, length / 4);
                        kerf = Point2D(mid.X() - sign * (b.Y() - a.Y()) / length, mid.Y() + sign * (b.X() - a.X()) / length);
                    }
                    const bool inside = bg::within(At(kerf), loop.ring);
                    wrong = wrong || inside != (loop.depth % 2 == 1);
                    ++result.kerf.checked;
                    if (wrong) {
                        ++result.kerf.faulty;
                        result.Fault("kerf on the material of a loop at depth " + std::to_string(loop.depth) + " by the move " +
                                     Xy(a) + " " + Xy(b));
                    }
                }
            }

        // Each run's cut along its loops: its pieces from the first that lies along a loop to
        // the last; before and after are its leads.
        std::vector<std::pair<size_t, size_t>> cutOf(program.runs.size(), {0, 0});
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const std::vector<bool>& along = alongRuns[r];
            const auto first = std::find(along.begin(), along.end(), true);
            if (first != along.end())
                cutOf[r] = {static_cast<size_t>(first - along.begin()),
                            along.size() - static_cast<size_t>(std::find(along.rbegin(), along.rend(), true) - along.rbegin())};
        }

        // cuts: no move with the beam on through the material of a part: its ends and middle
        // on the contour (the controller's path), or half a kerf off it on the scrap side. Nor
        // does the kerf of the cut along a loop reach another loop's contour (the software's
        // offset path on a sharp corner's mitre takes a nick off the face beside it), but with
        // common cut, whose kerf is shared by both parts.
        for (size_t r = 0; r < program.runs.size(); ++r) {
            if (open[r])
                continue;
            const double kerf = road.loops.front().kerf;
            const double clear = config.software ? kerf / 2 - 0.02 : 0.02;
            const auto& pieces = program.runs[r].pieces;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const auto& [a, b] = pieces[k];
                ++result.cuts.checked;
                bool faulty = false;
                for (const Point2D& p : {a, Mid(a, b)})
                    if (const size_t over = road.MaterialAt(p, clear); over != road.loops.size()) {
                        faulty = true;
                        result.Fault("the move " + Xy(a) + " " + Xy(b) + " cuts part " + std::to_string(road.loops[over].instance) +
                                     " at " + Xy(p));
                        break;
                    }
                if (!faulty && !config.comCut && k >= cutOf[r].first && k < cutOf[r].second) {
                    const auto alongMid = road.Near(Mid(a, b), reach);
                    for (const auto& [l, d] : road.NearSegment(a, b, kerf / 2 - 0.02)) {
                        auto const onIt = alongMid.find(l);
                        if (l == runLoop[r] || (onIt != alongMid.end() && inBand(onIt->second, road.loops[l])))
                            continue;
                        faulty = true;
                        result.Fault("the kerf of the move " + Xy(a) + " " + Xy(b) + " reaches within " + std::to_string(d) +
                                     " a loop of part " + std::to_string(road.loops[l].instance));
                        break;
                    }
                }
                result.cuts.faulty += faulty ? 1 : 0;
            }
        }

        // joints: no piece with the beam on whose kerf reaches a joint's middle (within half a
        // kerf of it, and the NC's rounding): a cut along the far side of a slot a little wider
        // than the kerf passes a joint on the near side with a sliver between, not over it.
        // Each joint cut counts once, however many moves pass it.
        std::set<size_t> jointsCut;
        for (size_t r = 0; r < program.runs.size(); ++r)
            for (const auto& [a, b] : open[r] ? std::vector<std::pair<Point2D, Point2D>>{} : program.runs[r].pieces) {
                const double kerf = road.loops.front().kerf;
                std::set<size_t> passed;
                road.MarkJointsNear(a, b, kerf / 2 + 0.002, passed);
                for (const size_t j : passed)
                    if (jointsCut.insert(j).second)
                        result.Fault("the joint at " + Xy(road.joints[j].middle) + " is cut by the move " + Xy(a) + " " + Xy(b));
            }
        result.joints.faulty = static_cast<long>(jointsCut.size());

        result.joints.checked = static_cast<long>(road.joints.size());

        // widths: along the contour from each joint's middle both ways, up to where a move with
        // the beam on comes within half a kerf of it (the path read as the kerf's middle): the
        // uncut length is the joint's width, less a kerf on the controller's path (its cut along
        // the contour lies on it, and the kerf's end reaches half a kerf into the gap). A lead
        // laid in the gap (a tangent lead-in arc runs along the contour before it meets it)
        // takes more.
        {
            const double kerf = road.loops.front().kerf;
            bgi::rtree<BSegment, bgi::quadratic<16>> beamOn;
            for (size_t r = 0; r < program.runs.size(); ++r)
                if (!open[r])
                    for (const auto& [a, b] : program.runs[r].pieces)
                        beamOn.insert(BSegment(At(a), At(b)));
            const double reach = kerf / 2 - 0.002;
            auto reached = [&](const BPoint& p) {
                const BBox around(BPoint(p.x() - reach, p.y() - reach), BPoint(p.x() + reach, p.y() + reach));
                for (auto it = beamOn.qbegin(bgi::intersects(around)); it != beamOn.qend(); ++it)
                    if (bg::distance(p, *it) < reach)
                        return true;
                return false;
            };
            for (const RoadJoint& joint : road.joints) {
                // The contour the joint sits on: the nearest loop's ring, from its nearest edge.
                size_t loop = road.loops.size();
                double nearest = 0.05;
                for (const auto& [l, d] : road.Near(joint.middle, 0.05))
                    if (d < nearest) {
                        nearest = d;
                        loop = l;
                    }
                if (loop == road.loops.size())
                    continue;
                const BRing& ring = road.loops[loop].ring;
                const size_t edges = ring.size() - 1;
                size_t at = 0;
                double best = 1e9;
                for (size_t k = 0; k < edges; ++k) {
                    const double d = bg::distance(At(joint.middle), BSegment(ring[k], ring[k + 1]));
                    if (d < best) {
                        best = d;
                        at = k;
                    }
                }
                ++result.widths.checked;
                const double enough = joint.width / 2 + 0.01;
                double uncut = 0;
                for (const int way : {1, -1}) {
                    // From the middle's foot on the edge, stepping 0.002 along the ring.
                    const BPoint& e0 = ring[at];
                    const BPoint& e1 = ring[at + 1];
                    const double ex = e1.x() - e0.x(), ey = e1.y() - e0.y(), el = std::hypot(ex, ey);
                    double t = el > 0 ? std::clamp(((joint.middle.X() - e0.x()) * ex + (joint.middle.Y() - e0.y()) * ey) / (el * el), 0.0, 1.0) : 0.0;
                    size_t k = at;
                    double walked = 0;
                    while (walked < enough) {
                        const BPoint& a = ring[k];
                        const BPoint& b = ring[k + 1];
                        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
                        const double step = len > 0 ? 0.002 / len : 1.0;
                        t += way * step;
                        if (t > 1 || t < 0) {
                            k = way > 0 ? (k + 1) % edges : (k + edges - 1) % edges;
                            t = way > 0 ? 0.0 : 1.0;
                            continue;
                        }
                        const BPoint p(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
                        if (reached(p))
                            break;
                        walked += 0.002;
                    }
                    uncut += walked;
                }
                const double least = joint.width - (config.software ? 0.0 : kerf) - 0.03;
                if (uncut < least) {
                    ++result.widths.faulty;
                    result.Fault("the joint at " + Xy(joint.middle) + " keeps " + std::to_string(uncut) + " uncut of " +
                                 std::to_string(joint.width));
                }
            }
        }

        // The runs after which each outline is cut.
        std::map<size_t, size_t> outlineCut;
        for (size_t r = 0; r < program.runs.size(); ++r)
            if (runLoop[r] < road.loops.size() && road.loops[runLoop[r]].depth == 0)
                outlineCut[runLoop[r]] = r + 1;

        // rapids: none over the material of a part cut before.
        // The part instance each run cuts: its loop's, or for a run of an open contour the one
        // whose loop is nearest its pierce.
        std::vector<int64_t> runInstance(program.runs.size(), -1);
        for (size_t r = 0; r < program.runs.size(); ++r) {
            if (runLoop[r] < road.loops.size()) {
                runInstance[r] = road.loops[runLoop[r]].instance;
                continue;
            }
            double nearest = 1e9;
            for (const auto& [l, d] : road.Near(program.runs[r].pierce, 20.0))
                if (d < nearest) {
                    nearest = d;
                    runInstance[r] = road.loops[l].instance;
                }
        }
        // rapids: none over the material of a part cut before with the head down (one with the
        // head raised, where no way round was found, is counted apart). The part being cut is
        // none of them: a drawing of several separate faces is one part whose faces are cut in
        // turn, the rapid moves between them left to the part's own order; but the outline the
        // move leaves, cut free just before, is one of them whatever part the move goes to.
        if (config.avoid)
            for (const OrderRapid& rapid : program.rapids) {
                ++result.rapids.checked;
                const int64_t current = rapid.runsBefore < program.runs.size() ? runInstance[rapid.runsBefore] : -1;
                const size_t left = rapid.runsBefore > 0 ? runLoop[rapid.runsBefore - 1] : road.loops.size();
                const double length = rapid.from.DistanceTo(rapid.to);
                const int steps = static_cast<int>(length / 0.25) + 1;
                for (int k = 1; k < steps; ++k) {
                    const double t = static_cast<double>(k) / steps;
                    const Point2D p(rapid.from.X() + t * (rapid.to.X() - rapid.from.X()),
                                    rapid.from.Y() + t * (rapid.to.Y() - rapid.from.Y()));
                    const size_t over = road.MaterialAt(p, 0.05);
                    if (over == road.loops.size())
                        continue;
                    auto const cut = outlineCut.find(over);
                    if (cut == outlineCut.end() || cut->second > rapid.runsBefore ||
                        (road.loops[over].instance == current && over != left))
                        continue;
                    if (rapid.lifted) {
                        ++result.lifted;
                        if (rapid.runsBefore >= program.runs.size())
                            ++result.liftedHome;
                        if (std::getenv("QV_ROAD_VERBOSE"))
                            std::cout << "  lifted: the rapid move " << Xy(rapid.from) << " " << Xy(rapid.to)
                                      << " over part " << road.loops[over].instance << " at " << Xy(p) << std::endl;
                        break;
                    }
                    ++result.rapids.faulty;
                    result.Fault("the rapid move " + Xy(rapid.from) + " " + Xy(rapid.to) + " runs over part " +
                                 std::to_string(road.loops[over].instance) + " at " + Xy(p) + " with the head down");
                    break;
                }
            }

        // pierces: off every part's material, half a kerf clear of its contours.
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const OrderRun& run = program.runs[r];
            const double kerf = road.loops.front().kerf;
            if (open[r] || road.JointNear(run.pierce, run.pierce, kerf + 0.1, true))
                continue; // the re-pierce after a joint's gap
            const size_t over = road.MaterialAt(run.pierce, 0.0);
            double nearest = 1e9;
            size_t marked = road.loops.size();
            for (const auto& [l, d] : road.Near(run.pierce, kerf))
                if (d < nearest) {
                    nearest = d;
                    marked = l;
                }
            // A loop with no room for a pierce cannot be cut as drawn: counted apart, a fault
            // only where the sequencing left it unsaid.
            if (const size_t own = runLoop[r];
                own < road.loops.size() && (over != road.loops.size() || nearest < kerf / 2 + 0.001) && !road.PierceRoom(own)) {
                ++result.roomless.checked;
                if (!m_roomless.count({road.loops[own].instance, road.loops[own].loopID})) {
                    ++result.roomless.faulty;
                    result.Fault("the pierce at " + Xy(run.pierce) + " of a loop with no room for one is not reported");
                }
                continue;
            }
            ++result.pierces.checked;
            if (over != road.loops.size() || nearest < kerf / 2 - 0.01) {
                ++result.pierces.faulty;
                std::ostringstream what;
                what << "the pierce at " << Xy(run.pierce);
                if (over != road.loops.size())
                    what << " lies on part " << road.loops[over].instance;
                else
                    what << " marks the contour of " << (marked == runLoop[r] ? "its own loop" : "another loop") << " of part "
                         << road.loops[marked].instance << " (" << nearest << " off, depth " << road.loops[marked].depth
                         << ", kerf " << kerf << ")";
                result.Fault(what.str());
            }
        }

        // A loop reported without room for its pierce has none.
        for (size_t l = 0; l < road.loops.size(); ++l)
            if (m_roomless.count({road.loops[l].instance, road.loops[l].loopID}) && road.PierceRoom(l)) {
                ++result.roomless.faulty;
                result.Fault("a loop of part " + std::to_string(road.loops[l].instance) +
                             " is reported without room for its pierce, which it has");
            }

        result.leadIns.assign(program.runs.size(), 0.0);
        // leads: the pieces of a run before it first lies along a loop (the lead-in) and after
        // it last does (the lead-out). A lead meets its loops where it joins the run's cut along
        // them (a common-cut lead the two parts beside the gap it runs into); it crosses no
        // contour elsewhere and comes within half a kerf of no other loop.
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const OrderRun& run = program.runs[r];
            if (open[r] || run.pieces.empty())
                continue;
            const double kerf = road.loops.front().kerf;
            const auto [in, out] = cutOf[r];
            if (in == out)
                continue;
            for (size_t k = 0; k < in; ++k)
                result.leadIns[r] += run.pieces[k].first.DistanceTo(run.pieces[k].second);
            // (first piece, end piece, the point where the lead joins the cut)
            const std::pair<size_t, size_t> leads[2] = {{0, in}, {out, run.pieces.size()}};
            const Point2D joins[2] = {run.pieces[in].first, run.pieces[out - 1].second};
            for (int w = 0; w < 2; ++w) {
                const auto [from, to] = leads[w];
                if (from == to)
                    continue;
                ++result.leads.checked;
                std::set<size_t> meets;
                for (const auto& [l, d] : road.Near(joins[w], reach))
                    if (inBand(d, road.loops[l]) || d < kerf / 2 + 0.02)
                        meets.insert(l);
                std::string fault;
                for (size_t k = from; k < to && fault.empty(); ++k) {
                    const auto& [a, b] = run.pieces[k];
                    for (const auto& [l, p] : road.Crossings(a, b))
                        if (!meets.count(l) || bg::distance(p, At(joins[w])) > 0.03) {
                            fault = "crosses the contour of a loop of part " + std::to_string(road.loops[l].instance) + " at " +
                                    Xy(Point2D(p.x(), p.y()));
                            break;
                        }
                    for (const auto& [l, d] : road.NearSegment(a, b, kerf / 2 - 0.02))
                        if (fault.empty() && !meets.count(l))
                            fault = "comes within " + std::to_string(d) + " of a loop of part " + std::to_string(road.loops[l].instance) +
                                    " by the move " + Xy(a) + " " + Xy(b);
                }
                if (!fault.empty()) {
                    ++result.leads.faulty;
                    result.Fault(std::string(w == 0 ? "the lead-in" : "the lead-out") + " of the run pierced at " + Xy(run.pierce) + " " + fault);
                }
            }
        }

        // tour: the loops in their cut order, pierce to pierce (not with common cut, whose
        // paths cut several loops, nor with open contours, which the tour has no place for).
        // An array loop is one stop, from its first copy's pierce to its last copy's end: its
        // copies are cut one after the other in the array's order, and the moves between them
        // are added to the tour as the program made them.
        if (!config.comCut && result.openRuns == 0) {
            std::vector<PathLoop> cut;
            std::vector<size_t> seen(road.loops.size(), 0), unitSeen(road.loops.size(), 0);
            std::map<size_t, size_t> stopOf; // by unit
            double withinArrays = 0;
            Point2D head(0, 0);
            for (size_t r = 0; r < program.runs.size(); ++r) {
                const size_t l = runLoop[r];
                if (l == road.loops.size())
                    continue;
                if (!seen[l]++) {
                    const double move = head.DistanceTo(program.runs[r].pierce);
                    result.rapid += move;
                    if (!unitSeen[road.loops[l].unit]++) {
                        stopOf[road.loops[l].unit] = cut.size();
                        cut.push_back({program.runs[r].pierce, program.runs[r].samples.back(), road.loops[l].instance,
                                       road.loops[l].boundary, {}});
                    } else {
                        withinArrays += move;
                    }
                }
                cut.back().end = program.runs[r].samples.back();
                head = cut.back().end;
            }
            // A stop waits for the stops inside it (an island before the hole around it, a hole
            // before its outline): the slug of a loop cut first would drop with them uncut.
            for (size_t l = 0; l < road.loops.size(); ++l) {
                auto const outer = stopOf.find(road.loops[l].unit);
                if (outer == stopOf.end())
                    continue;
                for (size_t in : road.loops[l].holds)
                    if (auto const inner = stopOf.find(road.loops[in].unit); inner != stopOf.end() && inner->second != outer->second)
                        cut[outer->second].after.push_back(inner->second);
            }
            result.tour = NearestNeighbourTour(Point2D(0, 0), cut, true) + withinArrays;
            if (std::getenv("QV_ROAD_TOURDUMP"))
                for (const PathLoop& c : cut)
                    std::cout << "LOOP " << c.pierce.X() << " " << c.pierce.Y() << " " << c.end.X() << " " << c.end.Y() << " "
                              << c.part << " " << c.boundary << "\n";
        }
        return result;
    }

    // The drawing through every layout and configuration; false when it makes no part.
    struct Sums {
        std::map<std::string, RoadResult> byConfig; // summed over drawings and layouts
        std::map<std::string, int> noPart;
        int drawings = 0, sheets = 0;
        double worstTour = 0;
        std::string worstTourAt;
    };
    void Sweep(const std::string& path, const std::vector<RoadConfig>& configs, Sums& sums, bool expect)
    {
        PartCadDataPtr geometry;
        const NoPart why = Geometry(path, geometry);
        if (why != NoPart::None) {
            ++sums.noPart[Name(why)];
            return;
        }
        ++sums.drawings;
        std::map<bool, PartPtr> parts; // by seeded
        // Loops that cross or touch one another (drawn symbols, not parts): the checks, which
        // tell material from scrap by the loops around a point, leave them out.
        {
            PartCadDataPtr copy;
            Geometry(path, copy);
            PartPtr const probe = PartBuilder::BuildPart("probe", copy, ConfigID(), 0);
            m_layout.Placements()->clear();
            m_layout.Place(probe, Point2D(0, 0));
            if (RoadSheet(*MakeSheet(m_layout)).crossing) {
                ++sums.noPart["loops cross or touch one another"];
                --sums.drawings;
                return;
            }
        }
        // Separate faces with no loop around them all are cut as they lie, on the hand grid.
        const bool outline = geometry->GetPatternLoopList()->GetBoundaryLoopEx() != nullptr;
        if (!outline)
            ++sums.noPart[Name(NoPart::NoBoundary)];
        if (std::getenv("QV_ROAD_COUNT_ONLY"))
            return; // the reasons counted, nothing cut
        for (const RoadConfig& config : configs) {
            PartPtr& part = parts[config.seeded];
            if (!part) {
                PartCadDataPtr copy;
                Geometry(path, copy);
                part = PartBuilder::BuildPart(std::filesystem::path(path).stem().string(), copy,
                                              config.seeded ? m_seeded : ConfigID(), 0);
                EXPECT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0)) << path;
            }
            // Loops closer than the kerf cannot be cut as drawn, nor with the software's offset a
            // loop narrower than its kerf: the NC code is refused.
            std::vector<NarrowMaterial::Place> narrow =
                part ? NarrowMaterial::Find(*part->GetCamDataList()->front()) : std::vector<NarrowMaterial::Place>();
            if (part && narrow.empty() && config.software)
                narrow = PartPmtManager::FindUnoffsetLoops(*part->GetCamDataList()->front());
            if (!narrow.empty()) {
                ++sums.noPart[std::string("loops closer than the kerf, no NC (") + config.name + ")"];
                if (std::getenv("QV_ROAD_VERBOSE"))
                    std::cout << path << " " << config.name << ": " << NarrowMaterial::Listing(narrow) << "\n";
                continue;
            }
            for (RoadLayout layout : {RoadLayout::Grid, RoadLayout::Nested, RoadLayout::Block}) {
                if ((layout == RoadLayout::Block) != config.comCut || (!outline && layout != RoadLayout::Grid))
                    continue;
                const std::string where = path + " " + config.name + " " + Name(layout);
                SCOPED_TRACE(where);
                // QV_ROAD_BLOCK_ROWS lays the block for common cutting in two rows.
                if (!Lay(part, layout, 0.2, std::getenv("QV_ROAD_BLOCK_ROWS") != nullptr)) {
                    ++sums.noPart[layout == RoadLayout::Nested ? Name(NoPart::NotNested) : "no block of two"];
                    if (std::getenv("QV_ROAD_VERBOSE"))
                        std::cout << where << ": not laid\n";
                    continue;
                }
                m_dumpName = where;
                LogMgr::EmptyLogFile();
                const std::vector<std::string> rows = Program(config);
                ReadRoomless();
                m_dumpName.clear();
                ++sums.sheets;
                const RoadResult r = Check(config, rows);
                RoadResult& sum = sums.byConfig[config.name];
                sum.kerf += r.kerf;
                sum.cuts += r.cuts;
                sum.joints += r.joints;
                sum.widths += r.widths;
                sum.rapids += r.rapids;
                sum.lifted += r.lifted;
                sum.pierces += r.pierces;
                sum.roomless += r.roomless;
                sum.leads += r.leads;
                sum.onArc += r.onArc;
                sum.rapid += r.rapid;
                sum.openRuns += r.openRuns;
                sum.tour += r.tour;
                if (r.tour > 0 && r.rapid / r.tour > sums.worstTour) {
                    sums.worstTour = r.rapid / r.tour;
                    sums.worstTourAt = where;
                }
                if (std::getenv("QV_ROAD_VERBOSE"))
                    std::cout << where << ": kerf " << r.kerf.faulty << "/" << r.kerf.checked << " cuts " << r.cuts.faulty << "/"
                              << r.cuts.checked << " joints " << r.joints.faulty
                              << "/" << r.joints.checked << " widths " << r.widths.faulty << "/" << r.widths.checked
                              << " rapids " << r.rapids.faulty << "/" << r.rapids.checked << " lifted " << r.lifted
                              << " pierces " << r.pierces.faulty << "/" << r.pierces.checked << " no room "
                              << r.roomless.faulty << "/" << r.roomless.checked << " leads " << r.leads.faulty
                              << "/" << r.leads.checked << " on arc " << r.onArc.faulty << "/" << r.onArc.checked << " tour "
                              << (r.tour > 0 ? r.rapid / r.tour : 0) << " open runs " << r.openRuns << " nc " << std::hex
                              << Digest(rows) << std::dec << "\n";
                if (expect) {
                    EXPECT_EQ(r.kerf.faulty, 0) << "of " << r.kerf.checked << " moves along loops";
                    EXPECT_EQ(r.cuts.faulty, 0) << "of " << r.cuts.checked << " moves with the beam on";
                    EXPECT_EQ(r.joints.faulty, 0) << "moves over the " << r.joints.checked << " joints";
                    EXPECT_EQ(r.widths.faulty, 0) << "of the " << r.widths.checked << " joints' widths";
                    EXPECT_EQ(r.rapids.faulty, 0) << "of " << r.rapids.checked << " rapid moves";
                    EXPECT_EQ(r.leads.faulty, 0) << "of " << r.leads.checked << " leads";
                    EXPECT_EQ(r.roomless.faulty, 0) << "of " << r.roomless.checked << " pierces without room, unreported";
                    EXPECT_EQ(r.onArc.faulty, 0) << "of " << r.onArc.checked << " compensations switched on";
                    // A common-cut path pierces where a shared edge meets the group's outline (it
                    // passes a kerf-wide gap there): counted, not held.
                    if (!config.comCut) {
                        EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
                    }
                    EXPECT_GT(r.kerf.checked, 0);
                    if (r.tour > 0) {
                        EXPECT_LE(r.rapid, r.tour * (1 + 1e-6)) << "the rapid travel pierce to pierce against the tour";
                    }
                    for (const std::string& f : r.faults)
                        if (!config.comCut || f.find("the pierce") != 0)
                            ADD_FAILURE() << f;
                } else if (std::getenv("QV_ROAD_VERBOSE")) {
                    for (const std::string& f : r.faults)
                        std::cout << "  " << f << "\n";
                }
                if (expect)
                    for (const std::string& f : r.onArcAt)
                        ADD_FAILURE() << f;
                if (std::getenv("QV_ROAD_VERBOSE"))
                    for (const std::string& f : r.onArcAt)
                        std::cout << "  " << f << "\n";
                m_sheet->GetCutSeqs()->clear();
            }
        }
    }

    // The NC's digest (every row in order, its comments left out: they name loops by their
    // ids, which depend on what the process made before): two sweeps that lay and cut a sheet
    // alike print the same.
    static std::uint64_t Digest(const std::vector<std::string>& rows)
    {
        std::uint64_t digest = 1469598103934665603ull;
        for (const std::string& row : rows) {
            int depth = 0;
            for (const char c : row + "\n") {
                depth += c == '(' ? 1 : 0;
                if (depth == 0)
                    digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
                depth -= c == ')' && depth > 0 ? 1 : 0;
            }
        }
        return digest;
    }

    static void Print(const Sums& sums)
    {
        std::cout << sums.drawings << " drawings made parts, " << sums.sheets << " sheets\n";
        for (const auto& [why, n] : sums.noPart)
            std::cout << "  " << why << ": " << n << "\n";
        for (const auto& [name, r] : sums.byConfig)
            std::cout << name << ": kerf " << r.kerf.faulty << "/" << r.kerf.checked << ", cuts " << r.cuts.faulty << "/"
                      << r.cuts.checked << ", joints " << r.joints.faulty << "/"
                      << r.joints.checked << ", widths " << r.widths.faulty << "/" << r.widths.checked << ", rapids "
                      << r.rapids.faulty << "/" << r.rapids.checked << " (lifted " << r.lifted << "), pierces "
                      << r.pierces.faulty << "/" << r.pierces.checked << ", no room (faulty: unreported) " << r.roomless.faulty
                      << "/" << r.roomless.checked << ", leads " << r.leads.faulty << "/"
                      << r.leads.checked << ", compensation on an arc " << r.onArc.faulty << "/" << r.onArc.checked
                      << ", rapid/tour "
                      << (r.tour > 0 ? r.rapid / r.tour : 0) << ", runs of open contours " << r.openRuns << "\n";
        std::cout << "worst rapid/tour " << sums.worstTour << " at " << sums.worstTourAt << "\n";
    }

    const std::vector<RoadConfig> m_configs = {
        {"seeded default", true},
        {"leads joints controller kerf avoidance", false, false, true},
        {"leads joints software offset avoidance", false, true, true},
        {"common cut", false, false, false, true},
    };
    // Run by the sweep only when QV_ROAD_CONFIG names them.
    const std::vector<RoadConfig> m_namedConfigs = {
        {"comcut on the offset copy", false, true, true, true},
        {"adjusted starts controller kerf", false, false, true, false, true},
        {"adjusted starts software offset", false, true, true, false, true},
    };

    // The loops the sequencing of the last sheet reported as cut without room for their pierce,
    // by (part instance, pattern loop), read from the event log.
    void ReadRoomless()
    {
        m_roomless.clear();
        const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
        for (const auto& m : log ? *log : LogMessageList()) {
            const std::string& text = m ? m->GetMsgContent() : std::string();
            long long loop = 0, instance = 0;
            const size_t at = text.find("(part instance ");
            if (text.find("cannot be cut as drawn: the scrap beside it") == std::string::npos || at == std::string::npos ||
                std::sscanf(text.c_str(), "Loop %lld", &loop) != 1 ||
                std::sscanf(text.c_str() + at, "(part instance %lld", &instance) != 1)
                continue;
            m_roomless.insert({instance, loop});
        }
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
    std::set<std::pair<int64_t, int64_t>> m_roomless;
    SheetFixture m_layout;
    SheetPtr m_sheet;
    int64_t m_seeded = -1;
    int m_dumped = 0;
    // The sweep's sheet, naming its dump; empty elsewhere.
    std::string m_dumpName;
};

std::string Fixture(const std::string& name)
{
    return FixturePath("dxf/" + name).string();
}

} // namespace

// The sample: the kinds of real drawing, each where it is installed.
TEST_F(RealDrawingRoad, SampleOfDrawings)
{
    const std::vector<std::string> drawings = {
        Fixture("flange-ring-disc.dxf"), // islands to depth 5
        Fixture("slot-plate.dxf"),       // slots of lines and arcs
        "/usr/share/openscad/testdata/dxf/ellipse-arc-rot.dxf",            // turned ellipse arcs
        "/usr/share/openscad/testdata/dxf/transform-insert.dxf",           // turned, scaled inserts
        "/usr/share/librecad/library/misc/t-part.dxf",                     // a part with open lines
        "/usr/share/librecad/library/elektro/electric_appliances/elk41.dxf", // a loop of a line and an arc
    };
    Sums sums;
    for (const std::string& path : drawings)
        if (std::filesystem::exists(path))
            Sweep(path, m_configs, sums, true);
    Print(sums);
    EXPECT_GT(sums.drawings, 0);
}

// A part cut on one sheet under the controller's kerf, then on another under the software's
// offset, gets the NC a part stored afresh gets under the offset alone. The sequencing shortens
// a copy's leads where they meet another copy: on copies that shared the part's own CAM data the
// shortened leads stayed on the part and the second sheet was cut from them (the seven grid
// sheets of the whole sweep whose NC differed from a sweep of one configuration).
TEST_F(RealDrawingRoad, ACutUnderOneKerfModeLeavesTheNextSheetsCutAsFresh)
{
    const std::string library = "/usr/share/librecad/library/";
    const std::vector<std::string> drawings = {
        "/usr/share/openscad/testdata/dxf/nothing-decimal-comma-separated.dxf", // two crosses
        library + "elektro/electric_appliances/elk47.dxf",
        library + "elektro/grounding/gr3.dxf",
    };
    const RoadConfig& controller = m_configs[1];
    const RoadConfig& software = m_configs[2];
    ASSERT_TRUE(!controller.software && software.software && !controller.seeded && !software.seeded);
    int compared = 0;
    for (const std::string& path : drawings) {
        if (!std::filesystem::exists(path))
            continue;
        SCOPED_TRACE(path);
        PartPtr const fresh = OnGrid(path, software);
        ASSERT_TRUE(fresh);
        const std::vector<std::string> alone = Program(software);
        PartPtr const part = OnGrid(path, controller);
        ASSERT_TRUE(part);
        ASSERT_FALSE(Program(controller).empty());
        ASSERT_TRUE(Lay(part, RoadLayout::Grid, 0.2));
        const std::vector<std::string> after = Program(software);
        ASSERT_FALSE(alone.empty());
        EXPECT_EQ(Digest(after), Digest(alone)) << "the NC after a sheet under the controller's kerf";
        ++compared;
    }
    if (compared == 0)
        GTEST_SKIP() << "none of the drawings is installed";
}

// Where blocks of four for common cutting come on: round the scrap that the copies' rounded
// corners leave between them (rounded squares in block2 and blk1, bulge-rounded, kin38, the
// steps of s-step) the cut crosses from one copy's corner to the next across a kerf-wide gap
// not yet cut, and came on again on the neighbour's contour without a pierce; copies side by
// side that meet only at their corners (the notches of alg21 and alg24) are two groups, and a
// lead from the scrap beside a corner was pierced inside the copy of the other group.
TEST_F(RealDrawingRoad, CommonCutBlocksOfFourComeOnInTheScrap)
{
    const std::string library = "/usr/share/librecad/library/";
    const std::vector<std::string> drawings = {Fixture("bulge-rounded.dxf"), Fixture("s-step.dxf"),
                                               library + "block/block2.dxf", library + "block/blk1.dxf",
                                               library + "kinetics/kin38.dxf", library + "algoritm/alg21.dxf",
                                               library + "algoritm/alg24.dxf"};
    ExpectBlocksComeOnInTheScrap(drawings, true);
}

// Drawings whose copies, laid a kerf apart for common cutting, meet tip to tip: hexagons
// (block7), a triangle's tips (block9), ellipses drawn as polylines (ellipse-even), a plate's
// spike with a joint at its tip (spike-plate). A cross at one copy's tip ran into the copy
// beside it, and over that copy's joint; such corners are cut plain.
TEST_F(RealDrawingRoad, CrossCornersKeepOffTheCopyAKerfAway)
{
    const std::string blocks = "/usr/share/librecad/library/block/";
    const std::vector<std::string> drawings = {blocks + "block7.dxf", blocks + "block9.dxf", Fixture("ellipse-even.dxf"),
                                               Fixture("spike-plate.dxf")};
    const RoadConfig& config = m_configs[3];
    ASSERT_TRUE(config.comCut);
    Sums sums;
    for (const std::string& path : drawings)
        if (std::filesystem::exists(path))
            Sweep(path, {config}, sums, true);
    EXPECT_GT(sums.sheets, 0);
}

// Where blocks of two for common cutting come on:
// - the shared edge ends where two rounded corners part (bulge-rounded, a rounded square in
//   block2 and blk1, a bed's rounded end): the second copy's cut begins there, and no lead
//   from the scrap has room between the arcs. Its beam came on at the corner, on the contour;
//   it comes on in the kerf the shared cut opened, half a kerf from either part;
// - the facing sides a kerf apart, one of them slanted by 0.002 over 14.6 mm (alg16): the
//   copies are one group but share no edge, and the second copy's edges were all taken for
//   scrap, so its start found no outer edge and its leads were halved to 0.09 mm.
TEST_F(RealDrawingRoad, CommonCutBlocksComeOnInTheScrap)
{
    const std::string library = "/usr/share/librecad/library/";
    const std::vector<std::string> drawings = {Fixture("bulge-rounded.dxf"), library + "block/block2.dxf",
                                               library + "block/blk1.dxf", library + "plan/architect/Table-bed-E.dxf",
                                               library + "algoritm/alg16.dxf"};
    ExpectBlocksComeOnInTheScrap(drawings, false);
}

// A plate with an array of holes, leads and planned rapid moves: a hole entered by a planned
// move loses its lead-out after the order of the run was measured, so the order is measured
// again from where the cuts then end (the rapid travel was 1.08 times the tour before).
TEST_F(RealDrawingRoad, PlannedRapidMovesKeepAnArrayPlateWithinTheTour)
{
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(Fixture("plate-array.dxf"), geometry), NoPart::None);
    PartPtr const part = PartBuilder::BuildPart("plate-array", geometry, ConfigID(), 0);
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    const RoadConfig& config = m_configs[1];
    ASSERT_TRUE(config.avoid && !config.seeded);
    for (RoadLayout layout : {RoadLayout::Grid, RoadLayout::Nested}) {
        SCOPED_TRACE(Name(layout));
        ASSERT_TRUE(Lay(part, layout, 0.2));
        const RoadResult r = Check(config, Program(config));
        ASSERT_GT(r.tour, 0);
        EXPECT_LE(r.rapid, r.tour * (1 + 1e-6)) << "rapid/tour " << r.rapid / r.tour;
        m_sheet->GetCutSeqs()->clear();
    }
}

// The check's reading of real drawings whose loops it once misread, each through the three
// configurations with a kerf side: loops whose patterns run against their own sense (the arc of
// a half-disc bite drawn the other way than the lines closing it; the three arcs of a logic
// gate), so that the loop's elements do not follow one another in the list; hatch lines half a
// kerf inside an outline (the band of its offset path) and a hatch chord a hundredth below an
// arc, which are open contours cut on their line. None of them is cut on the material's side;
// the same part cut with every loop's side exchanged is read as wrong on most of its moves.
TEST_F(RealDrawingRoad, ReadsLoopsOfBackwardPatternsAndHatchLinesOnTheirSide)
{
    const std::string symbols = "/usr/share/librecad/library/elektro/";
    const std::vector<std::string> drawings = {
        symbols + "connector/c13.dxf",                // a square with a half-disc bite
        symbols + "electronics-iso/Logic-OR.dxf",     // three arcs and open leads on them
        symbols + "electric_appliances/elk5.dxf",     // hatch lines 0.1 apart in a square
        symbols + "electric_appliances/elk36.dxf",    // a half disc hatched to a chord below its top
    };
    for (const std::string& path : drawings) {
        if (!std::filesystem::exists(path))
            continue;
        for (const RoadConfig& config : m_configs) {
            if (config.comCut)
                continue;
            SCOPED_TRACE(path + " " + config.name);
            PartPtr const part = OnGrid(path, config);
            ASSERT_TRUE(part);
            const RoadResult right = Check(config, Program(config));
            ExpectAlongLoopsClear(right);
            EXPECT_EQ(right.pierces.faulty, 0) << "of " << right.pierces.checked << " pierces"; // the gate's tip: a corner lead along an arc
            for (const std::string& f : right.faults)
                ADD_FAILURE() << f;
            m_sheet->GetCutSeqs()->clear();
            // Every loop's kerf on the other side: the material's.
            for (const PatternLoopCutFeaturePtr& feature : *part->GetCamDataList()->front()->GetLoopFeatureList())
                if (!feature->GetPatternLoop()->IsOpenPath(1e-4))
                    PatternLoopStartCutDataProcessor::ReverseCutSide(feature->GetLoopStartCutData());
            ASSERT_TRUE(Lay(part, RoadLayout::Grid, 0.2)); // the copies take the part's edited set
            const RoadResult wrong = Check(config, Program(config));
            EXPECT_GT(wrong.kerf.faulty, wrong.kerf.checked / 2) << "of " << wrong.kerf.checked << " moves along loops";
            m_sheet->GetCutSeqs()->clear();
        }
    }
}

// Loops that touch at a point are left out of the check, as crossing ones are: a logic gate
// whose negation circle sits on the tip of its outline (no kerf keeps both whole) or on the apex
// of its arc (NAND: a circle of radius 2.5 about (32.5, 5) on the arc of radius 10 about (20, 5)),
// not the gate without it, whose open leads end on its contour; a headphone's band whose arc ends
// on the ear cup's circle, tiles that share a vertex, a line tangent to a circle (kinetics).
TEST_F(RealDrawingRoad, LoopsTouchingAtAPointAreLeftOut)
{
    const std::string library = "/usr/share/librecad/", gates = library + "library/elektro/electronics-iso/";
    const std::vector<std::pair<std::string, bool>> drawings = {{gates + "Logic-NOR.dxf", true},
        {gates + "Logic-XNOR.dxf", true}, {gates + "Logic-NAND.dxf", true}, {gates + "Logic-OR.dxf", false},
        {gates + "Logic-XOR.dxf", false}, {library + "library/elektro/audio-iso/Headphone.dxf", true},
        {library + "patterns/escher.dxf", true}, {library + "library/kinetics/kin97.dxf", true}};
    for (const auto& [name, touching] : drawings) {
        if (!std::filesystem::exists(name))
            continue;
        SCOPED_TRACE(name);
        PartCadDataPtr geometry;
        ASSERT_EQ(Geometry(name, geometry), NoPart::None);
        PartPtr const part = PartBuilder::BuildPart("probe", geometry, ConfigID(), 0);
        m_layout.Placements()->clear();
        m_layout.Place(part, Point2D(0, 0));
        EXPECT_EQ(RoadSheet(*MakeSheet(m_layout)).crossing, touching);
    }
}

// A loop that its part cuts against the order its elements are listed in (a step of two arcs
// of one radius joined by a short line, as kinetics/kin38.dxf): the check reads its ring from
// each element's end. Walked in list order the ring crossed itself, and the NC that keeps the
// kerf on the scrap side read as kerf on the material (96 of 460 moves on kin38.dxf). Read
// right, the ring is the outline (55.5 x 25 mm²: the arcs bulge out and in by the same area);
// the same NC with the controller's sides swapped reads as kerf on the material on every move.
TEST_F(RealDrawingRoad, ALoopCutAgainstItsListIsReadAsItsOutline)
{
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(Fixture("s-step.dxf"), geometry), NoPart::None);
    PartPtr const part = PartBuilder::BuildPart("s-step", geometry, ConfigID(), 0);
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    m_layout.Placements()->clear();
    m_layout.Place(part, Point2D(20, 20));
    {
        const RoadSheet road(*MakeSheet(m_layout));
        ASSERT_EQ(road.loops.size(), 1u);
        EXPECT_TRUE(bg::is_valid(road.loops[0].ring));
        EXPECT_NEAR(bg::area(road.loops[0].ring), 55.5 * 25, 0.01);
    }
    const RoadConfig& config = m_configs[1];
    ASSERT_TRUE(!config.software && !config.seeded);
    ASSERT_TRUE(Lay(part, RoadLayout::Grid, 0.2));
    std::vector<std::string> rows = Program(config);
    const RoadResult right = Check(config, rows);
    EXPECT_GT(right.kerf.checked, 0);
    EXPECT_EQ(right.kerf.faulty, 0);
    EXPECT_EQ(right.cuts.faulty, 0);
    for (std::string& row : rows)
        for (size_t at = row.find("G4"); at != std::string::npos && at + 2 < row.size(); at = row.find("G4", at + 3))
            if (row[at + 2] == '1' || row[at + 2] == '2')
                row[at + 2] = row[at + 2] == '1' ? '2' : '1';
    const RoadResult swapped = Check(config, rows);
    EXPECT_EQ(swapped.kerf.faulty, swapped.kerf.checked);
    EXPECT_GT(swapped.kerf.faulty, 0);
    m_sheet->GetCutSeqs()->clear();
}

// Cuts that keep off the loops around them, each drawing through the three configurations with
// a kerf side: an island whose corners lie near the round hole around it (a cross corner's
// overshoot along its sides ran out of the hole into the plate: elk58.dxf, a letter in a
// circle, 12 cuts a sheet with the software's offset), and a hole drawn as strokes a little
// wider than the kerf, whose joints the cut along each stroke's far side passes a sliver off
// (dev18.dxf). The same NC with every joint's gap cut through reads the joints cut.
TEST_F(RealDrawingRoad, CornersAndJointsKeepOffTheLoopsAroundThem)
{
    const std::string symbols = "/usr/share/librecad/library/elektro/";
    // The drawing, and whether its loops are all straight (below).
    const std::vector<std::pair<std::string, bool>> drawings = {{Fixture("island-corners.dxf"), false},
                                                                {symbols + "electric_appliances/elk58.dxf", false},
                                                                {symbols + "dev/dev18.dxf", true}};
    // The rows with the beam kept on over every joint's gap within a loop (a joint at a loop's
    // start lies between its end and its start): the beam off, a rapid move (and the
    // controller's kerf off and on) and the beam on again become one cut; the gaps so cut.
    auto xy = [](const std::string& row) {
        const size_t x = row.find(" X"), y = row.find(" Y");
        return x == std::string::npos || y == std::string::npos ? std::string() : row.substr(x, row.find(' ', y + 1) - x);
    };
    auto throughJoints = [&xy](const std::vector<std::string>& rows, int& gaps) {
        std::vector<std::string> out;
        std::string at;
        for (size_t r = 0; r < rows.size(); ++r) {
            size_t on = r + 1;
            while (rows[r] == "M08" && on < rows.size() && on < r + 8 && rows[on] != "M07" && rows[on].find("(LOOP") == std::string::npos)
                ++on;
            std::string move;
            bool gap = rows[r] == "M08" && on < rows.size() && rows[on] == "M07";
            for (size_t k = r + 1; gap && k < on; ++k) {
                if (rows[k].rfind("G00", 0) == 0)
                    gap = move.empty() && (move = "G01" + rows[k].substr(3), true);
                else
                    gap = rows[k] == "M10" || rows[k] == "M11" || rows[k] == "G40";
            }
            if (gap && !move.empty()) {
                // A re-pierce in the scrap led onto the contour (before an arc): the cut runs on
                // to the lead's end, the far end of the gap.
                size_t last = on;
                if (on + 2 < rows.size() && (rows[on + 1] == "G41" || rows[on + 1] == "G42") &&
                    rows[on + 2].rfind("G01", 0) == 0 && rows[on + 2].find("(LEAD)") != std::string::npos) {
                    move = "G01" + xy(rows[on + 2]);
                    last = on + 2;
                }
                gaps += xy(move) != at ? 1 : 0;
                at = xy(move);
                out.push_back(move);
                r = last;
                continue;
            }
            if (rows[r].rfind("G0", 0) == 0 && !xy(rows[r]).empty())
                at = xy(rows[r]);
            out.push_back(rows[r]);
        }
        return out;
    };
    for (const auto& [path, straight] : drawings) {
        if (!std::filesystem::exists(path))
            continue;
        for (const RoadConfig& config : m_configs) {
            if (config.comCut)
                continue;
            SCOPED_TRACE(path + " " + config.name);
            PartPtr const part = OnGrid(path, config);
            ASSERT_TRUE(part);
            // The software's offset cannot follow dev18's narrowest strokes: its NC is refused.
            if (config.software && !PartPmtManager::FindUnoffsetLoops(*part->GetCamDataList()->front()).empty())
                continue;
            const std::vector<std::string> rows = Program(config);
            const RoadResult r = Check(config, rows);
            ExpectAlongLoopsClear(r);
            for (const std::string& f : r.faults)
                if (f.find("the pierce") != 0) // the seeded default pierces dev18's strokes on their contour
                    ADD_FAILURE() << f;
            // A straight move over a gap on an arc lies the arc's sagitta inside the software's
            // offset path, more than half a kerf from the joint (on the controller's path, on
            // the contour, within it): with that offset only straight loops are cut so.
            if (r.joints.checked > 0 && (!config.software || straight)) {
                int gaps = 0;
                const RoadResult through = Check(config, throughJoints(rows, gaps));
                EXPECT_GT(gaps, 0);
                EXPECT_GE(through.joints.faulty, gaps) << "of " << through.joints.checked << " joints";
            }
            m_sheet->GetCutSeqs()->clear();
        }
    }
}

// Copies of one circle at two depths (three holes in the plate, three islands: one in a
// rectangular hole, two in another) and a row of square holes: recognised as arrays by depth,
// the islands' array with copies in two holes, and cut clean in every configuration.
TEST_F(RealDrawingRoad, ArraysWithCopiesInDifferentLoopsAreCutOnTheirSide)
{
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(Fixture("array-copies.dxf"), geometry), NoPart::None);
    std::multiset<int> arrayDepths;
    for (const IPatternLoopPtr& loop : *geometry->GetPatternLoopList())
        if (loop->GetLoopType() == LOOP_ARRAY)
            arrayDepths.insert(loop->GetContainmentDepth());
    EXPECT_EQ(arrayDepths, (std::multiset<int>{1, 1, 2}));
    Sums sums;
    Sweep(Fixture("array-copies.dxf"), m_configs, sums, true);
    EXPECT_EQ(sums.drawings, 1);
}

// A part of several separate outlines (hexagons: a large one with a round hole, small ones in
// the corners of its box, outside it, so that the large one is the part's boundary loop and the
// small ones are outer loops that are not): every outline is material inside, so each is cut
// with the kerf outside and pierced outside, the hole inside, in every configuration and
// layout (hand grid, nested, a block for common cutting).
TEST_F(RealDrawingRoad, EveryOutlineOfAPartOfSeveralIsCutAsMaterial)
{
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(Fixture("hexagons.dxf"), geometry), NoPart::None);
    std::multiset<int> depths;
    int boundaries = 0;
    for (const IPatternLoopPtr& loop : *geometry->GetPatternLoopList()) {
        depths.insert(loop->GetContainmentDepth());
        boundaries += loop->IsBoundaryLoop() ? 1 : 0;
    }
    EXPECT_EQ(depths, (std::multiset<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(boundaries, 1);
    Sums sums;
    Sweep(Fixture("hexagons.dxf"), m_configs, sums, true);
    EXPECT_EQ(sums.drawings, 1);
    for (const auto& [name, r] : sums.byConfig) {
        SCOPED_TRACE(name);
        EXPECT_GT(r.kerf.checked, 0);
        EXPECT_GT(r.pierces.checked, 0);
    }
}

// Separate faces with none around the others (a disc and an arrow of a triangle and a line from
// its side), on the hand grid with avoidance on: the disc and the triangle are outer loops that
// are not the part's boundary loop. Each keeps its lead-out after a move planned into it: cut
// without it, the triangle's cut ended on its contour and the move to its line ran over the
// triangle just cut free; on a drawing of the same kind the move from the disc to the next copy
// found no way round the disc it left and was raised. No rapid passes over the outline it
// leaves, nor any other part cut before, head down or raised.
TEST_F(RealDrawingRoad, OutlinesOfSeparateFacesAreLeftByTheirLeadOuts)
{
    Sums sums;
    Sweep(Fixture("disc-arrow.dxf"), {m_configs[1], m_configs[2]}, sums, true);
    ASSERT_EQ(sums.drawings, 1);
    for (const auto& [name, r] : sums.byConfig) {
        SCOPED_TRACE(name);
        EXPECT_GT(r.rapids.checked, 0);
        EXPECT_EQ(r.rapids.faulty, 0);
        EXPECT_EQ(r.lifted, 0);
    }
}

// Two plates with holes side by side, 5 apart: every lead stays in the scrap it starts in. The
// same NC with each lead-in's pierce moved by the plates' pitch onto the other plate (its lead
// now runs from there across both plates' contours to its own loop) reads every such lead-in as
// entering material, as the check must read a lead that crosses another copy or part.
TEST_F(RealDrawingRoad, LeadsThatRunIntoAnotherPartAreRead)
{
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(Fixture("plate-holes.dxf"), geometry), NoPart::None);
    PartPtr const part = PartBuilder::BuildPart("plate-holes", geometry, ConfigID(), 0);
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    const double width = part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox().GetWidth();
    const double pitch = width + 5, middle = 20 + width + 2.5;
    for (const RoadConfig& config : m_configs) {
        if (config.comCut)
            continue;
        SCOPED_TRACE(config.name);
        m_layout.Placements()->clear();
        m_layout.PlaceBlock(part, Point2D(20, 20), 1, 2, 5);
        std::vector<std::string> rows = Program(config);
        const RoadResult right = Check(config, rows);
        EXPECT_GT(right.leads.checked, 0);
        EXPECT_EQ(right.leads.faulty, 0) << "of " << right.leads.checked << " leads";
        for (const std::string& f : right.faults)
            ADD_FAILURE() << f;
        // The rapid move onto each pierce of a run that begins with a lead, moved by the pitch.
        long moved = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].find("M07") == std::string::npos)
                continue;
            size_t lead = r + 1;
            while (lead < rows.size() && rows[lead].rfind("G0", 0) != 0)
                ++lead;
            if (lead == rows.size() || rows[lead].find("(LEAD)") == std::string::npos)
                continue;
            size_t rapid = r;
            while (rapid > 0 && rows[rapid].rfind("G00", 0) != 0)
                --rapid;
            const size_t x = rows[rapid].find(" X");
            ASSERT_NE(x, std::string::npos) << rows[rapid];
            const double at = std::stod(rows[rapid].substr(x + 2));
            std::ostringstream to;
            to.setf(std::ios::fixed);
            to.precision(3);
            to << at + (at < middle ? pitch : -pitch);
            const size_t end = rows[rapid].find(' ', x + 2);
            rows[rapid] = rows[rapid].substr(0, x + 2) + to.str() + (end == std::string::npos ? "" : rows[rapid].substr(end));
            ++moved;
        }
        ASSERT_GT(moved, 0);
        const RoadResult wrong = Check(config, rows);
        EXPECT_EQ(wrong.leads.faulty, moved) << "of " << wrong.leads.checked << " leads";
        m_sheet->GetCutSeqs()->clear();
    }
}

// The arrowheads of a light-emitting diode's symbol (four sharp corners each, 0.29 apart) with
// the software's offset: each side of the offset path ends on the mitre of a sharp corner, off
// the band half a kerf from the head. The lead-in the check reads is the move the NC marks as
// the lead, not the way up the head's side and round it (read so, it came within 0.04 of the
// next head); the mitre of a head's corner beside the next head is read as the nick it is.
// A corner start's leads may run straight on from the corner's two sides (pe7.dxf, nested:
// a diamond, 7 x 12 as laid, whose top corner is entered along its first side and left along its last). Read
// back to the NC's thousandths, the lead and the side it continues are nearly collinear, and
// the segments' intersection gave the lead piece's far end, half a millimetre off the
// contour, as a crossing: the lead read as cut into its own loop. A crossing counts where it
// lies on the contour.
TEST_F(RealDrawingRoad, ALeadInLineWithItsLoopsSideCrossesNoContour)
{
    const std::string path = RunTemp() + "qv-diamond.dxf";
    {
        std::ofstream dxf(path);
        dxf << "0\nSECTION\n2\nENTITIES\n";
        const Point2D corners[4] = {Point2D(3.5, 0), Point2D(0, 6), Point2D(3.5, 12), Point2D(7, 6)};
        for (int k = 0; k < 4; ++k) {
            const Point2D &a = corners[k], &b = corners[(k + 1) % 4];
            dxf << "0\nLINE\n8\n0\n10\n" << a.X() << "\n20\n" << a.Y() << "\n30\n0\n11\n" << b.X() << "\n21\n" << b.Y()
                << "\n31\n0\n";
        }
        dxf << "0\nENDSEC\n0\nEOF\n";
    }
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(path, geometry), NoPart::None);
    std::filesystem::remove(path);
    PartPtr const part = PartBuilder::BuildPart("diamond", geometry, m_seeded, 0);
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    m_layout.Placements()->clear();
    const RoadConfig& config = m_configs[0];
    ASSERT_TRUE(config.seeded);
    auto nc = [](const Point2D& p) {
        char text[64];
        std::snprintf(text, sizeof text, "X%.3f Y%.3f", p.X(), p.Y());
        return std::string(text);
    };
    // The diamond on the sheet as the nesting laid pe7's first copy, its corner at (10.1, 10.1)
    // and a bit beside (the nesting's turn left the corners a last bit off): (13.6, 10.1),
    // (10.1, 16.1), (13.6, 22.1), (17.1, 16.1). Cut from its top corner, leads of several
    // lengths straight on from the sides at that corner (2 as the seeded rule made them).
    const double at = 10.1, beside = std::nextafter(10.1, 11.0);
    for (const Point2D& corner : {Point2D(at, at), Point2D(beside, beside), Point2D(at, beside), Point2D(beside, at)}) {
        m_layout.Placements()->clear();
        m_layout.Place(part, corner);
        ASSERT_FALSE(Program(config).empty());
        const Point2D top(corner.X() + 3.5, corner.Y() + 12), left(corner.X(), corner.Y() + 6),
            right(corner.X() + 7, corner.Y() + 6), bottom(corner.X() + 3.5, corner.Y());
        for (const double length : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) {
            SCOPED_TRACE(std::to_string(length) + " at " + Xy(corner));
            const Point2D in = top + (top - left) * (length / top.DistanceTo(left));
            const Point2D out = top + (top - right) * (length / top.DistanceTo(right));
            const std::vector<std::string> rows = {"%", "O1000 (Road)", "G90 G17 G21", "G00 " + nc(in),
                                                   "T1 M06 (Default Tool W0.100)", "M10", "M07", "G42",
                                                   "G01 " + nc(top) + " F6000.000 (LEAD)", "G01 " + nc(left), "G01 " + nc(bottom),
                                                   "G01 " + nc(right), "G01 " + nc(top), "G01 " + nc(out) + " (LEAD)", "M08",
                                                   "G40", "M11", "G00 X0.000 Y0.000", "%"};
            const RoadResult result = Check(config, rows);
            EXPECT_EQ(result.leads.checked, 2);
            EXPECT_EQ(result.leads.faulty, 0);
            EXPECT_EQ(result.kerf.faulty, 0);
            EXPECT_EQ(result.cuts.faulty, 0);
            for (const std::string& f : result.faults)
                ADD_FAILURE() << f;
        }
        m_sheet->GetCutSeqs()->clear();
    }
}

TEST_F(RealDrawingRoad, TheOffsetPathOnASharpCornersMitreIsNoLead)
{
    const std::string path = "/usr/share/librecad/library/elektro/diode-iso/Diode-LED.dxf";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed";
    PartCadDataPtr geometry;
    ASSERT_EQ(Geometry(path, geometry), NoPart::None);
    PartPtr const part = PartBuilder::BuildPart("Diode-LED", geometry, ConfigID(), 0);
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    const RoadConfig& config = m_configs[2];
    ASSERT_TRUE(config.software);
    m_layout.Placements()->clear();
    m_layout.PlaceBlock(part, Point2D(20, 20), 1, 2, 10);
    const std::vector<std::string> rows = Program(config);
    const RoadResult result = Check(config, rows);
    // By run, the length of its first move where the NC marks it as the lead.
    std::vector<double> marked;
    Point2D at;
    bool first = false;
    for (const std::string& row : rows) {
        if (row.find("M07") != std::string::npos) {
            marked.push_back(0);
            first = true;
            continue;
        }
        if (row.rfind("G0", 0) != 0)
            continue;
        Point2D to = at;
        if (const size_t x = row.find(" X"); x != std::string::npos)
            to.X(std::stod(row.substr(x + 2)));
        if (const size_t y = row.find(" Y"); y != std::string::npos)
            to.Y(std::stod(row.substr(y + 2)));
        if (first && row.rfind("G01", 0) == 0) {
            if (row.find("(LEAD)") != std::string::npos)
                marked.back() = at.DistanceTo(to);
            first = false;
        }
        at = to;
    }
    ASSERT_EQ(result.leadIns.size(), marked.size());
    int leads = 0;
    for (size_t r = 0; r < marked.size(); ++r)
        if (marked[r] > 0) {
            ++leads;
            EXPECT_NEAR(result.leadIns[r], marked[r], 1e-3) << "the lead-in of run " << r;
        }
    EXPECT_GE(leads, 4); // the heads of both copies
    EXPECT_EQ(result.leads.faulty, 0) << "of " << result.leads.checked << " leads";
    for (const std::string& f : result.faults)
        EXPECT_NE(f.find("the kerf of the move"), std::string::npos) << f;
}

// Arrowheads side by side, as an LED's symbol draws them: quadrilaterals with 45 degree corners
// 0.29 apart. With the software's offset a lone head's sharp corners turn on their mitres,
// 0.26 off the corner (0.1 / sin 22.5 degrees); the mitre of the left corner of a head beside
// another came within 0.061 of that head, and its 0.2 kerf took a nick off it. That corner is
// bevelled now: read back from the NC, the kerf of each head's cut keeps off the other head,
// and the corners with nothing beside them keep their mitres.
TEST_F(RealDrawingRoad, AMitreBesideAnotherLoopIsBevelledOffIt)
{
    // One head, at x offsets; the second lies 1.036 to the left of the first, as drawn.
    const auto head = [](double dx) {
        return std::vector<std::pair<Point2D, Point2D>>{{Point2D(3.75 + dx, 2.5), Point2D(3.75 + dx, 3.75)},
            {Point2D(3.75 + dx, 3.75), Point2D(3.4375 + dx, 3.4375)},
            {Point2D(3.4375 + dx, 3.4375), Point2D(3.0 + dx, 3.5)}, {Point2D(3.0 + dx, 3.5), Point2D(3.75 + dx, 2.5)}};
    };
    struct Case {
        const char* name;
        std::vector<double> heads;
        size_t mitres; // corners whose path turns beyond a bevel's reach
        std::vector<double> open = {}; // heads drawn without their top edge: an open contour
    };
    const double half = 0.1;
    const double mitre = half / std::sin(std::numbers::pi / 8);
    // An open contour bounds no material: the kerf over the lines of the second head drawn
    // open takes nothing off a part, and the first head keeps all its mitres.
    const std::vector<Case> cases = {{"lone", {0.0}, 3},
                                     {"pair", {0.0, -1.03580188176}, 5},
                                     {"beside-open-lines", {0.0}, 3, {-1.03580188176}}};
    const RoadConfig& config = m_configs[2];
    ASSERT_TRUE(config.software);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = RunTemp() + "qv-heads-" + c.name + ".dxf";
        {
            std::ofstream dxf(path);
            dxf << "0\nSECTION\n2\nENTITIES\n";
            auto line = [&](const Point2D& a, const Point2D& b) {
                dxf << "0\nLINE\n8\n0\n10\n" << a.X() << "\n20\n" << a.Y() << "\n30\n0\n11\n" << b.X() << "\n21\n" << b.Y()
                    << "\n31\n0\n";
            };
            for (double dx : c.heads)
                for (const auto& [a, b] : head(dx))
                    line(a, b);
            for (double dx : c.open)
                for (const auto& [a, b] : head(dx))
                    if (a.Y() != 3.4375)
                        line(a, b);
            dxf << "0\nENDSEC\n0\nEOF\n";
        }
        PartCadDataPtr geometry;
        ASSERT_EQ(Geometry(path, geometry), NoPart::None);
        std::filesystem::remove(path);
        ASSERT_EQ(geometry->GetPatternLoopList()->size(), c.heads.size() + c.open.size());
        PartPtr const part = PartBuilder::BuildPart(c.name, geometry, ConfigID(), 0);
        ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
        m_layout.Placements()->clear();
        m_layout.Place(part, Point2D(20, 20));
        const std::vector<std::string> rows = Program(config);
        const RoadResult result = Check(config, rows);
        EXPECT_GT(result.cuts.checked, 0);
        EXPECT_EQ(result.cuts.faulty, 0) << "of " << result.cuts.checked << " moves with the beam on";
        for (const std::string& f : result.faults)
            ADD_FAILURE() << f;

        // The NC read back: each run's path against the heads' outlines.
        const RoadSheet road(*m_sheet);
        ASSERT_EQ(road.loops.size(), c.heads.size());
        std::vector<bg::model::linestring<BPoint>> outlines;
        for (const RoadLoop& loop : road.loops)
            outlines.emplace_back(loop.ring.begin(), loop.ring.end());
        const OrderProgram program = ReadOrderProgram(rows, 0.005);
        // By run, the head it cuts: the one most of its path runs half a kerf off (none for the
        // run of the open lines, which cuts on them).
        std::vector<size_t> own;
        for (const OrderRun& run : program.runs) {
            std::vector<size_t> along(outlines.size(), 0);
            for (const Point2D& p : run.samples)
                for (size_t l = 0; l < outlines.size(); ++l)
                    along[l] += std::fabs(bg::distance(At(p), outlines[l]) - half) < 0.01 ? 1 : 0;
            const auto most = std::max_element(along.begin(), along.end());
            own.push_back(*most > 0 ? static_cast<size_t>(most - along.begin()) : outlines.size());
            if (own.back() == outlines.size())
                continue;
            for (const Point2D& p : run.samples)
                for (size_t l = 0; l < outlines.size(); ++l) {
                    if (l != own.back()) {
                        EXPECT_GE(bg::distance(At(p), outlines[l]), half - 0.005) << "the kerf at " << Xy(p);
                    }
                }
        }
        // The corners the path turns on beyond a bevel's reach from its own head (a bevel's
        // ends lie 1.41 half kerfs off its corner; the cross corners' loops run on a millimetre
        // and more): each head's top and left corner (0.261 off) and its tip (37 degrees,
        // 0.316 off), each counted once.
        std::map<std::pair<long, long>, double> mitres;
        std::set<std::pair<long, long>> leads;
        size_t run = 0;
        const GCodeReader reader(rows);
        auto move = reader.Moves().begin();
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].find("M07") != std::string::npos)
                ++run;
            for (; move != reader.Moves().end() && move->row < r; ++move) {
            }
            if (move == reader.Moves().end() || move->row != r || move->g != 1 || run == 0)
                continue;
            const std::pair<long, long> at{std::lround(move->x * 1000), std::lround(move->y * 1000)};
            if (rows[r].find("(LEAD)") != std::string::npos) {
                leads.insert(at); // where the path starts, on whatever side it lies
                continue;
            }
            ASSERT_LE(run, own.size());
            if (own[run - 1] == outlines.size())
                continue;
            const double off = bg::distance(BPoint(move->x, move->y), outlines[own[run - 1]]);
            if (off > half * std::sqrt(2.0) + 0.01 && off < 0.5)
                mitres[at] = off;
        }
        for (const auto& at : leads)
            mitres.erase(at);
        EXPECT_EQ(mitres.size(), c.mitres);
        for (const auto& [at, off] : mitres)
            EXPECT_TRUE(std::fabs(off - mitre) < 0.002 || std::fabs(off - half / std::sin(std::atan(0.75) / 2)) < 0.002)
                << off << " at " << at.first << " " << at.second;
        m_sheet->GetCutSeqs()->clear();
    }
}

// Small discs round a middle one and an open line below, four copies on the grid, cut with
// the software's offset and avoidance: the moves are planned on the sheet's own contours and
// leads, and written from the offset path, whose ends lie half a kerf out and whose leads the
// copy's lead check shortens. Drawn as the drawing that showed it (a disc of 0.2 with three of
// 0.15 0.75 off its centre: the move from the last small disc of one copy to the middle disc of
// the next ran over the middle disc cut just before), then seeded random rings of discs.
TEST_F(RealDrawingRoad, RapidMovesWrittenFromTheOffsetPathKeepOffThePartsCutBefore)
{
    struct Disc {
        double x, y, r;
    };
    const std::string path = RunTemp() + "qv-disc-ring.dxf";
    auto write = [&](const std::vector<Disc>& discs, double lineY, double lineHalf) {
        std::ofstream dxf(path);
        dxf << std::setprecision(12) << "0\nSECTION\n2\nENTITIES\n";
        for (const Disc& d : discs)
            dxf << "0\nCIRCLE\n8\n0\n10\n" << d.x << "\n20\n" << d.y << "\n30\n0\n40\n" << d.r << "\n";
        dxf << "0\nLINE\n8\n0\n10\n" << -lineHalf << "\n20\n" << lineY << "\n30\n0\n11\n" << lineHalf << "\n21\n"
            << lineY << "\n31\n0\n0\nENDSEC\n0\nEOF\n";
    };
    struct Ring {
        std::string name;
        std::vector<Disc> discs;
        double lineY, lineHalf;
    };
    const double s = 0.75 * std::sqrt(3.0) / 2;
    std::vector<Ring> rings = {{"as drawn", {{0, 0, 0.2}, {0, 0.75, 0.15}, {-s, -0.375, 0.15}, {s, -0.375, 0.15}}, -0.675, s}};
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The small discs no narrower than the kerf, which the software's offset refuses.
    for (int k = 0; k < 6; ++k) {
        Ring ring{"seed " + std::to_string(k), {{0, 0, 0.15 + 0.15 * unit(random)}}, 0, 0};
        const int around = 2 + static_cast<int>(4 * unit(random));
        const double distance = 0.6 + 0.5 * unit(random), turn = 2 * std::numbers::pi * unit(random);
        for (int i = 0; i < around; ++i) {
            const double a = turn + 2 * std::numbers::pi * (i + 0.3 * unit(random)) / around;
            ring.discs.push_back({distance * std::cos(a), distance * std::sin(a), 0.11 + 0.07 * unit(random)});
        }
        ring.lineY = -distance - 0.4;
        ring.lineHalf = distance;
        rings.push_back(ring);
    }
    const RoadConfig& config = m_configs[2];
    ASSERT_TRUE(config.software && config.avoid);
    for (const Ring& ring : rings) {
        SCOPED_TRACE(ring.name);
        write(ring.discs, ring.lineY, ring.lineHalf);
        PartPtr const part = OnGrid(path, config);
        ASSERT_TRUE(part);
        const std::vector<std::string> rows = Program(config);
        ASSERT_FALSE(rows.empty());
        const RoadResult r = Check(config, rows);
        EXPECT_GT(r.rapids.checked, 0);
        EXPECT_EQ(r.rapids.faulty, 0) << "of " << r.rapids.checked << " rapid moves";
        EXPECT_EQ(r.cuts.faulty, 0);
        EXPECT_EQ(r.pierces.faulty, 0);
        for (const std::string& f : r.faults)
            ADD_FAILURE() << f;
        m_sheet->GetCutSeqs()->clear();
    }
    std::filesystem::remove(path);
}

// Common cutting with the software's offset: the move into the block's second copy leaves the
// first copy's top edge where its cut ended on the offset copy, and its bend and its end were
// planned on the sheet's contours (the end moved to where the second copy's cut begins). As
// written it ran along the first copy just inside its top edge, from (21.98, 30.1) over (25.2,
// 29.8): a 5 by 10 plate, as drawn, and seeded plates besides.
TEST_F(RealDrawingRoad, CommonCutMovesWrittenFromTheOffsetPathKeepOffThePartsCutBefore)
{
    const std::string path = RunTemp() + "qv-comcut-plate.dxf";
    auto write = [&](double w, double h) {
        std::ofstream dxf(path);
        dxf << std::setprecision(12) << "0\nSECTION\n2\nENTITIES\n";
        const double x[] = {0, w, w, 0}, y[] = {0, 0, h, h};
        for (int i = 0; i < 4; ++i)
            dxf << "0\nLINE\n8\n0\n10\n" << x[i] << "\n20\n" << y[i] << "\n30\n0\n11\n" << x[(i + 1) % 4] << "\n21\n"
                << y[(i + 1) % 4] << "\n31\n0\n";
        dxf << "0\nENDSEC\n0\nEOF\n";
    };
    std::vector<std::pair<double, double>> plates = {{5, 10}};
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> side(3.0, 40.0);
    for (int k = 0; k < 5; ++k)
        plates.emplace_back(side(random), side(random));
    const RoadConfig& config = m_namedConfigs[0];
    ASSERT_TRUE(config.software && config.avoid && config.comCut);
    for (const auto& [w, h] : plates) {
        SCOPED_TRACE(std::to_string(w) + " by " + std::to_string(h));
        write(w, h);
        PartPtr const part = StoredPart(path, config);
        ASSERT_TRUE(part);
        ASSERT_TRUE(Lay(part, RoadLayout::Block, 0.2));
        const std::vector<std::string> rows = Program(config);
        ASSERT_FALSE(rows.empty());
        const RoadResult r = Check(config, rows);
        EXPECT_GT(r.rapids.checked, 0);
        EXPECT_EQ(r.rapids.faulty, 0) << "of " << r.rapids.checked << " rapid moves";
        for (const std::string& f : r.faults)
            if (f.find("rapid") != std::string::npos)
                ADD_FAILURE() << f;
        m_sheet->GetCutSeqs()->clear();
    }
    std::filesystem::remove(path);
}

// Blocks of two copies a kerf apart, cut with common lines under the software's offset: a joint
// kept where another copy's cut takes the material beside its gap holds nothing. Each plate has
// one joint of 1 mm (no leads), the width measured along the contour on the NC:
// - a straight side facing the other copy's corner a kerf away, the corner between two of the
//   points the gap was checked at (block18 and nine others of the sweep kept 0.6-0.84 mm);
// - a square in the notch of an L, a part of two outlines, its side along the other copy's
//   boundary a kerf away: common cutting takes one outline of a copy (the L), so that edge is
//   no shared one, and its joint was cut through (polygons.dxf);
// - an arc whose crown meets the other copy's straight side a kerf away: the gap's chord lies
//   further off than the arc (aw24.dxf).
TEST_F(RealDrawingRoad, JointsInCommonCutBlocksKeepTheirWidthBesideTheOtherCopy)
{
    struct Plate {
        const char* what;
        std::vector<std::array<double, 4>> lines;
        std::vector<std::array<double, 5>> arcs; // centre, radius, start and end angle (degrees)
        Point2D joint;
    };
    const double crown = std::atan2(5.0, 5.25) * 180 / std::numbers::pi;
    const Plate plates[] = {
        {"a side facing the other copy's corner",
         {{0, 5, 3, 0}, {3, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 3, 10}, {3, 10, 0, 5}}, {}, Point2D(10, 4.625)},
        {"a second outline along the other copy's boundary",
         {{0, 0, 5, 0}, {5, 0, 5, 5}, {5, 5, 10, 5}, {10, 5, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {6, 0, 10, 0},
          {10, 0, 10, 4}, {10, 4, 6, 4}, {6, 4, 6, 0}},
         {}, Point2D(10, 2)},
        {"an arc's crown beside the other copy's side",
         {{0, 0, 8, 0}, {8, 10, 0, 10}, {0, 10, 0, 0}}, {{2.75, 5, 7.25, -crown, crown}}, Point2D(10, 5)},
    };
    const RoadConfig& config = m_namedConfigs[0];
    ASSERT_TRUE(config.software && config.comCut);
    const std::string path = RunTemp() + "qv-joint-beside.dxf";
    for (const Plate& plate : plates) {
        SCOPED_TRACE(plate.what);
        {
            std::ofstream dxf(path);
            dxf << std::setprecision(12) << "0\nSECTION\n2\nENTITIES\n";
            for (const auto& l : plate.lines)
                dxf << "0\nLINE\n8\n0\n10\n" << l[0] << "\n20\n" << l[1] << "\n30\n0\n11\n" << l[2] << "\n21\n" << l[3]
                    << "\n31\n0\n";
            for (const auto& a : plate.arcs)
                dxf << "0\nARC\n8\n0\n10\n" << a[0] << "\n20\n" << a[1] << "\n30\n0\n40\n" << a[2] << "\n50\n" << a[3]
                    << "\n51\n" << a[4] << "\n";
            dxf << "0\nENDSEC\n0\nEOF\n";
        }
        PartCadDataPtr geometry;
        ASSERT_EQ(Geometry(path, geometry), NoPart::None);
        PartPtr const part = PartBuilder::BuildPart("joint-beside", geometry, ConfigID(), 0);
        ASSERT_TRUE(part);
        // The rule's joints out, one of 1 mm on the loop through the point.
        PatternLoopCutFeaturePtr nearest;
        double best = 1e9;
        Point2D on;
        int node = -1;
        for (const PatternLoopCutFeaturePtr& feature : *part->GetCamDataList()->front()->GetLoopFeatureList()) {
            feature->GetLoopMicroJoint()->GetMicroJointList()->clear();
            Point2D p;
            int n = -1;
            feature->GetPatternLoop()->GetClosestPt(plate.joint, p, n, Matrix2D());
            if (n >= 0 && p.DistanceTo(plate.joint) < best)
                best = p.DistanceTo(plate.joint), nearest = feature, on = p, node = n;
        }
        ASSERT_TRUE(nearest && best < 1e-6);
        IPatternPtr const pattern = nearest->GetPatternLoop()->GetPatByNodeIdx(node);
        PatternPosition second;
        auto joint = boost::make_shared<MicroJoint>(pattern->GetID(), pattern->GetPatternPositionByPoint(on, second), 1.0);
        joint->SetParentID(nearest->GetLoopMicroJoint()->GetID());
        joint->EnableLeadIn(0);
        joint->EnableLeadOut(0);
        nearest->GetLoopMicroJoint()->GetMicroJointList()->push_back(joint);
        ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
        ASSERT_TRUE(Lay(part, RoadLayout::Block, 0.2));
        const std::vector<std::string> rows = Program(config);
        ASSERT_FALSE(rows.empty());
        const RoadResult r = Check(config, rows);
        EXPECT_EQ(r.joints.checked, 2);
        EXPECT_EQ(r.joints.faulty, 0) << "of " << r.joints.checked << " joints";
        EXPECT_EQ(r.widths.faulty, 0) << "of " << r.joints.checked << " joints' widths";
        for (const std::string& f : r.faults)
            ADD_FAILURE() << f;
        m_sheet->GetCutSeqs()->clear();
    }
    std::filesystem::remove(path);
}

// Every installed drawing (run by hand: --gtest_also_run_disabled_tests; QV_ROAD_DIRS names
// other folders or drawings, colon separated; QV_ROAD_COUNT_ONLY counts the drawings by what
// they make and cuts nothing; QV_ROAD_CONFIG picks the configurations by a part of the name).
TEST_F(RealDrawingRoad, DISABLED_EveryInstalledDrawing)
{
    std::string dirs = std::getenv("QV_ROAD_DIRS") ? std::getenv("QV_ROAD_DIRS")
                                                   : "/usr/share/librecad:/usr/share/openscad:" + Fixture("");
    std::vector<std::string> files;
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (std::filesystem::is_regular_file(dir))
            files.push_back(dir);
        else if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().extension() == ".dxf")
                    files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // QV_ROAD_SHARD=k/n runs every n-th drawing from the k-th (from 0).
    size_t shard = 0, shards = 1;
    if (const char* s = std::getenv("QV_ROAD_SHARD"))
        if (std::sscanf(s, "%zu/%zu", &shard, &shards) != 2 || shards == 0)
            shard = 0, shards = 1;
    // QV_ROAD_CONFIG=text runs the configurations whose name holds the text only, those run
    // only by name among them.
    std::vector<RoadConfig> configs;
    const char* const named = std::getenv("QV_ROAD_CONFIG");
    for (const RoadConfig& config : m_configs)
        if (!named || std::string(config.name).find(named) != std::string::npos)
            configs.push_back(config);
    for (const RoadConfig& config : m_namedConfigs)
        if (named && std::string(config.name).find(named) != std::string::npos)
            configs.push_back(config);
    Sums sums;
    for (size_t f = shard; f < files.size(); f += shards) {
        const std::string& path = files[f];
        if (std::getenv("QV_ROAD_VERBOSE"))
            std::cout << "# " << path << std::endl;
        Sweep(path, configs, sums, false);
    }
    Print(sums);
}

namespace {

// A drawing of axis-parallel rectangles and circles (x, y, r), written as lines and circles.
void WriteRectsAndCircles(const std::string& path, const std::vector<std::array<double, 4>>& rects,
                          const std::vector<std::array<double, 3>>& circles)
{
    std::ofstream dxf(path);
    dxf << std::setprecision(12) << "0\nSECTION\n2\nENTITIES\n";
    for (const auto& r : rects) {
        const double x[] = {r[0], r[2], r[2], r[0]}, y[] = {r[1], r[1], r[3], r[3]};
        for (int i = 0; i < 4; ++i)
            dxf << "0\nLINE\n8\n0\n10\n" << x[i] << "\n20\n" << y[i] << "\n30\n0\n11\n" << x[(i + 1) % 4] << "\n21\n"
                << y[(i + 1) % 4] << "\n31\n0\n";
    }
    for (const auto& c : circles)
        dxf << "0\nCIRCLE\n8\n0\n10\n" << c[0] << "\n20\n" << c[1] << "\n30\n0\n40\n" << c[2] << "\n";
    dxf << "0\nENDSEC\n0\nEOF\n";
}

long NoWayWarnings()
{
    long n = 0;
    if (const LogMessageListPtr log = LogMgr::ReadAllLogMsg())
        for (const auto& m : *log)
            if (m && m->GetMsgContent().find("No rapid move around the cut parts was") != std::string::npos)
                ++n;
    return n;
}

} // namespace

// Frames with a cutout, plates with a hole and rings nested at distance 0, the small parts in
// the frames' cutouts, avoidance on, both kerf modes. With the software's offset a path's ends
// lie half a kerf out, on the part that touches it: the move from the disc's hole to its
// outline's pierce ran over the neighbour cut before with the head down and no word, as the
// check of the written moves left out a loop holding an end of the move. No rapid runs over a
// part cut before with the head down; each one with the head raised over a part is reported.
TEST_F(RealDrawingRoad, PartsInFramesCutoutsAtDistanceZeroAreNotPassedOverUnseen)
{
    const std::string framePath = RunTemp() + "qv-frame.dxf";
    const std::string platePath = RunTemp() + "qv-holed-plate.dxf";
    const std::string ringPath = RunTemp() + "qv-ring.dxf";
    WriteRectsAndCircles(framePath, {{0, 0, 120, 120}, {22.5, 22.5, 97.5, 97.5}}, {});
    WriteRectsAndCircles(platePath, {{0, 0, 30, 20}}, {{15, 10, 4}});
    WriteRectsAndCircles(ringPath, {}, {{0, 0, 15}, {0, 0, 5}});
    for (const RoadConfig& config : {m_configs[1], m_configs[2]}) {
        SCOPED_TRACE(config.name);
        ASSERT_TRUE(config.avoid);
        PartPtr const frame = StoredPart(framePath, config);
        PartPtr const plate = StoredPart(platePath, config);
        PartPtr const ring = StoredPart(ringPath, config);
        ASSERT_TRUE(frame && plate && ring);
        m_layout.Placements()->clear();
        SequenceSheet nested;
        ASSERT_TRUE(NestOnSheet(nested, {frame, plate, ring}, 30, 7, 800, 500, 0, true));
        for (const PartPlacementPtr& p : *nested.Layout().Placements())
            m_layout.Placements()->push_back(p);
        const long before = NoWayWarnings();
        const std::vector<std::string> rows = Program(config);
        ASSERT_FALSE(rows.empty());
        const long told = NoWayWarnings() - before;
        const RoadResult r = Check(config, rows);
        EXPECT_GT(r.rapids.checked, 0);
        EXPECT_EQ(r.rapids.faulty, 0) << "of " << r.rapids.checked << " rapid moves";
        EXPECT_LE(r.lifted, told) << "moves with the head raised over a part cut before, each reported";
        // A start whose lead crosses no contour of the part beside but pierces on it (the
        // offset path's lead, half a kerf out where the parts touch) is moved as a crossing one
        // is (4 such pierces before). The nested copies of a part share one CAM data set: each
        // gets its own before the sequencing fits its start, else the ring fitted last moved the
        // start of a ring turned half a turn to where it pierced on the ring it touches and its
        // moves were raised over it (1 pierce, 2 leads, 3 raised moves).
        EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
        EXPECT_EQ(r.leads.faulty, 0) << "of " << r.leads.checked << " leads";
        // The move home from the last part may find no way round within the search's area over
        // a sheet packed edge to edge (it is raised and reported, as checked above); a move
        // between runs is not raised.
        EXPECT_EQ(r.lifted - r.liftedHome, 0);
        for (const std::string& f : r.faults)
            if (f.find("rapid") != std::string::npos)
                ADD_FAILURE() << f;
        std::cout << config.name << ": rapids over parts with the head raised " << r.lifted << ", reported " << told
                  << ", pierces faulty " << r.pierces.faulty << " of " << r.pierces.checked << "\n";
        m_sheet->GetCutSeqs()->clear();
    }
    for (const std::string& path : {framePath, platePath, ringPath})
        std::filesystem::remove(path);
}

// A plate with 6 x 8 holes on the hand grid (copies 10 apart), nested and as a block, in the
// four configurations: read from the NC, the rapid travel from pierce to pierce stays within
// the holes-first nearest-neighbour tour, and every other check holds.
// A small square and three rings round it a millimetre or so apart, separate faces laid on the
// hand grid: with the software's offset the path pierces each on its offset copy, where the
// leads are shorter than the sheet's own, so an order measured on the sheet's own points
// travelled 1.018 times the tour of the path's pierce points.
TEST_F(RealDrawingRoad, SmallRingsWithTheSoftwaresOffsetTravelWithinTheTourOfThePathsPierces)
{
    const std::string path = RunTemp() + "qv-small-rings.dxf";
    std::vector<std::array<double, 3>> rings;
    for (int k = 0; k < 3; ++k) {
        const double a = M_PI / 2 + k * 2 * M_PI / 3;
        rings.push_back({0.75 * std::cos(a), 0.75 * std::sin(a), 0.15});
    }
    WriteRectsAndCircles(path, {{-0.2, -0.2, 0.2, 0.2}}, rings);
    std::vector<RoadConfig> software;
    for (const RoadConfig& config : m_configs)
        if (config.software && !config.comCut)
            software.push_back(config);
    ASSERT_FALSE(software.empty());
    // Faces without a loop round them: no move runs along a loop with material on one side
    // (the sweep's kerf count), so the faults are read from the sums.
    Sums sums;
    Sweep(path, software, sums, false);
    EXPECT_EQ(sums.drawings, 1);
    EXPECT_GE(sums.sheets, 1);
    for (const auto& [name, r] : sums.byConfig) {
        SCOPED_TRACE(name);
        EXPECT_GT(r.pierces.checked, 0);
        EXPECT_EQ(r.cuts.faulty + r.rapids.faulty + r.pierces.faulty + r.leads.faulty, 0);
    }
    EXPECT_GT(sums.worstTour, 0);
    EXPECT_LE(sums.worstTour, 1 + 1e-6) << sums.worstTourAt;
    std::filesystem::remove(path);
}

TEST_F(RealDrawingRoad, APlateWithManyHolesTravelsWithinTheTourInEveryConfiguration)
{
    const std::string path = RunTemp() + "qv-many-holes.dxf";
    std::vector<std::array<double, 3>> holes;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            holes.push_back({10.0 + 11 * c, 12.0 + 11 * r, 3});
    WriteRectsAndCircles(path, {{0, 0, 100, 80}}, holes);
    Sums sums;
    Sweep(path, m_configs, sums, true);
    EXPECT_EQ(sums.drawings, 1);
    EXPECT_GE(sums.sheets, 7);
    EXPECT_LE(sums.worstTour, 1 + 1e-6) << sums.worstTourAt;
    std::filesystem::remove(path);
}

// Scrap a kerf wide or narrower leaves no place for a pierce half a kerf off both sides: a
// plate whose round hole holds a disc a kerf (0.2) smaller in radius, so that the ring of scrap
// between them is one kerf wide, and a hole of strokes narrower than the kerf though its box is
// wide (dev2). Such a loop cannot be cut as drawn: each one is reported in the event log by
// part and loop, and the sweep counts its pierces apart, not as faults; a ring three kerfs wide
// beside it is pierced clear and reported for nothing. Before, the pierces lay on the contour
// unsaid.
TEST_F(RealDrawingRoad, LoopsWithNoRoomForAPierceAreReported)
{
    const std::string narrow = RunTemp() + "qv-kerf-ring.dxf";
    const std::string wide = RunTemp() + "qv-wide-ring.dxf";
    WriteRectsAndCircles(narrow, {{0, 0, 30, 30}}, {{15, 15, 6}, {15, 15, 5.8}});
    WriteRectsAndCircles(wide, {{0, 0, 30, 30}}, {{15, 15, 6}, {15, 15, 5.4}});
    const std::string letters = "/usr/share/librecad/library/elektro/dev/dev2.dxf";
    std::vector<RoadConfig> configs;
    for (const RoadConfig& config : m_configs)
        if (!config.seeded && !config.comCut)
            configs.push_back(config);
    struct Case {
        std::string path;
        bool room;
        bool software; // cut with the software's offset (dev2's strokes are refused there)
    };
    std::vector<Case> cases = {{narrow, false, true}, {wide, true, true}};
    if (std::filesystem::exists(letters))
        cases.push_back({letters, false, false});
    for (const Case& c : cases)
        for (const RoadConfig& config : configs) {
            if (config.software && !c.software)
                continue;
            SCOPED_TRACE(c.path + " " + config.name);
            Sums sums;
            Sweep(c.path, {config}, sums, false);
            const RoadResult& r = sums.byConfig[config.name];
            ASSERT_GT(sums.sheets, 0);
            EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
            EXPECT_EQ(r.roomless.faulty, 0) << "of " << r.roomless.checked << " pierces without room";
            EXPECT_EQ(r.leads.faulty + r.cuts.faulty + r.kerf.faulty, 0);
            if (c.room) {
                EXPECT_EQ(r.roomless.checked, 0);
                EXPECT_TRUE(m_roomless.empty());
                continue;
            }
            // The hole and the disc of the ring; one stroke letter of dev2 a copy.
            EXPECT_GE(r.roomless.checked, 4);
            const std::string part = "\"" + std::filesystem::path(c.path).stem().string() + "\"";
            long named = 0;
            if (const LogMessageListPtr log = LogMgr::ReadAllLogMsg())
                for (const auto& m : *log)
                    named += m && m->GetMsgContent().find("cannot be cut as drawn") != std::string::npos &&
                                     m->GetMsgContent().find(part) != std::string::npos
                                 ? 1
                                 : 0;
            EXPECT_EQ(named, static_cast<long>(m_roomless.size())) << "each loop without room named with its part";
            EXPECT_GT(named, 0);
        }
    std::filesystem::remove(narrow);
    std::filesystem::remove(wide);
}

// A lens of two arcs meeting in two tips, a round hole in it holding a small lens: a start at a
// tip of the outline or of the island leads in along the arc that leaves it, a lead of an arc
// alone (Logic-OR.dxf and Logic-XOR.dxf have such tips). Under the controller's kerf the
// compensation came on with the pierce and that arc at once; a controller switches it on over
// a straight move only. The arc gets a straight start along its tangent from the scrap, and
// every other check of the road holds (the pierce in the scrap, the lead clear). Both cutting
// directions, each kerf mode (the software's offset writes no compensation), common cutting.
// The sheet's view draws what the NC cuts after each pierce: under the software's offset it
// drew the straight leads the offset NC has not (a joint's re-pierce onto an arc too).
TEST_F(RealDrawingRoad, ArcLeadInsSwitchTheCompensationOnOverAStraightMove)
{
    const std::string path = RunTemp() + "qv-lens.dxf";
    {
        std::ofstream dxf(path);
        dxf << std::setprecision(12) << "0\nSECTION\n2\nENTITIES\n";
        auto arc = [&](double x, double y, double r, double from, double to) {
            dxf << "0\nARC\n8\n0\n10\n" << x << "\n20\n" << y << "\n30\n0\n40\n" << r << "\n50\n" << from
                << "\n51\n" << to << "\n";
        };
        // The lens from (0, 0) to (40, 0), 20 high; the discs of radius 6 at (15, 0) and (25, 0).
        const double tip = std::atan2(15.0, 20.0) * 180 / std::numbers::pi;
        arc(20, -15, 25, tip, 180 - tip);
        arc(20, 15, 25, 180 + tip, 360 - tip);
        // A round hole of radius 6.5 in the middle, a lens 8 wide and 3 high in it.
        arc(20, 0, 6.5, 0, 360);
        const double radius = (16 + 2.25) / 3, off = radius - 1.5;
        const double islandTip = std::atan2(off, 4.0) * 180 / std::numbers::pi;
        arc(20, -off, radius, islandTip, 180 - islandTip);
        arc(20, off, radius, 180 + islandTip, 360 - islandTip);
        dxf << "0\nENDSEC\n0\nEOF\n";
    }
    PierceConfigItemPtr directions;
    for (const ParamConfigItemPtr& item : *Config())
        if (auto const pierce = boost::dynamic_pointer_cast<PierceConfigItem>(item))
            directions = pierce;
    ASSERT_TRUE(directions);
    // The rows where the compensation comes on and the lead goes on with an arc after a straight.
    auto straightThenArc = [](const std::vector<std::string>& rows) {
        long n = 0;
        for (size_t r = 0; r + 2 < rows.size(); ++r)
            n += (rows[r] == "G41" || rows[r] == "G42") && rows[r + 1].rfind("G01", 0) == 0 &&
                    rows[r + 1].find("(LEAD)") != std::string::npos &&
                    (rows[r + 2].rfind("G02", 0) == 0 || rows[r + 2].rfind("G03", 0) == 0) &&
                    rows[r + 2].find("(LEAD)") != std::string::npos
                ? 1
                : 0;
        return n;
    };
    // By pierce, in order: whether the first move after it is an arc ('a') or a line ('l'), in
    // the NC and in the path the sheet's view draws.
    auto afterPierces = [](const std::vector<std::string>& rows) {
        std::string kinds;
        bool pierced = false;
        for (const std::string& row : rows) {
            if (row.find("M07") != std::string::npos)
                pierced = true;
            else if (pierced && (row.rfind("G01", 0) == 0 || row.rfind("G02", 0) == 0 || row.rfind("G03", 0) == 0)) {
                kinds += row.rfind("G01", 0) == 0 ? 'l' : 'a';
                pierced = false;
            }
        }
        return kinds;
    };
    auto viewAfterPierces = [](const CutNodeList& path) {
        std::string kinds;
        bool pierced = false;
        for (const ICutNodePtr& node : path) {
            const CUTNODE_TYPE type = node->GetCutNodeType();
            if (type == CUTNODE_DO_PIERCE)
                pierced = true;
            else if (pierced && (type == CUTNODE_CUT_LINE || type == CUTNODE_CUT_ARC)) {
                kinds += type == CUTNODE_CUT_LINE ? 'l' : 'a';
                pierced = false;
            }
        }
        return kinds;
    };
    LeadAssignmentRulePtr leads;
    for (const ParamConfigItemPtr& item : *Config())
        if (auto const rule = boost::dynamic_pointer_cast<LeadAssignmentRule>(item))
            leads = rule;
    ASSERT_TRUE(leads);
    // With no corner arc angle a tip is pierced on its contour without a lead, and the contour
    // goes on with the arc: there the arc begins on a short chord.
    for (const bool ledIn : {true, false})
    for (const bool clockwise : {false, true}) {
        leads->SetCornerArcAngle_leadIn(ledIn ? ExpLibSeed::LeadArcAngle : 0);
        leads->SetCornerArcAngle_leadOut(ledIn ? ExpLibSeed::LeadArcAngle : 0);
        ASSERT_TRUE(ConfigItemWriter::SaveLeadSetting(ExpLib(), leads, 1));
        directions->SetInsideDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
        directions->SetOutSideDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
        ASSERT_TRUE(ConfigItemWriter::SavePierceConfigItem(ExpLib(), directions, 1));
        for (const RoadConfig& config : m_configs) {
            SCOPED_TRACE(std::string(config.name) + (clockwise ? ", clockwise" : ", counter-clockwise") +
                         (ledIn ? ", arc leads at the tips" : ", tips pierced on the contour"));
            PartPtr const part = StoredPart(path, config);
            ASSERT_TRUE(part);
            ASSERT_TRUE(Lay(part, config.comCut ? RoadLayout::Block : RoadLayout::Grid, 0.2));
            const std::vector<std::string> rows = Program(config);
            const RoadResult r = Check(config, rows);
            EXPECT_EQ(r.onArc.faulty, 0) << "of " << r.onArc.checked << " compensations switched on";
            for (const std::string& f : r.onArcAt)
                ADD_FAILURE() << f;
            // A tip pierced on its contour is what the rule without a corner arc asks for; the
            // road's other checks hold where the tips are led in.
            if (ledIn || config.seeded) {
                ExpectAlongLoopsClear(r);
                EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
                EXPECT_EQ(r.leads.faulty, 0) << "of " << r.leads.checked << " leads";
                for (const std::string& f : r.faults)
                    ADD_FAILURE() << f;
            }
            if (config.software) {
                EXPECT_EQ(r.onArc.checked, 0);
            } else {
                // Each copy's outline and hole; the arcs led in by a straight start.
                EXPECT_GE(r.onArc.checked, 4);
                if (ledIn) {
                    EXPECT_GT(straightThenArc(rows), 0);
                }
            }
            // The view draws the leads the NC cuts: under the software's offset no straight
            // lead onto an arc (a joint's re-pierce, a lead-in of an arc alone) that only the
            // controller's compensation needs.
            const CutSequenceGenerationRulePtr rule = ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), m_sheet->GetParamConfigID());
            ASSERT_TRUE(rule);
            ASSERT_EQ(rule->IsSoftwareOffset() != 0, config.software);
            const CutNodeListPtr view = CutNodeManager::ViewPath(Point2D(), m_sheet->GetCutSeqs(), rule.get());
            EXPECT_EQ(viewAfterPierces(*view), afterPierces(rows));
            m_sheet->GetCutSeqs()->clear();
        }
    }
    std::filesystem::remove(path);
}

// Small discs in rows with no outline round them, as a drawing of plants has them: the rows
// are array loops, each copy cut with the first copy's leads. With leads held only half a kerf
// off the part's other loops, a lead-in as long as the pitch ran from one copy into the next,
// pierced on it and cut across it: the copies of the array's own loop were never held against
// one another.
TEST_F(RealDrawingRoad, LeadsOfAnArraysCopiesKeepOffTheNextCopy)
{
    const std::string plants = "/usr/share/librecad/library/plan/vegetation/v19.dxf";
    if (!std::filesystem::exists(plants))
        GTEST_SKIP() << plants << " is not installed";
    Sums sums;
    Sweep(plants, {m_configs[1], m_configs[2]}, sums, false);
    EXPECT_EQ(sums.sheets, 2);
    for (const auto& [name, r] : sums.byConfig) {
        SCOPED_TRACE(name);
        EXPECT_EQ(r.pierces.faulty, 0) << "of " << r.pierces.checked << " pierces";
        EXPECT_EQ(r.leads.faulty, 0) << "of " << r.leads.checked << " leads";
        EXPECT_EQ(r.cuts.faulty, 0) << "of " << r.cuts.checked << " moves with the beam on";
        EXPECT_GT(r.pierces.checked, 0);
    }
}
