#pragma once
// The rapid-move avoidance of whole sequences: the avoidance data of a sequencing run, the
// detour into one sequence around the loops already cut, and the detours of a run's new
// sequences. The machine's table and over-travel come from the libraries through the rule's
// parameter configuration; where that chain breaks, the material's outer rectangle alone bounds
// the search and the event log gets a warning naming the configuration.
#include "cutsequence/AvoidData.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutLoopGrid.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "partlayout/model/LoopInstanceList.h"

#include <optional>
#include <unordered_map>

namespace Quorvant {

class CutSequenceGenerationRule;
class IMaterialSize;

// The machine's working area for the rule's configuration: table ∩ over-travel, or nothing
// when the configuration, its item, the machine or its table cannot be read. Within a
// MachineParamScope read once per configuration through the scope's connections.
std::optional<Rect2D> LoadMachineRect(CutSequenceGenerationRule const* rule);
// The rectangle a search may use: the machine's area ∩ the material's outer rectangle, or the
// material's alone when the machine cannot be read, with a warning (once per configuration
// within a MachineParamScope).
Rect2D WorkingRect(IMaterialSize const* matSize, CutSequenceGenerationRule const* rule);

AvoidDataPtr BuildAvoidData(IMaterialSize const* matSize, CutSequenceGenerationRule const* rule);

// Plans the rapid move from start into seq around the cut loops: clears its trace points (and
// switches a loop sequence's lead-out back on), then, when the search region holds both ends,
// stores the detour's bends with state 1 and switches the lead-out of a hole's sequence off.
// When neither the finder nor the search around the loops' outlines finds a way, the move
// stays straight with state 0 (the head raised over it) and a warning names the sequence.
void FindAvoidTrace_4_seq(LoopInstanceListPtr const& cutLoops, Point2D const& start, IMaterialSize const* matSize,
                          CutSequenceGenerationRule const* rule, ICutSequencePtr const& seq);

// The bends of the rapid move home after the last sequence (start: where the path ends),
// around every loop of the sequences, when the rule asks for avoidance paths; empty when the
// straight move is free, when it is not searched, or when no way round was found (a warning
// names the last sequence).
boost::shared_ptr<Point2DList> FindAvoidTrace_4_home(CutSequenceList const& sequences, Point2D const& start,
                                                     Point2D const& home, IMaterialSize const* matSize,
                                                     CutSequenceGenerationRule const* rule);

// The bends of a rapid move as it is written, from start through bends to end, where each leg
// that crosses one of the loops of checkLoops (a touch at an end of the leg not counted, as the
// finder counts it, nor a loop that holds an end inside it) is planned again round the loops of
// planLoops; every bend of the move is kept, also one a user set. Nothing when such a leg is not
// searched or finds no way round. changed tells whether some leg was planned again.
std::optional<Point2DList> DetourCrossingLegs(CutLoopGrid const& checkLoops, LoopInstanceListPtr const& planLoops,
                                              Point2D const& start, Point2DList const& bends, Point2D const& end,
                                              IMaterialSize const* matSize, CutSequenceGenerationRule const* rule,
                                              bool& changed);
std::optional<Point2DList> DetourCrossingLegs(LoopInstanceListPtr const& checkLoops, LoopInstanceListPtr const& planLoops,
                                              Point2D const& start, Point2DList const& bends, Point2D const& end,
                                              IMaterialSize const* matSize, CutSequenceGenerationRule const* rule,
                                              bool& changed);

// Where a path as written moves into each sequence, by the sequence's id: from the point the
// beam last went off before the sequence's first node (the path's start before the first) to
// the sequence's first pierce.
struct WrittenMove {
    Point2D from, to;
};
using WrittenMoves = std::unordered_map<int64_t, WrittenMove>;
WrittenMoves ReadWrittenMoves(CutNodeList const& path, Point2D const& start);

// The rapid moves into the sequences as their cutters write them from start (the head carried
// to each sequence's last cut point), checked against the parts cut before: the loops of the
// sequences of the same ids in material (the sheet's own, whose contours are the parts' edges
// when the sequences are its offset copy; the sequences' own loops without it). A move whose
// legs cross one gets the detours of DetourCrossingLegs round the sequences' own loops cut
// before, or, when none is found, the head raised over it (trace state 0) and a warning naming
// the sequence. Only when the rule asks for avoidance paths, and only the moves it planned with
// the head down (trace state 1) into loop, grid-loop, chain, remnant-line and bridge sequences.
// A common-cut sequence's move in may end off its first cut point and it leaves the head where
// its beam went off: its move in and the move after it are checked only with written, the moves
// as a path of these sequences writes them (ReadWrittenMoves), which then gives every move's
// ends. Grid and fly-cut sequences plan their own moves. The number of moves changed.
int DetourCrossingRapids(CutSequenceList const& sequences, Point2D const& start, IMaterialSize const* matSize,
                         CutSequenceGenerationRule const* rule, CutSequenceList const* material = nullptr,
                         WrittenMoves const* written = nullptr);

// The rapid moves into each new sequence, each around the loops of every sequence cut before
// it; the first only when the sheet already has sequences.
void GenerateAvoidPaths(CutSequenceList const* sheetList, ConfigData const* config, CutSequenceListPtr const& newSeqs);

} // namespace Quorvant
