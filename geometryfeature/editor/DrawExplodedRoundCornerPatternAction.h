#pragma once
// Draws a rounded rectangle as separate arcs and lines (action type 8): the centre, a corner
// (length and width twice its offset from the centre), then the corner radius (the distance
// of the third click from the centre, at most half the smaller extent). The pieces run
// counter-clockwise: the four corner arcs, then the four sides between them; a piece of no
// length (a side or an arc of at most 0.0001) is left out, so a radius of half the width
// drops the left and right sides and a radius of 0 gives a plain rectangle of four lines.
// Each piece is one undoable command, and selection follows with the pieces selected. A
// corner giving a length or width of at most 0.0001 is refused.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

#include <vector>

namespace Quorvant {

class DrawExplodedRoundCornerPatternAction : public GeometryFeatureActionBase {
public:
    DrawExplodedRoundCornerPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
        boost::shared_ptr<GlViewPort> viewPort);
    ~DrawExplodedRoundCornerPatternAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // 0 no centre yet, 1 centre given, 2 length and width given, 3 shape made.
    int GetDrawStep() const { return m_iDrawStep; }

private:
    struct Piece {
        bool arc = false;
        Point2D a;     // the arc's centre, or the line's start
        Point2D b;     // the line's end
        double r = 0;  // the arc's radius
        double start = 0;
    };
    // The pieces that are kept at corner radius r, in the order they are made.
    std::vector<Piece> Pieces(double r) const;
    void SizeFrom(Point2D const& p);
    void RadiusFrom(Point2D const& p);

    Point2D m_centre;
    double m_length = 0;
    double m_width = 0;
    double m_radius = 0;
    int m_iDrawStep = 0;
};

} // namespace Quorvant
