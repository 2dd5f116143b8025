/*
 * Switches a sheet view between actions and keeps its floating bars in step with the current one.
 * An edit switch checks the data, gathers what an action may need into one SheetActionInputs,
 * including the selection of the action still running, and lets RunRow build the successor from
 * the action table. Mouse and key-down events reach the action through RouteToAction, and each
 * mouse move derives the bars afresh from the action's type and interfaces. Bars are made on first
 * use and kept in slots the editor owns; m_pAction is the state that events, selections and bars
 * share.
 */
#include "partlayout/editor/PartLayoutEditor.h"

#include "basedata/DataBaseMgr.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigItemType.h"
#include "machinelib/MacItemLoader.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetBarFactory.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/DummyAction.h"
#include "uilib/IAction.h"
#include "uilib/ZoomInAction.h"
#include "uilib/ZoomOutAction.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Codes for SetViewAction alone; the edit codes are looked up in PartLayoutActionTable instead.
constexpr int kZoomIn = -2;
constexpr int kZoomOut = -3;

// The codes whose actions work on one loop instance at most: a selection of more than one is
// emptied first, so that the call goes on as with none selected.
bool TakesOneLoopAtMost(int code)
{
    return code == ADJUST_LOOPINST_START_PT || code == ADJUST_LOOPINST_CUT_SIDE || code == ADJUST_LOOPINST_CUT_DIR ||
           code == ADD_LOOPINST_MICROJOINT;
}

// ADJUST_LOOPINST_START_PT is left out because that action has a bar of its own, so the spread bar
// and the start-cut bar are not asked for together. A new loop action that needs the spread bar
// must be added here, or ShowCorrectActionBar hides the bar on the next mouse move.
bool ShowsSpreadBar(int type)
{
    switch (type) {
    case EDIT_LOOPINST_LEAD:
    case ADJUST_LOOPINST_CUT_SIDE:
    case ADJUST_LOOPINST_CUT_DIR:
    case ADD_LOOPINST_MICROJOINT:
    case EDIT_LOOPINST_MICROJOINT:
    case DELETE_LOOPINST_MICROJOINT:
    case ADD_LOOPINST_CORNER:
    case EDIT_LOOPINST_CORNER:
    case DELETE_LOOPINST_CORNER:
    case EDIT_LOOPINST_TOOL:
        return true;
    default:
        return false;
    }
}

// The machine's condition types of the configuration's expert-library item, read anew; an
// empty list when a library or the machine is missing.
ConditionTypeListPtr ReadConditionTypes(ParamConfig const& config)
{
    // The configuration names no machine itself: its parent ID is the expert-library item, the
    // expert library gives that item's machine ID, and the machine library gives the conditions.
    // Both connections are therefore needed before the first lookup.
    DataBaseMgr* const databases = DataBaseMgr::GetInstance();
    ConditionTypeListPtr types;
    if (databases->GetExpLibDBConnect() && databases->GetMacLibDBConnect()) {
        int64_t const machine =
            ExpLibItemLoader::GetMacIDByExpLibItem(databases->GetExpLibDBConnect(), config.GetParentID());
        types = MacItemLoader::LoadMacConds(databases->GetMacLibDBConnect(), machine);
    }
    // A null result of the loader also becomes an empty list, so actions can walk the list without
    // a null check.
    return types ? types : boost::make_shared<ConditionTypeList>();
}

} // namespace

PartLayoutEditor::PartLayoutEditor(boost::shared_ptr<GlViewPort> viewPort)
{
    // The parameter is empty after the move, so the action below must be built from m_pDrawer and
    // not from viewPort.
    m_pDrawer = std::move(viewPort);
    m_pAction = boost::make_shared<DummyAction>(m_pDrawer);
}

// m_pAction belongs to the base class, whose members end after this class's own. Without the
// explicit reset the action could outlive the bars, although ~PartPmtMoveBase still calls the bar
// bound to it.
PartLayoutEditor::~PartLayoutEditor()
{
    // The bars and the data go after it, in the order of the fields (bars first).
    m_pAction.reset();
}

std::string PartLayoutEditor::GetEditorName()
{
    return PartLayoutActionBase::EditorName();
}

// ---- events -----------------------------------------------------------------------------

