// Loop optimisation by runs: line fitting, arc fitting and the merging of collinear lines, on
// the nodes of a polygon loop and on the elements of a polyline.
#include "geometryfeature/PatternLoopProcessor.h"

#include <algorithm>
#include <cmath>

#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/ArcFitWindow.h"
#include "geometryfeature/ChordCone.h"
#include "geometryfeature/LoopFitForms.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/MathEx.h"

#include <functional>
#include <span>
#include <type_traits>
#include <unordered_set>

namespace Quorvant {

using namespace LoopFit;

namespace {

template <class F>
using Items = std::vector<typename F::Item>;
// A stretch of a list's items, in place.
template <class F>
using Run = std::span<typename F::Item const>;

// The items of list, which is left empty with room for as many: the passes below read the
// runs in place while they write the new list.
template <class F>
Items<F> TakeItems(Items<F>& list)
{
    Items<F> items;
    items.swap(list);
    list.reserve(items.size());
    return items;
}

// Run splitting. A line joins the current run while its turn from the previous line stays
// within pi/4 (inclusive) and, with sameTurn, its product with the run's previous turn is not
// negative. Arcs, and items of any other kind, are runs of their own: the next line starts a
// new run. The first item always starts a run. Each run is handed to visit, in order, once it
// is complete: no list of the runs is made.
template <class F, class Visit>
void ForEachRun(Run<F> items, bool sameTurn, Visit&& visit)
{
    size_t runStart = 0, runSize = 0;
    bool inLineRun = false;
    bool hasTurn = false;
    double previousTurn = 0;
    Vector2D previousDir;
    for (size_t k = 0; k < items.size(); ++k) {
        typename F::Item const& item = items[k];
        if (F::KindOf(item) != Kind::Line) {
            if (runSize)
                visit(items.subspan(runStart, runSize));
            runStart = k;
            runSize = 1;
            inLineRun = false;
            continue;
        }
        Vector2D const dir = DirectionOf<F>(item);
        bool joins = false;
        double turn = 0;
        if (inLineRun) {
            turn = previousDir.AngleTo(dir);
            joins = std::fabs(turn) <= kQuarterPi && !(sameTurn && hasTurn && previousTurn * turn < 0);
        }
        if (joins) {
            ++runSize;
            previousTurn = turn;
            hasTurn = true;
        } else {
            if (runSize)
                visit(items.subspan(runStart, runSize));
            runStart = k;
            runSize = 1;
            inLineRun = true;
            hasTurn = false;
        }
        previousDir = dir;
    }
    if (runSize)
        visit(items.subspan(runStart, runSize));
}

// Two items replaced by one new line from the first's start to the second's end when probe
// lies strictly nearer than offset to that line.
template <class F>
void PairToNewLine(typename F::Item const& a, typename F::Item const& b, Point2D const& probe, double offset,
                   Items<F>& out)
{
    Point2D const from = F::Start(a), to = F::End(b);
    if (SegmentDistance(probe, from, to) < offset) {
        out.push_back(F::MakeLine(from, to, F::StyleOf(a)));
    } else {
        out.push_back(a);
        out.push_back(b);
    }
}

// The joint angle at j between the way back to p and the chord towards q, in [0, 2pi); pi for
// a straight continuation.
double JointAngle(Point2D const& j, Point2D const& p, Point2D const& q)
{
    return MathEx::GetUnsignedAng(Vector2D(j, q).Angle() - Vector2D(j, p).Angle(), 1e-9);
}

// The stretch test of line fitting over items 0 .. n-2 of a stretch of n >= 3: item 0 stays,
// every inner item merges into the last kept one while its two-item chord stays near the
// stretch's first direction and the first joint is within pi/4 of straight. Returns the kept
// items; the last one is the one the caller tests the final item against.
template <class F>
Items<F> FitStretch(Run<F> run, double offset)
{
    size_t const n = run.size();
    Items<F> kept{run[0]};
    Vector2D u = UnitOrPlain(Vector2D(F::Start(run[0]), F::End(run[1])));
    double a = JointAngle(F::End(run[0]), F::Start(run[0]), F::End(run[1]));
    for (size_t i = 1; i + 1 < n; ++i) {
        Vector2D const w = UnitOrPlain(Vector2D(F::Start(run[i]), F::End(run[i + 1])));
        double const dx = w.X() - u.X(), dy = w.Y() - u.Y();
        if (dx * dx + dy * dy < offset && std::fabs(a - MathEx::PI) < kQuarterPi) {
            F::SetEnd(kept.back(), F::End(run[i]));
        } else {
            kept.push_back(run[i]);
            u = w;
            a = JointAngle(F::End(run[i]), F::Start(run[i]), F::End(run[i + 1]));
        }
    }
    return kept;
}

// Line fitting of one list by runs. newLineForPair: a passing run of two becomes a new line
// (elements) instead of the first item with its end moved (nodes).
template <class F>
void FitLines(Items<F>& list, double offset, bool newLineForPair)
{
    Items<F> const items = TakeItems<F>(list);
    ForEachRun<F>(items, false, [&](Run<F> const run) {
        if (run.size() == 1) {
            list.push_back(run[0]);
        } else if (run.size() == 2) {
            if (newLineForPair) {
                PairToNewLine<F>(run[0], run[1], F::Start(run[1]), offset, list);
            } else if (SegmentDistance(F::Start(run[1]), F::Start(run[0]), F::End(run[1])) < offset) {
                F::SetEnd(run[0], F::End(run[1]));
                list.push_back(run[0]);
            } else {
                list.push_back(run[0]);
                list.push_back(run[1]);
            }
        } else {
            Items<F> const kept = FitStretch<F>(run, offset);
            list.insert(list.end(), kept.begin(), kept.end());
            typename F::Item const& last = run.back();
            if (SegmentDistance(F::Start(last), F::Start(kept.back()), F::End(last)) < offset)
                F::SetEnd(kept.back(), F::End(last));
            else
                list.push_back(last);
        }
    });
}

// Emits a fitted arc, or the line of its chord when it is flat.
bool FiniteArc(Arc2D const& arc)
{
    Point2D const s = arc.GetStartPoint(), e = arc.GetEndPoint(), c = arc.GetCenterPoint();
    return std::isfinite(s.X()) && std::isfinite(s.Y()) && std::isfinite(e.X()) && std::isfinite(e.Y()) &&
           std::isfinite(c.X()) && std::isfinite(c.Y()) && std::isfinite(arc.GetRadius());
}

template <class F>
void EmitFitted(Arc2D const& arc, typename F::Style const& style, double offset, Items<F>& out)
{
    if (IsFlat(arc, offset))
        out.push_back(F::MakeLine(arc.GetStartPoint(), arc.GetEndPoint(), style));
    else
        out.push_back(F::MakeArc(arc, style));
}

// Arc fitting of one run of three or more items, window by window.
template <class F>
void FitArcsInRun(Run<F> run, double offset, Items<F>& out)
{
    size_t const n = run.size();
    size_t w = 0; // first item of the window; the items before it are emitted or in the candidate
    bool building = false;
    Arc2D candidate;
    typename F::Style recorded{};
    // The points of the candidate and the window being tried, with their running fit.
    ArcFitWindow points;
    while (w < n) {
        size_t const size = std::min<size_t>(3, n - w);
        if (!building && size == 1) {
            typename F::Item const& item = run[w];
            if (F::KindOf(item) == Kind::Arc && IsFlat(F::ArcOf(item), offset))
                out.push_back(F::MakeLine(F::Start(item), F::End(item), F::StyleOf(item)));
            else
                out.push_back(item);
            return;
        }
        if (!building && size == 2) {
            PairToNewLine<F>(run[w], run[w + 1], F::End(run[w]), offset, out);
            return;
        }
        for (size_t k = w; k < w + size; ++k)
            if (!building || k > w)
                points.Append(F::Start(run[k]));
        points.Append(F::End(run[w + size - 1]));
        recorded = F::StyleOf(run[w + size - 1]);

        // The arc through every point so far, when every inner point and midpoint lies
        // within offset of it (a deviation that is no number counts as within); a circle
        // through nearly collinear points whose arc came out as no number does not fit.
        boost::shared_ptr<Arc2D> const arc = points.Fit(offset);
        bool const fits = arc && FiniteArc(*arc);
        if (fits) {
            candidate = *arc;
            if (w + size == n) {
                EmitFitted<F>(candidate, recorded, offset, out);
                return;
            }
            building = true;
            w += size;
        } else if (!building) {
            out.insert(out.end(), run.begin() + static_cast<long>(w), run.begin() + static_cast<long>(w + size));
            points.Clear();
            w += size;
        } else {
            // The candidate covers the items up to the previous window; this window is
            // scanned again afresh.
            EmitFitted<F>(candidate, recorded, offset, out);
            building = false;
            points.Clear();
        }
    }
}

template <class F>
void FitArcs(Items<F>& list, double offset)
{
    Items<F> const items = TakeItems<F>(list);
    ForEachRun<F>(items, false, [&](Run<F> const run) {
        if (run.size() == 1)
            list.push_back(run[0]);
        else if (run.size() == 2)
            PairToNewLine<F>(run[0], run[1], F::End(run[0]), offset, list);
        else
            FitArcsInRun<F>(run, offset, list);
    });
}

// The same end points in the same or the opposite order, as each form compares points.
bool SameEnds(NodeForm::Item const& a, NodeForm::Item const& b)
{
    auto near = [](Point2D const& p, Point2D const& q) {
        return std::fabs(p.X() - q.X()) < 1e-4 && std::fabs(p.Y() - q.Y()) < 1e-4;
    };
    IPatternPtr const pa = a->GetPattern(), pb = b->GetPattern();
    Point2D const as = pa->GetStartPoint(), ae = pa->GetEndPoint(), bs = pb->GetStartPoint(), be = pb->GetEndPoint();
    return (near(as, bs) && near(ae, be)) || (near(as, be) && near(ae, bs));
}

bool SameEnds(ElementForm::Item const& a, ElementForm::Item const& b)
{
    Point2D const& as = a->GetStartPoint();
    Point2D const& ae = a->GetEndPoint();
    Point2D const& bs = b->GetStartPoint();
    Point2D const& be = b->GetEndPoint();
    return (as.IsEqual(bs, 1e-4) && ae.IsEqual(be, 1e-4)) || (as.IsEqual(be, 1e-4) && ae.IsEqual(bs, 1e-4));
}

template <class F>
void MergeCollinear(Items<F>& list)
{
    Items<F> const items = TakeItems<F>(list);
    ForEachRun<F>(items, true, [&](Run<F> const run) {
        typename F::Item head = run[0];
        for (size_t k = 1; k < run.size(); ++k) {
            typename F::Item const& next = run[k];
            if (std::fabs(DirectionOf<F>(next).Angle() - DirectionOf<F>(head).Angle()) <= 1e-4) {
                head = F::MakeLine(F::Start(head), F::End(next), F::StyleOf(head));
            } else {
                list.push_back(head);
                head = next;
            }
        }
        list.push_back(head);
    });
    if (list.size() == 2 && F::KindOf(list[0]) == Kind::Line && F::KindOf(list[1]) == Kind::Line &&
        SameEnds(list[0], list[1]))
        list.erase(list.begin());
}

// The node list and the element list as plain vectors of their items, written back after.
// The items move out of the list and back (no copy, no count touched); should the work
// throw, the list keeps the items as the work left them.
template <class F, class List>
void Rewrite(List& list, std::function<void(Items<F>&)> const& work)
{
    static_assert(std::is_base_of_v<Items<F>, List>);
    Items<F> items;
    items.swap(list);
    try {
        work(items);
    } catch (...) {
        list.swap(items);
        throw;
    }
    list.swap(items);
}

void RewriteNodes(PolygonPatternLoopPtr const& loop, std::function<void(Items<NodeForm>&)> const& work)
{
    Rewrite<NodeForm>(*loop->GetLoopNodes(), work);
}

void RewriteElements(PolygonPatternPtr const& pattern, std::function<void(Items<ElementForm>&)> const& work)
{
    LineArc2DList& elements = *pattern->GetConnectedLineArc2Ds();
    if (elements.size() == 1)
        return;
    Rewrite<ElementForm>(elements, work);
}

} // namespace

std::vector<PatternLoopNodeListPtr> PatternLoopProcessor::SeparateLoop_1(PolygonPatternLoopPtr const& loop,
                                                                        int sameTurn)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    std::vector<PatternLoopNodeListPtr> result;
    ForEachRun<NodeForm>(Run<NodeForm>(nodes.data(), nodes.size()), sameTurn != 0, [&](Run<NodeForm> const run) {
        PatternLoopNodeListPtr list(new PatternLoopNodeList);
        list->assign(run.begin(), run.end());
        result.push_back(list);
    });
    return result;
}

