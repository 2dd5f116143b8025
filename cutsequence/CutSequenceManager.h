#pragma once
// Upkeep of a sheet's cut-sequence list: inserting, deleting and moving a sequence with the
// rapid-move avoidance of the sequences whose predecessor changed, the sequences that no longer
// fit the layout, the refresh of the loop instances' caches, and the copy of the list for the
// offset layout. Every per-kind decision is the manager of the kind's. None of these marks
// the list modified or notifies its observers: the callers do.
//
// Automatic sequencing of a sheet (AutoSequence) orders the part instances level by level of
// the part-in-hole topology, in strips from the start corner shortened as a tour, and appends
// the new sequences.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartTour.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/CutSequenceTypes.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <vector>

namespace Quorvant {

class CutSequenceManager {
public:
    CutSequenceManager() = delete;

    // --- automatic sequencing
    // Sequences every loop instance with a cutting tool that no sequence of seqList cuts yet:
    // level by level of the topology (topList, the items of every instance in topItems), in
    // strips from the rule's start corner whose order is then shortened as a tour of the
    // parts (LevelOrder), parts in holes before their host or, with the rule's
    // "cut embedded parts by inner hole order", just before the host's hole; common-cut and
    // chain sequences as the rule says; start cuts adjusted when the collision-avoidance
    // parameters ask; the whole run then put in a nearest-neighbour order of its sequences
    // when that travels less (SequenceTour: a part in a hole then only before the hole around
    // it, the first cut the one nearest the start); rapid moves planned when they ask; the
    // new sequences appended to seqList, whose first
    // sequence then has trace-point state 0. The placements are passed through unread.
    // Returns how many loop instances with a cutting tool of the topology's part instances no
    // sequence of seqList cuts afterwards, with one event-log warning when that is not 0.
    //
    // Runs on the calling thread (the sheet's sequencing task runs it on its worker) and reads
    // the libraries through a MachineParamScope of its own. It changes start cuts and cut
    // directions in the placements' CAM data, which the sheet's views share: the caller keeps
    // the layout from being read by another thread (a view's repaint) until it returns.
    static int AutoSequence(PartPlacementListPtr placements, PartInstanceListPtr partInsts, CutSequenceListPtr seqList,
                            PartInstanceRectMap const& instRects, PartInstTopItemList const* topList,
                            PartTopItemMap const& topItems, OuterLoopGeomMap const& outerGeoms,
                            ConfigData const* config);
    // Where the head stands before a run: the corner of the material's outer rectangle that
    // the rule's start corner names when the list is empty, else the last cut point of its
    // last sequence.
    static Point2D GetAutoSequenceStartPoint(CutSequenceListPtr const& seqList, ConfigData const* config);

    // A sequence that is not in the list changes nothing.
    static void DeleteCutSeq(CutSequenceListPtr list, ICutSequencePtr seq, IMaterialSize const* matSize,
                             CutSequenceGenerationRule const* rule);
    // index -1 (or past the end) appends.
    static void InsertCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, IMaterialSize const* matSize,
                             CutSequenceGenerationRule const* rule);
    // Moves the sequence just before the one at the target index, or to the end for -1. A
    // sequence not in the list, or a target index that is neither -1 nor another sequence's,
    // changes nothing. The part instances are not consulted.
    static void MoveCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, PartInstanceListPtr partInsts,
                           IMaterialSize const* matSize, CutSequenceGenerationRule const* rule);

    // Removes every sequence that no longer fits the part instances; true when any went. The
    // placements are not consulted.
    static bool DeleteInvalidSeq(CutSequenceListPtr list, PartPlacementListPtr placements, PartInstanceListPtr partInsts,
                                 CutSequenceGenerationRule const* rule);
    // The sequences that no longer fit, each once; an invalid common-cut sequence brings every
    // common-cut sequence of its group. The list is not changed.
    static CutSequenceListPtr GetInvalidSequences(CutSequenceListPtr list, PartPlacementListPtr placements,
                                                  PartInstanceListPtr partInsts, CutSequenceGenerationRule const* rule);
    // 1 when the sequence no longer fits the part instances (never for a remnant line).
    static int IsSeqInvalid(ICutSequencePtr const& seq, PartInstanceListPtr const& partInsts,
                            CutSequenceGenerationRule const* rule);

    // Refreshes the cached geometry of the loop instances of loop, grid-loop and chain sequences.
    static void UpdateCache(const CutSequenceListPtr& sequences);

    // A new list of copies on the offset part instances (same ids); the common-cut sequences of
    // one group share one copy of the group with tool width 0. The given list is not changed.
    static CutSequenceListPtr ProcessOffset(CutSequenceListPtr list, PartPlacementListPtr placements,
                                            PartInstanceListPtr partInsts);

