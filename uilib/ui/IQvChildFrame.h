#pragma once
// What the window finder needs of the frame library's document frames: a frame that is one
// (the MDI child frame of a document, or a main frame that shows documents) says which of its
// views is active. The frame library's child-frame class implements it.
class wxView;
class wxWindow;

namespace Quorvant {

class IQvChildFrame {
public:
    virtual ~IQvChildFrame() = default;

    // The view that is active in the frame; null when none.
    virtual wxView* GetActiveView() const = 0;

    static IQvChildFrame* Of(wxWindow* window);
};

} // namespace Quorvant
