#include "templatedesign/designer/ui/CtplDesignView.h"

#include "templatedesign/canvas/ui/TplDesignWnd.h"
#include "templatedesign/designer/TplDesignerCommands.h"
#include "templatedesign/designer/ui/CChildFrame.h"
#include "templatedesign/designer/ui/CtplDesignDoc.h"
#include "templatedesign/designer/ui/RulerWnd.h"

#include "reportconfig/TplDesignConfig.h"

#include <wx/docmdi.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(CtplDesignView, wxView);

namespace {

constexpr int kRuler = RulerWnd::kThickness;

} // namespace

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
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
    if (!parent)
        return false;
    auto* frame = new CChildFrame(doc, this, parent);
    m_window = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
    m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(m_window); });
    m_window->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        Layout();
    });
    // Ctrl+Z and Ctrl+Y of the canvas come to its parent, this view's window.
    m_window->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnCommand(event); }, TplDesignerCommands::kUndo,
                   TplDesignerCommands::kRedo);
    Bind(wxEVT_MENU, &CtplDesignView::OnCommand, this, TplDesignerCommands::kUndo, TplDesignerCommands::kNoZoom);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_window, 1, wxEXPAND);
    frame->SetSizer(sizer);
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
    if (auto* frame = dynamic_cast<CChildFrame*>(GetFrame()); frame && doc->GetReportTplPage())
        frame->SetPageId(doc->GetReportTplPage()->GetID());
    const int unit = TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetDisplayUnit();
    if (m_canvas->GetHandle())
        return;
    const wxSize client = m_window->GetClientSize();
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
    Layout();
}

void CtplDesignView::Layout()
{
    if (!m_canvas || !m_canvas->GetHandle())
        return;
    const wxSize client = m_window->GetClientSize();
    m_canvas->SetSize(kRuler, kRuler, std::max(client.x - kRuler, 0), std::max(client.y - kRuler, 0));
    m_horzRuler->SetSize(kRuler, 0, client.x, kRuler);
    m_vertRuler->SetSize(0, kRuler, kRuler, client.y);
    m_canvas->Refresh(false);
    m_horzRuler->Refresh(false);
    m_vertRuler->Refresh(false);
}

bool CtplDesignView::OnClose(bool deleteWindow)
{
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
    if (!m_canvas || !m_canvas->GetHandle()) {
        event.Skip();
        return;
    }
    TplCanvasController& canvas = m_canvas->GetController();
    if (const int type = TplDesignerCommands::EntityTypeOf(id)) {
        canvas.SetEditState(TplCanvasController::kCreate);
        canvas.SetCreateType(type);
        m_canvas->SetCanvasCursor({true, TplCursor::None});
        return;
    }
    switch (id) {
    case TplDesignerCommands::kUndo: Undo(-1); break;
    case TplDesignerCommands::kRedo: Redo(-1); break;
    case TplDesignerCommands::kZoomIn: canvas.SetZoom(canvas.GetZoom() + 0.01); break;
    case TplDesignerCommands::kZoomOut: canvas.SetZoom(canvas.GetZoom() - 0.01); break;
    case TplCanvasController::kCmdPaste: canvas.PasteEntity(0, 0); break;
    default:
        if (!canvas.OnCommand(id))
            event.Skip();
        break;
    }
}

} // namespace Quorvant
