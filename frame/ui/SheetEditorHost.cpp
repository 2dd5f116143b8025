#include "frame/ui/SheetEditorHost.h"

#include "cutsequence/CutNodeHighlight.h"
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SequenceEditor.h"
#include "cutsequence/ui/CutSeqPane.h"
#include "cutsequence/ui/SeqSortDlgView.h"
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/FolderNode.h"
#include "basedata/ui/ProgressDlg.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "geometrybase/Rect2D.h"
#include "frame/ui/GlViewSupport.h"
#include "frame/ui/SheetPanes.h"
#include "frame/ui/ViewCommands.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "partlayout/calc/IntfCheckTaskEx.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetFeatureStateCommand.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "partlayout/panes/SheetDrawingParts.h"
#include "partlayout/ui/panes/ImportDxfDwg2SheetDlg.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "partlayout/ui/panes/ResetCornerFeatureDlg.h"
#include "partlayout/ui/panes/ResetLeadDataDlg.h"
#include "partlayout/ui/panes/ResetLoopToolDlg.h"
#include "partlayout/ui/panes/ResetMicroJointDlg.h"
#include "partlayout/ui/panes/ResetStartCutPointDlg.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/ui/NCViewBar.h"
#include "uilib/CommandManager.h"
#include "uilib/IAction.h"
#include "uilib/IEditor.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/ViewEventBinder.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

namespace Quorvant {
namespace {

constexpr int kProductTitle = 11501;

// The document view of a sheet: the sheet's messages arrive here.
class SheetDocView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

FolderNodePtr PartsLibrary()
{
    const auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    const FolderNodePtr root = main ? DataCenterItemLoader::LoadProductTree(main) : FolderNodePtr();
    return root ? boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(SheetEditorHost::PartsLibraryFolder))
                : FolderNodePtr();
}

wxString Text(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

} // namespace

// What the binder talks to: the editor, with a repaint after every event.
class SheetEditorHost::EditorLink : public IEditor {
public:
    explicit EditorLink(SheetEditorHost& host) : m_host(host) {}

    int LButtonDown(double& x, double& y) override { return After(Editor().LButtonDown(x, y)); }
    int LButtonUp(double& x, double& y) override { return After(Editor().LButtonUp(x, y)); }
    int LButtonDBClk(double& x, double& y) override { return After(Editor().LButtonDBClk(x, y)); }
    int RButtonUp(double& x, double& y) override { return After(Editor().RButtonUp(x, y)); }
    int MovePoint(double& x, double& y) override { return After(Editor().MovePoint(x, y)); }
    int OnKeyDown(unsigned c, unsigned r, unsigned f) override { return After(Editor().OnKeyDown(c, r, f)); }
    int OnKeyUp(unsigned c, unsigned r, unsigned f) override { return After(Editor().OnKeyUp(c, r, f)); }

    boost::shared_ptr<IAction> GetActionObject() override { return Editor().GetActionObject(); }
    void SetDummyAction() override { Editor().SetDummyAction(); }
    boost::shared_ptr<GlViewPort> GetDrawer() override { return Editor().GetDrawer(); }
    void DisplayPromptMessage() override { Editor().DisplayPromptMessage(); }
    void UpdateActionForUndoRedo() override { Editor().UpdateActionForUndoRedo(); }
    std::string GetEditorName() override { return Editor().GetEditorName(); }

private:
    IEditor& Editor() { return m_host.CurrentEditor(); }
    int After(int result)
    {
        m_host.Redraw();
        return result;
    }

    SheetEditorHost& m_host;
};

// The sheet's sequence editor as the sequence pane reaches it; detached when the host goes.
class SheetEditorHost::SequencePaneLink : public ISeqPaneEditor {
public:
    explicit SequencePaneLink(SheetEditorHost& host) : m_host(&host) {}
    void Detach() { m_host = nullptr; }

