/*
 * Builds the contents of one page tab in two stages and keeps them in step. OnCreate makes the tab
 * with an empty window while no page is known; OnPageReady, called by the document, creates the
 * canvas, rulers and zoom strip the first time and afterwards only exchanges the page. From then
 * on the canvas holds the zoom and scroll positions: the zoom list changes the canvas, whose
 * listener runs FollowCanvas to bring rulers and list after it. Commands from the ribbon and from
 * the canvas meet in OnCommand, and undo and redo work on a history tied to this view's key.
 */
#include "templatedesign/designer/ui/CtplDesignView.h"

#include "templatedesign/canvas/ui/TplDesignWnd.h"
#include "templatedesign/designer/TplDesignerCommands.h"
#include "templatedesign/designer/ui/CChildFrame.h"
#include "templatedesign/designer/ui/CtplDesignDoc.h"
#include "templatedesign/designer/ui/RulerWnd.h"

#include "templatedesign/designer/TplPageTitle.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataText.h"
#include "reportconfig/TplDesignConfig.h"

#include <wx/aui/tabmdi.h>
#include <wx/choice.h>
#include <wx/docmdi.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(CtplDesignView, wxView);

namespace {

constexpr int kRuler = RulerWnd::kThickness;

wxString ZoomLabel(double zoom)
{
    // Rounded, since a plain cast cuts off: 0.29 * 100 comes out just below 29 and would be shown
    // as 28.
    return wxString::Format("%d %%", static_cast<int>(std::lround(zoom * 100)));
}

} // namespace

// The history takes the key, so m_key has to stay declared before m_history: members are
// initialised in the order of their declaration.
CtplDesignView::CtplDesignView() : m_key(ViewKeys::New()), m_history(m_key) {}

CtplDesignView::~CtplDesignView() = default;

CtplDesignDoc* CtplDesignView::GetDesignDoc() const
{
    return dynamic_cast<CtplDesignDoc*>(GetDocument());
}

bool CtplDesignView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    // A page can live only as a tab of the main window; with another top window the creation
    // fails.
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
    if (!parent)
        return false;
    auto* frame = new CChildFrame(doc, this, parent);
    m_window = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
    m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Draws nothing, but the wxPaintDC has to be created: on Windows it is what marks the area as
    // painted, and without it paint events would keep coming.
    m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(m_window); });
    m_window->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // Does nothing until OnPageReady has created the canvas window.
        Layout();
    });
    // Ctrl+Z and Ctrl+Y of the canvas come to its parent, this view's window.
    m_window->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnCommand(event); }, TplDesignerCommands::kUndo,
                   TplDesignerCommands::kRedo);
    // Takes the ribbon's commands, which the framework passes from the main window to the current
    // view. The binding above is for keys pressed in the canvas.
    Bind(wxEVT_MENU, &CtplDesignView::OnCommand, this, TplDesignerCommands::kUndo, TplDesignerCommands::kNoZoom);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_window, 1, wxEXPAND);
    frame->SetSizer(sizer);
    // Makes only the object; its window follows in OnPageReady. Until then GetHandle is empty, and
    // Layout and OnCommand use that to tell that the page is not ready.
    m_canvas = new TplDesignWnd(m_key);
    frame->Show();
    return true;
}

void CtplDesignView::OnPageReady()
{
    CtplDesignDoc* doc = GetDesignDoc();
    if (!doc || !m_canvas)
        return;
    m_canvas->SetReportTplPage(doc->GetReportTplPage());
    // Gives the tab the id that its destructor later removes from the page tracker.
    if (auto* frame = dynamic_cast<CChildFrame*>(GetFrame()); frame && doc->GetReportTplPage())
        frame->SetPageId(doc->GetReportTplPage()->GetID());
    UpdateTabTitle();
    const int unit = TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetDisplayUnit();
    // The windows exist already, so a further page needs only the steps above.
    if (m_canvas->GetHandle())
        return;
    const wxSize client = m_window->GetClientSize();
    // A tab that has no real size yet may be smaller than the rulers: a client width of 20 less 24
    // would give -4, so at least 1 is used.
    m_canvas->Create(m_window, kCanvasId, wxPoint(kRuler, kRuler),
                     wxSize(std::max(client.x - kRuler, 1), std::max(client.y - kRuler, 1)));
    m_horzRuler = new HorzRulerWnd;
    m_horzRuler->Create(m_window, kHorzRulerId, wxPoint(kRuler, 0), wxSize(std::max(client.x - kRuler, 1), kRuler));
    m_horzRuler->SetDisplayUnit(unit);
    m_vertRuler = new VertRulerWnd;
    m_vertRuler->Create(m_window, kVertRulerId, wxPoint(0, kRuler), wxSize(kRuler, std::max(client.y - kRuler, 1)));
    m_vertRuler->SetDisplayUnit(unit);
    m_corner = new CornerBoxWnd;
    m_corner->Create(m_window, kCornerId, wxPoint(0, 0), wxSize(kRuler, kRuler));

    m_zoomStrip = new wxPanel(m_window, wxID_ANY);
    m_zoomList = new wxChoice(m_zoomStrip, kZoomListId);
    // Filled in the order of ZoomSteps, because the choice handler uses the position in the list
    // as an index into the steps.
    for (double step : TplCanvasController::ZoomSteps())
        m_zoomList->Append(ZoomLabel(step));
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->AddStretchSpacer();
    strip->Add(new wxStaticText(m_zoomStrip, wxID_ANY, wxString::FromUTF8(DataText::TranslateString(kZoomText))), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    strip->Add(m_zoomList, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 2);
    m_zoomStrip->SetSizerAndFit(strip);
    m_zoomList->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        const auto& steps = TplCanvasController::ZoomSteps();
        const int index = event.GetSelection();
        if (m_canvas && index >= 0 && index < static_cast<int>(steps.size()))
            m_canvas->GetController().SetZoom(steps[index]);
    });
    // The listener reports later changes only, so the call after it gives rulers and list their
    // starting values.
    m_canvas->SetViewListener([this] { FollowCanvas(); });
    FollowCanvas();
    Layout();
}

