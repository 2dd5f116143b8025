#pragma once
// The pattern property pane as the editor and its actions see it: shown or hidden, and
// filled with the selected patterns. The window side (the dockable "Geometry Property" pane)
// installs itself with PatternPaneLink::Install once it exists; until then, and in programs
// and tests without it, a pane that is never visible and ignores every call is in force.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <memory>

namespace Quorvant {

class IPatternPropertyPane {
public:
    virtual ~IPatternPropertyPane() = default;

    virtual bool IsPaneVisible() const = 0;
    // Shows (activated when `activate`) or hides the pane; nothing when it already is so.
    virtual void ShowPane(bool show, bool delay, bool activate) = 0;
    // Shows the patterns' properties (the list object itself is kept) and the pane.
    virtual void DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns) = 0;
};

class PatternPaneLink {
public:
    // The installed pane (the silent one when none is installed). UI thread only.
    static std::shared_ptr<IPatternPropertyPane> Current();
    // Installs the pane for the process and returns the one it replaces; null puts the
    // silent pane back.
    static std::shared_ptr<IPatternPropertyPane> Install(std::shared_ptr<IPatternPropertyPane> pane);
};

// Installs a pane for the life of the object, putting the previous one back after.
class ScopedPatternPane {
public:
    explicit ScopedPatternPane(std::shared_ptr<IPatternPropertyPane> pane)
        : m_previous(PatternPaneLink::Install(std::move(pane)))
    {
    }
    ~ScopedPatternPane() { PatternPaneLink::Install(m_previous); }
    ScopedPatternPane(const ScopedPatternPane&) = delete;
    ScopedPatternPane& operator=(const ScopedPatternPane&) = delete;

private:
    std::shared_ptr<IPatternPropertyPane> m_previous;
};

} // namespace Quorvant
