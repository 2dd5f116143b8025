/*
 * Runs the main editing mode for placements: pick them, then delete, shift, push, rotate, copy or
 * paste them from the keyboard, or pass the selection on to the move and rotate actions. Edits are
 * built as commands, carried out and filed for undo. Hovering searches with a cache of bounding
 * boxes keyed by placement id, so the cache has to be refilled after a change to the sheet. A
 * paste is a separate state in which pointer, click, plus and minus act on carried clones instead
 * of the selection.
 */
#include "partlayout/editor/SelectPartPlacementAction.h"

#include "basedata/DataText.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/CopyPartPlacementCommand.h"
#include "partlayout/editor/DeletePartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/MovePartPlacementAction.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/RotatePartPlacementAction.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/editor/TransformPartPlacementCommand.h"
#include "partlayout/model/LayoutListOps.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "part/Part.h"
#include "uilib/CommandManager.h"
#include "uilib/UiMessages.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kSelectPartPlacementRow(
    SELECT_PARTPMT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         auto action = boost::make_shared<SelectPartPlacementAction>(
             in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts, in.viewPort,
             in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr,
             in.editor ? in.editor->GetOrCreate_SelectPartOrLoopActionBar() : nullptr);
         // A requested preselection also opens the property pane, and the list object from the
         // inputs itself becomes the selection.
         if (in.preSelect)
             action->SelectPartPmts(in.selectedPartPmts, true);
         return action;
     },
     {}});

SheetEditParam& SheetEdit()
{
    return *QVOptionInfo::GetInstance()->GetSheetEditParam();
}

// Ctrl+arrows and arrows: the side each arrow points to.
bool ArrowDirection(unsigned nChar, tagPosition& dir)
{
    // dir is left untouched when the key is no arrow, so its value counts after a true result
    // alone.
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    if (keys->IsInputUpArrow(nChar))
        dir = POSITION_TOP;
    else if (keys->IsInputDownArrow(nChar))
        dir = POSITION_BOTTOM;
    else if (keys->IsInputLeftArrow(nChar))
        dir = POSITION_LEFT;
    else if (keys->IsInputRightArrow(nChar))
        dir = POSITION_RIGHT;
    else
        return false;
    return true;
}

PartPlacementPtr CloneOf(PartPlacementPtr const& partPmt)
{
    // Clone() hands back a more general type, hence the cast. The original stays unchanged and can
    // serve as the old state of a command.
    return boost::dynamic_pointer_cast<PartPlacement>(partPmt->Clone());
}

} // namespace

SelectPartPlacementAction::SelectPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                     PartInstanceListPtr partInsts,
                                                     PartPlacementListPtr intersectPartPmts,
                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                     IDisDetectBar* disDetectBar, ISelectPartOrLoopBar* selectBar)
    : PreSelectPartPlacementAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(viewPort), disDetectBar),
      m_pCopiedPartPmts(boost::make_shared<PartPlacementList>()), m_pSelectBar(selectBar)
{
    SetDisDetectBar(disDetectBar);
    m_iPromptID = SelectPrompt;
    // Filled before the first pointer move, because hovering searches with these boxes.
    FillRectCache();
}

SelectPartPlacementAction::~SelectPartPlacementAction() = default;

int SelectPartPlacementAction::GetActionType() const
{
    return SELECT_PARTPMT;
}

void SelectPartPlacementAction::FillRectCache()
{
    // Rebuilt from nothing, so the boxes of placements that have left the sheet go too. The edits
    // in this class call it once the sheet has changed; otherwise hovering would go by old
    // positions.
    m_rectCache.clear();
    if (m_pPartPmts)
        for (PartPlacementPtr const& partPmt : *m_pPartPmts)
            m_rectCache[partPmt->GetID()] = partPmt->GetRectBox();
}

void SelectPartPlacementAction::SelectPartPmts(PartPlacementListPtr partPmts, bool showPropPane)
{
    SetSelectedPartPmts(std::move(partPmts));
    // Puts the box in its finished state, as after a pick by hand.
    m_box.MarkFinished();
    auto pane = PartPmtPropPane::Current();
    if (!pane)
        return;
    if (showPropPane && !pane->IsPaneVisible())
        pane->ShowPane();
    // Tested again, so that a pane just opened is filled as well as one that was open before; a
    // hidden pane is left alone unless showing it was asked for.
    if (pane->IsPaneVisible())
        pane->DisplayPartPmt(m_pSelectedPartPmts, m_pPartInsts, m_pDrawer);
}

