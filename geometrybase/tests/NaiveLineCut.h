#pragma once
// The references of LineArcProcessor::CutLineByCross: every pair of lines tested with the same
// window and split rules, without sorting or an early stop; and the plain x sweep (the same
// order and early stop, no test on the boxes' y ranges). Tests compare the pieces; the
// benchmark measures the sweep against the all-pairs form.

#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace Quorvant::Testing {

// Adds the percents at which a and b cut each other to their sets.
inline void CutPair(Line2D const& a, Line2D const& b, std::set<double>& cutsA, std::set<double>& cutsB)
{
    auto inWindow = [](double t) { return t > -1e-4 && t < 1.0001; };
    auto inside = [](double t) { return t > 1e-9 && t < 0.999999999; };
    double t1 = -1, t2 = -1;
    if (!a.LineCrossPercent(&b, t1, t2) || !inWindow(t1) || !inWindow(t2))
        return;
    if (inside(t1))
        cutsA.insert(t1);
    if (inside(t2))
        cutsB.insert(t2);
}

// The pieces of lines[order[i]] at cuts[i], in that order.
inline boost::shared_ptr<Line2DList> PiecesInOrder(Line2DList const& lines, std::vector<size_t> const& order,
                                                   std::vector<std::set<double>> const& cuts)
{
    boost::shared_ptr<Line2DList> out(new Line2DList);
    for (size_t i = 0; i < order.size(); ++i) {
        boost::shared_ptr<Line2DList> pieces = lines[order[i]]->CutLineWithPercent(cuts[i]);
        out->insert(out->end(), pieces->begin(), pieces->end());
    }
    return out;
}

inline boost::shared_ptr<Line2DList> NaiveCutLineByCross(Line2DList const& lines)
{
    size_t n = lines.size();
    std::vector<std::set<double>> cuts(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            CutPair(*lines[i], *lines[j], cuts[i], cuts[j]);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    return PiecesInOrder(lines, order, cuts);
}

// The x sweep: lines by their left end, each against the following ones until they start
// farther right than it ends (1e-4).
inline boost::shared_ptr<Line2DList> SweptCutLineByCross(Line2DList const& lines)
{
    size_t const n = lines.size();
    auto leftEnd = [](Line2D const& l) {
        return l.GetEndPoint().X() - l.GetStartPoint().X() < 0 ? l.GetEndPoint() : l.GetStartPoint();
    };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        Point2D const ka = leftEnd(*lines[a]), kb = leftEnd(*lines[b]);
        return ka.X() < kb.X() || (ka.X() == kb.X() && ka.Y() < kb.Y());
    });
    std::vector<std::set<double>> cuts(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        Line2D const& a = *lines[order[i]];
        double const xmax = std::max(a.GetStartPoint().X(), a.GetEndPoint().X());
        for (size_t j = i + 1; j < n; ++j) {
            Line2D const& b = *lines[order[j]];
            if (std::min(b.GetStartPoint().X(), b.GetEndPoint().X()) > xmax + 1e-4)
                break;
            CutPair(a, b, cuts[i], cuts[j]);
        }
    }
    return PiecesInOrder(lines, order, cuts);
}

} // namespace Quorvant::Testing
