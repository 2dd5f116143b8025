#pragma once
// The base of the four actions that make and reshape array patterns (line, arc, circle and
// grid arrays). Drawing: the user picks a standard shape to repeat (the control pattern),
// then gives the array's parameters click by click while copies of the shape follow the
// cursor; the last click adds the array with one AddArrayPatternCommand. Grip editing: the
// selection action hands over an array and one of its control points; moves change what the
// point names and the next click gives the array its new parameters with one
// GripEditCommand. Both end in selection with the array selected.
//
// Counts are derived from the cursor by division; a rule whose divisor is 0, whose quotient
// is not finite, or whose count would pass kMaxCopies fails and leaves the values as they
// were, so no rule ever converts a value that is not finite and a far cursor never asks for
// millions of copies. An array that would be degenerate (radius 0, repeat angle 0, fewer
// than two copies) is not made: the finishing click is refused.
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternRelationList.h"
#include "geometryfeature/editor/GripEditPatternActionBase.h"

#include <vector>

namespace Quorvant {

class EditArrayPatternActionBase : public GripEditPatternActionBase {
public:
    // The most copies an array made here may have.
    static constexpr int kMaxCopies = 10000;

    EditArrayPatternActionBase();
    EditArrayPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    EditArrayPatternActionBase(const EditArrayPatternActionBase&) = default;
    EditArrayPatternActionBase& operator=(const EditArrayPatternActionBase&) = default;
    ~EditArrayPatternActionBase() override;

    // Grip mode: commits the parameters of the last move. Drawing: step 0 picks the control
    // pattern (a standard shape, else the warning "Please select a standard pattern." and 0);
    // later steps take the click of the step, the last one making the array.
    int LButtonDown(double& x, double& y) override;
    // Step 0 of drawing: the pattern nearest the cursor (control patterns left out) is
    // hovered. Otherwise the rule of the step or grip follows the cursor.
    int MovePoint(double& x, double& y) override;
    // The hovered pattern highlighted in step 0, the cursor, then the preview copies.
    int DrawBeforeFinish() override;
    // Grip mode as the base; drawing: a control pattern that left the part restarts at step 0.
    void UpdateForUndoRedo() override;

    IPatternPtr GetHoverPattern() const { return m_pHoverPat; }
    IPatternPtr GetControlPattern() const { return m_pControlPat; }

protected:
    // What a click in a parameter step does.
    enum class Click { Refused, Next, Finish };

    // The prompt of step 0.
    virtual int InitialPrompt() const = 0;
    // The parameters right after the pick, from the control pattern's base point; the prompt
    // of step 1.
    virtual int StartParameters(Point2D const& base) = 0;
    // The click of draw step `step` (1 and up); on Next it sets the step and prompt itself.
    virtual Click TakeClick(int step, Point2D const& p) = 0;
    // A move in draw step `step` (1 and up).
    virtual void FollowCursor(int step, Point2D const& p) = 0;
    // A move while grip m_iGrip is dragged.
    virtual void DragGrip(Point2D const& p) = 0;
    // A new array of the class from the parameters, with the relations when given.
    virtual IArrayPatternPtr MakeArray(PatternRelationListPtr relations) const = 0;
    // Whether the parameters make a sound array.
    virtual bool IsBuildable() const = 0;
    // The places of the preview copies (empty when no preview is due), where the control
    // pattern's base point goes.
    virtual std::vector<Point2D> CopyPositions() const = 0;

    // SetEditPattern's common part: stores the pattern and takes its control pattern; the
    // array, or null when the pattern is no array.
    IArrayPatternPtr TakeEditPattern(IPatternPtr pattern);
    // Sets grip and prompt from the first of the candidates equal to the point
    // (MathEx::PointEqual); nothing on no match.
    struct GripSpot {
        Point2D point;
        int grip = 0;
        int prompt = 0;
    };
    void MatchGrip(std::vector<GripSpot> const& spots, Point2D const& point);

    // Count arithmetic that refuses what cannot be a count: floor(q) as an int when q is finite
    // and |q| <= kMaxCopies.
    static bool FloorCount(double q, int& k);
    // The cursor's angle about c.
    static double PolarAngle(Point2D const& c, Point2D const& p);
    static Point2D PointAt(Point2D const& c, double r, double a);

    IPatternPtr m_pHoverPat;
    IPatternPtr m_pControlPat;

private:
    void Finish();
};

} // namespace Quorvant