void SelectPartPlacementAction::DisplaySelection()
{
    if (auto pane = PartPmtPropPane::Current())
        pane->DisplayPartPmt(m_pSelectedPartPmts, m_pPartInsts, m_pDrawer);
}

void SelectPartPlacementAction::RefreshOnePlacement()
{
    auto pane = PartPmtPropPane::Current();
    // The values are refreshed for a single placement in a visible pane; with none or several
    // selected nothing is updated.
    if (pane && m_pSelectedPartPmts->size() == 1 && pane->IsPaneVisible())
        pane->UpdatePmtProp();
}

// ---- pointer -----------------------------------------------------------------------------

int SelectPartPlacementAction::LButtonDown(double& x, double& y)
{
    // During a paste the press places the clones and does not start a box.
    if (m_bPasting) {
        CommitPaste();
        return 1;
    }
    return PreSelectPartPlacementAction::LButtonDown(x, y);
}

int SelectPartPlacementAction::MovePoint(double& x, double& y)
{
    if (m_bPasting) {
        MovePartsToPt(Point2D(x, y));
        return 1;
    }
    // Dragging a box uses the base class search; the hover search below differs from the base
    // class by passing the cached boxes.
    if (m_box.IsDragging())
        return PreSelectPartPlacementAction::MovePoint(x, y);
    m_pActivePartPmts->clear();
    if (PartPlacementPtr nearest = m_pPartPmts ? m_pPartPmts->GetPartPlacementClosestTo(Point2D(x, y), m_rectCache)
                                               : PartPlacementPtr())
        m_pActivePartPmts->push_back(nearest);
    return 1;
}

int SelectPartPlacementAction::LButtonUp(double&, double&)
{
    // While clones are carried, a release changes nothing.
    if (m_bPasting || !m_box.Finish())
        return 1;
    // Takes back the corner prompt that was set when the box was started.
    m_iPromptID = SelectPrompt;
    if (!ValInputMgr::GetInstance()->IsInputCtrl())
        m_pSelectedPartPmts->clear();
    // Nothing was picked: the selection is by now empty without Ctrl, and unchanged with it.
    if (m_pActivePartPmts->empty())
        return 1;
    for (PartPlacementPtr const& candidate : *m_pActivePartPmts)
        LayoutListOps::AppendOnceByID(*m_pSelectedPartPmts, candidate);
    if (m_pSelectBar && m_pSelectBar->IsAutoSelectSame())
        AddSameParts();
    DisplaySelection();
    return 1;
}

void SelectPartPlacementAction::AddSameParts()
{
    // The list grows while it is walked: by index, so the appended ones are walked too.
    for (size_t i = 0; i < m_pSelectedPartPmts->size(); ++i) {
        // A placement without a part has nothing to be matched by and adds nothing. Duplicates by
        // id are refused, so the list stops growing once the matches are in, and the walk ends.
        PartPtr const part = (*m_pSelectedPartPmts)[i]->GetPart();
        PartPlacementListPtr const same = part ? m_pPartPmts->GetPartPlacementByPartID(part->GetID())
                                               : PartPlacementListPtr();
        if (same)
            for (PartPlacementPtr const& partPmt : *same)
                LayoutListOps::AppendOnceByID(*m_pSelectedPartPmts, partPmt);
    }
}

// ---- keyboard ----------------------------------------------------------------------------

int SelectPartPlacementAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Read once for the whole key press; it separates Ctrl+arrow from the plain arrow and guards
    // the letter commands.
    bool const ctrl = keys->IsInputCtrl();
    tagPosition dir = POSITION_LEFT;
    // Esc goes on to the other keys.
    if (keys->IsInputCancel(nChar))
        SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    // The base class handler is not called from this method; this branch also shows the new
    // selection in the property pane.
    if (ctrl && keys->IsInputA(nChar)) {
        m_pSelectedPartPmts->clear();
        for (PartPlacementPtr const& partPmt : *m_pPartPmts)
            LayoutListOps::AppendOnceByID(*m_pSelectedPartPmts, partPmt);
        DisplaySelection();
    } else if (keys->IsInputDel(nChar)) {
        Delete();
    } else if (ArrowDirection(nChar, dir)) {
        // With Ctrl the selection moves by the set step; without it, it is pushed against its
        // neighbours.
        if (ctrl)
            Nudge(dir);
        else
            Push(dir);
    } else if (keys->IsInputAdd(nChar) || keys->IsInputDes(nChar)) {
        // Plus turns clockwise in the selection case. While pasting, both keys go to the carried
        // clones and leave the selection alone.
        if (m_bPasting)
            RotateOnKey(nChar);
        else
            RotateSelection(keys->IsInputAdd(nChar));
    } else if (ctrl && keys->IsInputC(nChar)) {
        Copy();
    } else if (ctrl && keys->IsInputV(nChar)) {
        // With nothing copied the key has no effect and brings no message, unlike copying with
        // nothing selected.
        if (!m_pCopiedPartPmts->empty())
            StartPasting();
    } else if (ctrl && keys->IsInputQ(nChar)) {
        // The next action receives the selection list object itself, so it starts with the same
        // placements; with nothing selected this action stays in charge.
        if (!WarnIfNothingSelected(NothingToMoveText))
            m_pNextAction = boost::make_shared<MovePartPlacementAction>(
                PartLayoutActionBase::m_pMatSize, m_pPartPmts, m_pPartInsts, m_pIntersectPartPmts,
                m_pSelectedPartPmts, m_pDrawer, m_pDisDetectDlg);
    } else if (ctrl && keys->IsInputW(nChar)) {
        if (!WarnIfNothingSelected(NothingToRotateText))
            m_pNextAction = boost::make_shared<RotatePartPlacementAction>(
                PartLayoutActionBase::m_pMatSize, m_pPartPmts, m_pPartInsts, m_pIntersectPartPmts,
                m_pSelectedPartPmts, m_pDrawer, m_pDisDetectDlg);
    }
    return 1;
}

int SelectPartPlacementAction::OnKeyUp(unsigned nChar, unsigned, unsigned)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    tagPosition dir = POSITION_LEFT;
    // These are the keys that can have changed the sheet in OnKeyDown. Holding an arrow repeats
    // OnKeyDown, while the intersection check waits for the release.
    bool const changing = keys->IsInputDel(nChar) || ArrowDirection(nChar, dir) || keys->IsInputAdd(nChar) ||
                          keys->IsInputDes(nChar);
    if (changing && SheetEdit().IsCheckIntersection())
        CheckIntersectingParts();
    // Sent after any key is released, whether or not the sheet has changed.
    if (auto messenger = SheetViewMessenger::Current()) {
        messenger->SendToCurrentView(UiMessage::SheetLayoutChanged);
        messenger->SendToDocumentView(UiMessage::SheetLayoutChanged2);
        messenger->SendToDocumentView(UiMessage::SheetLayoutChanged3);
    }
    return 1;
}

bool SelectPartPlacementAction::WarnIfNothingSelected(int textId) const
{
    if (!m_pSelectedPartPmts->empty())
        return false;
    SheetMessageBox::Show(textId, MessageIcon::Warning);
    return true;
}

void SelectPartPlacementAction::Delete()
{
    if (m_pSelectedPartPmts->empty())
        return;
    auto command = boost::make_shared<DeletePartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts,
                                                                  *m_pSelectedPartPmts);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The command was built from this list, so it is cleared after the command has been carried
    // out and filed; the deleted placements must not stay selected.
    m_pSelectedPartPmts->clear();
    FillRectCache();
    if (auto pane = PartPmtPropPane::Current())
        pane->HidePane();
}

void SelectPartPlacementAction::FileTransform(int nameText, const PartPlacementList& oldStates,
                                              const PartPlacementList& newStates)
{
    auto command = boost::make_shared<TransformPartPlacementCommand>(DataText::TranslateString(nameText),
                                                                     GetEditorData(), m_pPartPmts, oldStates,
                                                                     newStates);
    // Carried out first and filed afterwards, so the sheet already has the new state when the
    // command is added. The boxes and the pane values are then refreshed.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    FillRectCache();
    RefreshOnePlacement();
}

