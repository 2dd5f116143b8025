#pragma once
// The all-pairs reference of LineArcProcessor::CutLineByCross: every pair of lines is tested
// with the same window and split rules, without sorting or an early stop. Tests compare the
// pieces; the benchmark measures the sweep against it.

#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace Quorvant::Testing {

inline boost::shared_ptr<Line2DList> NaiveCutLineByCross(Line2DList const& lines)
{
    size_t n = lines.size();
    std::vector<std::set<double>> cuts(n);
    auto inWindow = [](double t) { return t > -1e-4 && t < 1.0001; };
    auto inside = [](double t) { return t > 1e-9 && t < 0.999999999; };
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            double t1 = -1, t2 = -1;
            if (!lines[i]->LineCrossPercent(lines[j].get(), t1, t2) || !inWindow(t1) || !inWindow(t2))
                continue;
            if (inside(t1))
                cuts[i].insert(t1);
            if (inside(t2))
                cuts[j].insert(t2);
        }
    }
    boost::shared_ptr<Line2DList> out(new Line2DList);
    for (size_t i = 0; i < n; ++i) {
        boost::shared_ptr<Line2DList> pieces = lines[i]->CutLineWithPercent(cuts[i]);
        out->insert(out->end(), pieces->begin(), pieces->end());
    }
    return out;
}

} // namespace Quorvant::Testing