std::vector<boost::shared_ptr<LineArc2DList>> PatternLoopProcessor::SeparateLoop_2(PolygonPatternPtr const& pattern,
                                                                                  int sameTurn)
{
    LineArc2DList const& elements = *pattern->GetConnectedLineArc2Ds();
    std::vector<boost::shared_ptr<LineArc2DList>> result;
    ForEachRun<ElementForm>(Run<ElementForm>(elements.data(), elements.size()), sameTurn != 0,
                            [&](Run<ElementForm> const run) {
                                result.push_back(boost::make_shared<LineArc2DList>(run.begin(), run.end()));
                            });
    return result;
}

void PatternLoopProcessor::OptimizeToLine_1(PolygonPatternLoopPtr const& loop, double offset)
{
    RewriteNodes(loop, [offset](Items<NodeForm>& nodes) { FitLines<NodeForm>(nodes, offset, false); });
}

void PatternLoopProcessor::OptimizeToLine_2(PolygonPatternPtr const& pattern, double offset)
{
    RewriteElements(pattern, [offset](Items<ElementForm>& elems) { FitLines<ElementForm>(elems, offset, true); });
}

void PatternLoopProcessor::OptimizeToLine_3(PolygonPatternPtr const& pattern, double offset)
{
    RewriteElements(pattern, [offset](Items<ElementForm>& elems) {
        using F = ElementForm;
        Items<F> const items = TakeItems<F>(elems);
        std::vector<Point2D> replaced;
        ChordCone cone;
        ForEachRun<F>(items, false, [&](Run<F> const run) {
            if (run.size() == 1) {
                elems.push_back(run[0]);
                return;
            }
            if (run.size() == 2) {
                PairToNewLine<F>(run[0], run[1], F::End(run[0]), offset, elems);
                return;
            }
            // The cone certifies most chords at once; the vertices are tested one by one
            // only where it cannot.
            auto restart = [&](F::Item const& from) {
                replaced.assign(1, F::End(from));
                cone.Reset(F::Start(from), offset);
                cone.Add(F::End(from));
            };
            F::Item kept = run[0];
            elems.push_back(kept);
            restart(kept);
            for (size_t i = 1; i < run.size(); ++i) {
                bool within = cone.Holds(F::End(run[i]));
                if (!within) {
                    Line2D const candidate(F::Start(kept), F::End(run[i]));
                    within = std::all_of(replaced.begin(), replaced.end(),
                                         [&](Point2D const& v) { return candidate.Distance(v) <= offset; });
                }
                if (within) {
                    F::SetEnd(kept, F::End(run[i]));
                    replaced.push_back(F::End(run[i]));
                    cone.Add(F::End(run[i]));
                } else {
                    kept = run[i];
                    elems.push_back(kept);
                    restart(kept);
                }
            }
        });
    });
}

