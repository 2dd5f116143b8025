#pragma once
// The drawing steps that the selection actions share: the picking rectangle, the pattern
// under the cursor (when it is not selected) and the selection; and a cursor drawn in the
// pattern colour with the colour put back after.
#include "geometryfeature/PatternList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class PatternPicker;

class SelectionDrawing {
public:
    static void DrawPicking(boost::shared_ptr<GlViewPort> const& viewPort, PatternPicker const& picker,
        IPatternPtr const& active, PatternListPtr const& selection);
    static void DrawCursor(boost::shared_ptr<GlViewPort> const& viewPort,
        void (*cursor)(boost::shared_ptr<GlViewPort> viewPort));
};

} // namespace Quorvant
