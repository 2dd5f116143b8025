/*
 * Runs the view of one sheet by switching among three editors on the same view port: the layout
 * editor, the sequence editor and the NC display. CurrentEditor picks one from m_ncDisplay and
 * m_sequenceMode. Commands, pane messages and the sequence pane's link set an action on the editor
 * they concern, adjust those two flags and finish with AfterSwitch, while painting reads the
 * shared m_sheet. The docking panes are shared by all hosts, so a host must feed them with its own
 * data, check whether they still hold it, and let go of them in its destructor.
 */
#include "frame/ui/SheetEditorHost.h"

#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ParamConfigItemType.h"

#include "cutsequence/editor/ViewCutSequenceAction.h"

#include "cutsequence/CutNodeHighlight.h"
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/ICutSequence.h"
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
#include "geometrybase/Rect2D.h"
#include "frame/ui/GlViewSupport.h"
#include "frame/ui/SheetPanes.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"
#include "materiallib/MatProcessor.h"
#include "options/QVOptionInfo.h"
#include "options/SheetEditParam.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/calc/IntfCheckTaskEx.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetFeatureStateCommand.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "sheet/SheetDrawer.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/Matrix2D.h"
#include "options/DisplayParam.h"
#include <wx/aui/framemanager.h>
#include "partlayout/panes/SheetDrawingParts.h"
#include "part/DrawingReadTask.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "dxfdwg/DxfReadError.h"
#include "frame/ui/PartDocument.h"
#include "utility/PathHelper.h"
#include <wx/app.h>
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
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

namespace Quorvant {
namespace {

constexpr int kProductTitle = 11501;

// The document view of a sheet: the sheet's messages arrive here.
class SheetDocView : public wxView {
public:
    // wxView demands this override, but the sheet is painted on the GL canvas through
    // PaintContent, so nothing is drawn here.
    void OnDraw(wxDC*) override {}
};

// The whole data center: every folder (My Workspace, Parts Library and the user's own), read
// again at every call so that parts saved since are there.
FolderNodePtr DataCenterRoot()
{
    // Without a main connection the result is an empty pointer, which goes to the add-part pane as
    // it is.
    const auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    return main ? DataCenterItemLoader::LoadProductTree(main) : FolderNodePtr();
}

wxString HostText(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

// The host whose sheet the add-part pane shows.
SheetEditorHost*& AddPaneFeeder()
{
    // Returned by reference so that callers can assign it. It does not own the host, so the
    // destructor must clear it when it points to the host being destroyed.
    static SheetEditorHost* feeder = nullptr;
    return feeder;
}

} // namespace

// The sheet's sequence editor as the sequence pane reaches it; detached when the host goes.
class SheetEditorHost::SequencePaneLink : public ISeqPaneEditor {
public:
    // The pane receives this link by shared pointer and may hold it longer than the host lives, so
    // each method tests m_host before using it.
    explicit SequencePaneLink(SheetEditorHost& host) : m_host(&host) {}
    void Detach() { m_host = nullptr; }

