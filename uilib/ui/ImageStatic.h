#pragma once
// One image of an image list, stepped by clicking: each left press records (while a UI test
// case is recorded: VerifyControlOnDialog and ClickImageStaticOnDialog, code 987802 when the
// parent is not a dialog of the system) and then shows the next image, after the last the
// first. Painting: the client area black, the current image stretched inset by 1 pixel;
// nothing without an image list or with a count of 0.
#include "uilib/ui/BufferedStatic.h"

#include <wx/imaglist.h>

namespace Quorvant {

class ImageStatic : public BufferedStatic {
public:
    ImageStatic();
    ImageStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // The list is not owned.
    void SetPicImageList(wxImageList* images, int count);
    int GetCurrentImage() const { return m_current; }
    // Stores and repaints.
    void SetCurrentImage(int index);

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    void OnLeftDown(wxMouseEvent& event);

    wxImageList* m_images = nullptr;
    int m_count = 0;
    int m_current = 0;
};

} // namespace Quorvant
