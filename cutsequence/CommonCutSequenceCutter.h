#pragma once
// Turns one common-cut sequence into the cut nodes of its part instance's outer loop: the
// rapid move in, the tool, the loop information, the pierce or lead-in, the walk along the
// edges of the group's edge loops with over-cut stubs and micro-joint gaps, the re-pierces
// between cuts that do not join, and the un-pierce or lead-out.
//
// The group's edge loops carry the progress of the whole group through one generation run:
// cutting a common edge flags its partner cut too, so the neighbour's sequence, cut later
// against the same loops, passes over it; stubs recorded in an edge's over-cut state trim its
// later whole cut. The cutter lives for one call.
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/EdgeCutNode.h"
#include "cutsequence/EdgeLoopList.h"
#include "cutsequence/MicroJointDataOfComCutGroup.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceList.h"

#include <functional>

namespace Quorvant {

class CommonCutSequenceCutter {
public:
    static constexpr const char* LogTaskName = "Common cut";

    // The finder of a rapid move around the loops already cut, with the arguments of
    // FindAvoidTrace_4_comCut (from, to, cut loops, no-path flag out, avoid data).
    using AvoidTraceFinder = std::function<boost::shared_ptr<Point2DList>(
        Point2D const&, Point2D const&, LoopInstanceList const*, int*, AvoidDataPtr const&)>;

    explicit CommonCutSequenceCutter(ComCutSequencePtr sequence);
    CommonCutSequenceCutter(const CommonCutSequenceCutter&) = default;
    CommonCutSequenceCutter& operator=(const CommonCutSequenceCutter&) = default;

    // Replaces FindAvoidTrace_4_comCut for this cutter.
    void SetAvoidTraceFinder(AvoidTraceFinder finder) { m_findAvoidTrace = std::move(finder); }

    // The cut nodes of the sequence; every node's parent id is the sequence's id. The current
    // point moves to where the head ends (own start 1: the end of the last cut, with no cut
    // it stays; own start 0: where the beam goes off; an empty result leaves it), the
    // sequence's loop and the loops of part instances
    // now cut completely join the cut list. nextTracePtState is the trace point state of the
    // next sequence of the sheet, 0 for the last: 0 raises the head at the end.
    CutNodeListPtr ComCutSequence2CutNodes(Point2D& currentPt, const LoopInstanceListPtr& cutList,
                                           const EdgeLoopList* loops, const MicroJointDatasOfComCutGroup* microJoints,
                                           int nextTracePtState) const;

    // The edge of the loop where the sequence's cut starts, and that point. Own start 1: the
    // sequence's first cut point, on the edge starting there when the start lies at a pattern
    // end, else on the nearest edge. Own start 0: the outer loop's start-cut point, on the edge
    // starting there for a corner; for a point on a pattern the nearest edge, split there
    // unless it is common (the cut then starts at the second piece, or at the common edge's
    // start). When no edge starts at the point (an open-loop start, or an edge an earlier
    // sequence shortened) the nearest edge. Empty for a loop without edges.
    static IEdgePtr GetStartEdge(const ComCutSequence& sequence, const EdgeLoopPtr& loop, Point2D& startPt);

    // Walks the loop from the start edge and returns the edge path, marking in the loop and
    // its neighbours what it cuts. Under C-style a common edge towards a part instance not yet
    // in the cut list is left to that neighbour. The walk is bounded by four times the edge
    // count of the group (groupEdges; 0: of the loops it can reach from the start loop); past
    // that it stops with an event-log warning naming the sequence id and returns the path so
    // far.
    static EdgeCutNodeListPtr EdgeLoop2EdgeCutNodes(EdgeLoopPtr loop, IEdgePtr startEdge, const LoopInstanceList* cutList,
                                                    bool cStyle, double overCut, int64_t sequenceID = -1,
                                                    size_t groupEdges = 0);

    // Appends to the cut list the outer loop instances of the group's part instances that now
    // count as cut: no uncut edge, or under C-style only uncut edges facing part instances
    // not yet cut. One already in the list warns (589788, 636741) and is not added again.
    static void CheckWhetherCutAnotherLoopInstance(const ComCutGroup* group, const EdgeLoopList* loops,
                                                   const LoopInstanceListPtr& cutList);

