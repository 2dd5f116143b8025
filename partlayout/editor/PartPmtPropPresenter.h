#pragma once
// The logic of the placement property pane without the toolkit. For one placement the page
// holds its groups "Part Layout Data" and, for a grid, "Grid Data"; for any other count the
// header "Part Type" / "Count" with the numbers of single parts and part grids. A changed row
// becomes one undoable EditPartPlacementPropertyCommand (filed with the program's
// CommandManager); a row or column count below 1 is refused with "This value cannot be less
// than 1.", and counts whose product exceeds kMaxGridCopies are refused silently as a bad
// number is; both show the page again so the grid gets the old value back. The grid-spacing
// button works on exactly one grid. UI thread only.
#include "geometryfeature/editor/IPatternPropertyView.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/IEditorInfo.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class GlViewPort;

class PartPmtPropPresenter : public IEditorInfo {
public:
    enum class ChangeResult { Applied, Refused, Ignored };
    static constexpr int TypeTitle = 14505;
    static constexpr int CountTitle = 10541;
    static constexpr int SinglePartText = 14506;
    static constexpr int PartGridText = 14507;
    static constexpr int CountBelowOneText = 12442;
    static constexpr int ProductTitle = 11501;

    // The view must outlive the presenter.
    explicit PartPmtPropPresenter(IPatternPropertyView& view);

    // Keeps the three (the selection list object itself) and shows their page.
    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<GlViewPort> viewPort);
    void Redisplay();
    // The page of the kept lists; its row keys index the items recorded by this call.
    PatternPropertyPage BuildPage();
    // The first group's values from the first shown placement, into the recorded items; the
    // window puts them into the grid's first group row by row, without a new page.
    PatternPropertyGroup UpdatePmtProp();

    ChangeResult OnPropertyChange(int key, const Variant& value);

    // The grid-spacing button: enabled for exactly one grid.
    bool CanSetGridGap() const;
    // The spacing chosen in the dialog (the common-cut gap when commonCut) for the one grid,
    // as one "Modify Grid Spacing" command; then the page again. False when not one grid.
    bool SetGridGap(bool commonCut, double gap);

    // The relative view's key and the translated editor name "Part Layout".
    EditorData GetEditorData() const override;

    PartPlacementListPtr GetPartPmts() const { return m_pPartPmts; }

private:
    PatternPropertyGroup BuildGroup(int category, const std::vector<DataPropItem>& items);
    // True when the new count, with the other count of the placement, makes too many copies.
    bool TooManyCopies(int itemName, const Variant& value) const;

    IPatternPropertyView& m_view;
    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    boost::shared_ptr<GlViewPort> m_pViewPort;
    // The item behind each row of the current page, by row key, with the value it shows.
    std::vector<DataPropItem> m_items;
};

} // namespace Quorvant
