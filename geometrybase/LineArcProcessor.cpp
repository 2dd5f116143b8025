#include "geometrybase/LineArcProcessor.h"

#include "geometrybase/CircleFitSums.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/PolygonBuilder.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

constexpr double NotFound = 4294967295.0;

bool Meets(ILineArc2D const& a, ILineArc2D const& b)
{
    return !a.GetCrossPt(&b, 1e-4)->empty();
}

// The smallest distance between the end points of each curve and the other curve.
double EndPointDistance(ILineArc2D const& a, ILineArc2D const& b)
{
    return std::min({b.Distance(a.GetStartPoint()), b.Distance(a.GetEndPoint()), a.Distance(b.GetStartPoint()),
                     a.Distance(b.GetEndPoint()), NotFound});
}

boost::shared_ptr<Point2DList> SortPtsOn(ILineArc2D const& curve, Point2DList const& points)
{
    boost::shared_ptr<Point2DList> on(new Point2DList);
    for (Point2D const& p : points)
        if (curve.Distance(p) < 1e-4)
            on->push_back(p);
    Point2D const s = curve.GetStartPoint();
    std::sort(on->begin(), on->end(), [&](Point2D const& a, Point2D const& b) { return a.DistanceTo(s) < b.DistanceTo(s); });
    return on;
}

// The line the held one would be copied into by its ends (Line2D(start, end)), when nothing
// else holds it: then it can go on itself. A line whose vector is not exactly end - start
// (moved by SetStartPoint, say) is copied, since the copy would differ from it in that vector.
bool CanGoOnAsItIs(boost::shared_ptr<Line2D> const& held)
{
    if (held.use_count() != 1 || typeid(*held) != typeid(Line2D))
        return false;
    Vector2D const& v = held->GetBaseVector();
    Vector2D const ends(held->GetStartPoint(), held->GetEndPoint());
    auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    return same(v.X(), ends.X()) && same(v.Y(), ends.Y()); // bit for bit: atan2 tells -0 from 0
}

boost::shared_ptr<Arc2D> Rejected(double& dev)
{
    dev = NotFound;
    return boost::shared_ptr<Arc2D>(new Arc2D);
}

} // namespace

