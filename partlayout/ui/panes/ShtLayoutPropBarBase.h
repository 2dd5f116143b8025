#pragma once
// The base of the sheet layout editor's dockable panes: a property panel that makes its
// commands for the relative view under the sheet editor's name (14501), the same identity as
// the sheet actions, so that pane and action commands share one undo history per view. The
// view's key comes from the host's key source, shared with the other editors' panels.
#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"

namespace Quorvant {

class ShtLayoutPropBarBase : public GeometryFeaturePropertyPanelBase {
public:
    // The relative view's key and the translated editor name "Part Layout" (14501).
    EditorData GetEditorData() const override;
};

} // namespace Quorvant
