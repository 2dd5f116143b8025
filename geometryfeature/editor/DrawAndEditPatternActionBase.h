#pragma once
// The common scheme of the draw-and-edit actions of the standard shapes (line, rectangle,
// arc, circle, ellipse, single-D, double-D, obround, radius slot, rounded-corner rectangle,
// triangle). Each class draws a new shape of its kind click by click and reshapes an
// existing one by a grip; this base runs both modes, and the shape gives the steps:
//
//  - drawing (grip 0): the click of draw step k (TakeClick) fixes one parameter and moves the
//    step on with the next prompt; moves between clicks recompute the next parameter
//    (FollowCursor: rubber band). The click of the last step but one builds the pattern
//    (MakePattern), sets the first prompt again and the draw step to the final step, and adds
//    the pattern as one undoable command; selection follows with the pattern selected. A
//    click in the final step acts as one in step 0. A shape may refuse a click (LButtonDown
//    answers 0 and nothing moves on).
//  - grip mode (grip 1 and up), entered only through SetGripPoint: moves change what the grip
//    controls (DragGrip); a press commits wherever it is, after ReleaseGrip has applied the
//    click where the shape wants it: a new pattern of the class, one GripEditCommand on the
//    edited pattern, then selection with the edited pattern (the part's object) selected.
//
// Grips are found either among the edited pattern's snap points (SnapGrips: the row of each
// snap index, |dx| + |dy| < 1e-4) or among points the shape computes from the parameters it
// has just loaded (ComputedGrips, MathEx::PointEqual, first match wins). No match leaves the
// action drawing from step 0 with its first prompt.
//
// The preview: the pattern colour of the display options, the shape (DrawShape, which draws
// only in the steps the shape names), the colour put back, then the cross-hair cursor (a
// shape may put the colour back after the cursor instead).
#include "geometryfeature/editor/GripEditPatternActionBase.h"

#include <vector>

namespace Quorvant {

class DrawAndEditPatternActionBase : public GripEditPatternActionBase {
public:
    // What a shape's grip is: its number and its prompt.
    struct GripRow {
        int grip = 0;
        int prompt = 0;
    };
    // A grip at a computed position.
    struct GripSpot {
        Point2D point;
        GripRow row;
    };
    // The shape's steps: its action type, the prompt shown in each draw step from 0 (the
    // first prompt) to the last one before the finishing click, and so the final draw step
    // (the number of prompts).
    struct Steps {
        int actionType = 0;
        std::vector<int> prompts;
    };

    DrawAndEditPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
        boost::shared_ptr<GlViewPort> viewPort, Steps steps);
    ~DrawAndEditPatternActionBase() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Esc: the base's answer (a new selection action, nothing made); 1.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    // Stores the pattern and loads the shape's parameters from it when it is of the class;
    // draw step, grip and prompt stay.
    void SetEditPattern(IPatternPtr pattern) override;
    // On a match the grip number and its prompt; else nothing changes.
    void SetGripPoint(Point2D point) override;

    // The draw step after the finishing click.
    int FinalStep() const { return static_cast<int>(m_steps.prompts.size()); }

protected:
    // The click of draw step `step` (0 to FinalStep() - 1); false refuses it.
    virtual bool TakeClick(int step, Point2D const& p) = 0;
    // A move in draw step `step` (1 to FinalStep() - 1).
    virtual void FollowCursor(int step, Point2D const& p) = 0;
    // A move while grip m_iGrip is dragged.
    virtual void DragGrip(Point2D const& p) = 0;
    // The press that ends a grip drag, before the pattern is made; nothing by default.
    virtual void ReleaseGrip(Point2D const& p);
    // A new pattern of the class from the parameters.
    virtual IPatternPtr MakePattern() const = 0;
    // The parameters from a pattern of the class (the cast has succeeded).
    virtual void LoadPattern(IPatternPtr const& pattern) = 0;
    // Whether the pattern is of the action's class.
    virtual bool IsOwnKind(IPatternPtr const& pattern) const = 0;
    // The preview of the shape in the pattern colour, in the steps and grip states it names.
    virtual void DrawShape() = 0;
    // The grip rows by snap index (snap-point shapes), or the computed grip positions in their
    // order of test (the others); a shape fills one of the two.
    virtual std::vector<GripRow> SnapGrips() const;
    virtual std::vector<GripSpot> ComputedGrips() const;
    // True: the colour is put back after the cursor, which is then drawn in the pattern
    // colour.
    virtual bool RestoresColourAfterCursor() const { return false; }

    // True while a grip is dragged (grip mode).
    bool IsDragging() const { return m_iGrip > 0; }

    // Shape arithmetic shared by the classes.
    // atan2 of p about c, in (-pi, pi].
    static double PolarAngle(Point2D const& c, Point2D const& p);
    // c + r (cos a, sin a).
    static Point2D PointAt(Point2D const& c, double r, double a);
    // p turned by the angle about c.
    static Point2D Turned(Point2D const& c, double angle, Point2D const& p);
    // width / radius within [0, 1]; 0 for a radius of 0 (or anything not finite), so that
    // acos and asin of it stay finite.
    static double ClampedRatio(double width, double radius);

private:
    Steps m_steps;
};

} // namespace Quorvant