namespace {

// The base point and vector that a line's LineCrossPercent reads.
Point2D const& BaseOf(Line2D const& l) { return l.GetBasePoint(); }
Vector2D const& VectorOf(Line2D const& l) { return l.GetBaseVector(); }
Point2D const& BaseOf(Segment2D const& l) { return l.s; }
Vector2D const& VectorOf(Segment2D const& l) { return l.v; }

// The pairs i < j of boxes that meet(i, j), found through a grid of square cells about as
// large as the boxes: each box, widened by its margin (more than half the x gap and the y
// slack that meet allows), enters every cell it covers in rising order, and a pair is looked at
// in the one cell where the corner of the two widened boxes' overlap lies. Where one axis
// holds the boxes in a long row, a sweep along the other meets all of them from each; the grid
// meets the neighbours only. False, with nothing tested, for fewer than 64 boxes, a bound that
// is not finite, or boxes that would enter too many cells: then the caller sweeps.
template <typename Meet, typename Test>
bool TestPairsInCells(std::vector<double> const& xmin, std::vector<double> const& xmax, std::vector<double> const& ymin,
                      std::vector<double> const& ymax, std::vector<double> const& reach, Meet meet, Test test)
{
    size_t const n = xmin.size();
    if (n < 64)
        return false;
    std::vector<double> margin(n);
    double x0 = xmin[0], x1 = xmax[0], y0 = ymin[0], y1 = ymax[0], extent = 0;
    for (size_t i = 0; i < n; ++i) {
        margin[i] = std::max(reach[i], 1e-4) + 1e-6;
        if (!std::isfinite(xmin[i] + xmax[i] + ymin[i] + ymax[i] + margin[i]))
            return false;
        x0 = std::min(x0, xmin[i] - margin[i]);
        x1 = std::max(x1, xmax[i] + margin[i]);
        y0 = std::min(y0, ymin[i] - margin[i]);
        y1 = std::max(y1, ymax[i] + margin[i]);
        extent += std::max(xmax[i] - xmin[i], ymax[i] - ymin[i]) + 2 * margin[i];
    }
    double const dn = static_cast<double>(n);
    double const side = std::max(extent / dn, std::sqrt((x1 - x0) * (y1 - y0) / (4 * dn)));
    if (!(side > 0) || !std::isfinite(side))
        return false;
    double const columnsD = std::floor((x1 - x0) / side) + 1, rowsD = std::floor((y1 - y0) / side) + 1;
    if (columnsD * rowsD > 8 * dn + 16)
        return false;
    auto const columns = static_cast<uint32_t>(columnsD), rows = static_cast<uint32_t>(rowsD);
    double const inv = 1 / side;
    auto cell = [inv](double v, double from, uint32_t count) { // rises with v
        double const c = std::floor((v - from) * inv);
        return c <= 0 ? 0u : c >= count - 1 ? count - 1 : static_cast<uint32_t>(c);
    };
    struct Span {
        uint32_t cx0, cx1, cy0, cy1;
    };
    std::vector<Span> spans(n);
    std::vector<uint32_t> first(static_cast<size_t>(columns) * rows + 1, 0);
    size_t entries = 0;
    for (size_t i = 0; i < n; ++i) {
        Span& s = spans[i];
        s = Span{cell(xmin[i] - margin[i], x0, columns), cell(xmax[i] + margin[i], x0, columns),
                 cell(ymin[i] - margin[i], y0, rows), cell(ymax[i] + margin[i], y0, rows)};
        entries += static_cast<size_t>(s.cx1 - s.cx0 + 1) * (s.cy1 - s.cy0 + 1);
        if (entries > 64 * n)
            return false;
        for (uint32_t cy = s.cy0; cy <= s.cy1; ++cy)
            for (uint32_t cx = s.cx0; cx <= s.cx1; ++cx)
                ++first[static_cast<size_t>(cy) * columns + cx + 1];
    }
    for (size_t c = 1; c < first.size(); ++c)
        first[c] += first[c - 1];
    std::vector<uint32_t> members(entries);
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        Span const& s = spans[i];
        for (uint32_t cy = s.cy0; cy <= s.cy1; ++cy)
            for (uint32_t cx = s.cx0; cx <= s.cx1; ++cx)
                members[fill[static_cast<size_t>(cy) * columns + cx]++] = static_cast<uint32_t>(i);
    }
    for (uint32_t cy = 0; cy < rows; ++cy) {
        for (uint32_t cx = 0; cx < columns; ++cx) {
            size_t const c = static_cast<size_t>(cy) * columns + cx;
            for (uint32_t p = first[c]; p < first[c + 1]; ++p) {
                uint32_t const i = members[p];
                Span const& a = spans[i];
                for (uint32_t q = p + 1; q < first[c + 1]; ++q) {
                    uint32_t const j = members[q];
                    Span const& b = spans[j];
                    if (std::max(a.cx0, b.cx0) == cx && std::max(a.cy0, b.cy0) == cy && meet(i, j))
                        test(i, j);
                }
            }
        }
    }
    return true;
}

