/*
 * Builds placements from ready-made part items and puts them all down with one click. The
 * constructor fills the carried list from the items and the matrices, and the first click must get
 * through SaveParts before anything is placed. m_savedItems remembers progress per item and
 * m_bPartsSaved the finished whole, so a failed store can be tried again by clicking once more.
 * What follows a click depends on how many placements were carried.
 */
#include "partlayout/editor/AddPartPlacementFromDxfdwgAction.h"

#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace Quorvant {

namespace {

// Ties the action type to its factory; without an editor the detection bar passed on is null.
const PartLayoutActionTable::Row kAddPartPlacementFromDxfdwgRow(
    ADD_PARTPMT_FROM_DXFDWG, {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                                  return boost::make_shared<AddPartPlacementFromDxfdwgAction>(
                                      in.partItems, in.matricesByPartId, in.folder,
                                      in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr, in.matSize,
                                      in.partPmts, in.partInsts, in.intersectPartPmts, in.viewPort);
                              },
                              {}});

} // namespace

AddPartPlacementFromDxfdwgAction::AddPartPlacementFromDxfdwgAction(
    PartItemListPtr partItems, const std::map<std::int64_t, std::vector<Matrix2D>>& matricesByPartId,
    FolderNodePtr folder, IDisDetectBar* disDetectBar, IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
    PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort)
    : AddPartPlacementActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                 std::move(intersectPartPmts), std::move(viewPort), disDetectBar),
      m_pPartItems(partItems ? std::move(partItems) : boost::make_shared<PartItemList>()),
      m_pFolderNode(std::move(folder))
{
    auto carried = boost::make_shared<PartPlacementList>();
    for (PartItemPtr const& item : *m_pPartItems) {
        if (!item || !item->GetPart())
            continue;
        // The placement at the identity comes on top of those in the map: an item whose part has
        // two matrices gives three placements. Items without a part are left out, so the carried
        // list can end up empty.
        carried->push_back(PartPmtManager::BuildPartPmt_byPartItem(item.get(), Matrix2D(), true));
        auto const more = matricesByPartId.find(item->GetPart()->GetID());
        if (more == matricesByPartId.end())
            continue;
        for (Matrix2D const& matrix : more->second)
            carried->push_back(PartPmtManager::BuildPartPmt_byPartItem(item.get(), matrix, true));
    }
    Carry(carried);
}

AddPartPlacementFromDxfdwgAction::~AddPartPlacementFromDxfdwgAction() = default;

int AddPartPlacementFromDxfdwgAction::GetActionType() const
{
    return ADD_PARTPMT_FROM_DXFDWG;
}

bool AddPartPlacementFromDxfdwgAction::SaveParts()
{
    for (size_t i = 0; i < m_pPartItems->size(); ++i) {
        PartPtr const part = m_pPartItems->at(i) ? m_pPartItems->at(i)->GetPart() : PartPtr();
        // Items stored by an earlier click are skipped. If the second of three items fails, index
        // 0 is already in the set, and the next click starts again at index 1.
        if (!part || m_savedItems.count(i))
            continue;
        // One reading serves both times, so a new part starts with equal creation and modification
        // times.
        std::int64_t const now = DateHelper::GetTickCount();
        part->SetCreateTime(now);
        part->SetModifyTime(now);
        DataItemPtr stored;
        try {
            stored = PartManager::SaveNewPart(part, m_pFolderNode, 1);
        } catch (const std::exception&) {
            // A thrown error is treated like a null result, so both lead to the same message and
            // stop the loop.
            stored.reset();
        }
        if (!stored) {
            ShowError(StoreFailedText, part->GetName());
            return false;
        }
        // Progress is kept by position, so m_pPartItems must keep its order and size between
        // clicks.
        m_savedItems.insert(i);
    }
    return true;
}

int AddPartPlacementFromDxfdwgAction::LButtonDown(double&, double&)
{
    if (m_pMovPartPmts->empty())
        return 1;
    // Storing comes before placing: on failure the click ends here with the placements still
    // carried and no command filed.
    if (!m_bPartsSaved) {
        if (!SaveParts())
            return 1;
        m_bPartsSaved = true;
    }
    // Counted before placing, since the number decides whether carrying goes on.
    size_t const carried = m_pMovPartPmts->size();
    PartPlacementListPtr const placed = PlaceCarried();
    if (carried == 1) {
        CarryCloneOf(placed->front());
    } else {
        // The list is emptied before the switch to selecting, because PlaceCarried leaves it full
        // and another click would place the same objects again.
        m_pMovPartPmts = boost::make_shared<PartPlacementList>();
        SendMessage2EnterPartPlacementSelectAction(placed.get());
    }
    NotifyAdded();
    return 1;
}

} // namespace Quorvant
