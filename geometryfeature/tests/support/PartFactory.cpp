/*
 * Builds the patterns, arrays and loops that tests start from, using the real builder and
 * processor rather than doubles. Patterns are made first and their caches filled, arrays are tied
 * to their control patterns, and the loops are then built from the finished list. The modified
 * flags are cleared at the very end, so that a test sees only the changes it makes itself.
 */
#include "geometryfeature/tests/support/PartFactory.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant::Testing {

namespace {

// Fills the cache and hands back the same object, so a pattern can be made and cached within one
// expression.
IPatternPtr Cached(IPatternPtr p)
{
    p->UpdateCache();
    return p;
}

IPatternPtr LineOf(double x1, double y1, double x2, double y2)
{
    return Cached(boost::make_shared<LinePattern>(Point2D(x1, y1), Point2D(x2, y2)));
}

} // namespace

// The order matters: the control's cache is filled before the link is made, and the array's cache
// only after it, so the array's update runs with its control pattern already in place.
void TieArray(IArrayPatternPtr const& array, IPatternPtr const& control)
{
    control->UpdateCache();
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    array->UpdateCache();
}

// The steps build on each other: the loops must exist before their caches are filled, and the
// boundary is chosen last, on loops with filled caches.
PatternLoopListPtr BuildLoops(PatternListPtr const& patterns)
{
    PatternLoopListPtr loops = PatternLoopBuilder::BuildPatternLoops(patterns, 0.0001);
    PatternLoopProcessor::UpdateCacheEx(loops);
    loops->UpdateBoundaryLoop();
    return loops;
}

FactoryPart MakeFactoryPart()
{
    FactoryPart part;
    part.patterns = boost::make_shared<PatternList>();
    // Each line starts where the one before ends, and the fourth returns to (5, 5), so the four
    // close into one loop.
    part.square = {LineOf(5, 5, 95, 5), LineOf(95, 5, 95, 95), LineOf(95, 95, 5, 95), LineOf(5, 95, 5, 5)};
    part.hole = Cached(boost::make_shared<CirclePattern>(Point2D(20, 20), 5));
    // Not wrapped in Cached, because TieArray fills the control's cache itself.
    part.control = boost::make_shared<CirclePattern>(Point2D(40, 20), 3);
    part.array = boost::make_shared<LineArrayPattern>(Point2D(40, 20), 10, 0.0, 3);
    TieArray(part.array, part.control);
    part.chain = {LineOf(20, 70, 40, 70), LineOf(40, 70, 40, 85)};
    // The push order fixes the list indices: 0 to 3 the square, 4 the hole, 5 the control, 6 the
    // array, 7 and 8 the chain. Code that addresses patterns by index depends on it.
    for (IPatternPtr const& p : part.square)
        part.patterns->push_back(p);
    part.patterns->push_back(part.hole);
    part.patterns->push_back(part.control);
    part.patterns->push_back(part.array);
    for (IPatternPtr const& p : part.chain)
        part.patterns->push_back(p);
    part.loops = BuildLoops(part.patterns);
    ClearModifiedFlags(part.patterns, part.loops);
    return part;
}

std::vector<IPatternPtr> OnePatternOfEveryKind()
{
    // Places a control circle of radius 1 on the array's own base point. The circle isn't
    // returned, so a caller reaches it through the array.
    auto tied = [](IArrayPatternPtr array) {
        TieArray(array, boost::make_shared<CirclePattern>(array->GetBasePoint(), 1));
        return IPatternPtr(array);
    };
    // Two segments, (0, 0) to (10, 0) to (10, 10), with no third one back to the start, so the
    // polygon pattern is made from an open polyline.
    LineArc2DListPtr polyline = boost::make_shared<LineArc2DList>();
    polyline->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 0)));
    polyline->push_back(boost::make_shared<Line2D>(Point2D(10, 0), Point2D(10, 10)));
    return {
        LineOf(0, 0, 10, 0),
        Cached(boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(20, 10), 0.0)),
        Cached(boost::make_shared<ArcPattern>(Point2D(0, 0), 5, 0.0, M_PI / 2)),
        Cached(boost::make_shared<CirclePattern>(Point2D(0, 0), 5)),
        Cached(boost::make_shared<SingleDPattern>(Point2D(0, 0), 5, 4, 0.0)),
        Cached(boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 2, 0.0)),
        tied(boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10, 0.0, 3)),
        Cached(boost::make_shared<TrianglePattern>(Point2D(0, 0), 0.0, 10, 8)),
        Cached(boost::make_shared<OBroundPattern>(Point2D(0, 0), 0.0, 20, 6)),
        Cached(boost::make_shared<EllipsePattern>(Point2D(0, 0), 0.0, 20, 10)),
        Cached(boost::make_shared<DoubleDPattern>(Point2D(0, 0), 5, 4, 0.0)),
        Cached(boost::make_shared<RadSlotPattern>(Point2D(0, 0), 20, 0.0, M_PI / 2, 4)),
        tied(boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 20, 0.0, M_PI / 6, 3)),
        tied(boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 20, 0.0, 6)),
        tied(boost::make_shared<GridArrayPattern>(Point2D(0, 0), 10, 2, 10, 3)),
        Cached(boost::make_shared<PolygonPattern>(polyline)),
    };
}

void ClearModifiedFlags(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    for (IPatternPtr const& p : *patterns) {
        // IsControlPat returns a pattern pointer rather than a yes or no. When it isn't null, the
        // pattern behind it is cleared as well, whether or not it is in the list.
        p->SetModified(0);
        if (IPatternPtr const control = p->IsControlPat())
            control->SetModified(0);
    }
    patterns->SetModified(0);
    for (IPatternLoopPtr const& l : *loops)
        l->SetModified(0);
    loops->SetModified(0);
}

} // namespace Quorvant::Testing
