#pragma once
// The order in which automatic sequencing takes the part instances of one topology level,
// shortened for rapid travel. Each part instance is a stop: the head enters it at one of its
// entry points (the pierce points of the loops it cuts before its boundary, those of the
// parts lying in its holes included) and leaves it where its last cut ends. A move from stop
// a to stop b costs the distance from a's exit to b's nearest entry, or what the caller's cost
// says (the move in and the way through b to its exit, which may depend on where the head
// comes from).
//
// Improve starts from the order it is given (the strips), from the other orders it is given and
// from a nearest-neighbour order out of the same first stop, improves both by moving runs of up to three stops elsewhere and
// by turning runs around (2-opt) between near stops, and gives the shorter; the given order
// when neither is shorter. The first stop always stays first: the cut still starts where the
// rule's start corner puts it.
#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Quorvant {

struct PartTourStop {
    std::vector<Point2D> entries; // never empty
    Point2D exit;
};

// One piece of a sheet's cut for the order of the pieces: a loop, or a common-cut group or a
// chain cut in one go. Where it is pierced, where its cut ends, and the pieces (indexes into
// the same list) that must be cut before it.
struct PartTourLoop {
    Point2D pierce, end;
    std::vector<size_t> after;
};

class PartTour {
public:
    PartTour() = delete;

    // The cost of going from stop a into stop b; asked once for each pair.
    using Cost = std::function<double(size_t a, size_t b)>;

    // A permutation of order (indexes into stops) at most as long as order by the cost (the
    // distance to the nearest entry when there is none); the first stop stays first.
    // Other orders to start from may be given (permutations of order with its first stop).
    static std::vector<size_t> Improve(Point2D const& start, std::vector<PartTourStop> const& stops,
                                       std::vector<size_t> const& order, Cost const& cost = Cost(),
                                       std::vector<std::vector<size_t>> const& others = {});
    // The rapid length of the order from start: to the first stop's nearest entry, then from
    // each exit to the next stop's nearest entry.
    static double Length(Point2D const& start, std::vector<PartTourStop> const& stops, std::vector<size_t> const& order);
    // The move from a point into a stop.
    static double Into(Point2D const& from, PartTourStop const& stop);

    // The pieces in nearest-neighbour order from start: always to the nearest pierce point of a
    // piece whose pieces before it are cut, the head standing where the cut before ended; of
    // pierce points equally near the one listed first. Shorter than the list when the pieces
    // wait for one another in a ring.
    static std::vector<size_t> NearestLoops(Point2D const& start, std::vector<PartTourLoop> const& loops);
    // The rapid length of the loops in that order from start.
    static double LoopsLength(Point2D const& start, std::vector<PartTourLoop> const& loops,
                              std::vector<size_t> const& order);
};

} // namespace Quorvant