    int GetCurrentActionType() override
    {
        // -1 means that no sequence action is current: the host is gone, the view is not in
        // sequence mode, or the editor has no action. An NC display laid over sequence mode does
        // not matter here, because m_sequenceMode stays set under it.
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
        // The pane's choice reaches the sheet only while the select action is the current one.
        // Under another action the cast gives null and the choice is dropped.
        if (!m_host || !m_host->m_sequenceMode)
            return;
        if (auto const select =
                boost::dynamic_pointer_cast<SelectCutSequenceAction>(m_host->m_seqEditor->GetActionObject()))
            select->SelectedSeqUnit(selection);
    }

private:
    SheetEditorHost* m_host;
};

// The order of the steps matters: the canvas is created before the editors that take its view
// port, the editors get their data before AttachEditors, and the panes are fed only once the
// editors they are given exist.
SheetEditorHost::SheetEditorHost(wxWindow* parent, wxFrame* mainFrame, Sheet sheet, wxDocument* document)
    : EditorViewHost(mainFrame)
    , m_sheet(std::move(sheet))
    , m_intersecting(boost::make_shared<PartPlacementList>())
{
    SheetPanes::Create(mainFrame);
    m_container = new wxPanel(parent);
    wxGLCanvas* view = CreateView(m_container);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    m_container->SetSizer(sizer);
    // Without a material size both geometry lists stay null, and PaintSheet tests each of them
    // before drawing.
    if (m_sheet.matSize) {
        m_border = MatProcessor::GetBorderGeoms(m_sheet.matSize.get());
        m_unusable = MatProcessor::GetUselessRegions(m_sheet.matSize.get());
    }

    // The editor with the sheet's data before its first event.
    m_editor = boost::make_shared<PartLayoutEditor>(GetViewPort());
    m_editor->SetMatSize(m_sheet.matSize);
    m_editor->SetPartPmts(m_sheet.partPmts);
    m_editor->SetPartInsts(m_sheet.partInsts);
    // PaintContent draws this same list object, so entries put into it show at the next paint
    // without being handed over again.
    m_editor->SetIntersectingPartPmts(m_intersecting);
    m_editor->SetParamConfig(m_sheet.paramConfig);
    m_ncEditor = boost::make_shared<MacRouterEditor>(GetViewPort());
    // A missing list is replaced before anyone receives it, so that the sequence editor, the pane
    // and the painting share one object. The pane is later asked by this very pointer whether it
    // shows this sheet.
    if (!m_sheet.cutSeqs)
        m_sheet.cutSeqs = boost::make_shared<CutSequenceList>();
    m_seqEditor = boost::make_shared<SequenceEditor>(GetViewPort());
    m_seqEditor->SetMatSize(m_sheet.matSize);
    m_seqEditor->SetPartLayoutData(boost::make_shared<PartLayoutData>(m_sheet.partPmts, m_sheet.partInsts));
    m_seqEditor->SetCutSeqs(m_sheet.cutSeqs);
    m_seqEditor->SetParamConfig(m_sheet.paramConfig);
    m_paneLink = boost::make_shared<SequencePaneLink>(*this);
    AttachEditors();

    m_docView = std::make_unique<SheetDocView>();
    m_docView->SetFrame(mainFrame);
    if (document)
        m_docView->SetDocument(document);
    // The document manager passes command events to its current view, so the view has to be
    // activated for the bindings below to be reached.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->ActivateView(m_docView.get(), true);
    m_docView->Bind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnSheetMessage, this);
    BindCommands(m_docView.get());
    // The NC pane tells when it goes out of sight and which sheet's rows are chosen in it.
    if (NCViewBar* pane = NCViewBar::GetInstance(nullptr)) {
        // Every open host binds to this one pane, so an event from it may concern another sheet.
        // The handlers therefore check their own state or compare the presenter's editor with
        // m_ncEditor.
        m_ncPane = pane;
        pane->Bind(wxEVT_SHOW, &SheetEditorHost::OnNcPaneShow, this);
        pane->Bind(wxEVT_GRID_RANGE_SELECTED, &SheetEditorHost::OnNcRowsChosen, this);
    }
    FeedPanes();
    // A sheet opens with the placement selection in force.
    SetEditAction(SELECT_PARTPMT);
}

// Undoes what the constructor and later calls left pointing at this host: the current view, the
// bindings, the document's view list, the pane feeder, the sequence link and a running simulation.
// The editors are released last, because the NC pane is recognised by comparing its editor with
// m_ncEditor.
SheetEditorHost::~SheetEditorHost()
{
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (manager->GetCurrentView() == m_docView.get())
            manager->ActivateView(m_docView.get(), false);
    UnbindCommands(m_docView.get());
    m_docView->Unbind(wxEVT_QV_MESSAGE, &SheetEditorHost::OnSheetMessage, this);
    if (wxDocument* document = m_docView->GetDocument())
        document->RemoveView(m_docView.get());
    // The document has already dropped the view. Clearing the pointer keeps the destructor of
    // wxView from removing itself from that document a second time.
    m_docView->SetDocument(nullptr);
    if (AddPaneFeeder() == this)
        AddPaneFeeder() = nullptr;
    if (auto* pane = dynamic_cast<NCViewBar*>(m_ncPane.get())) {
        pane->Unbind(wxEVT_SHOW, &SheetEditorHost::OnNcPaneShow, this);
        pane->Unbind(wxEVT_GRID_RANGE_SELECTED, &SheetEditorHost::OnNcRowsChosen, this);
        // The NC code of a sheet no longer shown goes out of sight with it.
        if (pane->GetPresenter().GetEditor() == m_ncEditor)
            pane->ShowBar(false, false);
    }
    // From here on a call from the sequence pane finds no host and does nothing, so it can't reach
    // the editors released below.
    m_paneLink->Detach();
    if (CutSeqPane* pane = CutSeqPane::GetInstance(nullptr))
        pane->ReleaseSeqUnit(m_sheet.cutSeqs);
    // A simulation on this view ends with it: its timer would go on ticking on the released
    // viewport and send another view back to placement selection at the end.
    if (CutNodeSimulator* simulator = CutNodeSimulator::GetInstance(); simulator->GetDrawer() == GetViewPort())
        simulator->StopSimulation();
    m_seqEditor.reset();
    m_editor.reset();
    m_ncEditor.reset();
}

wxView* SheetEditorHost::GetDocView() const
{
    return m_docView.get();
}

// Gives nothing without a material, the outer rectangle when it has an area, and otherwise a box
// at the origin from width and height, each at least 1. A degenerate outline with width 0 and
// height 500 becomes 0..1 by 0..500, so callers never get a rectangle without an area.
std::optional<Rect2D> SheetEditorHost::GetSheetRect() const
{
    if (!m_sheet.matSize)
        return std::nullopt;
    const Rect2D outline = m_sheet.matSize->GetOuterRect();
    if (outline.GetXMax() > outline.GetXMin() && outline.GetYMax() > outline.GetYMin())
        return outline;
    return Rect2D(0, std::max(m_sheet.matSize->GetWidth(), 1.0), 0, std::max(m_sheet.matSize->GetHeight(), 1.0));
}

// Starts from the sheet, or from 1000 by 500 without one, and widens it by each placement. A sheet
// of 0..1000 by 0..500 with a part at x 1200..1400 and y 100..200 gives 0..1400 by 0..500.
Rect2D SheetEditorHost::WorldBox() const
{
    // The whole sheet in view, and every placement, even one off the sheet.
    Rect2D box = GetSheetRect().value_or(Rect2D(0, 1000, 0, 500));
    if (m_sheet.partInsts) {
        for (const PartInstancePtr& inst : *m_sheet.partInsts) {
            const Rect2D rect = inst->GetAllLoopInstanceRect().first;
            // A rectangle whose maximum lies below its minimum holds no geometry and would distort
            // the box, so it is passed over. One of zero width or height still counts.
            if (rect.GetXMax() >= rect.GetXMin() && rect.GetYMax() >= rect.GetYMin())
                box = Rect2D(std::min(box.GetXMin(), rect.GetXMin()), std::max(box.GetXMax(), rect.GetXMax()),
                             std::min(box.GetYMin(), rect.GetYMin()), std::max(box.GetYMax(), rect.GetYMax()));
        }
    }
    return box;
}

void SheetEditorHost::PaintSheet()
{
    GlViewPort& view = *GetViewPort();
    // Colour and line stipple belong to the view port, which the later drawing shares, so both are
    // read first and put back at the end.
    COLORREF saved = 0;
    view.GetDrawColor(saved);
    view.SetDrawColor(OutlineColor);
    bool on = false;
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    view.GetLineStipple(on, factor, pattern);
    LineArc2DDrawer lines(GetViewPort());
    if (m_border)
        lines.DrawLineArc2Ds(m_border.get(), Matrix2D());
    // Set only after the outline is drawn, so the dashes apply to the unusable regions and the
    // margin but not to the border.
    view.SetLineStipple(true, SheetDrawer::DashFactor, SheetDrawer::DashPattern);
    if (m_unusable)
        lines.DrawLineArc2Ds(m_unusable.get(), Matrix2D());
    // The sheet margin that placing keeps, inside the outline.
    const boost::shared_ptr<SheetEditParam> edit = QVOptionInfo::GetInstance()->GetSheetEditParam();
    // Without edit parameters the margin is 0, which the pixel test below also rules out.
    const double margin = edit ? edit->GetSheetMargin() : 0.0;
    double marginPixels = margin;
    // Converts the value in place from world units to pixels. A margin of 10 at 0.2 pixels per
    // unit becomes 2 and is not drawn; at 0.5 pixels per unit it becomes 5 and is.
    view.WToD(marginPixels);
    // Only where it stands clear of the outline, in a darker grey.
    if (m_sheet.matSize && marginPixels >= 3) {
        view.SetDrawColor(MarginColor);
        const Rect2D outer = m_sheet.matSize->GetOuterRect();
        // The margin is taken from both sides, so the sheet must be wider and higher than twice
        // its value. A sheet 100 wide with a margin of 50 has no inside left and gets no
        // rectangle.
        if (outer.GetXMax() - outer.GetXMin() > 2 * margin && outer.GetYMax() - outer.GetYMin() > 2 * margin)
            view.DrawRect(outer.GetXMin() + margin, outer.GetYMin() + margin, outer.GetXMax() - margin,
                          outer.GetYMax() - margin);
    }
    view.SetLineStipple(on, factor, pattern);
    view.SetDrawColor(saved);
}

void SheetEditorHost::PaintContent()
{
    PaintSheet();
    PartPmtDrawer drawer(GetViewPort());
    drawer.DrawPartPlacements(m_sheet.partPmts.get());
    drawer.DrawIntersectingPartPmts(m_intersecting.get());
    PaintSequences();
}

void SheetEditorHost::PaintSequences()
{
    // The NC display leaves the sheet's own path and its numbers out, even when sequences are
    // switched on.
    if (!m_showSequences || m_ncDisplay || !m_sheet.cutSeqs || m_sheet.cutSeqs->empty())
        return;
    // Under the sequence actions their cut nodes; elsewhere the path of the sheet's list.
    boost::shared_ptr<IAction> const action = CurrentEditor().GetActionObject();
    CutNodeListPtr nodes;
    // The cast gives null when there is no action or when it is not a sequence action, and the
    // action's own list may be null too. In each case the path is worked out below.
    if (auto const* sequenceAction = m_sequenceMode ? dynamic_cast<CutSequenceActionBase const*>(action.get()) : nullptr)
        nodes = sequenceAction->GetCutNodes();
    if (!nodes) {
        // The path starts at the lower left corner of the sheet, or at the origin without a
        // material.
        const Point2D start = m_sheet.matSize ? m_sheet.matSize->GetOuterRect().GetCornerPt(RECT_LEFT_BOTTOM)
                                              : Point2D(0, 0);
        // Drawn as the NC cuts it: under the software's offset without the compensation's leads.
        auto const rule = m_sheet.paramConfig ? boost::dynamic_pointer_cast<CutSequenceGenerationRule>(
                                                    m_sheet.paramConfig->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE))
                                              : CutSequenceGenerationRulePtr();
        // Worked out anew at each paint, so a changed sequence list or rule shows without any
        // cache to refresh. The rule is null when the configuration is missing or has no item of
        // this type.
        nodes = CutNodeManager::ViewPath(start, m_sheet.cutSeqs, rule.get());
    }
    CutSequenceDrawer(GetViewPort()).DrawCutSequences(m_sheet.cutSeqs.get(), nodes.get());
    // The order: each sequence's number beside its first cut point, in the sequence colour.
    GlViewPort& view = *GetViewPort();
    COLORREF saved = 0;
    view.GetDrawColor(saved);
    view.SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSeqColor());
    double offset = 4;
    // Converts 4 pixels to world units in place, which keeps the number at the same distance from
    // its cut point at any zoom.
    view.DToW(offset);
    int number = 0;
    for (const ICutSequencePtr& sequence : *m_sheet.cutSeqs) {
        // Counted before the null test, so a number always equals the place in the list: with an
        // empty second entry, the sequences around it show 1 and 3.
        ++number;
        if (!sequence)
            continue;
        const Point2D at = sequence->GetFirstCutPt();
        view.DrawTextW(std::to_string(number), at.X() + offset, at.Y() + offset);
    }
    view.SetDrawColor(saved);
}

