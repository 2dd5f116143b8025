/*
 * Shows a sheet's placements as a tree and carries the tree's events, as placement ids, back to
 * the editor, the property pane or a delete command. DisplayPartPmt comes first, because it keeps
 * the placement list, the instances and the editor that the other methods use, and subscribes to
 * the list. From then on a change of the list leads through Update to a new tree. Ids from the
 * pane go through GetPartPmts, so a stale one drops out before anything acts on it.
 */
#include "partlayout/panes/PartPmtViewPresenter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataProperty.h"
#include "basedata/DataText.h"
#include "partlayout/editor/DeletePartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "uilib/CommandManager.h"
#include "uilib/ViewKeys.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The value of the first data-center property of the part (its name there); empty without.
std::string DataCenterName(int64_t partId)
{
    // With no main connection, a failed read or no properties the part still gets its node, with
    // an empty name.
    DataProperty property;
    const auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    if (!main || !DataCenterItemLoader::GetDataProp(main, partId, property) || property.Count() == 0)
        return {};
    return property.GetItem(0).GetValue().ToText();
}

} // namespace

PartPmtViewPresenter::PartPmtViewPresenter(IPartPmtViewPane& pane) : m_pane(pane) {}

PartPmtViewPresenter::~PartPmtViewPresenter()
{
    // The list is shared and can outlive the presenter; left registered, it would notify a
    // destroyed object.
    if (m_pPartPmts)
        m_pPartPmts->RemoveObserver(GetID());
}

void PartPmtViewPresenter::DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                          boost::shared_ptr<PartLayoutEditor> editor)
{
    // The subjects keep raw pointers: an earlier list forgets the presenter.
    if (m_pPartPmts && m_pPartPmts != partPmts)
        m_pPartPmts->RemoveObserver(GetID());
    m_pPartPmts = std::move(partPmts);
    m_pPartInsts = std::move(partInsts);
    m_pEditor = std::move(editor);
    // Shown directly rather than through Update, which does nothing while the pane is still
    // hidden.
    m_pane.ShowTree(BuildTree());
    if (m_pPartPmts)
        m_pPartPmts->AddObserver(this);
    if (!m_pane.IsPaneVisible())
        m_pane.ShowPane();
}

void PartPmtViewPresenter::Update(int)
{
    if (m_pane.IsPaneVisible())
        m_pane.ShowTree(BuildTree());
}

SheetTreeNode PartPmtViewPresenter::BuildTree() const
{
    SheetTreeNode root{RootNode, -1, DataText::TranslateString(RootText), {}};
    if (!m_pPartPmts)
        return root;
    const std::string placement = DataText::TranslateString(PlacementText);
    const IntegerListPtr partIds = m_pPartPmts->GetPartIDList();
    for (const int64_t partId : partIds ? *partIds : IntegerList()) {
        SheetTreeNode part{PartNode, -1, DataCenterName(partId), {}};
        const PartPlacementListPtr ofPart = m_pPartPmts->GetPartPlacementByPartID(partId);
        int number = 0;
        // The number is the placement's place within its part, not a stored value: when the first
        // of three is deleted, the other two become 1 and 2 at the next rebuild. The node's id is
        // what identifies the placement.
        for (const PartPlacementPtr& partPmt : ofPart ? *ofPart : PartPlacementList())
            part.children.push_back({PlacementNode, partPmt->GetID(), placement + " " + std::to_string(++number), {}});
        root.children.push_back(std::move(part));
    }
    return root;
}

PartPlacementListPtr PartPmtViewPresenter::GetPartPmts(const std::vector<int64_t>& ids) const
{
    auto result = boost::make_shared<PartPlacementList>();
    if (!m_pPartPmts)
        return result;
    for (const int64_t id : ids) {
        PartPlacementPtr const partPmt = m_pPartPmts->GetPartPlacementByID(id);
        // The search in the result keeps repeats out: ids 7, 9, 7 give the placements 7 and 9.
        if (partPmt && !result->GetPartPlacementByID(id))
            result->push_back(partPmt);
    }
    return result;
}

void PartPmtViewPresenter::Select(const std::vector<int64_t>& ids, bool showPropPane)
{
    if (!m_pEditor)
        return;
    // The action is set before the action object is fetched, so that the object asked is the one
    // in force for placement selection. If that object is no picker, the selection step is left
    // out.
    m_pEditor->SetEditAction(SELECT_PARTPMT);
    if (auto* picker = dynamic_cast<IPartPlacementPicker*>(m_pEditor->GetActionObject().get()))
        picker->SelectPartPmts(GetPartPmts(ids), showPropPane);
    m_pane.InvalidateRelativeView();
}

void PartPmtViewPresenter::SelectionChanged(const std::vector<int64_t>& ids)
{
    Select(ids, false);
}

void PartPmtViewPresenter::DoubleClicked(int64_t placementId)
{
    Select({placementId}, true);
}

void PartPmtViewPresenter::ShowProperties(const std::vector<int64_t>& ids)
{
    // Leaves the edit action and the selection as they are. Without a current property pane
    // nothing happens, and without an editor the pane gets a null drawer.
    if (auto pane = PartPmtPropPane::Current())
        pane->DisplayPartPmt(GetPartPmts(ids), m_pPartInsts, m_pEditor ? m_pEditor->GetDrawer() : nullptr);
}

bool PartPmtViewPresenter::Delete(const std::vector<int64_t>& ids)
{
    // Resolved before the observer is removed, so a call with nothing to delete returns with the
    // subscription untouched. The result is a list of its own, apart from the sheet's list that
    // the command works on.
    const PartPlacementListPtr selected = GetPartPmts(ids);
    if (selected->empty() || !m_pPartPmts)
        return false;
    m_pPartPmts->RemoveObserver(GetID());
    // The pane's view; without one the editor's, so that the command joins the view's history.
    EditorData data = m_pane.GetEditorData();
    if (data.GetView() == ViewKeys::kNone && m_pEditor)
        data = EditorData(ViewportKeys::KeyOf(m_pEditor->GetDrawer()), data.GetEditorName());
    auto command = boost::make_shared<DeletePartPlacementCommand>(data, m_pPartPmts, m_pPartInsts, *selected);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // Pairs with the removal above; without it later changes of the list would no longer reach the
    // tree.
    m_pPartPmts->AddObserver(this);
    return true;
}

} // namespace Quorvant
