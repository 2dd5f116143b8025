#pragma once
// Picking patterns by a click or a dragged rectangle, shared by the two selection actions:
// the pick state (0 nothing picked, 1 rectangle being dragged, 2 picking finished), the two
// corners, the release, the merge into a selection and the drawing of the rectangle.
#include "geometryfeature/PatternList.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace Quorvant {

class GlViewPort;

class PatternPicker {
public:
    // The pattern nearest a point, at any distance; empty when the part has none.
    using Nearest = std::function<IPatternPtr(Point2D const&)>;

    int State() const { return m_state; }
    void SetState(int state) { m_state = state; }

    // Button down: state 1, both corners at the cursor.
    void Begin(double x, double y);
    // Both corners at the cursor, the state left as it is.
    void SetCorners(double x, double y);
    // While dragging (state 1), the current corner follows the cursor.
    void Track(double x, double y);

    // Button up in state 1: the current corner at the cursor, then the patterns found:
    // corners equal within 1e-9 in x and y -> the pattern nearest the first corner; else the
    // patterns inside the rectangle of the corners (control patterns of arrays left out).
    // Nothing found -> state 0 and the selection unchanged; else the selection is replaced
    // (or, when `add`, extended), each pattern kept once, and state 2. True when something
    // was found. Outside state 1 nothing happens (false).
    bool Release(double x, double y, PatternList const& patterns, Nearest const& nearest, bool add,
        PatternList& selection);

    // The patterns of `found` that are not in `selection` yet (by id) are appended, in order.
    static void AppendMissing(PatternList& selection, PatternList const& found);

    // In state 1, the rectangle with line stipple factor 2, pattern 0xCCCC; the stipple in
    // force before is put back.
    void DrawBox(boost::shared_ptr<GlViewPort> const& viewPort) const;

private:
    int m_state = 0;
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
};

} // namespace Quorvant
