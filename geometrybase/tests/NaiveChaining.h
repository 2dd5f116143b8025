/*
 * Both functions chain curves greedily: from the current end point they pick the nearest free
 * curve end, reverse that curve if its end matched, and swap it into the next slot. Used curves
 * therefore form the front of the list and the scan covers only what follows. A chain closes once
 * its own start is nearer than the best candidate; chains that never close give no output. The
 * loop version rearranges the list it is given, the polygon version the one Clone returns.
 */
#pragma once
// The plain-scan references of GeomLoopMgr::BuildGeomLoop and
// PolygonBuilder::BuildPolyListFromLineArc: each step looks at every remaining curve, in list
// order, with the same tolerance, tie order and closing test. The indexed builders must give
// exactly what these give (loops, element order and direction, polygon vertices); tests
// compare them, the chaining benchmark measures the index against them.

#include "geometrybase/GeomLoopList.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace Quorvant::Testing {

// Reorders the caller's list and may reverse curves in it, so pass a clone if the original order
// or directions matter later.
inline boost::shared_ptr<GeomLoopList> NaiveBuildGeomLoop(boost::shared_ptr<LineArc2DList> const& elements, double tol)
{
    boost::shared_ptr<GeomLoopList> result(new GeomLoopList);
    LineArc2DList& l = *elements;
    size_t const n = l.size();
    if (n == 0)
        return result;
    // Distances are compared squared, so the tolerance is squared too; tol = 0 still joins gaps
    // below 1e-4.
    double const q = (tol + 1e-4) * (tol + 1e-4);
    auto startLoop = [&](size_t k, Point2D& loopStart) {
        boost::shared_ptr<GeomLoop> loop(new GeomLoop);
        loop->GetLineArc2Ds()->push_back(l[k]);
        loopStart = l[k]->GetStartPoint();
        return loop;
    };
    Point2D loopStart;
    boost::shared_ptr<GeomLoop> loop = startLoop(0, loopStart);
    size_t last = 0;
    for (;;) {
        Point2D const t = l[last]->GetEndPoint();
        size_t const k = last + 1;
        // Starting at q makes the tolerance part of the minimum search. The strict comparisons let
        // the earlier curve win a tie, and a curve's start win over its own end.
        double best = q;
        size_t cand = n;
        bool byEnd = false;
        for (size_t j = k; j < n; ++j) {
            double ds = t.SquareDistanceTo(l[j]->GetStartPoint());
            if (best > ds) {
                best = ds;
                cand = j;
                byEnd = false;
            }
            double de = t.SquareDistanceTo(l[j]->GetEndPoint());
            if (best > de) {
                best = de;
                cand = j;
                byEnd = true;
            }
        }
        double const c = t.SquareDistanceTo(loopStart);
        // With no candidate, best is still q, so c < best then means the chain closes within
        // tolerance. Otherwise the chain is open and is dropped.
        if (c < best || cand == n) {
            LineArc2DList const& mine = *loop->GetLineArc2Ds();
            // A lone line whose ends meet within tolerance encloses nothing, while a single curve
            // of another type, such as a full circle, is a loop.
            if (c < best && !(mine.size() == 1 && mine[0]->GetType() == LINE_2D))
                result->push_back(loop);
            if (k == n)
                break;
            loop = startLoop(k, loopStart);
            last = k;
            continue;
        }
        // Reversing comes first so that the next round reads the far end as the end point. The
        // push must precede the swap, after which l[cand] holds a different curve.
        if (byEnd)
            l[cand]->Reverse();
        loop->GetLineArc2Ds()->push_back(l[cand]);
        std::swap(l[k], l[cand]);
        last = k;
    }
    return result;
}

inline boost::shared_ptr<Poly2DList> NaiveBuildPolyListFromLineArc(boost::shared_ptr<LineArc2DList> const& curves,
                                                                   double tol, BuildPolyFromArc_Policy policy)
{
    boost::shared_ptr<Poly2DList> result(new Poly2DList);
    if (curves->empty())
        return result;
    boost::shared_ptr<LineArc2DList> work = curves->Clone();
    LineArc2DList& l = *work;
    size_t const n = l.size();
    size_t first = 0;
    while (first < n) {
        size_t c = first;
        Point2D const loopStart = l[c]->GetStartPoint();
        for (;;) {
            Point2D const p = l[c]->GetEndPoint();
            // Squared, so gaps below 1e-4 join whatever tol is; tol is only handed to the polygon
            // builder.
            double best = 1e-8;
            size_t cand = n;
            bool byEnd = false;
            for (size_t j = c + 1; j < n; ++j) {
                double ds = p.SquareDistanceTo(l[j]->GetStartPoint());
                if (ds < best) {
                    best = ds;
                    cand = j;
                    byEnd = false;
                }
                double de = p.SquareDistanceTo(l[j]->GetEndPoint());
                if (de < best) {
                    best = de;
                    cand = j;
                    byEnd = true;
                }
            }
            if (p.SquareDistanceTo(loopStart) < best) {
                // The end iterator is exclusive, hence the + 1: first = 2 and c = 5 copy the four
                // curves l[2] to l[5].
                boost::shared_ptr<LineArc2DList> chain(new LineArc2DList(l.begin() + static_cast<long>(first),
                                                                         l.begin() + static_cast<long>(c) + 1));
                boost::shared_ptr<Polygon2D> poly = PolygonBuilder::BuildPolyFromLineArc(chain, policy, tol, 1);
                if (poly->size() > 2)
                    result->push_back(poly);
                break;
            }
            if (cand == n)
                break;
            if (byEnd)
                l[cand]->Reverse();
            // Moves the matched end exactly onto p, closing the small gap the tolerance let
            // through. It has to follow Reverse, which makes the matched end the start.
            l[cand]->SetStartPoint(p);
            std::swap(l[c + 1], l[cand]);
            ++c;
        }
        // Steps past the whole chain, closed or open, so curves of an open chain are not tried
        // again.
        first = c + 1;
    }
    return result;
}

} // namespace Quorvant::Testing