void SelectPartPlacementAction::TransformSelection(int nameText, const Matrix2D& matrix)
{
    PartPlacementList newStates;
    for (PartPlacementPtr const& partPmt : *m_pSelectedPartPmts) {
        // The change is applied to a clone, so the selected placement still holds the old state
        // when both lists go to the command. Clones are appended in selection order, so entry i of
        // one list belongs to entry i of the other.
        PartPlacementPtr const state = CloneOf(partPmt);
        state->Transform(matrix);
        newStates.push_back(state);
    }
    FileTransform(nameText, *m_pSelectedPartPmts, newStates);
}

void SelectPartPlacementAction::Nudge(tagPosition dir)
{
    if (m_pSelectedPartPmts->empty())
        return;
    // A step of 5 gives (0, 5) for top, (0, -5) for bottom, (-5, 0) for left and (5, 0) for right,
    // the last one through the default case.
    double const s = SheetEdit().GetMoveStep();
    Vector2D shift(0, 0);
    switch (dir) {
    case POSITION_TOP:
        shift = Vector2D(0, s);
        break;
    case POSITION_BOTTOM:
        shift = Vector2D(0, -s);
        break;
    case POSITION_LEFT:
        shift = Vector2D(-s, 0);
        break;
    default:
        shift = Vector2D(s, 0);
        break;
    }
    Matrix2D matrix;
    matrix.SetTransfer(shift);
    TransformSelection(MoveNameText, matrix);
}

void SelectPartPlacementAction::RotateSelection(bool clockwise)
{
    if (m_pSelectedPartPmts->empty())
        return;
    double const step = SheetEdit().GetRotateStep() * kDegree;
    Rect2D const box = m_pSelectedPartPmts->GetRectBox();
    Matrix2D matrix;
    // The centre of the common box is the pivot, so several placements turn as one group and keep
    // their arrangement. Clockwise is the negative direction: a step of 90 gives -90 * kDegree for
    // plus and 90 * kDegree for minus.
    matrix.SetRotateBy(box.GetCenterPt(), clockwise ? -step : step);
    TransformSelection(RotateNameText, matrix);
}

void SelectPartPlacementAction::PushAgainstNeighbours(const IMaterialSizePtr& matSize,
                                                      const PartInstanceList& partInsts,
                                                      const PartPlacementList& selected,
                                                      const PartAttachConfig& config, tagPosition dir,
                                                      PartPlacementList& oldStates, PartPlacementList& newStates)
{
    // Sorted on a copy, so the selection itself keeps its order; the stable sort also keeps that
    // order between placements of which neither comes before the other.
    PartPlacementList sorted(selected);
    std::stable_sort(sorted.begin(), sorted.end(), [dir](PartPlacementPtr const& a, PartPlacementPtr const& b) {
        return a->BeforePartPmt(b, dir);
    });
    // The fixed instances: those of every placement not selected; each moved clone joins them.
    PartInstanceListPtr const fixed = InstancesNotOf(partInsts, selected);
    // If A sorts before B, A is handled first and its new place becomes fixed; B is then pushed
    // against that place and not against where A stood.
    for (PartPlacementPtr const& partPmt : sorted) {
        PartInstanceListPtr const own = partInsts.GetPartInstanceByPartPlacement(partPmt);
        Matrix2D matrix;
        if (!CompressSelectedParts(matSize, fixed, partPmt, own, config, dir, matrix)) {
            // A placement that cannot move still stands in the way of later ones, so its instances
            // join the fixed ones unchanged. It gets no entry in the two state lists, which
            // therefore stay in step.
            if (own)
                fixed->insert(fixed->end(), own->begin(), own->end());
            continue;
        }
        PartPlacementPtr const state = CloneOf(partPmt);
        state->Transform(matrix);
        oldStates.push_back(partPmt);
        newStates.push_back(state);
        fixed->AddPartInstanceByPartPlacement(state);
    }
}