int CtplDesignView::GetZoomStripHeight() const
{
    return m_zoomStrip ? m_zoomStrip->GetBestSize().y : 0;
}

void CtplDesignView::FollowCanvas()
{
    if (!m_canvas || !m_horzRuler || !m_vertRuler)
        return;
    const TplCanvasController& canvas = m_canvas->GetController();
    m_horzRuler->SetView(canvas.GetHorzBar().pos, canvas.GetZoom());
    m_vertRuler->SetView(canvas.GetVertBar().pos, canvas.GetZoom());
    if (m_zoomList) {
        const auto& steps = TplCanvasController::ZoomSteps();
        // Stays "not found" when the zoom lies between two steps, which leaves the list without a
        // selection.
        int index = wxNOT_FOUND;
        for (std::size_t k = 0; k < steps.size(); ++k)
            if (std::abs(steps[k] - canvas.GetZoom()) < 1e-6)
                index = static_cast<int>(k);
        if (m_zoomList->GetSelection() != index)
            m_zoomList->SetSelection(index);
    }
}

void CtplDesignView::UpdateTabTitle()
{
    CtplDesignDoc* doc = GetDesignDoc();
    wxWindow* frame = GetFrame();
    if (!doc || !frame || !doc->GetReportTplPage())
        return;
    const std::string title =
        TplPageTitle::Of(DataBaseMgr::GetInstance()->GetRptLibDBConnect(), *doc->GetReportTplPage());
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame))
        child->SetTitle(wxString::FromUTF8(title));
    else
        frame->SetLabel(wxString::FromUTF8(title));
}

void CtplDesignView::Layout()
{
    if (!m_canvas || !m_canvas->GetHandle())
        return;
    const wxSize client = m_window->GetClientSize();
    const int strip = GetZoomStripHeight();
    // The strip takes its height from the bottom first, the rulers then theirs from the top and
    // left. In a client area of 800 by 600 with a strip of 30, height is 570, the canvas gets 776
    // by 546 at (24, 24), and the strip starts at y = 570.
    const int height = std::max(client.y - strip, 0);
    m_canvas->SetSize(kRuler, kRuler, std::max(client.x - kRuler, 0), std::max(height - kRuler, 0));
    // The rulers run along the canvas only: not over the zoom strip.
    m_horzRuler->SetSize(kRuler, 0, std::max(client.x - kRuler, 0), kRuler);
    m_vertRuler->SetSize(0, kRuler, kRuler, std::max(height - kRuler, 0));
    if (m_zoomStrip)
        m_zoomStrip->SetSize(0, height, client.x, strip);
    m_canvas->Refresh(false);
    m_horzRuler->Refresh(false);
    m_vertRuler->Refresh(false);
}

bool CtplDesignView::OnClose(bool deleteWindow)
{
    // The base class closes the document, which may ask about saving; if that is cancelled the
    // view stays active.
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    return true;
}

void CtplDesignView::OnDraw(wxDC*) {}

std::vector<std::string> CtplDesignView::UpdateUndoRedoList(int command)
{
    if (command == TplDesignerCommands::kUndo)
        return m_history.UpdateUndoList();
    if (command == TplDesignerCommands::kRedo)
        return m_history.UpdateRedoList();
    return {};
}

void CtplDesignView::Undo(int count)
{
    m_history.Undo(count);
    // Cleared after the history has run, as the change may have taken away something that was
    // selected.
    if (m_canvas)
        m_canvas->ClearSelection();
}

void CtplDesignView::Redo(int count)
{
    m_history.Redo(count);
    if (m_canvas)
        m_canvas->ClearSelection();
}

void CtplDesignView::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Before the page is ready there is nothing to act on, so the event is left to other handlers.
    if (!m_canvas || !m_canvas->GetHandle()) {
        event.Skip();
        return;
    }
    TplCanvasController& canvas = m_canvas->GetController();
    // A non-zero type marks a drawing tool: the canvas is put into its create state for that type
    // and the command is finished. Zero falls through to the switch.
    if (const int type = TplDesignerCommands::EntityTypeOf(id)) {
        canvas.SetEditState(TplCanvasController::kCreate);
        canvas.SetCreateType(type);
        m_canvas->SetCanvasCursor({true, TplCursor::None});
        return;
    }
    switch (id) {
    // -1 takes the newest command from a fresh list, so no drop-down need have been opened before.
    case TplDesignerCommands::kUndo: Undo(-1); break;
    case TplDesignerCommands::kRedo: Redo(-1); break;
    // The ribbon's zoom keeps the middle of the canvas where it is.
    case TplDesignerCommands::kZoomIn:
    case TplDesignerCommands::kZoomOut: {
        const QvSize size = m_canvas->GetClientSize();
        // The fixed point is half the client size: (388, 273) for a canvas of 776 by 546.
        canvas.StepZoom(id == TplDesignerCommands::kZoomIn, {size.cx / 2, size.cy / 2});
        break;
    }
    case TplCanvasController::kCmdPaste: canvas.PasteHere(); break;
    default:
        // The canvas controller is offered what is left; an id it does not take is skipped, so
        // that the search can go on to the main window.
        if (!canvas.OnCommand(id))
            event.Skip();
        break;
    }
}

} // namespace Quorvant
