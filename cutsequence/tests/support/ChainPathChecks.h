#pragma once
// Checks of the cut paths of chain links in tests: connected end to start, their vertices;
// the link tests' rectangles are cut without leads (NoLeads of CutNodeReading.h).
#include "cutsequence/tests/support/CutNodeReading.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvant::Testing {

// Consecutive elements join within 1e-4.
inline ::testing::AssertionResult Connected(const boost::shared_ptr<LineArc2DList>& path)
{
    for (size_t i = 1; path && i < path->size(); ++i) {
        double const gap = (*path)[i - 1]->GetEndPoint().DistanceTo((*path)[i]->GetStartPoint());
        if (gap > 1e-4)
            return ::testing::AssertionFailure() << "gap " << gap << " before element " << i;
    }
    return ::testing::AssertionSuccess();
}

// The start of the path and the end of every element.
inline std::vector<Point2D> Vertices(const boost::shared_ptr<LineArc2DList>& path)
{
    std::vector<Point2D> pts;
    for (size_t i = 0; path && i < path->size(); ++i) {
        if (i == 0)
            pts.push_back((*path)[i]->GetStartPoint());
        pts.push_back((*path)[i]->GetEndPoint());
    }
    return pts;
}

} // namespace Quorvant::Testing
