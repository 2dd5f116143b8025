/*
 * Tests whether loops form a full rectangular grid, picks a start corner and keeps the holes of
 * existing sequences bound to the right part instances. The grid test reduces each hole to the
 * centre of its box, takes two perpendicular steps from one corner centre, counts the holes along
 * both and then looks for a hole at each crossing. Size is compared last, because the sides are
 * measured along the steps found before. The functions keep no state between calls; the upkeep
 * ones find their part instances through the lists handed in.
 */
#include "cutsequence/FlyCutSequenceManager.h"

#include "cutsequence/PointLattice.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/SequenceUpkeep.h"
#include "cutsequence/SequenceWarning.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

// Applies to distances and sizes, and to the dot product in the right-angle test.
constexpr double Tol = 0.0001;

// Returns false so that a check can show its message and leave in one statement; as the first
// failure ends the check, one box appears at most.
bool Refuse(int textId)
{
    SequenceWarning::Show(textId);
    return false;
}

// The lattice point i steps of a and j steps of b away from p0; without b it moves along a single
// line.
Point2D Along(Point2D const& p0, double ax, double ay, double i, double bx = 0, double by = 0, double j = 0)
{
    return Point2D(p0.X() + i * ax + j * bx, p0.Y() + i * ay + j * by);
}

// Adds the differences in x and y instead of taking the straight distance.
bool At(Point2D const& a, Point2D const& b)
{
    return std::abs(a.X() - b.X()) + std::abs(a.Y() - b.Y()) < Tol;
}

// The number of centres on the line p0, p0 + step, ...: the first k >= 2 with none at
// p0 + k step (no more than one past the number of centres).
int CountAlong(PointLattice const& lattice, Point2D const& p0, double dx, double dy, size_t holes)
{
    // Starts at 2 because p0 and p0 + step are centres already. For a row of four, 2 and 3 are
    // found and 4 is not, so the result is 4.
    int k = 2;
    while (static_cast<size_t>(k) <= holes && lattice.Has(Along(p0, dx, dy, k)))
        ++k;
    return k;
}

