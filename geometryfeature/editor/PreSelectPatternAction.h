#pragma once
// The picking step that the copy, delete, move and rotate actions inherit: the user picks
// patterns by a click (the nearest pattern of the list, at any distance) or a rectangle;
// Ctrl adds to the selection, Ctrl+A picks every pattern. The selection holds each pattern
// once. Prompts: 12480 at the start, 12481 while dragging, then 12484 with a selection or
// 12482 without.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"
#include "geometryfeature/editor/PatternPicker.h"

namespace Quorvant {

class PreSelectPatternAction : public GeometryFeatureActionBase {
public:
    PreSelectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~PreSelectPatternAction() override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Esc as the base; then Ctrl+A appends every pattern of the part that is not selected.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    // The rectangle, the active pattern when not selected, the selection, then the
    // rectangle-selection cursor in the pattern colour.
    int DrawBeforeFinish() override;

    PatternListPtr GetSelectPats() const { return m_pSelPats; }
    IPatternPtr GetActivePat() const { return m_pActivePat; }
    int GetPickState() const { return m_picker.State(); }

protected:
    IPatternPtr m_pActivePat;
    PatternListPtr m_pSelPats;
    PatternPicker m_picker;

private:
    IPatternPtr NearestTo(Point2D const& pt) const;
};

} // namespace Quorvant
