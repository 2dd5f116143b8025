#pragma once
// Test-only helpers for shape and array recognition:
//  - PiecesOf: a shape's outline as loose line and arc patterns (caches filled), in outline
//    order, lines of 1e-4 or less left out;
//  - ChainLoop: a polygon loop over pieces in chain order, optionally run backwards (every
//    piece reversed, the order reversed) and started at another piece;
//  - Drawing: a part's pattern and loop lists over loops, patterns in loop order;
//  - OutlineVertices: the start points of a pattern's outline (ExpectSameOutline in
//    OutlineChecks.h compares them as sets);
//  - ArraysOf, InstancePoints: the arrays of a drawing in list order, and the base points of
//    an array's instances (the first instance's, then each repeat's).
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "LoopBuilders.h"

#include "geometrybase/Arc2D.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

inline PatternVector PiecesOf(IPatternPtr const& shape)
{
    PatternVector pieces;
    LineArc2DListPtr const outline = shape->Calculate2DLineArcs();
    for (boost::shared_ptr<ILineArc2D> const& e : *outline) {
        if (e->GetType() == ARC_2D) {
            Arc2D const& a = static_cast<Arc2D const&>(*e);
            pieces.push_back(Arc(a.GetCenterPoint(), a.GetRadius(), a.GetStartAngle(), a.GetSweepAngle()));
        } else if (e->GetStartPoint().DistanceTo(e->GetEndPoint()) > 1e-4) {
            pieces.push_back(Line(e->GetStartPoint(), e->GetEndPoint()));
        }
    }
    return pieces;
}

inline PatternVector RunBackwards(PatternVector const& chain)
{
    PatternVector out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out.push_back(Reversed(*it));
    return out;
}

inline PolygonPatternLoopPtr ChainLoop(PatternVector chain, bool backwards = false, size_t start = 0)
{
    if (backwards)
        chain = RunBackwards(chain);
    if (!chain.empty())
        std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(start % chain.size()), chain.end());
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    for (IPatternPtr const& p : chain)
        loop->AppendPattern(p, 1);
    return loop;
}

struct Drawing {
    PatternListPtr patterns = boost::make_shared<PatternList>();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();

    Drawing() = default;
    explicit Drawing(std::vector<IPatternLoopPtr> const& all)
    {
        for (IPatternLoopPtr const& loop : all)
            Add(loop);
    }
    void Add(IPatternLoopPtr const& loop)
    {
        patterns->AddPatterns(loop->GetPatternList());
        loops->push_back(loop);
    }
    // A standard shape with its own loop, as loop building makes them.
    void AddShape(IPatternPtr const& shape)
    {
        shape->UpdateCache();
        patterns->push_back(shape);
        loops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(shape, 1)));
    }
};

inline std::vector<Point2D> OutlineVertices(IPatternPtr const& p)
{
    std::vector<Point2D> pts;
    LineArc2DListPtr const outline = p->Calculate2DLineArcs();
    for (boost::shared_ptr<ILineArc2D> const& e : *outline)
        if (e->GetType() == ARC_2D || e->GetStartPoint().DistanceTo(e->GetEndPoint()) > 1e-4)
            pts.push_back(e->GetStartPoint());
    return pts;
}

inline std::vector<IPatternPtr> ArraysOf(Drawing const& d)
{
    std::vector<IPatternPtr> arrays;
    for (IPatternPtr const& p : *d.patterns)
        if (p->IsArrayPat())
            arrays.push_back(p);
    return arrays;
}

inline std::vector<Point2D> InstancePoints(IPatternPtr const& array)
{
    IArrayPatternPtr const a = boost::dynamic_pointer_cast<IArrayPattern>(array);
    Point2D const first = a->GetFirstInst()->GetBasePoint();
    std::vector<Point2D> pts{first};
    boost::shared_ptr<RepeatData> const repeats = a->GetRepeatData();
    for (Matrix2D const& m : *repeats) {
        Point2D p = first;
        p *= m;
        pts.push_back(p);
    }
    return pts;
}

} // namespace Quorvant::Testing
