#pragma once
// Makes the dockable "Geometry Property" pane (PatternPropertyPanel) the pattern property
// pane of the editor and its actions. Every call goes to the panel that exists when it is
// made; before the panel is created, the pane counts as hidden and ignores the calls.
#include "geometryfeature/editor/IPatternPropertyPane.h"

namespace Quorvant {

class PatternPaneAdapter : public IPatternPropertyPane {
public:
    bool IsPaneVisible() const override;
    void ShowPane(bool show, bool delay, bool activate) override;
    void DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns) override;

    // Installs a new adapter as the pane of the process.
    static void Install();
};

} // namespace Quorvant