    int GetCurrentActionType() override
    {
        if (!m_host || !m_host->m_sequenceMode)
            return -1;
        auto const action = m_host->m_seqEditor->GetActionObject();
        return action ? action->GetActionType() : -1;
    }
    // Enters sequence editing when the view is elsewhere, with the prompt and a repaint.
    void SetAction(int actionType) override
    {
        if (m_host)
            m_host->SetSequenceAction(actionType);
    }
    void SelectSeqUnits(const CutSequenceListPtr& selection) override
    {
        if (!m_host || !m_host->m_sequenceMode)
            return;
        if (auto const select =
                boost::dynamic_pointer_cast<SelectCutSequenceAction>(m_host->m_seqEditor->GetActionObject()))
            select->SelectedSeqUnit(selection);
    }

private:
    SheetEditorHost* m_host;
};

SheetEditorHost::SheetEditorHost(wxWindow* parent, wxFrame* mainFrame, Sheet sheet, wxDocument* document)
    : m_mainFrame(mainFrame)
    , m_sheet(std::move(sheet))
    , m_intersecting(boost::make_shared<PartPlacementList>())
    , m_viewPort(boost::make_shared<GlViewPort>())
{
    SheetPanes::Create(mainFrame);
    m_container = new wxPanel(parent);
    m_view = new wxGLCanvas(m_container, GlCanvasSurface::DisplayAttributes(), wxID_ANY, wxDefaultPosition,
                            wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    m_view->SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    m_container->SetSizer(sizer);

    // The editor with the sheet's data before its first event.
    m_editor = boost::make_shared<PartLayoutEditor>(m_viewPort);
    m_editor->SetMatSize(m_sheet.matSize);
    m_editor->SetPartPmts(m_sheet.partPmts);
    m_editor->SetPartInsts(m_sheet.partInsts);
    m_editor->SetIntersectingPartPmts(m_intersecting);
    m_editor->SetParamConfig(m_sheet.paramConfig);
    m_ncEditor = boost::make_shared<MacRouterEditor>(m_viewPort);
    if (!m_sheet.cutSeqs)
        m_sheet.cutSeqs = boost::make_shared<CutSequenceList>();
    m_seqEditor = boost::make_shared<SequenceEditor>(m_viewPort);
    m_seqEditor->SetMatSize(m_sheet.matSize);
    m_seqEditor->SetPartLayoutData(boost::make_shared<PartLayoutData>(m_sheet.partPmts, m_sheet.partInsts));
    m_seqEditor->SetCutSeqs(m_sheet.cutSeqs);
    m_seqEditor->SetParamConfig(m_sheet.paramConfig);
    m_paneLink = boost::make_shared<SequencePaneLink>(*this);

    m_binder = std::make_unique<ViewEventBinder>(m_view);
    ViewportKeys::Register(m_viewPort, m_binder->GetViewKey());
    m_binder->SetEditor(boost::make_shared<EditorLink>(*this));

    m_docView = std::make_unique<SheetDocView>();
    m_docView->SetFrame(mainFrame);
    if (document)
        m_docView->SetDocument(document);
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->ActivateView(m_docView.get(), true);
    m_docView->Bind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnSheetMessage, this);

    m_view->Bind(wxEVT_PAINT, &SheetEditorHost::OnPaint, this);
    m_view->Bind(wxEVT_SIZE, &SheetEditorHost::OnSize, this);
    m_view->Bind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnPrompt, this, UiMessage::EditorPrompt);
    m_view->Bind(wxEVT_DESTROY, &SheetEditorHost::OnDestroy, this);
    FeedPanes();
}

