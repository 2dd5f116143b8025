#pragma once
// The sheet of the loop-feature tests on the editor harness, every placement with a CAM data
// set of its own (so each holds its own tools, joint and corner sets; the copies of a grid
// share theirs):
//  - R (100 x 40) singly at (20, 20), (140, 20), (260, 20) and as a 2 x 2 grid at (400, 20),
//    copies 120 and 60 apart;
//  - P (200 x 100) singly at (20, 200), (250, 200) and as a 2 x 2 grid at (500, 200), copies
//    220 and 120 apart;
//  - A (120 x 40, its inner loop an array of four holes of diameter 8 along y = 20 from
//    x = 15, 30 apart) at (20, 440);
//  - the open contour (0, 0) - (30, 0) - (30, 20) at (300, 450);
//  - a 100 x 40 rectangle without joints and corners, its upper right corner rounded by 10
//    (the arc tangent to both sides), at (700, 440).
// Micro-joints and corners are those the fixture's rules assign (four joints on every loop,
// a cross corner at every sharp corner).
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Quorvant::Testing {

struct LoopFeatureSheet {
    explicit LoopFeatureSheet(EditorHarness& h)
    {
        auto own = [](PartPlacementPtr const& p) {
            auto cam = boost::dynamic_pointer_cast<PartCamData>(p->GetCamData()->Clone());
            for (PatternLoopCutFeaturePtr const& feature : *cam->GetLoopFeatureList())
                PatternLoopStartCutDataProcessor::UpdateCache(feature->GetLoopStartCutData());
            p->SetCamData(cam);
            return p;
        };
        for (double x : {20.0, 140.0, 260.0})
            r.push_back(own(h.Sheet().Place(SheetPart::R, Point2D(x, 20))));
        r.push_back(own(h.Sheet().PlaceGrid(SheetPart::R, Point2D(400, 20), 2, 2, 120, 60)));
        for (double x : {20.0, 250.0})
            p.push_back(own(h.Sheet().Place(SheetPart::P, Point2D(x, 200))));
        p.push_back(own(h.Sheet().PlaceGrid(SheetPart::P, Point2D(500, 200), 2, 2, 220, 120)));
        a = own(h.Sheet().Place(SheetPart::A, Point2D(20, 440)));
        open = own(h.Sheet().Place(SheetPart::Open, Point2D(300, 450)));
        rounded = h.Sheet().Place(SheetFixture::RoundedRectanglePart(100, 40, 10), Point2D(700, 440));
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        loopInsts = LoopInstManager::GetLoopInstList(h.Instances());
    }

    // The loop instance nearest to the sheet point.
    LoopInstancePtr At(double x, double y) const { return LoopInstManager::GetClosestLoopInst(loopInsts, Point2D(x, y)); }
    static PatternLoopMicroJointPtr Joints(LoopInstancePtr const& li) { return li->GetCacheData()->GetLoopMicroJoint(); }
    static PatternLoopCornerPtr Corners(LoopInstancePtr const& li) { return li->GetCacheData()->GetLoopCorner(); }

    // The joints (corners) of every joint (corner) set of the sheet, each set once, in address
    // order (an undo appends again at the end); a feature twice in a set shows twice.
    using Snapshot = std::map<void const*, std::vector<void const*>>;
    Snapshot JointSnapshot() const
    {
        Snapshot sets;
        for (LoopInstancePtr const& li : *loopInsts) {
            auto& items = sets[Joints(li).get()];
            items.clear();
            for (MicroJointPtr const& joint : *Joints(li)->GetMicroJointList())
                items.push_back(joint.get());
        }
        return Sorted(sets);
    }
    Snapshot CornerSnapshot() const
    {
        Snapshot sets;
        for (LoopInstancePtr const& li : *loopInsts) {
            auto& items = sets[Corners(li).get()];
            items.clear();
            for (ICornerPtr const& corner : *Corners(li)->GetCornerList())
                items.push_back(corner.get());
        }
        return Sorted(sets);
    }
    static Snapshot Sorted(Snapshot sets)
    {
        for (auto& [set, items] : sets)
            std::sort(items.begin(), items.end());
        return sets;
    }
    static size_t Count(Snapshot const& sets)
    {
        size_t count = 0;
        for (auto const& [set, items] : sets)
            count += items.size();
        return count;
    }

    std::vector<PartPlacementPtr> r; // three singles, then the grid
    std::vector<PartPlacementPtr> p; // two singles, then the grid
    PartPlacementPtr a, open, rounded;
    LoopInstanceListPtr loopInsts;
};

} // namespace Quorvant::Testing
