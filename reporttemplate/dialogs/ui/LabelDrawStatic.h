#pragma once
// The label dialog's preview of a label page: the paper fitted into the control and the grid
// of labels on it (LabelPreviewLayout), in black outlines without fill; labels that stand past
// the page's margins are drawn crossed in red, and a line under the paper says how many of the
// frame's labels do not fit (they are printed on the next rows and pages). It keeps the page and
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

    // What the next paint draws at the control's current size (the paper fitted above the line
    // of text when labels do not fit).
    LabelPreviewLayout GetLayout() const;
    // The line under the paper: empty when every label fits.
    wxString GetNote() const;
    // Draws the preview on a device context of the control's size (the paint handler's).
    void Draw(wxDC& dc) const;

private:
    int NoteHeight() const;
    void OnPaint(wxPaintEvent& event);

    ReportTplPagePtr m_page;
    LabelTplEntityPtr m_label;
};

} // namespace Quorvant
