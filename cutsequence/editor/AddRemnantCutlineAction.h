#pragma once
// Remnant cut lines drawn by hand (146, prompt 16011): each click adds a point; the right
// button, with two or more points, appends one remnant-line sequence whose lines join the
// points in order, and always clears the points (fewer than two only discard them). The
// right button belongs to the action. Drawn: the polyline and a rubber band from its last
// point to the cursor. The cancel key drops the points with the action.
#include "cutsequence/editor/RemnantCutlineActionBase.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class AddRemnantCutlineAction : public RemnantCutlineActionBase {
public:
    static constexpr int PromptText = 16011;

    AddRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                            boost::shared_ptr<GlViewPort> viewPort);
    ~AddRemnantCutlineAction() override;

    int GetActionType() const override;
    bool IsProcessRightClickEvent() const override { return true; }
    int LButtonDown(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    const Point2DList& GetPoints() const { return *m_pPoints; }

protected:
    void DrawLines() override;

private:
    boost::shared_ptr<Point2DList> m_pPoints;
    Point2D m_cursorPt;
};

} // namespace Quorvant
