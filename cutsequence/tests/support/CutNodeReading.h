#pragma once
// Test-only readers of cut nodes and the loop set-up of the contour cutter tests.
//  - StartOf / EndOf: where a node's move begins and ends (a pierce or un-pierce: its point);
//  - Kinds: the node kinds in order; Flags: side, shut-down, cut-lead, cut-part of a cut move;
//  - PlaceTurned: a part placed on the sequence sheet turned by 30 degrees, its boundary loop
//    instance returned with a micro-joint and a corner feature in its cache (empty ones are
//    made when the part's CAM data has none), so that tests can add joints and corners;
//  - CutLine / Points: a cut line node and a point list for the cutters' steps;
//  - ExpectPoint: a point at (x, y), to 1e-9.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/PatternInstance.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace Quorvant::Testing {

Point2D StartOf(const ICutNodePtr& node);
Point2D EndOf(const ICutNodePtr& node);
std::vector<CUTNODE_TYPE> Kinds(const CutNodeList& nodes);
std::array<int, 4> Flags(const ICutNodePtr& node);

// Without lead-in and lead-out.
CutSetup NoLeads();
LoopInstancePtr PlaceTurned(SequenceSheet& sheet, const PartPtr& part, const Point2D& at, size_t loopIndex = 0);
// Node k of the loop instance's pattern loop, and a pattern instance on it (cache filled).
PatternLoopNodePtr NodeOf(const LoopInstancePtr& loop, size_t k);
PatternInstancePtr PatInstOf(const LoopInstancePtr& loop, size_t k);
// A point of the part in sheet coordinates.
Point2D OnSheet(const LoopInstancePtr& loop, Point2D pt);

// A cut line node from (x1, y1) to (x2, y2) on the loop, and a point list, for the cutters' steps.
inline ICutNodePtr CutLine(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<CutLineNode>(Point2D(x1, y1), Point2D(x2, y2), LINE_SIDE_ON, 0, 0, 1);
}

inline boost::shared_ptr<Point2DList> Points(std::initializer_list<Point2D> pts)
{
    return boost::make_shared<Point2DList>(pts);
}

inline void ExpectPoint(const Point2D& p, double x, double y)
{
    EXPECT_NEAR(p.X(), x, 1e-9) << "y " << p.Y();
    EXPECT_NEAR(p.Y(), y, 1e-9) << "x " << p.X();
}

} // namespace Quorvant::Testing
