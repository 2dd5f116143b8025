#pragma once
// What the placement view pane does, without windows: the tree of the sheet's placements
// (root "Part List" 14504; a node per part named by the first item of the part's data-center
// properties in the main database; under it "Part Placement N" 14503, N counted from 1 within
// the part), and what the tree's events do to the sheet editor. The presenter observes the
// shown placement list (once, by its id) and has the pane rebuild while it is visible.
//
// Selection: the placements of the ids (each once, ids no longer on the sheet skipped) become
// the selection of the placement selection (110) without opening the property pane; a double
// click on a placement opens it. Delete files one DeletePartPlacementCommand while the
// presenter does not observe, so the tree is not rebuilt by it.
#include "basedata/ObserverBase.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/panes/SheetTreeNode.h"
#include "uilib/EditorData.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PartLayoutEditor;

// The pane as the presenter sees it.
class IPartPmtViewPane {
public:
    virtual ~IPartPmtViewPane() = default;
    virtual bool IsPaneVisible() const = 0;
    virtual void ShowPane() = 0;
    virtual void ShowTree(const SheetTreeNode& root) = 0;
    virtual void InvalidateRelativeView() = 0;
    virtual EditorData GetEditorData() const = 0;
};

class PartPmtViewPresenter : public ObserverBase {
public:
    static constexpr int RootText = 14504;
    static constexpr int PlacementText = 14503;
    enum NodeKind { RootNode = 0, PartNode = 1, PlacementNode = 2 };

    explicit PartPmtViewPresenter(IPartPmtViewPane& pane);
    ~PartPmtViewPresenter() override;
    PartPmtViewPresenter(const PartPmtViewPresenter&) = delete;
    PartPmtViewPresenter& operator=(const PartPmtViewPresenter&) = delete;

    // Keeps the three, observes the list, rebuilds the tree and shows the pane.
    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<PartLayoutEditor> editor);
    // Rebuilds while the pane is visible, whatever the event.
    void Update(int event) override;

    SheetTreeNode BuildTree() const;
    // The placements of the ids, in order, each once; ids not on the sheet are skipped.
    PartPlacementListPtr GetPartPmts(const std::vector<int64_t>& ids) const;

    void SelectionChanged(const std::vector<int64_t>& ids);
    void DoubleClicked(int64_t placementId);
    // The placements in the property pane.
    void ShowProperties(const std::vector<int64_t>& ids);
    // True when a command was filed (at least one placement was on the sheet).
    bool Delete(const std::vector<int64_t>& ids);

    PartPlacementListPtr GetShownPartPmts() const { return m_pPartPmts; }

private:
    void Select(const std::vector<int64_t>& ids, bool showPropPane);

    IPartPmtViewPane& m_pane;
    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    boost::shared_ptr<PartLayoutEditor> m_pEditor;
};

} // namespace Quorvant
