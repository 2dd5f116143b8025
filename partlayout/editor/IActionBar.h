#pragma once
// A floating bar of the sheet editor: a small window over the sheet view, made once per editor
// (hidden) and shown at the top right of the view by the editor while an action that uses it
// is current. Positions and sizes are in pixels of the view. The bars' own getters are in
// ISheetActionBars.h.
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class IActionBar {
public:
    virtual ~IActionBar() = default;

    virtual bool IsBarVisible() const = 0;
    virtual void GetBarSize(int& width, int& height) const = 0;
    // The bar's place in its view (its last place when it is hidden).
    virtual void GetBarPosition(int& x, int& y) const = 0;
    // Moves the bar to (x, y) in its view, keeping its size, and repaints it.
    virtual void MoveBar(int x, int y) = 0;
    // Makes the view of the viewport the bar's parent (the first time) and shows it.
    virtual void ShowInView(const boost::shared_ptr<GlViewPort>& viewPort) = 0;
    virtual void HideBar() = 0;
};

} // namespace Quorvant
