/*
 * Passes the view's events to one current action and replaces that action by id. SetAction gathers
 * the data pointers, a fresh ConfigData and the state of the bar the row asks for, lets the row
 * create the action from them and makes the result current. Which bars are visible is derived from
 * the current action's type, at the end of SetAction and again on each mouse move. The bars are
 * made on first need and have to outlive the actions, which point into their state.
 */
#include "cutsequence/editor/SequenceEditor.h"

#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SeqListDedupe.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/ParamConfigItemType.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/DummyAction.h"
#include "uilib/IAction.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

SequenceEditor::SequenceEditor(boost::shared_ptr<GlViewPort> viewPort, SequenceActionRegistryPtr registry)
    : m_pRegistry(registry ? std::move(registry) : SequenceActionRegistry::Program())
{
    m_pDrawer = std::move(viewPort);
    // Events have a receiver from the start, before the first SetAction.
    m_pAction = boost::make_shared<DummyAction>(m_pDrawer);
}

// The action pointer is a member of the base class, which is destroyed after this class's own
// members; without the reset here the bars would go first.
SequenceEditor::~SequenceEditor()
{
    // The actions hold raw pointers to the bars' state objects.
    m_pAction.reset();
}

std::string SequenceEditor::GetEditorName()
{
    return CutSequenceActionBase::EditorName();
}

// ---- events -----------------------------------------------------------------------------

int SequenceEditor::LButtonDown(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDown(x, y); });
}

int SequenceEditor::LButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonUp(x, y); });
}

int SequenceEditor::LButtonDBClk(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDBClk(x, y); });
}

int SequenceEditor::RButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.RButtonUp(x, y); });
}

int SequenceEditor::MovePoint(double& x, double& y)
{
    // An action adopted as a successor after an earlier event did not come through SetAction, so
    // its bar is brought up here, with the next move of the mouse.
    ShowCorrectActionBar();
    return RouteToAction([&](IAction& a) { a.MovePoint(x, y); });
}

int SequenceEditor::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (m_pAction)
        return RouteToAction([&](IAction& a) { a.OnKeyDown(nChar, nRepCnt, nFlags); });
    DisplayPromptMessage();
    return 1;
}

int SequenceEditor::OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (m_pAction)
        return RouteToAction([&](IAction& a) { a.OnKeyUp(nChar, nRepCnt, nFlags); });
    DisplayPromptMessage();
    return 1;
}

// ---- switching ---------------------------------------------------------------------------

bool SequenceEditor::DataSet() const
{
    if (!m_pMatSize || !m_pPartLayoutData || !m_pCutSequences || !m_pParamConfig) {
        DebugWarner::Warn(DataNotSetCode);
        return false;
    }
    return true;
}

int SequenceEditor::CurrentType() const
{
    return m_pAction ? m_pAction->GetActionType() : SEQ_ACTION_NONE;
}

CutSequenceListPtr SequenceEditor::TakeSelection() const
{
    // The type decides before the cast: an action of another type yields no selection, even if its
    // class derives from the select action.
    auto const* select = CurrentType() == SELECT_CUT_SEQUENCE
                             ? dynamic_cast<SelectCutSequenceAction const*>(m_pAction.get())
                             : nullptr;
    // An empty list and not null, because SetAction asks the result for empty() without a check.
    if (!select)
        return boost::make_shared<CutSequenceList>();
    return SeqListDedupe::InListOnce(select->GetSelSeqUnits().get(), *m_pCutSequences);
}

bool SequenceEditor::MayView() const
{
    CutNodeSimulator* const simulator = CutNodeSimulator::GetInstance();
    // Stopped before the list is looked at, so a running simulation ends even when the view is
    // then refused.
    if (!simulator->IsFinished())
        simulator->StopSimulation();
    if (!m_pCutSequences->empty())
        return true;
    SheetMessageBox::Show(NoSequenceText, MessageIcon::Warning);
    return false;
}

