#pragma once
// The nodes that carry a contour cut across one micro-joint: optionally a lead-out line off
// the contour, the un-pierce, a rapid move over the gap, the pierce and optionally a lead-in
// line back onto the contour. A group has one of four shapes:
//   lead-out and lead-in   cut line, un-pierce, trace line, pierce, cut line
//   lead-out only          cut line, un-pierce, trace line, pierce
//   lead-in only           un-pierce, trace line, pierce, cut line
//   neither                un-pierce, trace line, pierce
// Lead lines are made on the geometry as leads (1, 0, 1, 0); the un-pierce raises the head
// (raise 1, fly cut 0), the pierce drops it with the loop's cut side (drop 1, real 1, fly 0).
#include "cutfeature/MicroJoint.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/MicroJointDataOfComCutGroup.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "partlayout/model/LoopInstance.h"

#include <algorithm>
#include <optional>

namespace Quorvant {

class MicroJointCutter {
public:
    // Appends the joint's group to the target (sheet coordinates, the loop instance's cached
    // start cut and joint feature) and returns where the contour cut goes on: the lead-in's
    // end, else the gap's far end. A joint that the loop's joint feature cannot place (no two
    // gap ends) appends nothing and returns (0, 0).
    static Point2D GenerateCutNodes(const MicroJointPtr& microJoint, const LoopInstancePtr& loopInst,
                                    const CutNodeListPtr& target);
    // The gap's two ends in sheet coordinates, where the cut stops and where it goes on in the
    // loop's cutting direction; false when the loop's joint feature cannot place the joint.
    static bool GetGapEnds(const MicroJointPtr& microJoint, const LoopInstancePtr& loopInst, Point2D& gapStart,
                           Point2D& gapEnd);
    // Where the group begins: the lead-out's start, else the un-pierce point. The group must
    // not be empty.
    static Point2D GetStartPt_of_microjointCutNodes(const CutNodeListPtr& group);
    // A new group of clones that cuts the same gap the other way: the reversed lead-in (its
    // side mirrored), the un-pierce at the former pierce point, the reversed rapid move, the
    // pierce at the former un-pierce point, the reversed lead-out (side mirrored). Every node
    // keeps its flags. The group must have one of the four shapes.
    static CutNodeListPtr ReverseCutNodes(const CutNodeListPtr& group);
    // The compensation of the controller's kerf comes on with a pierce and starts only over a
    // straight move. Where the group ends with its pierce on the contour (a joint without a
    // lead-in) and the cut goes on from there along the arc (cut in its sweep's direction, the
    // kerf on the pierce's side), the pierce moves into the scrap square to the arc, a kerf
    // off (half the radius when the scrap is the arc's inside and smaller), the rapid move over
    // the gap ends there and a straight lead runs onto the contour; the joint keeps its width.
    // Where a sheet's path is made the lead keeps half a kerf off every other contour and out
    // of the other parts, its pierce within the box of the laid parts (three quarters and half
    // a kerf long tried next). True where no lead has room: the caller then starts the arc
    // with a short chord. With the kerf on the contour (the software's offset) or a group of
    // another shape nothing changes (false).
    // The kerf side is the pierce's; kerf 0 takes the loop's tool width.
    static bool LeadOntoArc(CutNodeList& group, const Arc2D& next, const LoopInstance& loopInst, double kerf = 0);
    // The length of the chord a compensation starts over where no lead has room: half a kerf,
    // within a third of the arc left (its sagitta a few thousandths at most).
    static double ChordOntoArc(double kerf, double arcLeft) { return std::min(kerf / 2, arcLeft / 3); }
    // While one lives on a thread, the loops cut there are the software's offset copies, their
    // kerf on the contour: no re-pierce gets a lead (the offset path's compensation is off).
    class KerfOnContour {
    public:
        KerfOnContour();
        ~KerfOnContour();
        KerfOnContour(const KerfOnContour&) = delete;
        KerfOnContour& operator=(const KerfOnContour&) = delete;
        // Whether one lives on this thread.
        static bool Active();

    private:
        bool m_outer;
    };
    // Where a straight lead of the controller's compensation that ends at `on` is pierced: `on`
    // moved along the unit direction (dx, dy) by a kerf, three quarters and half of it (none
    // farther than `most`), the first whose lead keeps `clearance` off every other contour of
    // the sheet and out of the other parts and whose pierce lies within the box of the laid
    // parts (anywhere with `anywhere`). Outside a sheet's path the first. None where no lead
    // has room.
    static std::optional<Point2D> StraightLeadPierce(const Point2D& on, double dx, double dy, double kerf, double most,
                                                     double clearance, const LoopInstance& loopInst, bool anywhere);
    // The same with the pierce put at a given place in the scrap.
    static void LeadFrom(CutNodeList& group, const Point2D& pierce);
    // True when a's point lies strictly nearer to the line's start than b's.
    static bool CompareMJDataByDist(const MicroJointDataOfComCutGroupPtr& a, const MicroJointDataOfComCutGroupPtr& b,
                                    const Line2D& line);
};

} // namespace Quorvant
