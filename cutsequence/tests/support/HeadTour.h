#pragma once
// Test-only: the rapid travel of a machine path against a nearest-neighbour tour of its
// pierce points, both read from the path's nodes alone, and sheets laid by the nesting engine
// for it (the tests and the benchmark of the order of parts).
//  - ReadHeadPath: the rapid length from the start to every pierce point (from where the cut
//    before ended), and every loop's pierce and end points in order with its part instance and
//    whether it is the boundary (from the sequence that made the node);
//  - NearestNeighbourTour: from the start, always to the nearest pierce point of a hole not
//    cut yet or of a boundary whose holes are all cut (interleaved), or, part by part, to the
//    nearest pierce point of the part being cut and then of a part not yet begun; after each
//    loop the head stands where its cut ended;
//  - the parts of those sheets (line leads): the 60 x 40 plate with 2 x 2 round holes of
//    diameter 8, 20 apart; the 90 x 60 plate with three 30 x 6 slots 14 apart; the 80 x 80 L
//    with a leg of 30 and an inner radius of 5; the disc of diameter 40;
//  - NestOnSheet: count copies of the parts (round robin) laid by the engine from the seed's
//    first generation on a width x height sheet, quarter turns allowed, 5 apart, margins 10;
//    the placements added to the sheet and its instances rebuilt. False when a copy is left.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include <cstdint>
#include <vector>

namespace Quorvant::Testing {

struct PathLoop {
    Point2D pierce, end;
    int64_t part = -1;
    bool boundary = false;
};

struct HeadPath {
    double rapid = 0;
    std::vector<PathLoop> loops;
};

HeadPath ReadHeadPath(Point2D const& start, CutNodeList const& nodes, CutSequenceList const& seqs);
double NearestNeighbourTour(Point2D const& start, std::vector<PathLoop> const& loops, bool interleaved);
PartPtr TourPlate();
PartPtr TourSlotPlate();
PartPtr TourLPart();
PartPtr TourDisc();
bool NestOnSheet(SequenceSheet& sheet, std::vector<PartPtr> const& kinds, int count, std::uint64_t seed, double width,
                 double height);

} // namespace Quorvant::Testing
