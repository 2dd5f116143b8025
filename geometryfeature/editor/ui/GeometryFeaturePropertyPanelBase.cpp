/*
 * Builds the command identity of a panel from its relative view, through one key lookup function
 * that all panels share.
 */
#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"

#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

EditorData GeometryFeaturePropertyPanelBase::GetEditorData() const
{
    return EditorData(GetRelativeViewKey(), PatternEditSteps::EditorName());
}

void GeometryFeaturePropertyPanelBase::SetViewKeySource(ViewKeySource source)
{
    KeySource() = std::move(source);
}

ViewKey GeometryFeaturePropertyPanelBase::GetRelativeViewKey() const
{
    wxView* const view = GetRelativeView();
    ViewKeySource const& source = KeySource();
    // Calling an empty std::function would throw, so the source is tested as well as the view.
    return view && source ? source(view) : ViewKeys::kNone;
}

GeometryFeaturePropertyPanelBase::ViewKeySource& GeometryFeaturePropertyPanelBase::KeySource()
{
    // Created on first use, so a source can be set even during static initialisation.
    static ViewKeySource source;
    return source;
}

} // namespace Quorvant