int PartLayoutEditor::LButtonDown(double& x, double& y)
{
    // The lambda captures x and y by reference, so a change the action makes to them reaches the
    // caller.
    return RouteToAction([&](IAction& a) { a.LButtonDown(x, y); });
}

int PartLayoutEditor::LButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonUp(x, y); });
}

int PartLayoutEditor::LButtonDBClk(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDBClk(x, y); });
}

int PartLayoutEditor::RButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.RButtonUp(x, y); });
}

int PartLayoutEditor::MovePoint(double& x, double& y)
{
    // The bars are settled before the action sees the move. If the move itself changes what the
    // action carries or names a successor, the bars follow at the next move.
    ShowCorrectActionBar();
    return RouteToAction([&](IAction& a) { a.MovePoint(x, y); });
}

int PartLayoutEditor::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // Without an action there is nothing to route to, but the prompt is still refreshed and the
    // key still counts as handled.
    if (m_pAction)
        return RouteToAction([&](IAction& a) { a.OnKeyDown(nChar, nRepCnt, nFlags); });
    DisplayPromptMessage();
    return 1;
}

int PartLayoutEditor::OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // No successor is adopted after a key is released.
    if (m_pAction) {
        // The local copy keeps the action alive through its own handler, even if that handler
        // makes the editor replace m_pAction.
        const boost::shared_ptr<IAction> action = m_pAction;
        action->OnKeyUp(nChar, nRepCnt, nFlags);
        DisplayPromptMessage();
    }
    return 1;
}

// ---- switching ---------------------------------------------------------------------------

bool PartLayoutEditor::DataSet() const
{
    if (m_pPartPmts && m_pPartInsts && m_pIntersectPartPmts && m_pMatSize && m_pParamConfig)
        return true;
    DebugWarner::Warn(DataNotSetCode);
    return false;
}