SheetEditorHost::~SheetEditorHost()
{
    if (m_view) {
        m_view->Unbind(wxEVT_PAINT, &SheetEditorHost::OnPaint, this);
        m_view->Unbind(wxEVT_SIZE, &SheetEditorHost::OnSize, this);
        m_view->Unbind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnPrompt, this, UiMessage::EditorPrompt);
        m_view->Unbind(wxEVT_DESTROY, &SheetEditorHost::OnDestroy, this);
    }
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (manager->GetCurrentView() == m_docView.get())
            manager->ActivateView(m_docView.get(), false);
    m_docView->Unbind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnSheetMessage, this);
    if (wxDocument* document = m_docView->GetDocument())
        document->RemoveView(m_docView.get());
    m_docView->SetDocument(nullptr);
    m_binder.reset();
    ViewportKeys::Unregister(m_viewPort);
    m_paneLink->Detach();
    if (CutSeqPane* pane = CutSeqPane::GetInstance(nullptr))
        pane->ReleaseSeqUnit(m_sheet.cutSeqs);
    // A simulation on this view ends with it: its timer would go on ticking on the released
    // viewport and send another view back to placement selection at the end.
    if (CutNodeSimulator* simulator = CutNodeSimulator::GetInstance(); simulator->GetDrawer() == m_viewPort)
        simulator->StopSimulation();
    m_seqEditor.reset();
    m_editor.reset();
    m_ncEditor.reset();
    m_viewPort->ReleaseResource();
}

wxView* SheetEditorHost::GetDocView() const
{
    return m_docView.get();
}

ViewKey SheetEditorHost::GetViewKey() const
{
    return m_binder ? m_binder->GetViewKey() : ViewKeys::kNone;
}

bool SheetEditorHost::SetUpViewPort()
{
    if (m_ready)
        return true;
    // The whole sheet in view.
    Rect2D box(0, 1000, 0, 500);
    if (m_sheet.matSize)
        box = Rect2D(0, std::max(m_sheet.matSize->GetWidth(), 1.0), 0, std::max(m_sheet.matSize->GetHeight(), 1.0));
    m_ready = GlViewSupport::SetUp(m_view, *m_viewPort, box);
    return m_ready;
}

void SheetEditorHost::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_view);
    if (SetUpViewPort())
        PaintView();
}

void SheetEditorHost::PaintView()
{
    if (!m_ready || !m_viewPort->BindRendContext())
        return;
    m_viewPort->ClearScreen();
    PartPmtDrawer drawer(m_viewPort);
    drawer.DrawPartPlacements(m_sheet.partPmts.get());
    drawer.DrawIntersectingPartPmts(m_intersecting.get());
    boost::shared_ptr<IAction> const action = CurrentEditor().GetActionObject();
    // The sheet's path under the sequence actions.
    if (auto const* sequenceAction = m_sequenceMode ? dynamic_cast<CutSequenceActionBase const*>(action.get()) : nullptr)
        CutSequenceDrawer(m_viewPort).DrawCutSequences(m_sheet.cutSeqs.get(), sequenceAction->GetCutNodes().get());
    if (action)
        action->DrawBeforeFinish();
    // The cut nodes picked in the cut-node bar, when they belong to this view.
    CutNodeHighlight::GetInstance()->Draw(m_viewPort);
    m_viewPort->SwapBuffers();
}

IEditor& SheetEditorHost::CurrentEditor() const
{
    if (m_ncDisplay)
        return *m_ncEditor;
    if (m_sequenceMode)
        return *m_seqEditor;
    return *m_editor;
}

void SheetEditorHost::SetNCDisplay(bool on)
{
    m_ncDisplay = on;
    Redraw();
}

void SheetEditorHost::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_ready)
        return;
    GlViewSupport::FollowSize(m_view, *m_viewPort);
    Redraw();
}

void SheetEditorHost::OnPrompt(QvMessageEvent& event)
{
    m_promptId = static_cast<int>(event.GetWParam());
    m_promptText = GlViewSupport::ShowPrompt(m_mainFrame, m_promptId);
}

