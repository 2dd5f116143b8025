/*
 * Decides whether two parts have the same shape and finds the matrix that carries the first onto
 * the second. TwoParts compares the outer loops, and where these leave the placement open it gets
 * candidates from RayMatrices, which matches rays drawn from the outer centre towards the other
 * loops. A candidate is accepted once each remaining loop of the first part lands on one of the
 * second. Merge applies this to a list, so its result depends on the order of the parts: the first
 * of a group is the one kept.
 */
#pragma once
// Test-only: the same-shape comparison and merge written the plain way, in the order of the
// steps as the comparison is defined (outer loops first, then the split of the other loops,
// the counts, the candidates and the partner search), nothing kept between calls. The fast
// merge must give the same kept parts and the same matrices.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "part/PartList.h"
#include "part/SameShapeStats.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

struct ReferenceSameShape {
    using Ray = std::pair<Point2D, Point2D>;
    // Optional and not owned; when null, nothing is counted.
    SameShapeStats* stats = nullptr;

    static double Unsigned(double a) { return MathEx::GetUnsignedAng(a, 1e-9); }

    static std::optional<Point2D> Centre(IPatternLoop const& loop)
    {
        auto const curves = LoopCacheCurves(loop);
        // A loop made of one arc gives the arc's own centre, with no approximation. Other loops
        // are turned into a polygon and its centre of gravity is used, a point that moves and
        // turns with the loop.
        if (curves->size() == 1 && curves->front()->GetType() == ARC_2D)
            return dynamic_cast<Arc2D const&>(*curves->front()).GetCenterPoint();
        if (curves->empty())
            return std::nullopt;
        auto const polys = PolygonBuilder::BuildPolyListFromLineArc(curves, 0.0052, POLY_FROM_ARC_TANGENT);
        if (!polys || polys->empty())
            return std::nullopt;
        return polys->front()->GetGravityPt();
    }

    // Empty optional: a loop without a centre.
    static std::optional<std::vector<Ray>> Rays(IPatternLoop const& outer, PatternLoopList const& closed,
                                                PatternLoopList const& open)
    {
        std::optional<Point2D> const c = Centre(outer);
        if (!c)
            return std::nullopt;
        std::vector<Point2D> centres;
        for (auto const& loop : closed) {
            std::optional<Point2D> const ci = Centre(*loop);
            if (!ci)
                return std::nullopt;
            centres.push_back(*ci);
        }
        std::vector<Ray> rays;
        for (auto const& loop : open) {
            // Open loops must be PolygonPatternLoop objects, as a failed cast of a reference
            // throws. Each contributes two rays, to its start and its end.
            auto const path = dynamic_cast<PolygonPatternLoop const&>(*loop).GetPath_of_openLoop();
            if (path->empty())
                return std::nullopt;
            rays.emplace_back(*c, path->front()->GetStartPoint());
            rays.emplace_back(*c, path->back()->GetEndPoint());
        }
        for (size_t k = 0; k < closed.size(); ++k) {
            Point2D const& ci = centres[k];
            // A loop centred on the outer centre has no usable direction to its own centre, so the
            // ends of its curves serve instead. A concentric square hole of four lines gives 8
            // rays, each corner twice; a concentric circle of one curve gives none, as turning
            // does not change it.
            if (std::fabs(ci.Y() - c->Y()) + std::fabs(ci.X() - c->X()) < 1e-4) {
                auto const curves = LoopCacheCurves(*closed[k]);
                if (curves->size() > 1)
                    for (auto const& e : *curves) {
                        rays.emplace_back(*c, e->GetStartPoint());
                        rays.emplace_back(*c, e->GetEndPoint());
                    }
            } else {
                rays.emplace_back(*c, ci);
            }
        }
        auto angle = [](Ray const& r) { return Unsigned(Vector2D(r.first, r.second).Angle()); };
        auto length = [](Ray const& r) { return Vector2D(r.first, r.second).Length(); };
        // Rays closer than 1e-4 in angle are ordered by length, so holes at distances 20 and 10 in
        // one direction come as 10, 20 in both parts whatever their order in the lists.
        std::stable_sort(rays.begin(), rays.end(), [&](Ray const& a, Ray const& b) {
            if (angle(a) < angle(b) - 1e-4)
                return true;
            return std::fabs(angle(a) - angle(b)) < 1e-4 && length(a) < length(b);
        });
        return rays;
    }

