#pragma once
// Test-only readers of cut nodes and the loop set-up of the contour cutter tests.
//  - StartOf / EndOf: where a node's move begins and ends (a pierce or un-pierce: its point);
//  - Kinds: the node kinds in order; Flags: side, shut-down, cut-lead, cut-part of a cut move;
//  - PlaceTurned: a part placed on the sequence sheet turned by 30 degrees, its boundary loop
//    instance returned with a micro-joint and a corner feature in its cache (empty ones are
//    made when the part's CAM data has none), so that tests can add joints and corners.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/PatternInstance.h"

#include <array>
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

} // namespace Quorvant::Testing