    // The cut nodes of an edge path, with re-pierces between whole cuts more than 1e-4 apart
    // (never before the first: ComCutSequence2CutNodes joins the first to the loop's own
    // lead-in); the current point follows the head.
    CutNodeListPtr EdgeCutNodes2CutNodes(Point2D& currentPt, const EdgeCutNodeList* path, const LoopInstanceList* cutList,
                                         const MicroJointDatasOfComCutGroup* microJoints) const;
    // A stub into the edge's start or end, out and back: the head ends at the vertex. A stub
    // stops short of a micro-joint's gap; one that would begin in a gap is not cut (no nodes,
    // the current point stays).
    CutNodeListPtr ConvertEdgeCutStart(const EdgeCutNode* node, Point2D& currentPt,
                                       const MicroJointDatasOfComCutGroup* microJoints = nullptr) const;
    CutNodeListPtr ConvertEdgeCutEnd(const EdgeCutNode* node, Point2D& currentPt,
                                     const MicroJointDatasOfComCutGroup* microJoints = nullptr) const;
    // The whole edge, its own geometry shortened in place by the stubs already cut into it,
    // cut in pieces around the micro-joints on it, line or arc: the joints of its own loop
    // and, within a tool width, those of the neighbour across a shared edge (overlapping gaps
    // make one). A joint of its own loop off a shared edge gets its group with leads; other
    // gaps an un-pierce, a rapid move and a pierce. A gap over an end moves startPt or endPt
    // to the gap's other end; no nodes when gaps cover it all.
    CutNodeListPtr ConvertEdgeCutRegular(const EdgeCutNode* node, Point2D& startPt, Point2D& endPt,
                                         const MicroJointDatasOfComCutGroup* microJoints) const;
    // The micro-joints on the line, each gap taken once, nearest to the line's start first
    // (equal distances keep the list order).
    static MicroJointDatasOfComCutGroupPtr GetSortedMicroJoints_on_line2d(const MicroJointDatasOfComCutGroup* microJoints,
                                                                        const boost::shared_ptr<Line2D>& line);

private:
    struct WalkBudget;

    static EdgeCutNodeListPtr CutOuterEdge(const EdgeLoopPtr& loop, const IEdgePtr& edge, double overCut);
    static EdgeCutNodeListPtr CutComEdge(const EdgeLoopPtr& loop, const IEdgePtr& edge, double overCut);
    static EdgeCutNodeListPtr CutScrapEdge(EdgeLoopPtr& loop, IEdgePtr& edge, double overCut, WalkBudget& budget);

    // A stub out from the vertex along the edge and back. Under the controller's kerf the
    // NC keeps the compensation of the run's pierce, which puts the kerf of the leg run against
    // the edge's sense on the part: there only the leg with the edge's sense is cut (out of
    // the start, or in to the end from the tip), and the moves before and after it are joined
    // to it by re-pierces from the scrap.
    CutNodeListPtr ConvertStub(const EdgeCutNode* node, bool intoEnd, Point2D& currentPt,
                               const MicroJointDatasOfComCutGroup* microJoints) const;
    // The head off at from and on again at to, where the next cut begins; with the next cut
    // given, the beam comes on in the scrap and runs to it by a lead where there is room.
    CutNodeListPtr RePierce(const Point2D& from, const Point2D& to, const LoopInstanceList* cutList,
                            const ICutNodePtr& next = ICutNodePtr()) const;
    // A short lead from the scrap onto the start of the cut (a line or arc move), for a group
    // cut without over-cut, whose cuts begin on a corner beside the sheet rather than at the
    // end of a stub: its pierce two kerfs off the contour on the kerf side, clear by half a
    // kerf of every edge of the group. Where no such lead has room (the shared edge ends
    // where two rounded corners part) and the shared edge that ends at the start is cut
    // already, the pierce lies in its open kerf, half a kerf back from its end in the middle
    // of the gap. Else it lies further out in the scrap, one to eight kerfs off (where a cut
    // begins at the mouth of a kerf-wide gap not yet cut, between rounded corners), the lead
    // half a kerf off the other part instances. Every pierce lies outside the group's parts
    // and its lead runs over none; within a sheet's path (CornerClearance's scope) it keeps
    // half a kerf off the sheet's other parts too. Under the software's offset the edges are
    // the kerf's middle, so everything keeps half a kerf further off the parts. False when none
    // has room or no edges are known.
    bool ScrapLead(const ICutNodePtr& cut, Point2D& pierce) const;
    // The controller starts its compensation only over a straight move: where nodes end with
    // a re-pierce on the contour after a joint's gap and the cut goes on along an arc (next),
    // the pierce moves a kerf into the scrap square to the arc (MicroJointCutter::LeadOntoArc,
    // off the sheet's other contours) and a straight lead runs onto the contour.
    // Nothing changes under the software's offset or before a line (false). True where no lead
    // has room: the caller starts the arc with a short chord.
    bool LeadOntoArc(CutNodeList& nodes, const ICutNodePtr& next) const;
    // That pierce in the open kerf of a cut shared line ending at the point; sign is 1 when
    // the kerf lies left of the cut.
    bool InOpenKerf(const Point2D& start, double kerf, double sign, Point2D& pierce) const;
    // Whether the point lies at least the distance off every edge of the group.
    bool ClearOfEdges(const Point2D& p, double distance) const;
    int CutDir() const;
    // Whether the controller compensates the kerf (the group has the tool's width; under the
    // software's offset the edges are the offset loops and the width is 0).
    bool ControllerKerf() const;
    // The width of the kerf: the group's, or under the software's offset the tool's of the
    // sequence's loop. What a pierce in the scrap and its lead keep clear by.
    double Kerf() const;
    double OverCut() const;
    // How far off an edge a micro-joint may lie and still be on it: the group's tool width.
    double JointReach() const;

    ComCutSequencePtr m_sequence;
    AvoidTraceFinder m_findAvoidTrace;
    // The group's edge loops while a sequence is turned into cut nodes.
    mutable const EdgeLoopList* m_edgeLoops = nullptr;
};

} // namespace Quorvant
