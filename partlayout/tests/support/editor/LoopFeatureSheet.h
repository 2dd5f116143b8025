#pragma once
// The sheet of the loop-feature tests on the editor harness, every placement with a CAM data
// set of its own (so each holds its own tools, joint and corner sets; the copies of a grid
// share theirs):
//  - R (100 x 40) singly at (20, 20), (140, 20), (260, 20) and as a 2 x 2 grid at (400, 20),
//    copies 120 and 60 apart;
//  - P (200 x 100) singly at (20, 200), (250, 200) and as a 2 x 2 grid at (500, 200), copies
//    220 and 120 apart.
// Micro-joints and corners are those the fixture's rules assign (four joints on every loop,
// a cross corner at every sharp corner).
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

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
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        loopInsts = LoopInstManager::GetLoopInstList(h.Instances());
    }

    // The loop instance nearest to the sheet point.
    LoopInstancePtr At(double x, double y) const { return LoopInstManager::GetClosestLoopInst(loopInsts, Point2D(x, y)); }
    static PatternLoopMicroJointPtr Joints(LoopInstancePtr const& li) { return li->GetCacheData()->GetLoopMicroJoint(); }
    static PatternLoopCornerPtr Corners(LoopInstancePtr const& li) { return li->GetCacheData()->GetLoopCorner(); }

    std::vector<PartPlacementPtr> r; // three singles, then the grid
    std::vector<PartPlacementPtr> p; // two singles, then the grid
    LoopInstanceListPtr loopInsts;
};

} // namespace Quorvant::Testing