private:
    friend struct CutSequenceManagerProbe; // the tests' access to the strip steps

    // --- automatic sequencing: one topology level (both variants) and one part instance
    struct SeqRun;
    struct SeqLevel;
    // One level of the topology with the run's working state: nested parts before their host
    // part (1), or parts embedded in a hole just before the host's hole (2).
    static void SeqPartTopStruct_1(SeqRun& run, PartInstTopItemList const* topList);
    static void SeqPartTopStruct_2(SeqRun& run, PartInstTopItemList const* topList);
    static void SeqLevelParts(SeqRun& run, PartInstTopItemList const* topList, int variant);
    // The order of the level's part instances: the strips from the start corner, shortened
    // as a tour of the parts' pierce points from where the head stands (the first part kept;
    // with auto-chain cutting the strips as they are).
    static std::vector<PartInstancePtr> LevelOrder(SeqLevel& level, PartInstanceListPtr const& levelParts,
                                                   Rect2D const& region);
    static std::vector<PartInstancePtr> StripOrder(SeqLevel& level, PartInstanceListPtr const& parts,
                                                   Rect2D const& region, tagXYDirection dir);
    // The level's part instances in strips of the direction from the start corner (the list
    // is used up), each strip measured from the last part with a loop of its own to cut.
    // A part on the tour: its rect, the boundary it cuts with a loop sequence, and its holes
    // when nothing lies in them and it is in no common-cut group (the way through it is then
    // known); its stop: the pierce points of its loops still to cut before its boundary and of
    // the parts in its holes, and where its boundary's cut ends.
    struct TourPart {
        Rect2D rect;
        LoopInstancePtr boundary;
        LoopInstanceListPtr holes;
        bool oneLayer = false; // no hole lies in another
    };
    static TourPart TourPartOf(SeqLevel& level, PartInstancePtr const& part, PartTourStop& stop);
    static void SeqPart_1(SeqLevel& level, PartInstancePtr const& cur);
    static void SeqPart_2(SeqLevel& level, PartInstancePtr const& cur);
    // The loops of cur still to cut (an empty pointer when none), the previous loop and cur's
    // group; the boundary leaves them when a common cut or the chain cuts it.
    static LoopInstanceListPtr TakeRemaining(SeqLevel& level, PartInstancePtr const& cur, LoopInstancePtr& prevLoop,
                                             int& group);
    // The holes of cur in the rule's loop order, each after the parts lying in it.
    static void SeqHoles_2(SeqLevel& level, PartInstancePtr const& cur, PartInstTopItem const* item,
                           LoopInstanceListPtr const& holes, LoopInstancePtr prevLoop);
    // The common-cut groups of the level's part instances and, at the same index, their edge
    // loops; and the sequence of one group when the strips reach one of its parts.
    static void FindLevelComCutGroups(SeqLevel& level, PartInstanceListPtr const& levelParts);
    static void AppendGroupComCutSeq(SeqLevel& level, PartInstTopItem const* item, int group);

    // --- strips of part instances (each removes from its list what it returns)
    static PartInstanceListPtr GetStrip(PartInstanceListPtr remaining, PartInstancePtr prevPart,
                                        PartInstanceRectMap const& instRects, Rect2D const& region,
                                        tagRectCorner& corner, tagXYDirection dir);
    static PartInstancePtr GetFstStripPart(PartInstanceListPtr strip, PartInstanceRectMap const& instRects,
                                           Rect2D const& region, tagRectCorner corner);
    static PartInstancePtr GetNextStripPart(PartInstanceListPtr strip, PartInstancePtr current,
                                            PartInstanceRectMap const& instRects, Rect2D const& region,
                                            tagRectCorner& corner, tagXYDirection dir);
    // The part instances (in list order) that the sweep line through the point reaches.
    static PartInstanceListPtr GetSweepedParts(PartInstanceListPtr parts, PartInstanceRectMap const& instRects,
                                               Point2D const& point, tagRectCorner corner, tagXYDirection dir);
    // The corner at the other end of a strip.
    static tagRectCorner ChgStripStartCorner(tagRectCorner corner, tagXYDirection dir);
    // Of the parts nearest the strip's two ends, the one to start from when coming from
    // 'from': the other end only when strictly nearer; corner follows the choice.
    static PartInstancePtr NearerStripEnd(PartInstanceListPtr const& parts, Point2D const& from,
                                          PartInstanceRectMap const& instRects, Rect2D const& region,
                                          tagRectCorner& corner, tagXYDirection dir);

    // The rapid move into seq from the last cut point of the last of before, over before's loops.
    static void Recompute(ICutSequencePtr const& seq, CutSequenceList const& before, IMaterialSize const* matSize,
                          CutSequenceGenerationRule const* rule);
    // No trace points, and a loop sequence's lead-out back on.
    static void ClearTrace(ICutSequencePtr const& seq);
};

} // namespace Quorvant