// The sweep of CutLineByCross over n lines, line(i) giving the i-th (Line2D or Segment2D):
// order receives the lines by their left ends, cuts the percents (by place in that order,
// rising and without repeats) at which each is to be split.
template <typename LineAt>
void FindCuts(size_t n, LineAt line, std::vector<size_t>& order, std::vector<std::pair<size_t, double>>& cuts)
{
    using Line = std::remove_cvref_t<decltype(line(0))>;
    // An exact order of the left ends: the banded order of SmallerThan is not transitive,
    // which a sort must not be given; the x order that the early stop needs is the same. The
    // keys are sorted with their indexes, the comparisons and moves those of sorting the
    // indexes by their keys.
    struct Keyed {
        Point2D key;
        size_t index;
    };
    auto leftEnd = [](Line const& l) { // as Line2D::SmallerThan takes it (the start of a vertical line)
        return l.GetEndPoint().X() - l.GetStartPoint().X() < 0 ? l.GetEndPoint() : l.GetStartPoint();
    };
    std::vector<Keyed> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = Keyed{leftEnd(line(i)), i};
    std::sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        return a.key.X() < b.key.X() || (a.key.X() == b.key.X() && a.key.Y() < b.key.Y());
    });
    order.resize(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = keyed[i].index;
    std::vector<Line const*> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = &line(order[i]);

    // The boxes in sweep order, each bound in an array of its own. Two lines whose crossing
    // lies within both percent windows have boxes that meet once each is widened by 1e-4 of
    // its extent; the y test below allows ten times that and more for the rounding of the
    // percents, so it passes over only pairs that could never be cut.
    // What a pair's test reads of each line, side by side in sweep order: the box and what
    // the crossing's percents are worked out from, as LineCrossPercent takes them.
    struct Held {
        double xmin, xmax, ymin, ymax, reach;
        Point2D base;
        Vector2D v;
    };
    std::vector<double> xmin(n), xmax(n), ymin(n), ymax(n), reach(n);
    std::vector<Held> held(n);
    for (size_t i = 0; i < n; ++i) {
        Point2D const& s = sorted[i]->GetStartPoint();
        Point2D const& e = sorted[i]->GetEndPoint();
        xmin[i] = std::min(s.X(), e.X());
        xmax[i] = std::max(s.X(), e.X());
        ymin[i] = std::min(s.Y(), e.Y());
        ymax[i] = std::max(s.Y(), e.Y());
        reach[i] = 1e-3 * sorted[i]->GetLength();
        held[i] = Held{xmin[i], xmax[i], ymin[i], ymax[i], reach[i], BaseOf(*sorted[i]), VectorOf(*sorted[i])};
    }

    cuts.clear();
    auto inWindow = [](double t) { return t > -1e-4 && t < 1.0001; };
    auto inside = [](double t) { return t > 1e-9 && t < 0.999999999; };
    // The pair i < j (in sweep order) of lines whose boxes meet is tested, as before, with the
    // earlier line first.
    auto test = [&](size_t i, size_t j) {
        double t1 = -1, t2 = -1;
        Held const& a = held[i];
        Held const& b = held[j];
        if (!CrossPercents(a.base, a.v, b.base, b.v, t1, t2) || !inWindow(t1) || !inWindow(t2))
            return;
        if (inside(t1))
            cuts.emplace_back(i, t1);
        if (inside(t2))
            cuts.emplace_back(j, t2);
    };
    auto meet = [&](size_t i, size_t j) { // i < j: the later line starts before the earlier one's box ends
        Held const& a = held[i];
        Held const& b = held[j];
        double const slack = a.reach + b.reach + 1e-6;
        return b.xmin <= a.xmax + 1e-4 && !(b.ymin > a.ymax + slack || a.ymin > b.ymax + slack);
    };
    if (!TestPairsInCells(xmin, xmax, ymin, ymax, reach, meet, test)) {
        std::vector<size_t> meets(n); // the later lines whose boxes meet line i's, in sweep order
        for (size_t i = 0; i + 1 < n; ++i) {
            double const xEnd = xmax[i] + 1e-4;
            // The left ends rise, so the lines that start right of line i's box end the sweep.
            size_t const last = static_cast<size_t>(
                std::upper_bound(xmin.begin() + static_cast<long>(i) + 1, xmin.end(), xEnd) - xmin.begin());
            size_t m = 0;
            for (size_t j = i + 1; j < last; ++j) {
                meets[m] = j;
                m += meet(i, j);
            }
            for (size_t k = 0; k < m; ++k)
                test(i, meets[k]);
        }
    }
    // By line, then by percent, without repeats. Many cuts go by line, each line's few then
    // sorted; a few are sorted whole.
    if (cuts.size() < n / 4) {
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        return;
    }
    std::vector<size_t> firstCut(n + 1, 0);
    for (auto const& cut : cuts)
        ++firstCut[cut.first + 1];
    for (size_t i = 0; i < n; ++i)
        firstCut[i + 1] += firstCut[i];
    std::vector<std::pair<size_t, double>> byLine(cuts.size());
    {
        std::vector<size_t> fill(firstCut.begin(), firstCut.end() - 1);
        for (auto const& cut : cuts)
            byLine[fill[cut.first]++] = cut;
    }
    for (size_t i = 0; i < n; ++i)
        if (firstCut[i + 1] - firstCut[i] > 1)
            std::sort(byLine.begin() + firstCut[i], byLine.begin() + firstCut[i + 1]);
    byLine.erase(std::unique(byLine.begin(), byLine.end()), byLine.end());
    cuts.swap(byLine);
}

