/*
 * Builds the view and editor-name pair that a command carries.
 */
#include "uilib/EditorData.h"

namespace Quorvant {

EditorData::EditorData(ViewKey view, std::string editorName)
    : m_view(view)
    , m_editorName(std::move(editorName))
{
}

} // namespace Quorvant
