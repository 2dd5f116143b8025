/*
 * Grows one loop at a time, joining patterns at either end until the loop closes or nothing
 * connects. The list itself holds the progress: positions up to i are placed, and those from i + 1
 * on are candidates.
 */
#pragma once
// Test-only: loop building by end-point connection as a plain scan over every pattern not yet
// placed, the definition that the indexed PatternLoopBuilder::BuildPolygonPatternLoops must
// reproduce exactly (loops, node order, flags, and the order the list is left in).
#include "geometryfeature/PatternLoopBuilder.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace Quorvant::Testing {

inline PatternLoopListPtr ReferenceBuildPolygonPatternLoops(PatternListPtr const& patterns, double tol)
{
    PatternLoopListPtr result = boost::make_shared<PatternLoopList>();
    PatternList& v = *patterns;
    size_t const n = v.size();
    if (n == 0)
        return result;
    auto newLoop = [](IPatternPtr const& first) {
        PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
        loop->AppendPattern(first, 1);
        return loop;
    };
    // The closing tolerance is fixed and does not follow tol.
    auto closed = [](PolygonPatternLoop const& loop) { return loop.GetEndPt().IsEqual(loop.GetStartPt(), 0.0001); };

    size_t i = 0;
    PolygonPatternLoopPtr loop = newLoop(v[0]);
    for (;;) {
        Point2D const start = loop->GetStartPt();
        Point2D const end = loop->GetEndPt();
        size_t found = n;
        int kind = -1;
        // The second pass, with check false, runs only if the first finds nothing.
        for (bool const check : {true, false}) {
            double best = 4294967295.0;
            for (size_t k = i + 1; k < n; ++k) {
                double d = 0;
                int const c = PatternLoopBuilder::GetPatConnectInfo(start, end, v[k], tol, d, *loop, check);
                if (c == PAT_CONNECT_NONE)
                    continue;
                // A practically exact fit ends the scan at once, even after a looser candidate.
                // Otherwise the smallest d wins, and the earlier pattern on a tie: 0.02, 0.01,
                // 0.01 picks the second.
                if (d <= 1e-9) {
                    found = k;
                    kind = c;
                    break;
                }
                if (d < best) {
                    best = d;
                    found = k;
                    kind = c;
                }
            }
            if (found != n)
                break;
        }
        if (found != n) {
            int const follow = JoinsReversed(kind) ? 0 : 1;
            if (JoinsAtFront(kind))
                loop->InsertPattern(v[found], follow);
            else
                loop->AppendPattern(v[found], follow);
            // The displaced pattern takes the found one's place, which changes later scans: A B C
            // D with D joined to A becomes A D C B.
            if (found != i + 1)
                std::swap(v[found], v[i + 1]);
            ++i;
            if (!closed(*loop))
                continue;
            result->push_back(loop);
            // The loop is already stored, so leaving here keeps it from being added twice.
            if (i + 1 >= n)
                break;
            ++i;
            loop = newLoop(v[i]);
            continue;
        }
        result->push_back(loop);
        ++i;
        if (i >= n)
            break;
        loop = newLoop(v[i]);
    }
    return result;
}

} // namespace Quorvant::Testing
