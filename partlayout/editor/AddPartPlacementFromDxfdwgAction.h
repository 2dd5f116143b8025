#pragma once
// Placing the parts made from a drawing (101): per part item one placement at the identity,
// then one per matrix of the part's map entry. The first click stores the parts in the folder
// once (a store that fails names the part and adds nothing); then each carried placement is
// added by its own command. A single carried placement goes on being carried as a new copy;
// several end the action with the placed placements selected.
#include "basedata/FolderNode.h"
#include "geometrybase/Matrix2D.h"
#include "part/PartItemList.h"
#include "partlayout/editor/AddPartPlacementActionBase.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Quorvant {

class AddPartPlacementFromDxfdwgAction : public AddPartPlacementActionBase {
public:
    // "The changes could not be stored in %s; nothing was saved."
    static constexpr int StoreFailedText = 17326;

    AddPartPlacementFromDxfdwgAction(PartItemListPtr partItems,
                                     const std::map<std::int64_t, std::vector<Matrix2D>>& matricesByPartId,
                                     FolderNodePtr folder, IDisDetectBar* disDetectBar, IMaterialSizePtr matSize,
                                     PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                     PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort);
    ~AddPartPlacementFromDxfdwgAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;

    bool ArePartsSaved() const { return m_bPartsSaved; }

private:
    // Stores the parts not stored yet; false (with the message) at the first that fails.
    bool SaveParts();

    PartItemListPtr m_pPartItems;
    bool m_bPartsSaved = false;
    FolderNodePtr m_pFolderNode;
    std::set<size_t> m_savedItems;
};

} // namespace Quorvant