// Calls piece(i, ts) for the i-th line in sweep order with its percents.
template <typename Piece>
void EachCutLine(size_t n, std::vector<std::pair<size_t, double>> const& cuts, Piece piece)
{
    std::vector<double> ts;
    for (size_t i = 0, c = 0; i < n; ++i) {
        ts.clear();
        for (; c < cuts.size() && cuts[c].first == i; ++c)
            ts.push_back(cuts[c].second);
        piece(i, std::span<double const>(ts));
    }
}

} // namespace

void LineArcProcessor::CutLineByCross(boost::shared_ptr<Line2DList> const& lines)
{
    Line2DList& l = *lines;
    size_t const n = l.size();
    std::vector<size_t> order;
    std::vector<std::pair<size_t, double>> cuts;
    FindCuts(n, [&l](size_t i) -> Line2D const& { return *l[i]; }, order, cuts);
    // The input is held until the pieces are made.
    Line2DList source;
    source.swap(l);
    l.reserve(n + cuts.size());
    EachCutLine(n, cuts, [&](size_t i, std::span<double const> ts) {
        boost::shared_ptr<Line2D>& held = source[order[i]];
        if (ts.empty() && CanGoOnAsItIs(held)) { // uncut: what CutLineWithPercent would copy
            if (held->SqrLength() > 1e-8)
                l.push_back(std::move(held));
            return;
        }
        held->CutLineWithPercent(ts, l);
    });
}

void LineArcProcessor::CutLineByCross(std::vector<Segment2D>& lines)
{
    size_t const n = lines.size();
    std::vector<size_t> order;
    std::vector<std::pair<size_t, double>> cuts;
    FindCuts(n, [&lines](size_t i) -> Segment2D const& { return lines[i]; }, order, cuts);
    std::vector<Segment2D> pieces;
    pieces.reserve(n + cuts.size());
    EachCutLine(n, cuts, [&](size_t i, std::span<double const> ts) { lines[order[i]].CutWithPercent(ts, pieces); });
    lines.swap(pieces);
}

boost::shared_ptr<Line2DList> LineArcProcessor::DevideArcToLine(boost::shared_ptr<Arc2D> const& arc, double tol)
{
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    DevideArcToLine(*arc, tol, *lines);
    return lines;
}

namespace {

// The points of the arc's tangent polygon, end included, turned counter-clockwise; none for a
// sweep below 1e-9.
void TangentPoints(Arc2D const& arc, double tol, Point2DList& pts)
{
    double a0 = 0, s = 0;
    arc.GetBaseAndSweepAngle(a0, s);
    if (std::fabs(s) < 1e-9)
        return;
    PolygonBuilder::ArcPoints(arc, a0, s, POLY_FROM_ARC_TANGENT, tol, 1, 1, pts);
}

} // namespace

void LineArcProcessor::DevideArcToLine(Arc2D const& arc, double tol, Line2DList& out)
{
    Point2DList pts;
    TangentPoints(arc, tol, pts);
    for (size_t i = 1; i < pts.size(); ++i)
        out.push_back(boost::make_shared<Line2D>(pts[i - 1], pts[i]));
}

void LineArcProcessor::DevideArcToLine(Arc2D const& arc, double tol, std::vector<Segment2D>& out)
{
    Point2DList pts;
    TangentPoints(arc, tol, pts);
    for (size_t i = 1; i < pts.size(); ++i)
        out.emplace_back(pts[i - 1], pts[i]);
}