    static std::vector<Matrix2D> RayMatrices(IPatternLoop const& outerA, PatternLoopList const& closedA,
                                             PatternLoopList const& openA, IPatternLoop const& outerB,
                                             PatternLoopList const& closedB, PatternLoopList const& openB,
                                             bool& noRays)
    {
        noRays = false;
        auto const raysA = Rays(outerA, closedA, openA);
        auto raysB = Rays(outerB, closedB, openB);
        std::vector<Matrix2D> out;
        if (!raysA || !raysB)
            return out;
        // Reported apart from an empty result: no rays on either side means the loops do not fix a
        // rotation, while an empty result alone means that no match was found.
        if (raysA->empty() && raysB->empty()) {
            noRays = true;
            return out;
        }
        if (raysA->size() != raysB->size())
            return out;
        size_t const n = raysA->size();
        auto dir = [](Ray const& r) { return Vector2D(r.first, r.second); };
        // Sorted rays of a turned part may start elsewhere in the circle, so B's list is shifted
        // by one more place on each pass. Say A has lengths 10, 20 at 0 and 90 degrees, B 20, 10
        // at 30 and 300. Unshifted, the steps are 90 against 270 and fail; after one shift B reads
        // 10, 20 with steps 90, 270, as in A.
        for (size_t r = 0; r < n; ++r) {
            if (r > 0)
                std::rotate(raysB->begin(), raysB->begin() + 1, raysB->end());
            bool ok = true;
            for (size_t i = 0; i < n && ok; ++i) {
                // The last ray is paired with the first to close the circle. With a single ray the
                // step is 0 on both sides, and the length decides.
                size_t const j = i + 1 == n ? 0 : i + 1;
                double const angA = Unsigned(dir((*raysA)[i]).AngleTo(dir((*raysA)[j])));
                double const angB = Unsigned(dir((*raysB)[i]).AngleTo(dir((*raysB)[j])));
                ok = std::fabs(angA - angB) < 1e-4 &&
                     std::fabs(dir((*raysA)[i]).Length() - dir((*raysB)[i]).Length()) < 1e-4;
            }
            if (!ok)
                continue;
            // Moves centre p onto q, then turns about q, so the move has to come first. With p
            // (0,0), q (100,50) and first ray ends (10,0) and (100,60), t is (110,50) and the turn
            // is 90 degrees.
            Point2D const p = raysA->front().first, q = raysB->front().first;
            Vector2D const pq(p, q);
            Point2D const t(raysA->front().second.X() + pq.X(), raysA->front().second.Y() + pq.Y());
            Matrix2D m, rot;
            m.SetTransfer(pq);
            rot.SetRotateBy(q, Vector2D(q, t).AngleTo(Vector2D(q, raysB->front().second)));
            m *= rot;
            out.push_back(m);
        }
        return out;
    }

    // out is written only when true is returned.
    bool TwoParts(PartCadData const& a, PartCadData const& b, Matrix2D& out) const
    {
        if (stats)
            ++stats->partPairs;
        IPatternLoopPtr const outerA = a.GetPatternLoopList()->GetBoundaryLoopEx();
        IPatternLoopPtr const outerB = b.GetPatternLoopList()->GetBoundaryLoopEx();
        if (!outerA || !outerB)
            return false;
        std::vector<Matrix2D> matrices;
        bool ambiguous = false;
        if (stats)
            ++stats->outerComparisons;
        if (!PatternLoopProcessor::TwoCloseLoops_sameShape(*outerA, *outerB, matrices, ambiguous))
            return false;
        PatternLoopList closedA, openA, closedB, openB;
        for (auto const& l : *a.GetPatternLoopList())
            if (!l->IsBoundaryLoop())
                (l->IsOpenPath(1e-4) ? openA : closedA).push_back(l);
        for (auto const& l : *b.GetPatternLoopList())
            if (!l->IsBoundaryLoop())
                (l->IsOpenPath(1e-4) ? openB : closedB).push_back(l);
        // The search below asks just that the loops of a find partners in b, so surplus loops in b
        // have to be refused here.
        if (closedA.size() != closedB.size() || openA.size() != openB.size())
            return false;
        if (closedA.empty() && openA.empty()) {
            out = matrices.front();
            return true;
        }
        std::vector<Matrix2D> candidates;
        // One unambiguous outer matrix settles the placement. A square outer loop fits in several
        // ways, and there the other loops must choose.
        if (matrices.size() == 1 && !ambiguous) {
            candidates = matrices;
        } else {
            bool noRays = false;
            for (Matrix2D const& m : RayMatrices(*outerA, closedA, openA, *outerB, closedB, openB, noRays)) {
                // A matrix of the rays counts only where it also carries the outer loop.
                if (PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*outerA, *outerB, m))
                    candidates.push_back(m);
            }
            // Nothing fixes the rotation here, as with a round hole at the centre of a disc, so
            // the first outer matrix is tried.
            if (noRays)
                candidates.push_back(matrices.front());
        }
        for (Matrix2D const& m : candidates) {
            bool all = true;
            for (auto const& x : closedA) {
                bool found = false;
                for (auto const& y : closedB) {
                    if (stats)
                        ++stats->overlapTests;
                    // Stops at the first partner, so the number of tests counted depends on the
                    // order of b's loops.
                    if ((found = PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*x, *y, m)))
                        break;
                }
                all = all && found;
                if (!all)
                    break;
            }
            for (auto const& x : openA) {
                if (!all)
                    break;
                bool found = false;
                for (auto const& y : openB) {
                    if (stats)
                        ++stats->overlapTests;
                    if ((found = PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(
                             dynamic_cast<PolygonPatternLoop const&>(*x), dynamic_cast<PolygonPatternLoop const&>(*y), m)))
                        break;
                }
                all = found;
            }
            if (all) {
                out = m;
                return true;
            }
        }
        return false;
    }

    // Each matrix carries the kept part onto the dropped one and is filed under the kept part's
    // ID. For parts 1, 2, 3 where 3 matches 1, the result is 1, 2 and the map gains one matrix
    // under 1, none under 2. The map is added to, not cleared.
    PartListPtr Merge(PartList const& parts, std::map<int64_t, std::vector<Matrix2D>>& matrices) const
    {
        auto result = boost::make_shared<PartList>();
        for (PartPtr const& p : parts) {
            bool found = false;
            for (PartPtr const& u : *result) {
                Matrix2D m;
                if (TwoParts(*u->GetCadData(), *p->GetCadData(), m)) {
                    matrices[u->GetID()].push_back(m);
                    found = true;
                    break;
                }
            }
            if (!found)
                result->push_back(p);
        }
        return result;
    }
};

} // namespace Quorvant::Testing