void SheetEditorHost::PaintOverAction()
{
    // The cut nodes picked in the cut-node bar, when they belong to this view.
    CutNodeHighlight::GetInstance()->Draw(GetViewPort());
    PaintNcEditedNote();
    // The simulation sets its prompt (its speed, paused, finished) as it draws: the status bar
    // shows it once it changed, where it stayed empty until the next key or click.
    if (m_sequenceMode && !m_ncDisplay)
        if (const boost::shared_ptr<IAction> action = m_seqEditor->GetActionObject();
            action && action->GetActionType() == VIEW_CUT_SEQUENCE) {
            // -1 stands if the action sets no prompt. The comparison keeps the status bar from
            // being written at every frame of the simulation.
            int prompt = -1;
            action->GetPromptMessage(prompt);
            if (prompt != GetPromptId())
                m_seqEditor->DisplayPromptMessage();
        }
}

// The NC display comes first because SetNCDisplay leaves m_sequenceMode as it is, so both flags
// can be set at once. Switching only the NC display off then brings the sequence editor back.
IEditor& SheetEditorHost::CurrentEditor() const
{
    if (m_ncDisplay)
        return *m_ncEditor;
    if (m_sequenceMode)
        return *m_seqEditor;
    return *m_editor;
}

// Brings the shared NC pane in line with this sheet. With no code kept for the sheet, another
// sheet's code is hidden; otherwise the kept code is loaded again if the pane holds another
// editor, and the pane is shown.
void SheetEditorHost::TakeNcPane()
{
    auto* pane = dynamic_cast<NCViewBar*>(m_ncPane.get());
    if (!pane)
        return;
    const bool ours = pane->GetPresenter().GetEditor() == m_ncEditor;
    if (!m_ncShown) {
        if (!ours)
            pane->ShowBar(false, false);
        return;
    }
    if (!ours) {
        // A copy, because the pane's events can lead back to SetNCDisplay, which assigns m_ncShown
        // anew while InitBar would still be using its fields.
        const NcShown shown = *m_ncShown;
        pane->InitBar(shown.sheetName, shown.simShapes, shown.codeData, m_ncEditor, shown.ncFileExt);
    }
    if (!pane->IsBarShown())
        pane->ShowBar(true, false);
}

