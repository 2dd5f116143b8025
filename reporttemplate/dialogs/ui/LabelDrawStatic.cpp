/*
 * Draws a preview of a label sheet: the paper, the labels on it and, when some fall outside the
 * margins, a red note below. Nothing is cached: GetLayout works the geometry out again from the
 * page, the label and the client size, and both Draw and GetNote start from it.
 */
#include "reporttemplate/dialogs/ui/LabelDrawStatic.h"

#include "drawwrapper/ui/DcTarget.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/edit/CairoTplCanvas.h"

#include <wx/control.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <string>

namespace Quorvant {

namespace {

constexpr int kNotFittingText = 17340;
constexpr COLORREF kNotFittingColour = RGB(220, 0, 0);

// The line that counts the labels outside the margins.
wxString NoteOf(const LabelPreviewLayout& layout)
{
    if (layout.empty || layout.outside <= 0)
        return wxString();
    std::string text = TplDlgSupport::Text(kNotFittingText);
    // Each number replaces the first %s still left, so the order matters: with 3 of 12 labels
    // outside, the first %s becomes 3 and the second 12. A text with fewer places drops the rest.
    for (long long value : {layout.outside, layout.total})
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    return wxString::FromUTF8(text);
}

} // namespace

// The drawing is fitted to the client size, so a resize moves all of it and the whole panel must
// be repainted.
LabelDrawStatic::LabelDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    Bind(wxEVT_PAINT, &LabelDrawStatic::OnPaint, this);
}

void LabelDrawStatic::Init(ReportTplPagePtr page, LabelTplEntityPtr label)
{
    m_page = std::move(page);
    m_label = std::move(label);
}

LabelPreviewLayout LabelDrawStatic::GetLayout() const
{
    const wxSize size = GetClientSize();
    // The first pass uses the full height to learn whether a note is needed. If so, a second pass
    // fits the paper into what remains: 200 pixels high with a 20 pixel note leaves 180. The lower
    // bound of 1 keeps the height positive in a very small control.
    LabelPreviewLayout layout = LabelPreviewLayout::Compute(size.x, size.y, m_page, m_label);
    // The line of text takes the control's last line; the paper is fitted above it.
    if (!layout.empty && layout.outside > 0)
        layout = LabelPreviewLayout::Compute(size.x, std::max(1, size.y - NoteHeight()), m_page, m_label);
    return layout;
}

int LabelDrawStatic::NoteHeight() const
{
    // GetLayout reserves this height and Draw places the note by it; the extra 4 is split as 2
    // above and 2 below the text.
    return GetCharHeight() + FromDIP(4);
}

wxString LabelDrawStatic::GetNote() const
{
    return NoteOf(GetLayout());
}

void LabelDrawStatic::Draw(wxDC& dc) const
{
    const LabelPreviewLayout layout = GetLayout();
    if (layout.empty)
        return;
    {
        // The canvas ends with this block, before the note is drawn on the same dc.
        CairoTplCanvas canvas(DcTarget(dc));
        canvas.Rectangle(TplPen::Black(), TplBrush::Null(), layout.paper);
        const TplPen red = TplPen::Make(LINE_STYLE_SOLID, 2, kNotFittingColour);
        for (size_t i = 0; i < layout.labels.size(); ++i) {
            const QvRect& label = layout.labels[i];
            // A label without an entry in fits counts as not fitting and is crossed out in red.
            if (i < layout.fits.size() && layout.fits[i]) {
                canvas.Rectangle(TplPen::Black(), TplBrush::Null(), label);
                continue;
            }
            canvas.Rectangle(red, TplBrush::Null(), label);
            canvas.Line(red, {label.left, label.top}, {label.right, label.bottom});
            canvas.Line(red, {label.left, label.bottom}, {label.right, label.top});
        }
    }
    const wxString note = NoteOf(layout);
    if (note.empty())
        return;
    const wxSize size = GetClientSize();
    // The font must be set before Ellipsize, which measures the text with this dc.
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxColour(GetRValue(kNotFittingColour), GetGValue(kNotFittingColour), GetBValue(kNotFittingColour)));
    // Too long a line is cut at the control's right edge, with its start kept readable.
    dc.DrawText(wxControl::Ellipsize(note, dc, wxELLIPSIZE_END, size.x - FromDIP(4)), FromDIP(2),
                size.y - NoteHeight() + FromDIP(2));
}

void LabelDrawStatic::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC, even when Draw then finds an empty layout and
    // draws nothing.
    wxPaintDC dc(this);
    Draw(dc);
}

} // namespace Quorvant
