#pragma once
// The corner panel as the corner actions and the sheet layout editor see it: in add mode the
// kind and value every added corner gets; in edit mode the selected corners (the view and
// editor, every loop's corner set and the corners are kept for the edits the panel builds).
// Both displays show the pane.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/editor/ICutFeaturePanel.h"

namespace Quorvant {

class ICornerPanel : public virtual ICutFeaturePanel {
public:
    // The add-mode kind and value.
    virtual tagCornerType GetCornerType() const = 0;
    virtual double GetCornerVal() const = 0;
    // Add mode with the kind and value.
    virtual void DisplayCornerData(tagCornerType type, double value) = 0;
    // Edit mode for the corners (at least one), all held by sets of allCorners.
    virtual void DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners,
                                   CornerListPtr corners) = 0;
};

} // namespace Quorvant