// The pane's data comes first while it holds this sheet's editor. After another sheet has taken
// the pane, the data kept in m_ncShown answers, or null if none was ever shown.
std::shared_ptr<NCCodeData> SheetEditorHost::GetNcCode() const
{
    if (auto* pane = dynamic_cast<NCViewBar*>(m_ncPane.get()); pane && pane->GetPresenter().GetEditor() == m_ncEditor)
        return pane->GetPresenter().GetCodeData();
    return m_ncShown ? m_ncShown->codeData : nullptr;
}

void SheetEditorHost::PaintNcEditedNote()
{
    // Outside the NC display the code counts as null, so the edited count is 0 and no note is
    // drawn.
    const std::shared_ptr<NCCodeData> code = m_ncDisplay ? GetNcCode() : nullptr;
    const int edited = code ? code->GetEditedRowCount() : 0;
    if (edited == 0)
        return;
    std::string note = TextById::Get(NcEditedNoteText);
    // Puts the count in place of the first "%s": with three edited rows, "%s rows" becomes "3
    // rows". A text without the mark is drawn unchanged.
    if (const size_t at = note.find("%s"); at != std::string::npos)
        note.replace(at, 2, std::to_string(edited));
    const Rect2D sheet = GetSheetRect().value_or(WorldBox());
    GlViewPort& view = *GetViewPort();
    COLORREF saved = 0;
    view.GetDrawColor(saved);
    view.SetDrawColor(NcEditedNoteColor);
    double offset = 6;
    view.DToW(offset);
    view.DrawTextW(note, sheet.GetXMin(), sheet.GetYMax() + offset);
    view.SetDrawColor(saved);
}