void SheetEditorHost::OnSheetMessage(QvMessageEvent& event)
{
    switch (event.GetId()) {
    case UiMessage::SheetEnterSelectAction: {
        m_ncDisplay = false;
        LeaveSequenceMode();
        static constexpr int kCodes[] = {118, 110, 119};
        const auto which = event.GetWParam();
        if (which >= 1 && which <= 3)
            SetEditAction(kCodes[which - 1]);
        break;
    }
    case UiMessage::SheetSelectPlacements: {
        auto found = boost::make_shared<PartPlacementList>();
        for (const int64_t id : event.GetIds())
            if (PartPlacementPtr partPmt = m_sheet.partPmts->GetPartPlacementByID(id))
                found->push_back(partPmt);
        LeaveSequenceMode();
        m_editor->StartPartPlacementSelectAction_andPreSelect(found);
        AfterSwitch();
        break;
    }
    case UiMessage::SheetShowSequences:
        m_showSequences = event.GetWParam() != 0;
        Redraw();
        break;
    case UiMessage::SheetLayoutChanged:
    case UiMessage::SheetLayoutChanged2:
    case UiMessage::SheetLayoutChanged3:
    case UiMessage::SheetPartsAdded:
        Redraw();
        FeedPanes();
        break;
    default:
        event.Skip();
    }
}

void SheetEditorHost::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_view)
        return;
    CommandManager::GetInstance()->PurgeView(GetViewKey());
    ViewportKeys::Unregister(m_viewPort);
    m_view = nullptr;
    m_ready = false;
}

void SheetEditorHost::AfterSwitch()
{
    CurrentEditor().DisplayPromptMessage();
    Redraw();
}

void SheetEditorHost::LeaveSequenceMode()
{
    if (!m_sequenceMode)
        return;
    m_sequenceMode = false;
    m_seqEditor->HideApplyPartDlg();
    m_seqEditor->HideInsertPosDlg();
    m_seqEditor->Hide_GenerateRemCutLineDlg();
}

int SheetEditorHost::SetSequenceAction(int id)
{
    int const result = m_seqEditor->SetAction(id);
    if (result && !m_sequenceMode) {
        // The layout editor's bars go with it.
        m_editor->HideDisDetectDlg();
        m_editor->HideSpreadSamePartDlg();
        m_editor->HideAdjustStartCutPtActionBar();
        m_editor->HidePartGridDlg();
        m_editor->HideSelectPartOrLoopActionBar();
        m_sequenceMode = true;
        // The pane follows the sheet whose sequences are being edited.
        if (CutSeqPane* pane = CutSeqPane::GetInstance(nullptr)) {
            if (!pane->IsShowing(m_sheet.cutSeqs))
                pane->DisplaySeqUnit(m_sheet.cutSeqs, m_paneLink);
            else if (!pane->IsPaneShown())
                pane->ShowPane();
        }
    }
    if (result)
        m_ncDisplay = false;
    AfterSwitch();
    return result;
}

int SheetEditorHost::ShowSeqSortDlg()
{
    SeqSortDlgView dialog(m_mainFrame, m_sortState);
    int const result = dialog.ShowModal();
    Redraw();
    return result;
}

void SheetEditorHost::SetEditAction(int code)
{
    LeaveSequenceMode();
    m_editor->SetEditAction(code);
    AfterSwitch();
}

void SheetEditorHost::SetViewAction(int type)
{
    LeaveSequenceMode();
    m_editor->SetViewAction(type);
    AfterSwitch();
}

void SheetEditorHost::AddPartPmt(int64_t partId)
{
    LeaveSequenceMode();
    m_editor->AddPartPmt(partId, m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1);
    AfterSwitch();
}

bool SheetEditorHost::Undo()
{
    std::string const editor = ViewCommands::NewestEditorName(GetViewKey(), true);
    if (!ViewCommands::UndoNewest(GetViewKey()))
        return false;
    AfterUndoRedo(editor);
    return true;
}

bool SheetEditorHost::Redo()
{
    std::string const editor = ViewCommands::NewestEditorName(GetViewKey(), false);
    if (!ViewCommands::RedoNewest(GetViewKey()))
        return false;
    AfterUndoRedo(editor);
    return true;
}

