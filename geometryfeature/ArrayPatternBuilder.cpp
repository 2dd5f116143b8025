#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <utility>

namespace Quorvant {

namespace {

constexpr double kSeedTol = 1e-4;

double Direction(Point2D const& from, Point2D const& to)
{
    return Vector2D(from, to).Angle();
}

IPatternPtr ControlOf(IPatternPtr const& array)
{
    IArrayPatternPtr const a = boost::dynamic_pointer_cast<IArrayPattern>(array);
    return a ? a->GetControlPat() : IPatternPtr();
}

// Links the control pattern both ways and gives the array the control pattern's layer and
// colour.
void TieControl(ArrayPatternBase& array, IPatternPtr const& arrayPtr, IPatternPtr const& control)
{
    array.SetControlPat(control);
    control->SetBeControlPat(arrayPtr);
    array.SetLayerName(control->GetLayerName());
    array.SetColorIndex(control->GetColorIndex());
}

} // namespace

void ArrayPatternBuilder::BuildArrayPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    PatternListPtr candidates = patterns->GetClosedPatList(1);
    PatternListPtr replacedPats = boost::make_shared<PatternList>();
    PatternListPtr newArrays = boost::make_shared<PatternList>();
    PatternLoopListPtr replacedLoops = boost::make_shared<PatternLoopList>();
    PatternLoopListPtr newLoops = boost::make_shared<PatternLoopList>();

    while (PatternListPtr set = GetSameShapePat(candidates)) {
        if (set->size() <= 2)
            continue;
        PatternListPtr usedPats = boost::make_shared<PatternList>();
        PatternListPtr arrays = boost::make_shared<PatternList>();
        ProcessSameShpPat(set, usedPats, arrays);
        if (usedPats->empty())
            continue;
        replacedPats->AddPatterns(usedPats);
        for (IPatternPtr const& p : *usedPats)
            if (IPatternLoopPtr loop = loops->FindLoopByPat(p))
                replacedLoops->push_back(loop);
        newArrays->AddPatterns(arrays);
        for (IPatternPtr const& array : *arrays)
            newLoops->push_back(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1)));
    }

    IntegerListPtr ids = boost::make_shared<IntegerList>();
    for (IPatternPtr const& p : *replacedPats)
        ids->AddInt(p->GetID());
    patterns->RemovePatternsEx(ids);
    loops->DeleteLoopList(replacedLoops);

    patterns->AddPatterns(newArrays);
    for (IPatternPtr const& array : *newArrays)
        patterns->push_back(ControlOf(array));
    for (IPatternLoopPtr const& loop : *newLoops)
        PatternLoopProcessor::UpdateCacheEx(loop);
    loops->insert(loops->end(), newLoops->begin(), newLoops->end());
}

PatternListPtr ArrayPatternBuilder::GetSameShapePat(PatternListPtr const& candidates)
{
    if (candidates->size() < 3)
        return {};
    IPatternPtr const first = candidates->front();
    PatternListPtr set = boost::make_shared<PatternList>();
    set->push_back(first);
    for (size_t i = 1; i < candidates->size(); ++i) {
        IPatternPtr const& p = (*candidates)[i];
        if (p->GetPatternType() == first->GetPatternType() && p->IsSameShape(first))
            set->push_back(p);
    }
    IntegerListPtr ids = boost::make_shared<IntegerList>();
    for (IPatternPtr const& p : *set)
        ids->AddInt(p->GetID());
    candidates->RemovePatternsEx(ids);
    return set;
}

PatternListPtr ArrayPatternBuilder::SortSameShpPat(PatternListPtr const& set)
{
    PatternListPtr sorted = boost::make_shared<PatternList>();
    for (IPatternPtr const& p : *set) {
        Point2D const pt = p->GetBasePoint();
        auto before = sorted->begin();
        for (; before != sorted->end(); ++before) {
            Point2D const q = (*before)->GetBasePoint();
            if (q.X() > pt.X() || (std::fabs(q.X() - pt.X()) <= 1e-9 && q.Y() > pt.Y()))
                break;
        }
        sorted->insert(before, p);
    }
    return sorted;
}

void ArrayPatternBuilder::ProcessSameShpPat(PatternListPtr const& set, PatternListPtr const& usedPats,
                                            PatternListPtr const& arrays)
{
    PatternListPtr const sorted = SortSameShpPat(set);
    PatProcessNodeListPtr nodes = boost::make_shared<PatProcessNodeList>();
    BuildPatProcessNodes(nodes, sorted);

    arrays->AddPatterns(ProcessGridArrayPat(nodes));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
    arrays->AddPatterns(ProcessLineArrayPat(nodes));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
    arrays->AddPatterns(ProcessArcArrayPat(nodes));
    usedPats->AddPatterns(TakeProcessedPats(nodes));
}

void ArrayPatternBuilder::BuildPatProcessNodes(PatProcessNodeListPtr const& nodes, PatternListPtr const& set)
{
    for (IPatternPtr const& p : *set)
        nodes->push_back(boost::make_shared<PatProcessNode>(p));
}

PatternListPtr ArrayPatternBuilder::TakeProcessedPats(PatProcessNodeListPtr const& nodes)
{
    PatternListPtr taken = boost::make_shared<PatternList>();
    size_t i = 0;
    while (i < nodes->size()) {
        if (!(*nodes)[i]->processed) {
            ++i;
            continue;
        }
        taken->push_back((*nodes)[i]->pattern);
        (*nodes)[i] = nodes->back();
        nodes->pop_back();
    }
    return taken;
}