int SequenceEditor::SetAction(int id)
{
    // An id outside the table skips the checks and the building: the action stays, the bars are
    // refreshed and the result is 1, even while data is missing.
    if (SequenceActionRegistry::IsTableId(id)) {
        if (!DataSet())
            return 0;
        // The cast makes one case of two: an absent item and an item of another class both give
        // null and are refused below.
        auto sequenceRule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(
            m_pParamConfig->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE));
        if (!sequenceRule || !m_pMatSize) {
            DebugWarner::Warn(NoRuleCode);
            return 0;
        }
        // Asked only after DataSet, since MayView reads the sequence list without a null check.
        if (id == VIEW_CUT_SEQUENCE && !MayView())
            return 0;

        SequenceActionRow const* row = m_pRegistry->Find(id);
        if (row && row->create) {
            SequenceActionInputs in;
            in.layoutData = m_pPartLayoutData;
            in.cutSeqs = m_pCutSequences;
            in.viewPort = m_pDrawer;
            in.configData = boost::make_shared<ConfigData>(
                boost::dynamic_pointer_cast<LeadAssignmentRule>(m_pParamConfig->GetItemByType(PARAMCONFIG_ITEM_LEAD)),
                sequenceRule, m_pMatSize);
            // The bar's state has to exist before create runs, as the action receives its pointer
            // there. The pointer is set even when no window could be made.
            switch (row->bar) {
            case SequenceBarKind::ApplyPart:
                in.applyPartDlg = GetOrCreate_ApplyPartDlg();
                break;
            case SequenceBarKind::InsertPos:
                in.insertPosDlg = GetOrCreate_InsertPosDlg();
                break;
            case SequenceBarKind::GenerateRemCutLine:
                in.remCutLineDlg = GetOrCreate_GenerateRemCutLineDlg();
                break;
            case SequenceBarKind::None:
                break;
            }
            // Taken while the select action is still current; once m_pAction is replaced,
            // TakeSelection would find another type and return an empty list.
            CutSequenceListPtr const handed =
                id == DELETE_CUT_SEQUENCE ? TakeSelection() : boost::make_shared<CutSequenceList>();
            // When create returns null the previous action stays, the selection taken above is
            // dropped, and the result is still 1.
            if (boost::shared_ptr<IAction> made = row->create(in)) {
                m_pAction = made;
                // The local pointer made keeps the action alive through this call, even if the
                // work done in it replaces m_pAction.
                if (!handed->empty() && row->takeSelection)
                    row->takeSelection(*made, handed);
                if (id == AUTO_REMNANT_CUTLINE)
                    Show_GenerateRemCutLineDlg();
            }
        }
    }
    ShowCorrectActionBar();
    return 1;
}

// ---- bars --------------------------------------------------------------------------------

IActionBar* SequenceEditor::GetBarWindow(SequenceBarKind kind) const
{
    switch (kind) {
    case SequenceBarKind::ApplyPart:
        return m_applyPart.window.get();
    case SequenceBarKind::InsertPos:
        return m_insertPos.window.get();
    case SequenceBarKind::GenerateRemCutLine:
        return m_remCutLine.window.get();
    case SequenceBarKind::None:
        break;
    }
    return nullptr;
}

template <class State, class MakeWindow>
State* SequenceEditor::GetOrCreate(Bar<State>& bar, MakeWindow makeWindow)
{
    // The state, not the window, tells whether the bar was made. If no factory is installed at the
    // first need, the window stays null from then on, while the state serves the actions all the
    // same.
    if (!bar.state) {
        bar.state = std::make_unique<State>();
        if (auto factory = SequenceBarFactory::Current())
            bar.window = makeWindow(*factory, *bar.state);
        // A new window starts hidden because an action may need only the state; the Show methods
        // bring it up.
        Hide(bar.window.get());
    }
    return bar.state.get();
}

ApplyPartDlg* SequenceEditor::GetOrCreate_ApplyPartDlg()
{
    return GetOrCreate(m_applyPart, [](ISequenceBarFactory& f, ApplyPartDlg& s) { return f.CreateApplyPartBar(s); });
}

InsertPosDlg* SequenceEditor::GetOrCreate_InsertPosDlg()
{
    return GetOrCreate(m_insertPos, [](ISequenceBarFactory& f, InsertPosDlg& s) { return f.CreateInsertPosBar(s); });
}