void SheetEditorHost::SetNCDisplay(bool on)
{
    // The code the pane was just given for this sheet, kept for when its task is active again.
    if (auto* pane = dynamic_cast<NCViewBar*>(m_ncPane.get()); on && pane && pane->GetPresenter().GetEditor() == m_ncEditor) {
        // Taken only when the pane holds this host's editor, since otherwise another sheet's code
        // would be kept under this one. Switching the display off leaves the kept data alone, so
        // TakeNcPane can load it again.
        const NCViewPresenter& presenter = pane->GetPresenter();
        m_ncShown = NcShown{presenter.GetSheetName(), presenter.GetSimShapes(), presenter.GetCodeData(),
                            presenter.GetNCFileExt()};
    }
    m_ncDisplay = on;
    // Without a fresh note, BeforeViewEvent would compare with an older layout action and could
    // end the display at the next event.
    if (on)
        NoteModeStart();
    Redraw();
}

void SheetEditorHost::EndNCDisplay()
{
    // The pane's events reach every host bound to it. This test keeps hosts that are not showing
    // NC code from losing their current action.
    if (m_ncDisplay)
        SetEditAction(SELECT_PARTPMT);
}

void SheetEditorHost::OnNcPaneShow(wxShowEvent& event)
{
    // Skipping lets the event go on to the pane's own handling and to the other hosts bound to it.
    event.Skip();
    if (!event.IsShown())
        EndNCDisplay();
}

void SheetEditorHost::OnNcRowsChosen(wxGridRangeSelectEvent& event)
{
    event.Skip();
    auto* pane = dynamic_cast<NCViewBar*>(m_ncPane.get());
    // The grid also reports ranges being deselected, and those must not switch the display.
    if (!pane || !event.Selecting())
        return;
    // Rows of this sheet's code show on its view again; the rows of another sheet take the
    // display from this one.
    if (pane->GetPresenter().GetEditor() == m_ncEditor) {
        if (!m_ncDisplay) {
            SetNCDisplay(true);
            AfterSwitch();
        }
    } else {
        EndNCDisplay();
    }
}

void SheetEditorHost::NoteModeStart()
{
    // Kept as a weak reference, so noting the action does not keep it alive. If it has been
    // replaced and freed, lock() gives null, which still differs from any new action.
    m_layoutActionAtModeStart = m_editor->GetActionObject();
}

// Compares action objects, not their types, so restarting the same kind of action also counts as a
// takeover. Starting an action on m_editor directly, past SetEditAction, changes no flags; this
// check catches up at the next view event.
void SheetEditorHost::BeforeViewEvent()
{
    // A pane that started a layout action (the add-part pane, say) takes the view back from
    // the NC display and the sequence editing.
    if ((m_ncDisplay || m_sequenceMode) && m_editor->GetActionObject() != m_layoutActionAtModeStart.lock()) {
        LeaveSequenceMode();
        AfterSwitch();
    }
}

