/*
 * Two independent routes lead to a flat pattern list. A standard shape is read from its cached
 * expansion, element by element. An array is expanded recursively: the innermost array is resolved
 * first, and each enclosing level moves that result and multiplies it. One set of arrays in work
 * is shared by the whole recursion to stop cycles.
 */
#include "geometryfeature/PatternDecomposer.h"

#include "basedata/LogMgr.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

namespace {

constexpr double kShortestLine = 0.0001;

using ArraysInWork = std::set<IPattern const*>;

PatternListPtr Decompose(IArrayPatternPtr const& array, ArraysInWork& inWork)
{
    PatternListPtr result = boost::make_shared<PatternList>();
    // The set holds just the arrays on the current nesting path. This early return leaves the
    // entry in place, since it belongs to the outer call still expanding that array.
    if (!inWork.insert(array.get()).second) {
        LogMgr::WriteWarning(PatternDecomposer::LogTaskName,
                             "The array " + std::to_string(array->GetID()) +
                                 " repeats itself; that copy is left out.");
        return result;
    }

    IPatternPtr const control = array->GetControlPat();
    PatternListPtr first = boost::make_shared<PatternList>();
    IArrayPatternPtr const inner = control && control->IsArrayPat()
                                       ? boost::dynamic_pointer_cast<IArrayPattern>(control)
                                       : IArrayPatternPtr();
    if (inner) {
        first = Decompose(inner, inWork);
        first->Transform(array->GetFirstInstMat(), 1);
    } else if (IPatternPtr const inst = array->GetFirstInst()) {
        first->push_back(inst);
    }
    result->AddPatterns(first);

    if (!first->empty()) {
        boost::shared_ptr<RepeatData> const repeats = array->GetRepeatData();
        // Each matrix moves a fresh clone of the first copy, so matrices do not accumulate: 2
        // patterns and 3 matrices give 2 + 3 * 2 = 8. Null repeat data leaves the first copy
        // alone.
        for (Matrix2D const& m : repeats ? *repeats : RepeatData()) {
            PatternListPtr const copy = boost::dynamic_pointer_cast<PatternList>(first->Clone());
            copy->Transform(m, 1);
            result->AddPatterns(copy);
        }
    }
    // Without this, a later sibling use of the same array would be mistaken for a cycle.
    inWork.erase(array.get());
    return result;
}

} // namespace

PatternListPtr PatternDecomposer::DecomposeStdPat(IPattern const& pattern)
{
    PatternListPtr result = boost::make_shared<PatternList>();
    PatternCachePtr const cache = pattern.GetCacheData();
    LineArc2DListPtr const elems = cache ? cache->GetLineArc2DList() : LineArc2DListPtr();
    if (!elems)
        return result;
    for (boost::shared_ptr<ILineArc2D> const& e : *elems) {
        // Elements of other types are skipped.
        if (e->GetType() == LINE_2D) {
            if (e->GetStartPoint().DistanceTo(e->GetEndPoint()) > kShortestLine)
                result->push_back(boost::make_shared<LinePattern>(e->GetStartPoint(), e->GetEndPoint()));
        } else if (e->GetType() == ARC_2D) {
            Arc2D const& arc = static_cast<Arc2D const&>(*e);
            Vector2D const startVector(arc.GetCenterPoint(), arc.GetStartPoint());
            result->push_back(boost::make_shared<ArcPattern>(arc.GetCenterPoint(), startVector.Length(),
                                                             startVector.Angle(), arc.GetSweepAngle()));
        }
    }
    return result;
}

PatternListPtr PatternDecomposer::DecomposeGridPat(IArrayPatternPtr const& array)
{
    ArraysInWork inWork;
    return Decompose(array, inWork);
}

} // namespace Quorvant