GenerateRemCutLineDlg* SequenceEditor::GetOrCreate_GenerateRemCutLineDlg()
{
    return GetOrCreate(m_remCutLine, [this](ISequenceBarFactory& f, GenerateRemCutLineDlg& s) {
        // Set before the window is made, so the window is built over a state that already has its
        // handler. The captured editor owns that state.
        s.SetHideHandler([this] { Hide_GenerateRemCutLineDlg(); });
        return f.CreateRemCutLineBar(s);
    });
}

void SequenceEditor::Hide(IActionBar* window)
{
    // Runs on mouse moves too, so a bar already hidden is not told to hide again.
    if (window && window->IsBarVisible())
        window->HideBar();
}

void SequenceEditor::HideApplyPartDlg()
{
    Hide(m_applyPart.window.get());
}

void SequenceEditor::HideInsertPosDlg()
{
    Hide(m_insertPos.window.get());
}

void SequenceEditor::Hide_GenerateRemCutLineDlg()
{
    Hide(m_remCutLine.window.get());
}

void SequenceEditor::TopRight(IActionBar const& window, int& x, int& y) const
{
    double worldWidth = 0, viewWidth = 0, viewHeight = 0, left = 0, bottom = 0;
    if (m_pDrawer)
        m_pDrawer->GetDrawingArea(worldWidth, viewWidth, viewHeight, left, bottom);
    int width = 0, height = 0;
    window.GetBarSize(width, height);
    // In a view 1000 pixels wide, a bar of width 200 gets x = 1000 - 200 - 7 = 793. Without a
    // viewport the view width counts as 0.
    x = static_cast<int>(std::lround(viewWidth)) - width - BarRightGap;
    y = BarTopGap;
}

void SequenceEditor::MoveTo(IActionBar& window, int x, int y)
{
    int atX = 0, atY = 0;
    window.GetBarPosition(atX, atY);
    // The callers run on each mouse move, so a bar already in its place is left alone.
    if (atX != x || atY != y)
        window.MoveBar(x, y);
}

void SequenceEditor::ShowApplyPartDlg()
{
    GetOrCreate_ApplyPartDlg();
    IActionBar* const window = m_applyPart.window.get();
    if (!window)
        return;
    // Placed on every call, visible or not, so the bar follows a changed view width; a hidden bar
    // is in position before it appears.
    int x = 0, y = 0;
    TopRight(*window, x, y);
    MoveTo(*window, x, y);
    if (!window->IsBarVisible())
        window->ShowInView(m_pDrawer);
}

void SequenceEditor::ShowThenMove(IActionBar* window)
{
    if (!window)
        return;
    if (!window->IsBarVisible())
        window->ShowInView(m_pDrawer);
    // Measured after showing, so the place is worked out from the size the bar has once it is
    // shown.
    int x = 0, y = 0;
    TopRight(*window, x, y);
    MoveTo(*window, x, y);
}

void SequenceEditor::ShowInsertPosDlg()
{
    GetOrCreate_InsertPosDlg();
    ShowThenMove(m_insertPos.window.get());
}

void SequenceEditor::Show_GenerateRemCutLineDlg()
{
    GetOrCreate_GenerateRemCutLineDlg();
    ShowThenMove(m_remCutLine.window.get());
}

void SequenceEditor::ShowCorrectActionBar()
{
    int const type = CurrentType();
    // Each bar is settled by itself: a change from 102 to 126 hides the apply-part bar here and
    // shows the insert-position bar below.
    if (type == DELETE_CUT_SEQUENCE || type == CHANGE_CUT_SEQUENCE_ORDER_1 || type == CHANGE_CUT_SEQUENCE_ORDER_2 ||
        type == ADD_LOOP_SEQUENCE)
        ShowApplyPartDlg();
    else
        HideApplyPartDlg();
    if (type == INSERT_CHAIN_CUT_NODE)
        ShowInsertPosDlg();
    else
        HideInsertPosDlg();
    // This bar is only ever hidden here. Once its hide handler has closed it under action 145, a
    // mouse move does not bring it back; another SetAction with 145 that makes an action does.
    if (type != AUTO_REMNANT_CUTLINE)
        Hide_GenerateRemCutLineDlg();
}

} // namespace Quorvant