void SheetEditorHost::OnSheetMessage(QvMessageEvent& event)
{
    switch (event.GetId()) {
    case UiMessage::SheetEnterSelectAction: {
        static constexpr int kCodes[] = {SELECT_LOOPINST, SELECT_PARTPMT, SELECT_PARTPMT_OR_LOOPINST};
        const auto which = event.GetWParam();
        // The parameter counts from 1: 1 picks SELECT_LOOPINST, 2 SELECT_PARTPMT and 3
        // SELECT_PARTPMT_OR_LOOPINST. Any other value, 0 included, returns to the layout editor
        // and leaves its action as it is.
        if (which >= 1 && which <= 3)
            SetEditAction(kCodes[which - 1]);
        else {
            LeaveSequenceMode();
            AfterSwitch();
        }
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

// Ends both the NC display and sequence editing, but sets no action and repaints nothing, so
// callers follow it with AfterSwitch. The NC display is cleared before the early return because it
// can be on without sequence mode.
void SheetEditorHost::LeaveSequenceMode()
{
    m_ncDisplay = false;
    if (!m_sequenceMode)
        return;
    m_sequenceMode = false;
    // These dialogs belong to sequence actions and would otherwise stay open over the layout
    // editor.
    m_seqEditor->HideApplyPartDlg();
    m_seqEditor->HideInsertPosDlg();
    m_seqEditor->Hide_GenerateRemCutLineDlg();
}

// Adds the path times to prompts from SpeedPromptBase + 1 up to FinishedPrompt, both included.
// Other prompts get an empty text.
wxString SheetEditorHost::PromptAddition(int promptId) const
{
    // The simulation's prompts: its speed, paused, finished.
    const bool simulating = promptId >= ViewCutSequenceAction::SpeedPromptBase + 1 &&
                            promptId <= ViewCutSequenceAction::FinishedPrompt;
    return simulating ? m_shownPathTimes : wxString();
}

int SheetEditorHost::SetSequenceAction(int id)
{
    // Fetched before the action starts, so the times are ready when its first prompt asks
    // PromptAddition for them. They stay fixed for the whole simulation.
    if (id == VIEW_CUT_SEQUENCE)
        m_shownPathTimes = m_pathTimes ? m_pathTimes() : wxString();
    // 0 means the action did not start. The modes, the bars and the pane then stay as they were,
    // and only AfterSwitch runs.
    int const result = m_seqEditor->SetAction(id);
    // The simulation's keys (+ and - for the speed, the arrow for a step) go to the view
    // from the start, whatever had the focus when it was started from the ribbon.
    if (result && id == VIEW_CUT_SEQUENCE && GetView())
        GetView()->SetFocus();
    // Runs only on entering the mode; going from one sequence action to another leaves the bars
    // and the pane alone.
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
            // A pane holding another sheet's list is given this one together with the link for its
            // calls back. One that already holds this list is only brought into sight, which keeps
            // its contents as they are.
            if (!pane->IsShowing(m_sheet.cutSeqs))
                pane->DisplaySeqUnit(m_sheet.cutSeqs, m_paneLink);
            else if (!pane->IsPaneShown())
                pane->ShowPane();
        }
    }
    if (result) {
        m_ncDisplay = false;
        // Notes the layout action that is current now, so that BeforeViewEvent leaves sequence
        // mode only when a later one replaces it.
        NoteModeStart();
    }
    AfterSwitch();
    return result;
}

int SheetEditorHost::ShowSeqSortDlg()
{
    SeqSortDlgView dialog(MainFrame(), m_sortState);
    int const result = dialog.ShowModal();
    Redraw();
    return result;
}

// The modes are left first, so that CurrentEditor already answers the layout editor when
// AfterSwitch runs.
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
    // -1 stands for a sheet without a parameter configuration, as it does in PlaceDrawing and
    // OpenResetDialog.
    m_editor->AddPartPmt(partId, m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1);
    AfterSwitch();
}

// The name tells which editor the undone command belongs to, and only that editor's action is
// refreshed. The panes are fed in either case, since the placements they list may have changed.
void SheetEditorHost::AfterUndoRedo(const std::string& editorName)
{
    if (editorName == m_seqEditor->GetEditorName())
        m_seqEditor->UpdateActionForUndoRedo();
    else
        m_editor->UpdateActionForUndoRedo();
    FeedPanes();
}

