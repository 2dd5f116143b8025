#pragma once
// The window side of the pattern property panel, as the presenter sees it.
#include "geometryfeature/editor/PatternPropertyPage.h"
#include "uilib/ViewKeys.h"

#include <string>

namespace Quorvant {

class IPatternPropertyView {
public:
    virtual ~IPatternPropertyView() = default;

    // Replaces the grid's content with the page (every row mapping of the old content is
    // dropped) and shows the pane if it is hidden.
    virtual void ShowPage(const PatternPropertyPage& page) = 0;
    // Tells the user that a value was refused (exclamation icon).
    virtual void ShowRefusal(const std::string& text, const std::string& caption) = 0;
    // Redraws the view the panel works for.
    virtual void RefreshRelativeView() = 0;
    // The key of that view (ViewKeys::kNone without one).
    virtual ViewKey GetRelativeViewKey() const = 0;
};

} // namespace Quorvant