// Call it only after DataSet() has returned true, since m_pParamConfig is dereferenced at once. It
// reads the selections from the action that is still current, which is how a selection passes from
// one action to the next.
SheetActionInputs PartLayoutEditor::ReadInputs()
{
    SheetActionInputs in;
    in.conditionTypes = ReadConditionTypes(*m_pParamConfig);
    // The casts leave a null rule when the configuration's item is missing or of another class, so
    // a row's create function has to allow for null rules.
    in.toolRule = boost::dynamic_pointer_cast<ToolAssignmentRule>(m_pParamConfig->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    in.leadRule = boost::dynamic_pointer_cast<LeadAssignmentRule>(m_pParamConfig->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    in.paramConfig = m_pParamConfig;
    in.matSize = m_pMatSize;
    in.partPmts = m_pPartPmts;
    in.partInsts = m_pPartInsts;
    in.intersectPartPmts = m_pIntersectPartPmts;
    in.viewPort = m_pDrawer;
    in.selectedPartPmts = GetSelectedPartPlacements();
    in.selectedLoopInsts = GetSelectedLoopInstances();
    // A raw pointer without ownership: it holds only while the old action stays in m_pAction.
    // RunRow keeps to that by replacing m_pAction in its last step, after the row has used the
    // inputs.
    in.current = m_pAction.get();
    in.editor = this;
    return in;
}

// A code without a row, a row without a create function and a create function that returns null
// all leave the current action in place.
void PartLayoutEditor::RunRow(int code, SheetActionInputs const& in)
{
    SheetActionRow const* row = PartLayoutActionTable::FindRow(code);
    if (!row || !row->create)
        return;
    boost::shared_ptr<IAction> action = row->create(in);
    if (!action)
        return;
    // True means the work is finished: the new action is dropped here and the user stays in the
    // action that was running.
    if (row->actAtOnce && row->actAtOnce(*action, in))
        return;
    m_pAction = action;
}

// The inputs are read first, then the combined select code is resolved, then the loop selection is
// checked against the resolved code. The bars are refreshed even when RunRow adopted nothing.
int PartLayoutEditor::SetEditAction(int code)
{
    if (!DataSet())
        return 1;
    SheetActionInputs in = ReadInputs();
    if (code == SELECT_PARTPMT_OR_LOOPINST) {
        // The select bar holds the user's choice between parts and loops. With no bar to ask, the
        // code falls back to placements.
        ISelectPartOrLoopBar* bar = GetOrCreate_SelectPartOrLoopActionBar();
        code = bar && bar->IsSelectLoop() ? SELECT_LOOPINST : SELECT_PARTPMT;
    }
    // The list is shared by pointer, so when it came from the current action's selection, the
    // clear empties the very list that action returned. For example, three selected loops and
    // ADD_LOOPINST_MICROJOINT start the new action with none, while one selected loop is passed
    // on.
    if (TakesOneLoopAtMost(code) && in.selectedLoopInsts->size() > 1)
        in.selectedLoopInsts->clear();
    RunRow(code, in);
    ShowCorrectActionBar();
    return 1;
}

int PartLayoutEditor::SetViewAction(int type)
{
    if (!DataSet())
        return 1;
    // The zoom actions need only the viewport, so they bypass the table and its inputs. The bars
    // are brought in line by the next MovePoint.
    if (type == kZoomIn)
        m_pAction = boost::make_shared<ZoomInAction>(m_pDrawer);
    else if (type == kZoomOut)
        m_pAction = boost::make_shared<ZoomOutAction>(m_pDrawer);
    return 1;
}

void PartLayoutEditor::AddPartPmt(std::int64_t partId, std::int64_t paramConfigId)
{
    if (!DataSet())
        return;
    SheetActionInputs in = ReadInputs();
    // The two IDs are set after ReadInputs, which leaves them alone; the row's create function
    // finds them beside the common inputs.
    in.partId = partId;
    in.paramConfigId = paramConfigId;
    RunRow(ADD_PARTPMT_FROM_DATACENTER, in);
    // The focus is moved even when no action was adopted, and the step is skipped when no
    // messenger is installed.
    if (auto messenger = SheetViewMessenger::Current())
        messenger->FocusView(m_pDrawer);
}

void PartLayoutEditor::AddPartPmt(PartItemListPtr partItems,
                                  const std::map<std::int64_t, std::vector<Matrix2D>>& matricesByPartId,
                                  FolderNodePtr folder)
{
    if (!DataSet())
        return;
    SheetActionInputs in = ReadInputs();
    // This overload fills the drawing-import fields and leaves partId and paramConfigId unset, so
    // each adding row must read only the fields that its own overload provides.
    in.partItems = std::move(partItems);
    in.matricesByPartId = matricesByPartId;
    in.folder = std::move(folder);
    RunRow(ADD_PARTPMT_FROM_DXFDWG, in);
    if (auto messenger = SheetViewMessenger::Current())
        messenger->FocusView(m_pDrawer);
}

void PartLayoutEditor::StartPartPlacementSelectAction_andPreSelect(PartPlacementListPtr partPmts)
{
    if (!DataSet())
        return;
    SheetActionInputs in = ReadInputs();
    // Replaces the selection that ReadInputs took from the current action. A null argument means
    // select nothing, not keep the old selection.
    in.selectedPartPmts = partPmts ? std::move(partPmts) : boost::make_shared<PartPlacementList>();
    in.preSelect = true;
    RunRow(SELECT_PARTPMT, in);
}

// ---- selections --------------------------------------------------------------------------

PartPlacementListPtr PartLayoutEditor::GetSelectedPartPlacements() const
{
    // A null list from the placement selection does not end the search: the code goes on to the
    // loop selection and at last to the empty list.
    if (auto const* selection = dynamic_cast<IPartPlacementSelection const*>(m_pAction.get()))
        if (PartPlacementListPtr own = selection->GetSelectedPartPmts())
            return own;
    auto result = boost::make_shared<PartPlacementList>();
    if (auto const* loops = dynamic_cast<ILoopInstanceSelection const*>(m_pAction.get())) {
        LoopInstanceListPtr const selected = loops->GetSelectedLoopInsts();
        // The conditional yields a temporary copy of the list, which lives as long as the loop, so
        // a null selection is walked as an empty one.
        for (LoopInstancePtr const& loop : selected ? *selected : LoopInstanceList()) {
            PartInstancePtr const inst = loop ? loop->GetPartInstance() : PartInstancePtr();
            PartPlacementPtr const partPmt = inst ? inst->GetPartPlacement() : PartPlacementPtr();
            // Several loops can belong to one placement. Loops of placements 7, 7 and 9 give the
            // list 7, 9, in the order of first appearance.
            if (partPmt && !result->GetPartPlacementByID(partPmt->GetID()))
                result->push_back(partPmt);
        }
    }
    return result;
}

LoopInstanceListPtr PartLayoutEditor::GetSelectedLoopInstances() const
{
    if (auto const* loops = dynamic_cast<ILoopInstanceSelection const*>(m_pAction.get()))
        if (LoopInstanceListPtr own = loops->GetSelectedLoopInsts())
            return own;
    auto result = boost::make_shared<LoopInstanceList>();
    auto const* selection = dynamic_cast<IPartPlacementSelection const*>(m_pAction.get());
    PartPlacementListPtr const selected = selection ? selection->GetSelectedPartPmts() : PartPlacementListPtr();
    // This method can be called before the data is set, so the instance list is checked here and
    // not left to DataSet().
    if (!selected || !m_pPartInsts)
        return result;
    for (PartPlacementPtr const& partPmt : *selected) {
        // A placement whose loops come back as null adds nothing, and the others still count.
        LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(m_pPartInsts->GetPartInstanceByPartPlacement(partPmt));
        if (loops)
            result->insert(result->end(), loops->begin(), loops->end());
    }
    return result;
}

// ---- bars --------------------------------------------------------------------------------

template <class Bar>
Bar* PartLayoutEditor::GetOrCreate(std::unique_ptr<IActionBar>& slot)
{
    // A failed creation leaves the slot empty, so the next call tries again, for instance once a
    // factory has been installed.
    if (!slot) {
        auto factory = SheetBarFactory::Current();
        if (!factory)
            return nullptr;
        slot = factory->CreateBar(Bar::Kind);
        if (!slot)
            return nullptr;
        // A factory may hand over a bar that is already visible. It is hidden here so that ShowBar
        // can place it before it appears.
        if (slot->IsBarVisible())
            slot->HideBar();
    }
    // Null when the factory's bar does not implement the interface asked for; the bar stays in its
    // slot all the same, so the factory is not asked twice.
    return dynamic_cast<Bar*>(slot.get());
}

IDisDetectBar* PartLayoutEditor::GetOrCreate_DisDetectDlg()
{
    return GetOrCreate<IDisDetectBar>(m_pDisDetectDlg);
}

ISpreadSamePartBar* PartLayoutEditor::GetOrCreate_SpreadSamePartDlg()
{
    return GetOrCreate<ISpreadSamePartBar>(m_pSpreadSamePartDlg);
}

ICreatePartGridBar* PartLayoutEditor::GetOrCreate_CreatePartGridDlg()
{
    return GetOrCreate<ICreatePartGridBar>(m_pCreatePartGridDlg);
}

ISelectPartOrLoopBar* PartLayoutEditor::GetOrCreate_SelectPartOrLoopActionBar()
{
    return GetOrCreate<ISelectPartOrLoopBar>(m_pSelectPartOrLoopActionBar);
}

IAdjustStartCutPtBar* PartLayoutEditor::GetOrCreate_AdjustStartCutPtActionBar()
{
    return GetOrCreate<IAdjustStartCutPtBar>(m_pAdjustStartCutPtActionBar);
}

void PartLayoutEditor::HideBar(IActionBar* bar)
{
    if (bar && bar->IsBarVisible())
        bar->HideBar();
}

void PartLayoutEditor::HideDisDetectDlg()
{
    HideBar(GetOrCreate_DisDetectDlg());
}

void PartLayoutEditor::HideSpreadSamePartDlg()
{
    // Reads the slot directly, because a bar that was never made has nothing to hide.
    HideBar(m_pSpreadSamePartDlg.get());
}

void PartLayoutEditor::HideAdjustStartCutPtActionBar()
{
    HideBar(m_pAdjustStartCutPtActionBar.get());
}

void PartLayoutEditor::HidePartGridDlg()
{
    HideBar(m_pCreatePartGridDlg.get());
}

void PartLayoutEditor::HideSelectPartOrLoopActionBar()
{
    HideBar(GetOrCreate_SelectPartOrLoopActionBar());
}

// It runs on mouse moves, so it calls MoveBar and ShowInView only when the position or the
// visibility really differs. The move comes before the show, so a hidden bar does not flash up at
// its old place.
void PartLayoutEditor::ShowBar(IActionBar* bar)
{
    if (!bar || !m_pDrawer)
        return;
    double worldWidth = 0, viewWidth = 0, viewHeight = 0, left = 0, bottom = 0;
    m_pDrawer->GetDrawingArea(worldWidth, viewWidth, viewHeight, left, bottom);
    int width = 0, height = 0;
    // The size is asked for each time because x depends on it: a view 800 wide and a bar 240 wide
    // give x = 800 - 240 - 7 = 553, while a view 200 wide gives -47, which becomes 0.
    bar->GetBarSize(width, height);
    // A bar wider than the view starts at its left side, not beyond it.
    int const x = std::max(0, static_cast<int>(std::lround(viewWidth)) - width - BarRightGap);
    int const y = BarTopGap;
    int atX = 0, atY = 0;
    bar->GetBarPosition(atX, atY);
    if (atX != x || atY != y)
        bar->MoveBar(x, y);
    if (!bar->IsBarVisible())
        bar->ShowInView(m_pDrawer);
}

void PartLayoutEditor::ShowDisDetectDlg(PartPmtMoveBase* carrier)
{
    IDisDetectBar* bar = GetOrCreate_DisDetectDlg();
    if (!bar)
        return;
    // Binds the bar anew on each call, before it is shown, so that its input goes to the present
    // carrier and not to that of an earlier action. The carrier may be null.
    bar->InitAction(carrier);
    ShowBar(bar);
}

void PartLayoutEditor::ShowSpreadSamePartDlg()
{
    ShowBar(GetOrCreate_SpreadSamePartDlg());
}

void PartLayoutEditor::ShowAdjustStartCutPtActionBar()
{
    ShowBar(GetOrCreate_AdjustStartCutPtActionBar());
}

void PartLayoutEditor::ShowSelectPartOrLoopActionBar()
{
    ShowBar(GetOrCreate_SelectPartOrLoopActionBar());
}

void PartLayoutEditor::ShowCorrectActionBar()
{
    // With a null action the type falls back to the dummy's and the casts below give null, so each
    // section takes its hiding branch.
    IAction* const action = m_pAction.get();
    int const type = action ? action->GetActionType() : DummyAction::kActionType;
    auto const* selection = dynamic_cast<IPartPlacementSelection const*>(action);
    // A placement selection that carries pasted copies keeps its type but behaves like a move: it
    // loses the select bar and, with detection on, gets the distance bar.
    bool const pasting = type == SELECT_PARTPMT && selection && selection->IsCarryingCopies();
    auto* const carrier = dynamic_cast<IPartPmtCarrier*>(action);
    PartPmtMoveBase* const moveBase = carrier ? carrier->GetPartPmtMoveBase() : nullptr;

    // 1. The select bar.
    if ((type == SELECT_PARTPMT && !pasting) || type == SELECT_LOOPINST)
        ShowSelectPartOrLoopActionBar();
    else
        HideSelectPartOrLoopActionBar();

    // 2. The distance-detection bar, only with detection on.
    if (QVOptionInfo::GetInstance()->GetSheetEditParam()->IsEnableDistDetect()) {
        switch (type) {
        case MOVE_PARTPMT:
        case COPY_PARTPMT:
            // Before any placement is picked up there is no distance to detect, so the bar waits
            // until the action carries something.
            if (carrier && carrier->HasCarriedPartPmts())
                ShowDisDetectDlg(moveBase);
            else
                HideDisDetectDlg();
            break;
        case SELECT_PARTPMT:
            if (pasting)
                ShowDisDetectDlg(moveBase);
            else
                HideDisDetectDlg();
            break;
        case SELECT_LOOPINST:
            ShowSelectPartOrLoopActionBar();
            break;
        case ADD_PARTPMT_FROM_DATACENTER:
        case ADD_PARTPMT_FROM_DXFDWG:
            // The adding actions get the bar without a check on carried placements, unlike move
            // and copy above.
            ShowDisDetectDlg(moveBase);
            break;
        default:
            HideDisDetectDlg();
            break;
        }
    }

    // 3. The spread bar.
    if (ShowsSpreadBar(type))
        ShowSpreadSamePartDlg();
    else
        HideSpreadSamePartDlg();

    // 4. The start-cut bar.
    if (type == ADJUST_LOOPINST_START_PT)
        ShowAdjustStartCutPtActionBar();
    else
        HideAdjustStartCutPtActionBar();

    // 5. The grid bar: the grid action shows it itself.
    if (type != GRID_PARTPMT)
        HidePartGridDlg();
}

} // namespace Quorvant