void SheetEditorHost::FeedPanes()
{
    if (PartPmtViewBar* view = PartPmtViewBar::GetInstance(nullptr))
        view->DisplayPartPmt(m_sheet.partPmts, m_sheet.partInsts, m_editor);
    if (PartTopBar* topology = PartTopBar::GetInstance(nullptr)) {
        PartInstanceRectMap rects;
        // The condition yields a temporary list that lives for the whole loop. Without instances
        // it is empty, and the structure is calculated from an empty map.
        for (const PartInstancePtr& inst : m_sheet.partInsts ? *m_sheet.partInsts : PartInstanceList())
            rects[inst->GetID()] = inst->GetAllLoopInstanceRect();
        topology->DisplayPartTop(PartPmtManager::CalcPartTopStruct(m_sheet.partInsts, rects), m_editor);
    }
    if (PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr)) {
        add->DisplayPartList(m_editor, m_sheet.paramConfig, DataCenterRoot());
        // Whoever fed the pane last is the host that RefreshAddPartPane serves.
        AddPaneFeeder() = this;
    }
}

// Goes by the recorded feeder and not by a host of its own, so the pane keeps its sheet while the
// data center is read again. With no feeder or no pane it does nothing.
void SheetEditorHost::RefreshAddPartPane()
{
    SheetEditorHost* host = AddPaneFeeder();
    PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr);
    if (host && add)
        add->DisplayPartList(host->m_editor, host->m_sheet.paramConfig, DataCenterRoot());
}

void SheetEditorHost::ShowAddPartPane()
{
    PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr);
    if (!add)
        return;
    add->DisplayPartList(m_editor, m_sheet.paramConfig, DataCenterRoot());
    AddPaneFeeder() = this;
    // Show only marks the pane as visible; the layout changes with Update. A pane under no manager
    // is left as it is.
    if (wxAuiManager* manager = wxAuiManager::GetManager(add)) {
        manager->GetPane(add).Show();
        manager->Update();
    }
}

bool SheetEditorHost::ImportDrawing()
{
    ImportDxfDwg2SheetDlg dialog(MainFrame());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return PlaceDrawing(dialog.GetPathName(), dialog.GetSavePath());
}

