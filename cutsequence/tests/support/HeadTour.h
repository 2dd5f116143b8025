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
//    loop the head stands where its cut ended; a loop also waits for the loops its after lists;
//  - the pieces of the path: what one sequence cuts in one go (a loop, a part of a common-cut
//    group, a chain) from its first pierce to its last un-pierce; the rapid moves between
//    pieces and within them are summed apart. JoinGroups makes the sequences of each
//    common-cut group one piece, from the first one's pierce to the last one's un-pierce (in
//    the path's order), the moves between them counted within;
//  - PiecesInside: for each piece the pieces that must be cut before it, from the loops'
//    own geometry (each loop's lines and arcs sampled here, inside by the parity of a ray's
//    crossings, whatever the order of the elements): those with a loop inside one of its loops;
//  - PieceTour: from the start, always to the nearest first pierce point of a piece whose
//    pieces before it are cut; after each piece the head stands where it ended; the rapid
//    length between pieces;
//  - ScatterOnSheet: a seeded scatter of the tour's parts in cells of 130 over a width x
//    height sheet, some cells left empty: the parts below, frames of 120 x 120 with a
//    75 x 75 hole holding a part (a disc, a small plate with a hole, or a ring of a disc in a
//    round hole), and, when blocks is set, 2 x 2 blocks of a 55 x 45 plate one kerf (0.2) apart;
//  - the parts of those sheets (line leads): the 60 x 40 plate with 2 x 2 round holes of
//    diameter 8, 20 apart; the 90 x 60 plate with three 30 x 6 slots 14 apart; the 80 x 80 L
//    with a leg of 30 and an inner radius of 5; the disc of diameter 40;
//  - NestOnSheet: count copies of the parts (round robin) laid by the engine from the seed's
//    first generation and one round of its compaction (no time limit: the same sheet from run
//    to run) on a width x height sheet, quarter turns allowed, 5 apart, margins 10;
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
    std::vector<size_t> after; // loops of the list to be cut before it (besides a boundary's holes)
};

struct PathPiece {
    std::vector<int64_t> seqs; // the sequences it cuts
    Point2D pierce, end;
};

struct HeadPath {
    double rapid = 0;
    std::vector<PathLoop> loops;
    std::vector<PathPiece> pieces;
    double between = 0, within = 0; // the rapid length between pieces and inside them
};

HeadPath ReadHeadPath(Point2D const& start, CutNodeList const& nodes, CutSequenceList const& seqs);
HeadPath JoinGroups(HeadPath const& path, CutSequenceList const& seqs);
std::vector<std::vector<size_t>> PiecesInside(HeadPath const& path, CutSequenceList const& seqs);
double PieceTour(Point2D const& start, HeadPath const& path, std::vector<std::vector<size_t>> const& after);
void ScatterOnSheet(SequenceSheet& sheet, std::uint64_t seed, double width, double height, bool blocks);
double NearestNeighbourTour(Point2D const& start, std::vector<PathLoop> const& loops, bool interleaved);
PartPtr TourPlate();
PartPtr TourSlotPlate();
PartPtr TourLPart();
PartPtr TourDisc();
bool NestOnSheet(SequenceSheet& sheet, std::vector<PartPtr> const& kinds, int count, std::uint64_t seed, double width,
                 double height, double distance = 5, bool inHoles = false);

} // namespace Quorvant::Testing
