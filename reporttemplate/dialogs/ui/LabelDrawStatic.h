#pragma once
// The label dialog's preview of a label page: the paper fitted into the control and the grid
// of labels on it (LabelPreviewLayout), in black outlines without fill. It keeps the page and
// the label from Init and reads their current values at every paint; the dialog refreshes it
// when a value it shows changes.
#include "reporttemplate/edit/LabelPreviewLayout.h"

#include <wx/panel.h>

class wxDC;

namespace Quorvant {

class LabelDrawStatic : public wxPanel {
public:
    LabelDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);

    void Init(ReportTplPagePtr page, LabelTplEntityPtr label);

    // What the next paint draws at the control's current size.
    LabelPreviewLayout GetLayout() const;
    // Draws the preview on a device context of the control's size (the paint handler's).
    void Draw(wxDC& dc) const;

private:
    void OnPaint(wxPaintEvent& event);

    ReportTplPagePtr m_page;
    LabelTplEntityPtr m_label;
};

} // namespace Quorvant
