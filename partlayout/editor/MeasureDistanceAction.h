#pragma once
// Measuring the distance between two points on the sheet (340): the pointer highlights the
// contour or the sheet border nearest to it, a click fixes it and the next moves slide the
// point along it; the same for the second point, whose click shows the straight, horizontal
// and vertical distance in an information box. It changes no data. The loop instances and
// the border are taken once, at construction.
//
// States: 0 choose the first contour, 1 the first point, 2 the second contour, 3 the second
// point, 4 the result was shown (as 0).
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2D.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"

#include <string>

namespace Quorvant {

class MeasureDistanceAction : public PartLayoutActionBase {
public:
    static constexpr int FirstLoopPrompt = 14660;
    static constexpr int FirstPointPrompt = 14661;
    static constexpr int SecondLoopPrompt = 14662;
    static constexpr int SecondPointPrompt = 14663;

    MeasureDistanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                          boost::shared_ptr<GlViewPort> viewPort);
    ~MeasureDistanceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;

    int GetMeasureState() const { return m_iMeasureState; }
    boost::shared_ptr<LineArc2DList> GetActiveGeom() const { return m_pActiveGeom; }
    boost::shared_ptr<LineArc2DList> GetBorderGeoms() const { return m_pBorderGeoms; }
    Point2D GetFirstPt() const { return m_firstPt; }
    Point2D GetSecondPt() const { return m_secondPt; }

    // The three lines of the result for the two points (translated, joined by line feeds).
    static std::string ResultText(const Point2D& first, const Point2D& second);

private:
    // The border when it is nearer or as near as the nearest contour; else a copy of that
    // contour in sheet coordinates.
    boost::shared_ptr<LineArc2DList> NearestGeom(const Point2D& at) const;
    void ShowResult() const;

    int m_iMeasureState = 0;
    boost::shared_ptr<LineArc2DList> m_pActiveGeom;
    Point2D m_firstPt;
    Point2D m_secondPt;
    LoopInstanceListPtr m_pAllLoopInsts;
    boost::shared_ptr<LineArc2DList> m_pBorderGeoms;
};

} // namespace Quorvant