// Returns true only when parts were handed to the layout editor for placing. Cancelling, a read
// error and a drawing without parts all return false, and only the error shows a message.
bool SheetEditorHost::PlaceDrawing(const std::string& path, FolderNodePtr folder)
{
    const int64_t config = m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1;
    // Read, built, split into its parts and the parts' cutting data assigned on a worker under
    // the progress dialog, as a new part's drawing is (a few bytes may insert thousands of
    // lines); only their placing is left here.
    SheetDrawingParts parts;
    const int kind = PathHelper::IsDwgFile(path) ? DxfDwgConvertor::KindDwg : DxfDwgConvertor::KindDxf;
    // The worker and its dialog need a running application and serve DXF only. A DWG file, or a
    // call without an application, is read directly on the calling thread.
    if (wxTheApp && kind == DxfDwgConvertor::KindDxf) {
        auto task = boost::make_shared<DrawingReadTask>(path, kind, std::string(), true);
        task->SetRecognition(0);
        task->SetMakeCandidateParts(config);
        PartDocument::RunDrawingRead(task);
        if (task->WasCanceled())
            return false;
        // No geometry means the read failed. The task's own error is used when it carries a text;
        // otherwise the file is reported as damaged, so the message is never blank.
        if (!task->GetGeometry())
            parts.error = (task->GetError().GetTextId() != 0 ? task->GetError() : DxfReadError(DxfReadError::Damaged, path))
                              .Message();
        else
            parts = SheetDrawingParts::FromBuilt(task->GetCandidateParts());
    } else {
        parts = SheetDrawingParts::FromDrawing(path, config);
    }
    if (!parts.error.empty()) {
        QvMessageBox(GetView(), wxString::FromUTF8(parts.error), HostText(kProductTitle), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!parts.items || parts.items->empty())
        return false;
    // The modes are left only now that there is something to place, so a failed or cancelled
    // import keeps the view in the mode it had.
    LeaveSequenceMode();
    m_editor->AddPartPmt(parts.items, parts.matrices, std::move(folder));
    AfterSwitch();
    return true;
}

int SheetEditorHost::OpenResetDialog(Reset kind)
{
    const int64_t config = m_sheet.paramConfig ? m_sheet.paramConfig->GetID() : -1;
    const EditorData data(GetViewKey(), PartLayoutActionBase::EditorName());
    // The dialogs have different types but are used in the same way, so the lambda is generic and
    // is compiled once for each. Init must come before ShowModal, as it supplies the
    // configuration, the placements and the undo target.
    auto run = [&](auto& dialog) {
        dialog.Init(config, m_sheet.partPmts, data);
        return dialog.ShowModal();
    };
    int result = 0;
    switch (kind) {
    case Reset::Corner: {
        ResetCornerFeatureDlg dialog(MainFrame());
        result = run(dialog);
        break;
    }
    case Reset::Lead: {
        ResetLeadDataDlg dialog(MainFrame());
        result = run(dialog);
        break;
    }
    case Reset::Tool: {
        ResetLoopToolDlg dialog(MainFrame());
        result = run(dialog);
        break;
    }
    case Reset::MicroJoint: {
        ResetMicroJointDlg dialog(MainFrame());
        result = run(dialog);
        break;
    }
    case Reset::StartCutPoint: {
        ResetStartCutPointDlg dialog(MainFrame());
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
    ProgressDlg dialog(MainFrame());
    dialog.Init(TextById::Get(InterferenceText), task);
    dialog.ShowModal();
    // The count is read only after ApplyResults has succeeded. With results applied but a count of
    // 0, no command is added, so the undo list gets no step that changes nothing.
    const bool changed = task->ApplyResults() && task->AppliedCount() > 0;
    if (changed) {
        // Finish comes before the command is handed to the manager, once the repairs are on the
        // sheet.
        command->Finish();
        CommandManager::GetInstance()->AddCommand(command);
    }
    Redraw();
    return changed;
}

// Only says whether this host knows the action, without starting it. An empty result means the
// editor kind is not one of the two handled here, which is different from false.
std::optional<bool> SheetEditorHost::CanStartEditorCommand(EditorKind editor, int actionId) const
{
    switch (editor) {
    case EditorKind::Layout: {
        // The range test relies on the reset ids being consecutive from ResetCornerAction to
        // ResetStartCutPointAction. An id added outside that range needs a test of its own here
        // and a case in StartEditorCommand.
        if ((actionId >= ResetCornerAction && actionId <= ResetStartCutPointAction) || actionId == InterferenceAction)
            return true;
        if (actionId == SELECT_PARTPMT_OR_LOOPINST)
            return true;
        const std::vector<int> codes = PartLayoutActionTable::AllCodes();
        return std::find(codes.begin(), codes.end(), actionId) != codes.end();
    }
    case EditorKind::Sequence:
        if (actionId == SortSequenceAction)
            return true;
        return m_seqEditor->GetActionRegistry()->Find(actionId) != nullptr;
    default: return std::nullopt;
    }
}

// Sorting and the reset dialogs count as done when the dialog returns 1, and a sequence action
// when SetAction returns nonzero. An import or interference check passes on its own result.
bool SheetEditorHost::StartEditorCommand(EditorKind editor, int actionId)
{
    if (editor == EditorKind::Sequence) {
        if (actionId == SortSequenceAction)
            return ShowSeqSortDlg() == 1;
        return SetSequenceAction(actionId) != 0;
    }
    switch (actionId) {
    case ADD_PARTPMT_FROM_DATACENTER: ShowAddPartPane(); return true;
    case ADD_PARTPMT_FROM_DXFDWG: return ImportDrawing();
    case ResetCornerAction: return OpenResetDialog(Reset::Corner) == 1;
    case ResetLeadAction: return OpenResetDialog(Reset::Lead) == 1;
    case ResetToolAction: return OpenResetDialog(Reset::Tool) == 1;
    case ResetMicroJointAction: return OpenResetDialog(Reset::MicroJoint) == 1;
    case ResetStartCutPointAction: return OpenResetDialog(Reset::StartCutPoint) == 1;
    case InterferenceAction: return CheckInterference();
    // Any other id goes to the layout editor and is reported as started without a check, so
    // callers should ask CanStartEditorCommand first.
    default: SetEditAction(actionId); return true;
    }
}

bool SheetEditorHost::StartEditorZoom(int viewActionType)
{
    // False leaves the zoom to the caller. Unlike SetViewAction, this never leaves the NC display
    // or sequence editing in order to zoom.
    if (m_ncDisplay || m_sequenceMode)
        return false;
    m_editor->SetViewAction(viewActionType);
    return true;
}

void SheetEditorHost::BackToSelection()
{
    // The sequence actions take Esc themselves: they return the view to the selection of the
    // sheet (14997).
    if (m_sequenceMode && !m_ncDisplay)
        return;
    boost::shared_ptr<IAction> const action = m_editor->GetActionObject();
    // Selection that is already current is not started again. Under the NC display it is set even
    // so, because SetEditAction is also what ends that display.
    if (m_ncDisplay || !action || action->GetActionType() != SELECT_PARTPMT)
        SetEditAction(SELECT_PARTPMT);
}

} // namespace Quorvant
