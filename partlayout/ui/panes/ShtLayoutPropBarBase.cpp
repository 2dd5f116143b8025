/*
 * Gives commands made in a pane the relative view's key and sheet editor's name.
 */
#include "partlayout/ui/panes/ShtLayoutPropBarBase.h"

#include "partlayout/editor/PartLayoutActionBase.h"

namespace Quorvant {

EditorData ShtLayoutPropBarBase::GetEditorData() const
{
    return EditorData(GetRelativeViewKey(), PartLayoutActionBase::EditorName());
}

} // namespace Quorvant
