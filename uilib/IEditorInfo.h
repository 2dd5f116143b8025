#pragma once
#include "uilib/EditorData.h"

namespace Quorvant {

// Says which view and which editor an action or a property panel works for; the commands
// that it builds carry this value.
class IEditorInfo {
public:
    virtual ~IEditorInfo() = default;
    virtual EditorData GetEditorData() const = 0;
};

} // namespace Quorvant
