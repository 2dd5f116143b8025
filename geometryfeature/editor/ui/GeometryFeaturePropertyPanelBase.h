#pragma once
// The base of the geometry editor's dockable panels: a property panel (XBarBase) that says
// for which view and editor its commands are made, the same identity as the editor's
// actions, so that both share one undo history per view.
#include "uilib/IEditorInfo.h"
#include "uilib/ViewKeys.h"
#include "uilib/ui/XBarBase.h"

#include <functional>

class wxView;

namespace Quorvant {

class GeometryFeaturePropertyPanelBase : public XBarBase, public IEditorInfo {
public:
    // Gives the key of a view; the host sets it (the frame knows its views' keys).
    using ViewKeySource = std::function<ViewKey(wxView* view)>;

    // The relative view's key and the translated editor name "Geometry" (12005).
    EditorData GetEditorData() const override;

    static void SetViewKeySource(ViewKeySource source);
    // The key of the relative view (ViewKeys::kNone without a view or a source).
    ViewKey GetRelativeViewKey() const;

private:
    static ViewKeySource& KeySource();
};

} // namespace Quorvant
