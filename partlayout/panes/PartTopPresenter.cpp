/*
 * Builds a tree of nested part instances from the sheet's topology and passes the selected nodes'
 * instances to the editor. DisplayPartTop comes first, since it keeps the topology and the editor.
 * The nodes carry instance ids, and SelectionChanged looks those ids up in the same topology to
 * get the instances back.
 */
#include "partlayout/panes/PartTopPresenter.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SelectPartInstanceAction.h"

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <cstdio>

namespace Quorvant {

namespace {

std::string NodeText(const PartInstance& inst)
{
    const PartPlacementPtr partPmt = inst.GetPartPlacement();
    const PartPtr part = partPmt ? partPmt->GetPart() : PartPtr();
    // A 64-bit id takes at most 20 characters with its sign, plus the terminator, so it is not cut
    // off.
    char id[32];
    std::snprintf(id, sizeof id, "%" PRId64, inst.GetID());
    return (part ? part->GetName() : std::string()) + "[" + id + "]";
}

void AppendTopItems(const PartInstTopItemList& items, SheetTreeNode& parent)
{
    for (const PartInstTopItemPtr& item : items) {
        const PartInstancePtr inst = item ? item->GetPartInstance() : PartInstancePtr();
        // An item without an instance is skipped before the recursion, so nothing below it is
        // shown either.
        if (!inst)
            continue;
        SheetTreeNode node{2, inst->GetID(), NodeText(*inst), {}};
        // The children are filled in before the node is moved into its parent, because after the
        // move this local node no longer holds the content.
        if (const PartInstTopItemListPtr sub = item->GetSubItemList())
            AppendTopItems(*sub, node);
        parent.children.push_back(std::move(node));
    }
}

} // namespace

void PartTopPresenter::DisplayPartTop(PartInstTopItemListPtr topology, boost::shared_ptr<PartLayoutEditor> editor)
{
    m_pTopology = std::move(topology);
    m_pEditor = std::move(editor);
    m_pane.ShowTree(BuildTree());
    if (!m_pane.IsPaneVisible())
        m_pane.ShowPane();
}

SheetTreeNode PartTopPresenter::BuildTree() const
{
    SheetTreeNode root;
    if (m_pTopology)
        AppendTopItems(*m_pTopology, root);
    return root;
}

PartInstanceListPtr PartTopPresenter::GetPartInsts(const std::vector<int64_t>& ids) const
{
    auto result = boost::make_shared<PartInstanceList>();
    if (!m_pTopology)
        return result;
    // Follows the order of the ids and does not filter repeats: ids 4, 9, 4 with 9 unknown give
    // instance 4 twice.
    for (const int64_t id : ids)
        if (PartInstancePtr inst = m_pTopology->GetPartInstanceByID(id))
            result->push_back(inst);
    return result;
}

void PartTopPresenter::SelectionChanged(const std::vector<int64_t>& ids)
{
    if (!m_pEditor)
        return;
    // Switches the editor to instance selection first, since the cast below succeeds only if the
    // current action object is of that type. The list is handed over even when it is empty.
    m_pEditor->SetEditAction(SELECT_PARTINST);
    if (auto* action = dynamic_cast<SelectPartInstanceAction*>(m_pEditor->GetActionObject().get()))
        action->SetSelectedPartInsts(GetPartInsts(ids));
    m_pane.InvalidateRelativeView();
}

} // namespace Quorvant