void PatternLoopProcessor::OptimizeToLine(PatternLoopListPtr const& loops, PatternListPtr const& patterns,
                                          double offset)
{
    PatternListPtr const controls = patterns->GetAllCtrlPatterns();
    std::vector<IPatternPtr> collected;
    for (IPatternLoopPtr const& loop : *loops) {
        PatternLoopNodeList& nodes = *loop->GetLoopNodes();
        if (loop->GetLoopType() != LOOP_POLYGON || nodes.size() < 3) {
            PatternListPtr const own = loop->GetPatternList();
            collected.insert(collected.end(), own->begin(), own->end());
            continue;
        }
        Items<NodeForm> const whole(nodes.begin(), nodes.end());
        Items<NodeForm> kept = FitStretch<NodeForm>(whole, offset);
        kept.push_back(whole.back());
        nodes.assign(kept.begin(), kept.end());
        for (PatternLoopNodePtr const& n : kept)
            collected.push_back(n->GetPattern());
    }
    patterns->assign(collected.begin(), collected.end());
    std::unordered_set<int64_t> listed;
    for (IPatternPtr const& p : *patterns)
        listed.insert(p->GetID());
    for (IPatternPtr const& c : *controls)
        if (listed.insert(c->GetID()).second)
            patterns->push_back(c);
}

void PatternLoopProcessor::OptimizeToArc_1(PolygonPatternLoopPtr const& loop, double offset)
{
    RewriteNodes(loop, [offset](Items<NodeForm>& nodes) { FitArcs<NodeForm>(nodes, offset); });
}

void PatternLoopProcessor::OptimizeToArc_2(PolygonPatternPtr const& pattern, double offset)
{
    RewriteElements(pattern, [offset](Items<ElementForm>& elems) { FitArcs<ElementForm>(elems, offset); });
}

void PatternLoopProcessor::MergeCoLineNode_1(PolygonPatternLoopPtr const& loop)
{
    RewriteNodes(loop, [](Items<NodeForm>& nodes) { MergeCollinear<NodeForm>(nodes); });
}

void PatternLoopProcessor::MergeCoLineNode_2(PolygonPatternPtr const& pattern)
{
    // Unlike fitting, merging also looks at a list of one element (which stays as it is).
    LineArc2DList& elements = *pattern->GetConnectedLineArc2Ds();
    Rewrite<ElementForm>(elements, [](Items<ElementForm>& elems) { MergeCollinear<ElementForm>(elems); });
}

} // namespace Quorvant