int LineArcProcessor::AdjustLoopToCCW(boost::shared_ptr<LineArc2DList> const& list)
{
    GeomLoop loop;
    loop.GetLineArc2Ds()->assign(list->begin(), list->end());
    if (loop.GetDirection() != DIRECTION_CW)
        return 0;
    list->Reverse();
    return 1;
}

boost::shared_ptr<Arc2D> LineArcProcessor::BuildPts2Arc(boost::shared_ptr<Point2DList> const& points, double& dev,
                                                        int withMidpoints)
{
    Point2DList const& p = *points;
    size_t const count = p.size();
    if (count < 3)
        return Rejected(dev);
    CircleFitSums sums;
    for (Point2D const& q : p)
        sums.Add(q);
    boost::shared_ptr<Arc2D> const arc = sums.Arc(p.front(), p[1], p.back());
    if (!arc)
        return Rejected(dev);

    dev = 0;
    for (size_t i = 1; i + 1 < count; ++i)
        dev = std::max(dev, arc->Distance(p[i]));
    if (withMidpoints)
        for (size_t i = 1; i < count; ++i)
            dev = std::max(dev, arc->Distance(Point2D((p[i - 1].X() + p[i].X()) / 2, (p[i - 1].Y() + p[i].Y()) / 2)));
    return arc;
}

boost::shared_ptr<Point2DList> LineArcProcessor::SortPtsOnLine(boost::shared_ptr<Line2D> const& line,
                                                               boost::shared_ptr<Point2DList> const& points)
{
    return SortPtsOn(*line, *points);
}

boost::shared_ptr<Point2DList> LineArcProcessor::SortPtsOnArc(boost::shared_ptr<Arc2D> const& arc,
                                                              boost::shared_ptr<Point2DList> const& points)
{
    return SortPtsOn(*arc, *points);
}

int LineArcProcessor::TwoGeomListCross(boost::shared_ptr<LineArc2DList> const& a, boost::shared_ptr<LineArc2DList> const& b)
{
    for (boost::shared_ptr<ILineArc2D> const& x : *a)
        for (boost::shared_ptr<ILineArc2D> const& y : *b)
            if (Meets(*x, *y))
                return 1;
    return 0;
}

int LineArcProcessor::TwoGeomListCross_2(LineArc2DList const* a, LineArc2DList const* b)
{
    auto inner = [](double t) { return t > 1e-4 && t < 0.9999; };
    for (boost::shared_ptr<ILineArc2D> const& x : *a) {
        for (boost::shared_ptr<ILineArc2D> const& y : *b) {
            bool inA = false, inB = false;
            boost::shared_ptr<Point2DList> pts = x->GetCrossPt(y.get(), 1e-4);
            for (Point2D const& p : *pts) {
                inA = inA || inner(x->GetPercentByPoint(p));
                inB = inB || inner(y->GetPercentByPoint(p));
            }
            if (inA && inB)
                return 1;
        }
    }
    return 0;
}

int LineArcProcessor::GeomIsCutByGeoms(boost::shared_ptr<ILineArc2D> const& geom, boost::shared_ptr<LineArc2DList> const& list)
{
    for (boost::shared_ptr<ILineArc2D> const& c : *list) {
        boost::shared_ptr<Point2DList> pts = geom->GetCrossPt(c.get(), 1e-4);
        for (Point2D const& p : *pts)
            if (!p.IsEqual(geom->GetStartPoint(), 1e-4) && !p.IsEqual(geom->GetEndPoint(), 1e-4))
                return 1;
    }
    return 0;
}

double LineArcProcessor::GetTwoLineDis(boost::shared_ptr<Line2D> const& a, boost::shared_ptr<Line2D> const& b)
{
    return Meets(*a, *b) ? 0 : EndPointDistance(*a, *b);
}

double LineArcProcessor::GetLineArcDis(boost::shared_ptr<Line2D> const& line, boost::shared_ptr<Arc2D> const& arc)
{
    if (Meets(*line, *arc))
        return 0;
    double d = EndPointDistance(*line, *arc);
    Point2D foot = line->GetVerticalPoint(arc->GetCenterPoint());
    if (line->GetPercentByPoint(foot) != -1)
        d = std::min(d, arc->Distance(foot));
    return d;
}

