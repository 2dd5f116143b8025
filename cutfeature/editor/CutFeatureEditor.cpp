/*
 * Switches the cut-feature editor between actions and passes view events to the current one.
 * SetAction gathers the inputs, finds the table row for the requested type, builds the action and
 * only then replaces the current one, so a failed switch leaves the user with a working action.
 * The lists and the configuration must be set before SetAction, since an action receives them only
 * when it is built.
 */
#include "cutfeature/editor/CutFeatureEditor.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ICutFeaturePanel.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigItemType.h"
#include "machinelib/MacItemLoader.h"
#include "uilib/IAction.h"
#include "utility/MessageSink.h"

namespace Quorvant {

namespace {

// What the actions are built with, read from the configuration and the two libraries.
CutFeatureActionInputs ReadInputs(ParamConfigPtr const& config)
{
    // The configuration's parent id leads to the machine in the expert library, and that machine's
    // id then selects the conditions in the machine library, so the order is fixed. The caller
    // must pass a non-null config and fill in the lists and the viewport itself.
    CutFeatureActionInputs in;
    DataBaseMgr* const databases = DataBaseMgr::GetInstance();
    int64_t const machine = ExpLibItemLoader::GetMacIDByExpLibItem(databases->GetExpLibDBConnect(),
                                                                   config->GetParentID());
    in.conditionTypes = MacItemLoader::LoadMacConds(databases->GetMacLibDBConnect(), machine);
    // The cast gives an empty pointer both when the item is absent and when it is of another
    // class.
    in.toolRule = boost::dynamic_pointer_cast<ToolAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    in.leadRule = boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    in.paramConfig = config;
    return in;
}

} // namespace

CutFeatureEditor::CutFeatureEditor(boost::shared_ptr<GlViewPort> viewPort)
{
    m_pDrawer = std::move(viewPort);
}

CutFeatureEditor::~CutFeatureEditor() = default;

int CutFeatureEditor::SetAction(int type)
{
    // Tested first because ReadInputs dereferences the configuration.
    if (!m_pParamConfig) {
        CutFeaturePanelLink::HideAll();
        MessageSink::WriteEventLog("Cut-feature editor: no parameter configuration is set; action " +
                                   std::to_string(type) + " is not started.");
        return 1;
    }
    CutFeatureActionInputs in = ReadInputs(m_pParamConfig);
    in.patterns = m_pPatList;
    in.loops = m_pPatLoopList;
    in.features = m_pLoopFeatureList;
    in.viewPort = m_pDrawer;

    CutFeaturePanelLink::HideAll();

    CutFeatureActionTable::RowData const* row = CutFeatureActionTable::FindRow(type);
    // The panels are already hidden by now, so a type without a row, such as 105 if nobody
    // registers it, still closes them while the old action stays current.
    if (!row)
        return 1;
    // The selection of the action in force is taken before the new one is built.
    CutFeatureActionTable::Give const give = row->handOver ? row->handOver(m_pAction.get())
                                                           : CutFeatureActionTable::Give();
    boost::shared_ptr<IAction> action = row->create(in);
    if (!action)
        return 1;
    // This may release the last reference to the old action, so give must carry what it needs and
    // not rely on the raw pointer that handOver received.
    m_pAction = action;
    if (give)
        give(*action);
    return 1;
}

// Differs from the mouse path only when no action is current: the key is then not handled, but
// DisplayPromptMessage is still called.
template <class Handler>
int CutFeatureEditor::RouteKey(Handler&& handler)
{
    if (m_pAction)
        return RouteToAction(std::forward<Handler>(handler));
    DisplayPromptMessage();
    return 1;
}

int CutFeatureEditor::LButtonDown(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDown(x, y); });
}

int CutFeatureEditor::LButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonUp(x, y); });
}

int CutFeatureEditor::LButtonDBClk(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.LButtonDBClk(x, y); });
}

int CutFeatureEditor::RButtonUp(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.RButtonUp(x, y); });
}

int CutFeatureEditor::MovePoint(double& x, double& y)
{
    return RouteToAction([&](IAction& a) { a.MovePoint(x, y); });
}

int CutFeatureEditor::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    return RouteKey([&](IAction& a) { a.OnKeyDown(nChar, nRepCnt, nFlags); });
}

int CutFeatureEditor::OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    return RouteKey([&](IAction& a) { a.OnKeyUp(nChar, nRepCnt, nFlags); });
}

std::string CutFeatureEditor::GetEditorName()
{
    return CutFeatureEditorText::TranslateString(CutFeatureEditorText::EditorName);
}

} // namespace Quorvant
