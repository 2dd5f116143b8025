#pragma once
// The window side of the sequence pane as its presenter sees it.
namespace Quorvant {

class ICutSeqPaneView {
public:
    virtual ~ICutSeqPaneView() = default;

    virtual bool IsPaneShown() const = 0;
    virtual void ShowPane() = 0;
    // The tree shown and the grid hidden (true), or the other way round.
    virtual void ShowTree(bool tree) = 0;
    // Repaints the view the pane belongs to, whole.
    virtual void RefreshRelativeView() = 0;
};

} // namespace Quorvant
