#pragma once
// Draws a chain of lines (action type 2): the first click starts the chain, every later
// click ends one segment and starts the next at the same point (the same two doubles, so the
// segments join into one loop). Each segment is one undoable command; the action stays
// current until Esc. A click on the segment's own start (|dx| + |dy| <= 0.0001) would make a
// line of no length and is refused.
#include "geometryfeature/editor/DrawAndEditLinePatternAction.h"

namespace Quorvant {

class DrawMultiLinePatternAction : public DrawAndEditLinePatternAction {
public:
    DrawMultiLinePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawMultiLinePatternAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
};

} // namespace Quorvant