void SheetEditorHost::AfterUndoRedo(const std::string& editorName)
{
    if (editorName == m_seqEditor->GetEditorName())
        m_seqEditor->UpdateActionForUndoRedo();
    else
        m_editor->UpdateActionForUndoRedo();
    Redraw();
}

void SheetEditorHost::FeedPanes()
{
    if (PartPmtViewBar* view = PartPmtViewBar::GetInstance(nullptr))
        view->DisplayPartPmt(m_sheet.partPmts, m_sheet.partInsts, m_editor);
    if (PartTopBar* topology = PartTopBar::GetInstance(nullptr)) {
        PartInstanceRectMap rects;
        for (const PartInstancePtr& inst : m_sheet.partInsts ? *m_sheet.partInsts : PartInstanceList())
            rects[inst->GetID()] = inst->GetAllLoopInstanceRect();
        topology->DisplayPartTop(PartPmtManager::CalcPartTopStruct(m_sheet.partInsts, rects), m_editor);
    }
    if (PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr))
        add->DisplayPartList(m_editor, m_sheet.paramConfig, PartsLibrary());
}

bool SheetEditorHost::ImportDrawing()
{
    ImportDxfDwg2SheetDlg dialog(m_mainFrame);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return PlaceDrawing(dialog.GetPathName(), dialog.GetSavePath());
}

bool SheetEditorHost::PlaceDrawing(const std::string& path, FolderNodePtr folder)
{
    const SheetDrawingParts parts =
        SheetDrawingParts::FromDrawing(path, m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1);
    if (!parts.error.empty()) {
        QvMessageBox(m_view, wxString::FromUTF8(parts.error), Text(kProductTitle), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!parts.items || parts.items->empty())
        return false;
    LeaveSequenceMode();
    m_editor->AddPartPmt(parts.items, parts.matrices, std::move(folder));
    AfterSwitch();
    return true;
}

int SheetEditorHost::OpenResetDialog(Reset kind)
{
    const int64_t config = m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1;
    const EditorData data(GetViewKey(), PartLayoutActionBase::EditorName());
    auto run = [&](auto& dialog) {
        dialog.Init(config, m_sheet.partPmts, data);
        return dialog.ShowModal();
    };
    int result = 0;
    switch (kind) {
    case Reset::Corner: {
        ResetCornerFeatureDlg dialog(m_mainFrame);
        result = run(dialog);
        break;
    }
    case Reset::Lead: {
        ResetLeadDataDlg dialog(m_mainFrame);
        result = run(dialog);
        break;
    }
    case Reset::Tool: {
        ResetLoopToolDlg dialog(m_mainFrame);
        result = run(dialog);
        break;
    }
    case Reset::MicroJoint: {
        ResetMicroJointDlg dialog(m_mainFrame);
        result = run(dialog);
        break;
    }
    case Reset::StartCutPoint: {
        ResetStartCutPointDlg dialog(m_mainFrame);
        result = run(dialog);
        break;
    }
    }
    Redraw();
    return result;
}

bool SheetEditorHost::CheckInterference()
{
    // The start cuts before the check, so that its repairs undo in one step.
    const SheetFeatureStateCommandPtr command = SheetFeatureStateCommand::TrackStartCuts(
        TextById::Get(InterferenceText), EditorData(GetViewKey(), PartLayoutActionBase::EditorName()),
        m_sheet.partPmts);
    auto task = boost::make_shared<IntfCheckTaskEx>(m_sheet.partPmts, m_sheet.partInsts, m_sheet.paramConfig);
    ProgressDlg dialog(m_mainFrame);
    dialog.Init(TextById::Get(InterferenceText), task);
    dialog.ShowModal();
    const bool changed = task->ApplyResults() && task->AppliedCount() > 0;
    if (changed) {
        command->Finish();
        CommandManager::GetInstance()->AddCommand(command);
    }
    Redraw();
    return changed;
}

void SheetEditorHost::Redraw()
{
    if (m_view)
        m_view->Refresh(false);
}

} // namespace Quorvant
