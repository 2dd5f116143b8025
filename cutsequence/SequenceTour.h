#pragma once
// Keeps the rapid travel of a run of automatic sequencing within a nearest-neighbour tour of
// its pieces. A piece is a loop's sequence, a chain, or the sequences of a common-cut group in
// their order, entered at its first cut point and left at its last. A piece waits for the pieces whose loops lie
// inside one of its loops (a part's holes before its outline, an island's holes before the
// island, an island or a part in a hole before the hole, every hole of a group's or a chain's
// parts before the group or the chain); with holes in X or Y strips a part's loops also keep
// the order the strips gave them.
//
// The run's order stays when it travels no further than the tour from the same start (both
// measured over every sequence, a group's moves between its sequences included), with the
// pierce points as they stand after the start cuts were adjusted (as the machine path will cut
// them, when the caller reads them so: the software's offset moves them); otherwise the tour's
// order is taken, the start cuts are adjusted again for it, and the two are measured again,
// a few rounds at most. A later measure of the same sequences (in another order, their cut
// points moved) takes the containment the first one found and reads only the cut points again.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartTour.h"
#include "cutsequence/StartCutPtAdjuster.h"
#include "geometrybase/Point2D.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Quorvant {

class CollisionAvoidParam;

class SequenceTour {
public:
    SequenceTour() = delete;

    // The pieces of the sequences in list order (the sequences of each, by index), with what
    // each waits for; holesInStrips keeps each part's loops in their order.
    struct Pieces {
        std::vector<PartTourLoop> pieces;
        std::vector<std::vector<size_t>> seqs;
    };
    // Which sequence has a loop inside a loop of which (by index into seqs), as a measure
    // found it: what does not change when the sequences are reordered or their cut points move.
    struct Containment {
        std::vector<ICutSequencePtr> seqs;
        std::vector<std::pair<size_t, size_t>> inside; // (holding, held)
    };
    // known, when given, is taken when it holds the same sequences, and filled otherwise.
    static Pieces PiecesOf(std::vector<ICutSequencePtr> const& seqs, bool holesInStrips,
                           Containment* known = nullptr);
    // Each sequence's first and last cut point, by its index in the list given.
    struct CutPoints {
        std::vector<Point2D> first, last;
    };
    using CutPointReader = std::function<CutPoints(std::vector<ICutSequencePtr> const&)>;
    // The sequences in the tour's order when that is shorter (see above); adjust, when given,
    // is applied to the order it ends with. known as for PiecesOf. Returns true when the order
    // changed. read, when given, gives the cut points each round measures (the sequences'
    // own without it, or when it gives no point for every sequence). fit goes to the start-cut
    // adjustment.
    static bool KeepWithinTour(Point2D const& start, CutSequenceList& seqs, bool holesInStrips,
                               CollisionAvoidParam const* adjust, Containment* known = nullptr,
                               CutPointReader const& read = CutPointReader(),
                               StartCutPtAdjuster::LeadFit const& fit = {});
};

} // namespace Quorvant