double LineArcProcessor::GetTwoArcDis(boost::shared_ptr<Arc2D> const& a, boost::shared_ptr<Arc2D> const& b)
{
    if (Meets(*a, *b))
        return 0;
    double d = EndPointDistance(*a, *b);
    Point2D const& c1 = a->GetCenterPoint();
    Point2D const& c2 = b->GetCenterPoint();
    if (c1.IsEqual(c2, 1e-4))
        return d;
    double r1 = a->GetRadius(), r2 = b->GetRadius();
    double sum = r1 + r2, dist = c1.DistanceTo(c2);
    auto meetsBoth = [&](Line2D const& k) { return Meets(k, *a) && Meets(k, *b); };
    if (dist >= sum) {
        if (meetsBoth(Line2D(c1, c2)))
            d = std::min(d, dist - sum);
    } else if (dist <= std::fabs(r1 - r2)) {
        // From the smaller centre along the centre line: away from the larger centre the
        // circles lie |r1 - r2| - D apart, towards it |r1 - r2| + D.
        bool firstSmaller = r1 <= r2;
        Point2D const& from = firstSmaller ? c1 : c2;
        Vector2D along(c1, c2);
        along.Magnitude(sum);
        double towards = firstSmaller ? 1 : -1; // +along points at the larger centre
        for (double sign : {1.0, -1.0})
            if (meetsBoth(Line2D(from, along * sign)))
                d = std::min(d, std::fabs(r1 - r2) + sign * towards * dist);
    }
    return d;
}

double LineArcProcessor::GetTwoGeomDis(boost::shared_ptr<ILineArc2D> const& a, boost::shared_ptr<ILineArc2D> const& b)
{
    bool lineA = a->GetType() == LINE_2D, lineB = b->GetType() == LINE_2D;
    if (lineA && lineB)
        return GetTwoLineDis(boost::static_pointer_cast<Line2D>(a), boost::static_pointer_cast<Line2D>(b));
    if (lineA)
        return GetLineArcDis(boost::static_pointer_cast<Line2D>(a), boost::static_pointer_cast<Arc2D>(b));
    if (lineB)
        return GetLineArcDis(boost::static_pointer_cast<Line2D>(b), boost::static_pointer_cast<Arc2D>(a));
    return GetTwoArcDis(boost::static_pointer_cast<Arc2D>(a), boost::static_pointer_cast<Arc2D>(b));
}

double LineArcProcessor::GetTwoGeomsDis(boost::shared_ptr<LineArc2DList> const& a, boost::shared_ptr<LineArc2DList> const& b)
{
    double d = NotFound;
    for (boost::shared_ptr<ILineArc2D> const& x : *a)
        for (boost::shared_ptr<ILineArc2D> const& y : *b)
            d = std::min(d, GetTwoGeomDis(x, y));
    return d;
}

void LineArcProcessor::ExpandLineArcToRect(boost::shared_ptr<LineArc2DList> const& list)
{
    if (list->empty())
        return;
    ILineArc2D const& first = *list->front();
    if (first.GetType() == ARC_2D && !static_cast<Arc2D const&>(first).LikeLine())
        return;
    Point2D const s = first.GetStartPoint(), e = first.GetEndPoint();
    Vector2D d(s, e);
    if (d.Length() == 0)
        return;
    Vector2D u = d;
    u.Magnitude(1e-7);
    u = u.Orthogonal();
    boost::shared_ptr<Line2D> side1(new Line2D(s + u, d));
    boost::shared_ptr<Line2D> side2(new Line2D(s + (-u), d));
    boost::shared_ptr<Line2D> side3(new Line2D(side1->GetStartPoint(), side2->GetStartPoint()));
    boost::shared_ptr<Line2D> side4(new Line2D(side1->GetEndPoint(), side2->GetEndPoint()));
    list->assign({side1, side2, side3, side4});
}

} // namespace Quorvant