void SelectPartPlacementAction::Push(tagPosition dir)
{
    if (m_pSelectedPartPmts->empty())
        return;
    // The settings are read at each push, so a changed option takes effect with the next key
    // press.
    PartAttachConfig config;
    config.bComCut = SheetEdit().IsDetectCommonEdge() != 0;
    config.dPartDistance = SheetEdit().GetPartDistance();
    config.dSheetMargin = SheetEdit().GetSheetMargin();
    PartPlacementList oldStates;
    PartPlacementList newStates;
    PushAgainstNeighbours(PartLayoutActionBase::m_pMatSize, *m_pPartInsts, *m_pSelectedPartPmts, config, dir,
                          oldStates, newStates);
    // If nothing could move, no command is filed and undo does not get an empty step.
    if (!oldStates.empty())
        FileTransform(MoveNameText, oldStates, newStates);
}

void SelectPartPlacementAction::Copy()
{
    if (WarnIfNothingSelected(NothingToCopyText))
        return;
    // Reached with a non-empty selection, so an attempt to copy nothing leaves the earlier copy
    // available. The pointers are stored here; cloning waits until a paste starts.
    m_pCopiedPartPmts->clear();
    m_pCopiedPartPmts->insert(m_pCopiedPartPmts->end(), m_pSelectedPartPmts->begin(), m_pSelectedPartPmts->end());
}

void SelectPartPlacementAction::StartPasting()
{
    // New clones are made for each paste, so one copy can be placed several times without the
    // results sharing placement objects.
    m_pMovPartPmts = boost::make_shared<PartPlacementList>();
    for (PartPlacementPtr const& partPmt : *m_pCopiedPartPmts)
        m_pMovPartPmts->push_back(PartPmtManager::ClonePartPmt(partPmt.get()));
    // From here on the branches for pointer, click, plus, minus and drawing deal with the carried
    // clones.
    m_bPasting = true;
    StartCarrying(PartLayoutActionBase::m_pMatSize, m_pPartInsts, m_pDisDetectDlg);
    if (auto pane = PartPmtPropPane::Current())
        pane->HidePane();
}

void SelectPartPlacementAction::CommitPaste()
{
    // The carried placements are taken into a list of their own before the member is replaced by
    // an empty one.
    auto placed = boost::make_shared<PartPlacementList>(*m_pMovPartPmts);
    m_bPasting = false;
    m_pMovPartPmts = boost::make_shared<PartPlacementList>();
    CommitPlacementEdit(boost::make_shared<CopyPartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts, placed),
                        true);
    // The selection gets a separate list: clearing or extending it later would otherwise alter the
    // list object handed to the command.
    SetSelectedPartPmts(boost::make_shared<PartPlacementList>(*placed));
    // Refilled after the commit, so that the boxes of the placements just added are there for
    // hovering.
    FillRectCache();
    DisplaySelection();
}

// ---- drawing and undo --------------------------------------------------------------------

int SelectPartPlacementAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    // During a paste neither the box nor the hover candidates are drawn, and the cross-line cursor
    // takes the place of the aim cursor.
    if (m_bPasting) {
        drawer.DrawSelectedPartPlacements(m_pSelectedPartPmts.get());
        DrawMovPartPmts(drawer);
        CursorDrawer::DrawCrossLineCursor(m_pDrawer);
        return 0;
    }
    COLORREF oldColor = 0;
    m_pDrawer->GetDrawColor(oldColor);
    // Colour and width are both read before the highlights are drawn and put back at the end.
    int const oldWidth = m_pDrawer->GetLineWidth();
    drawer.DrawSelectedPartPlacements(m_pSelectedPartPmts.get());
    if (m_box.IsDragging())
        m_box.Draw(m_pDrawer);
    // A candidate that is already selected keeps its selected look.
    for (PartPlacementPtr const& candidate : *m_pActivePartPmts)
        if (!m_pSelectedPartPmts->GetPartPlacementByID(candidate->GetID()))
            drawer.DrawActivePartPlacement(candidate.get());
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetCursorColor());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    m_pDrawer->SetDrawColor(oldColor);
    m_pDrawer->SetLineWidth(oldWidth);
    return 0;
}

void SelectPartPlacementAction::UpdateForUndoRedo()
{
    // Undo and redo can remove or replace placements on the sheet, so the selection and the
    // candidates are dropped and the boxes are read again. The copied list is not touched.
    m_pSelectedPartPmts->clear();
    m_pActivePartPmts->clear();
    FillRectCache();
    if (auto pane = PartPmtPropPane::Current())
        pane->HidePane();
}

} // namespace Quorvant
