#pragma once
#include "uilib/ViewKeys.h"

#include <string>

namespace Quorvant {

// Where a command was made: the key of the view and the name of the editor.
class EditorData {
public:
    // No view, no name.
    EditorData() = default;
    EditorData(ViewKey view, std::string editorName);

    ViewKey GetView() const { return m_view; }
    void SetView(ViewKey view) { m_view = view; }
    std::string GetEditorName() const { return m_editorName; }
    void SetEditorName(std::string editorName) { m_editorName = std::move(editorName); }

private:
    ViewKey m_view = ViewKeys::kNone;
    std::string m_editorName;
};

} // namespace Quorvant