// The nearest centre to p0 (not at it) that passes the test; -1 when none. Ties to list order.
template <class Test> int Nearest(std::vector<Point2D> const& centres, Point2D const& p0, Test test)
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < centres.size(); ++i) {
        // Leaving out centres at p0 also keeps the step from being zero, which EqualSizes relies
        // on when it divides by its length.
        if (At(centres[i], p0) || !test(centres[i]))
            continue;
        double const d = centres[i].DistanceTo(p0);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The extent of the loop's corner points along the unit direction.
double Extent(GeomLoop const& loop, double ux, double uy)
{
    // Projects the points on the direction and takes the span, which for a rectangle lying along
    // it is the side length, whatever its rotation on the sheet.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    boost::shared_ptr<Point2DList> const points = loop.GetPointList();
    for (Point2D const& p : *points) {
        double const t = p.X() * ux + p.Y() * uy;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    return hi - lo;
}

double RadiusOf(GeomLoop const& loop)
{
    // Needs at least one element; a first element that is no arc gives 0.
    auto const arc = boost::dynamic_pointer_cast<Arc2D>(loop.GetLineArc2Ds()->front());
    return arc ? arc->GetRadius() : 0.0;
}

// Whether every hole has the first one's size: the radius, or the sides along both steps.
bool EqualSizes(GeomLoopList const& holes, bool round, double ax, double ay, double bx, double by)
{
    // Both steps must have a length, which holds once two counts of at least 2 have been found.
    // Holes are compared with the first one, not with each other.
    double const la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    auto const size = [&](GeomLoop const& loop) {
        return round ? std::make_pair(RadiusOf(loop), 0.0)
                     : std::make_pair(Extent(loop, ax / la, ay / la), Extent(loop, bx / lb, by / lb));
    };
    auto const first = size(*holes.front());
    return std::all_of(holes.begin(), holes.end(), [&](boost::shared_ptr<GeomLoop> const& hole) {
        auto const s = size(*hole);
        return std::abs(s.first - first.first) <= Tol && std::abs(s.second - first.second) <= Tol;
    });
}

} // namespace

bool FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(ConfigData const*, GlViewPort const*, LoopInstanceListPtr loops)
{
    if (!loops)
        return Refuse(SequenceWarning::SelectHoleGrid);
    for (LoopInstancePtr const& loop : *loops) {
        IPatternLoopPtr const pattern = loop ? loop->CachedLoop() : IPatternLoopPtr();
        if (pattern && pattern->IsBoundaryLoop())
            return Refuse(SequenceWarning::SelectHoleGrid);
    }
    boost::shared_ptr<GeomLoopList> const holes = LoopInstManager::LoopInsts_2_GeomLoops(loops);
    // True for an empty list as well, so no holes at all pass both shape tests and are refused by
    // the size check below.
    auto const all = [&](bool (GeomLoop::*test)() const) {
        return std::all_of(holes->begin(), holes->end(), [&](boost::shared_ptr<GeomLoop> const& h) { return ((*h).*test)(); });
    };
    bool const rects = all(&GeomLoop::LoopIsRect), round = all(&GeomLoop::LoopIsRound);
    if (!rects && !round)
        return Refuse(SequenceWarning::HolesNotAlike);
    if (holes->size() < 2)
        return Refuse(SequenceWarning::SelectHoleGrid);

    // Both lists are filled in the same order, so an index found in one is valid in the other.
    std::vector<Point2D> centres;
    Point2DList list;
    for (boost::shared_ptr<GeomLoop> const& hole : *holes) {
        centres.push_back(hole->GetLineArc2Ds()->GetRectBox().GetCenterPt());
        list.push_back(centres.back());
    }
    PointLattice const lattice(centres);
    // Counting goes forward from p0 alone, so p0 has to be an end of the grid in both directions;
    // from an inner hole the counts would fall short.
    Point2D const p0 = centres[static_cast<size_t>(list.GetLowLefterPtIdx())];
    int const a = Nearest(centres, p0, [](Point2D const&) { return true; });
    if (a < 0)
        return Refuse(SequenceWarning::SelectHoleGrid);
    double const ax = centres[a].X() - p0.X(), ay = centres[a].Y() - p0.Y();
    int const countA = CountAlong(lattice, p0, ax, ay, holes->size());
    // The second step is the nearest centre at a right angle to the first. With a = (20, 0) an
    // offset of (0, 30) gives 0 and qualifies, while (20, 30) gives 400 and does not.
    int const b = Nearest(centres, p0, [&](Point2D const& q) {
        return std::abs((q.X() - p0.X()) * ax + (q.Y() - p0.Y()) * ay) < Tol;
    });
    double const bx = b < 0 ? 0 : centres[b].X() - p0.X(), by = b < 0 ? 0 : centres[b].Y() - p0.Y();
    int const countB = b < 0 ? 1 : CountAlong(lattice, p0, bx, by, holes->size());
    // A single row has no second step, gets countB 1 and is refused here. So is a 2 x 2 grid with
    // a fifth hole elsewhere, as 4 is not 5.
    if (countA < 2 || countB < 2 || static_cast<size_t>(countA) * static_cast<size_t>(countB) != holes->size())
        return Refuse(SequenceWarning::SelectHoleGrid);
    // The right number alone does not prove a grid: centres at (0, 0), (10, 0), (0, 10) and (50,
    // 50) count as 2 x 2 with four holes, but (10, 10) is empty.
    for (int i = 0; i < countA; ++i)
        for (int j = 0; j < countB; ++j)
            if (!lattice.Has(Along(p0, ax, ay, i, bx, by, j)))
                return Refuse(SequenceWarning::SelectHoleGrid);
    // The cutter takes the size of the first hole for all of them.
    if (!EqualSizes(*holes, round, ax, ay, bx, by))
        return Refuse(SequenceWarning::SelectHoleGrid);
    return true;
}

tagRectCorner FlyCutSequenceManager::CalcStartCornerOfFlyCutSeq(std::map<int, ICutSequencePtr> const& oldSeqs,
                                                                ConfigData const* config, LoopInstanceListPtr loops)
{
    // The map is ordered by key, so its first entry is the one with the lowest number. The
    // configuration is read just when there are no old sequences and must not be null then.
    Point2D const reference = oldSeqs.empty() ? SequenceCorner::SheetCorner(*config) : oldSeqs.begin()->second->GetFirstCutPt();
    std::vector<Rect2D> rects;
    for (LoopInstancePtr const& loop : *loops)
        rects.push_back(loop->GetCacheData()->GetOuterRect());
    return SequenceCorner::NearestCorner(SequenceCorner::Unite(rects), reference);
}

// Works on a clone because plain copies share the hole list, and re-binding those holes would
// change the sequence passed in as well.
FlyCutSequencePtr FlyCutSequenceManager::ProcessOffset(FlyCutSequencePtr seq, PartInstanceListPtr partInsts)
{
    auto const copy = boost::dynamic_pointer_cast<FlyCutSequence>(seq->Clone());
    copy->SetID(seq->GetID());
    if (LoopInstanceListPtr const holes = copy->GetLoopInstList())
        for (LoopInstancePtr const& hole : *holes)
            SequenceUpkeep::ReplaceByID(hole, *partInsts);
    return copy;
}

int FlyCutSequenceManager::IsFlyCutSeqInvalid(FlyCutSequencePtr seq, PartInstanceListPtr partInsts)
{
    LoopInstanceListPtr const holes = seq->GetLoopInstList();
    // A sequence without holes counts as valid, since nothing in it can have gone missing.
    if (!holes || holes->empty())
        return 0;
    // The first hole's part instance is taken for all of them; the loop below looks up each loop
    // id in that one instance.
    PartInstancePtr const instance = partInsts->GetPartInstanceByID(holes->front()->GetPartInstanceID());
    if (!instance)
        return 1;
    for (LoopInstancePtr const& hole : *holes)
        if (!instance->IsPatternLoopExist(hole->GetLoopID()))
            return 1;
    return 0;
}

// Unlike ProcessOffset this works on the holes of seq itself, so copies that share its hole list
// see the change too.
void FlyCutSequenceManager::UpdateFlyCutSeq(FlyCutSequencePtr seq, PartInstanceListPtr oldPartInsts,
                                            PartInstanceListPtr newPartInsts)
{
    if (LoopInstanceListPtr const holes = seq->GetLoopInstList())
        for (LoopInstancePtr const& hole : *holes)
            SequenceUpkeep::MapToCopy(hole, *oldPartInsts, *newPartInsts);
}

} // namespace Quorvant