// Growing a line array: only at its far end.
struct ArrayPatternBuilder::LineWalk {
    LineArrayPatternPtr array;

    bool Seed(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c)
    {
        array = BuildLineArrayPat(a, b, c);
        return static_cast<bool>(array);
    }
    // 1 when p became a member; 2 would end the walk.
    int Grow(IPatternPtr const& p) { return array->AddPattern(p); }
    IPatternPtr Result() const { return array; }
};

// Growing an arc array at either end; one that closes is a circle array at once.
struct ArrayPatternBuilder::ArcWalk {
    ArcArrayPatternPtr array;
    CircleArrayPatternPtr circle;

    bool Seed(IPatternPtr const& a, IPatternPtr const& b, IPatternPtr const& c)
    {
        array = BuildArcArrayPat(a, b, c);
        circle.reset();
        return static_cast<bool>(array);
    }
    int Grow(IPatternPtr const& p)
    {
        int closed = 0;
        if (!array->AddPattern(p, closed))
            return 0;
        if (!closed)
            return 1;
        circle = boost::make_shared<CircleArrayPattern>();
        TieControl(*circle, circle, array->GetControlPat());
        circle->SetBasePoint(array->GetBasePoint());
        circle->SetRadius(array->GetRadius());
        circle->SetRepeatNum(array->GetRepeatNum());
        circle->SetStartAngle(array->GetStartAngle());
        return 2;
    }
    IPatternPtr Result() const { return circle ? IPatternPtr(circle) : IPatternPtr(array); }
};

template <typename Walk>
PatternListPtr ArrayPatternBuilder::ProcessSeeds(PatProcessNodeListPtr const& nodes)
{
    PatternListPtr found = boost::make_shared<PatternList>();
    PatProcessNodeList& list = *nodes;
    size_t const n = list.size();
    size_t s = 0;
    while (s < n) {
        bool made = false;
        for (size_t i = s + 1; i < n && !made; ++i) {
            Walk walk;
            std::vector<size_t> members;
            for (size_t k = i + 1; k < n; ++k) {
                if (members.empty()) {
                    if (walk.Seed(list[s]->pattern, list[i]->pattern, list[k]->pattern))
                        members = {s, i, k};
                    continue;
                }
                int const grown = walk.Grow(list[k]->pattern);
                if (grown)
                    members.push_back(k);
                if (grown == 2)
                    break;
            }
            if (members.empty())
                continue;
            for (size_t j = 0; j < members.size(); ++j) {
                list[members[j]]->processed = 1;
                std::swap(list[s + j], list[members[j]]);
            }
            found->push_back(walk.Result());
            s += members.size();
            made = true;
        }
        if (!made)
            ++s;
    }
    return found;
}

PatternListPtr ArrayPatternBuilder::ProcessLineArrayPat(PatProcessNodeListPtr const& nodes)
{
    return ProcessSeeds<LineWalk>(nodes);
}

PatternListPtr ArrayPatternBuilder::ProcessArcArrayPat(PatProcessNodeListPtr const& nodes)
{
    return ProcessSeeds<ArcWalk>(nodes);
}

LineArrayPatternPtr ArrayPatternBuilder::BuildLineArrayPat(IPatternPtr const& A, IPatternPtr const& B,
                                                           IPatternPtr const& C)
{
    Point2D const a = A->GetBasePoint(), b = B->GetBasePoint(), c = C->GetBasePoint();
    if (std::fabs(Direction(a, b) - Direction(a, c)) > kSeedTol)
        return {};
    if (std::fabs(a.DistanceTo(b) - b.DistanceTo(c)) > kSeedTol)
        return {};
    LineArrayPatternPtr array = boost::make_shared<LineArrayPattern>();
    TieControl(*array, array, A);
    array->SetBasePoint(a);
    array->SetAngle(Direction(a, b));
    array->SetSpace(a.DistanceTo(b));
    array->SetRepeatNum(3);
    return array;
}

ArcArrayPatternPtr ArrayPatternBuilder::BuildArcArrayPat(IPatternPtr const& A, IPatternPtr const& B,
                                                         IPatternPtr const& C)
{
    Point2D const a = A->GetBasePoint(), b = B->GetBasePoint(), c = C->GetBasePoint();
    double const dAB = a.DistanceTo(b), dAC = a.DistanceTo(c), dBC = b.DistanceTo(c);
    Point2D first, middle;
    if (std::fabs(dAB - dAC) <= kSeedTol) {
        first = b;
        middle = a;
    } else if (std::fabs(dAB - dBC) <= kSeedTol) {
        first = a;
        middle = b;
    } else {
        return {};
    }
    double cx = 0, cy = 0, radius = 0, start = 0, sweep = 0;
    if (!MathEx::GetArcFrom3Point(first.X(), first.Y(), middle.X(), middle.Y(), c.X(), c.Y(), cx, cy, radius, start,
                                  sweep))
        return {};
    Point2D const centre(cx, cy);
    IPatternPtr control = boost::dynamic_pointer_cast<IPattern>(A->Clone());
    if (!control)
        return {};
    Matrix2D move;
    move.Transfer(Vector2D(a, centre));
    control->Transform(move);
    control->UpdateCache();

    ArcArrayPatternPtr array = boost::make_shared<ArcArrayPattern>();
    array->SetBasePoint(centre);
    TieControl(*array, array, control);
    array->SetStartAngle(start);
    array->SetRadius(radius);
    array->SetRepeatNum(3);
    array->SetRepeatAngle(sweep / 2);
    return array;
}

} // namespace Quorvant
