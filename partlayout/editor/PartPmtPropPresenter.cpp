/*
 * Turns the kept placements into rows for a view, and edited rows back into undoable commands.
 * Building a page records the item behind each row in m_items and uses its index there as the row
 * key; an edit arrives with that key, so it can only be matched against the page built last. Edits
 * go to the first placement in the list, while an empty or multiple selection shows only a summary
 * of counts.
 */
#include "partlayout/editor/PartPmtPropPresenter.h"

#include "basedata/DataText.h"
#include "partlayout/editor/EditPartPlacementPropertyCommand.h"
#include "partlayout/editor/PartGridBuild.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LayoutLimits.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Quorvant {

namespace {

// The order of the tests decides: an item that reports itself as both an option and a number
// becomes an Option row.
PatternPropertyRow::Kind KindOf(DataPropItem const& item)
{
    if (item.IsOption())
        return PatternPropertyRow::Kind::Option;
    if (item.IsNumber())
        return PatternPropertyRow::Kind::Number;
    return PatternPropertyRow::Kind::Plain;
}

} // namespace

PartPmtPropPresenter::PartPmtPropPresenter(IPatternPropertyView& view) : m_view(view) {}

void PartPmtPropPresenter::DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                          boost::shared_ptr<GlViewPort> viewPort)
{
    m_pPartPmts = std::move(partPmts);
    m_pPartInsts = std::move(partInsts);
    m_pViewPort = std::move(viewPort);
    Redisplay();
}

void PartPmtPropPresenter::Redisplay()
{
    m_view.ShowPage(BuildPage());
}

// The key is read from the size of m_items before the item is appended, so numbering runs on from
// group to group. With 5 layout items holding keys 0 to 4, the first grid row gets key 5.
PatternPropertyGroup PartPmtPropPresenter::BuildGroup(int category, const std::vector<DataPropItem>& items)
{
    PatternPropertyGroup group;
    group.category = category;
    group.caption = DataText::TranslateString(category);
    for (DataPropItem const& item : items) {
        PatternPropertyRow row;
        row.key = static_cast<int>(m_items.size());
        row.caption = DataText::TranslateString(item.GetItemName());
        row.kind = KindOf(item);
        row.item = item;
        row.readOnly = item.IsReadOnly() != 0;
        m_items.push_back(item);
        group.rows.push_back(std::move(row));
    }
    return group;
}

PatternPropertyPage PartPmtPropPresenter::BuildPage()
{
    // Keys handed out for the previous page end here. The summary page records no items, so
    // OnPropertyChange ignores every key while it is shown.
    m_items.clear();
    PatternPropertyPage page;
    if (m_pPartPmts && m_pPartPmts->size() == 1) {
        DataProperty const props = m_pPartPmts->front()->GetProperty();
        std::vector<DataPropItem> layout, grid;
        props.GetItemsByType(PartPlacement::kCategoryLayout, layout);
        props.GetItemsByType(PartPlacement::kCategoryGrid, grid);
        page.groups.push_back(BuildGroup(PartPlacement::kCategoryLayout, layout));
        if (!grid.empty())
            page.groups.push_back(BuildGroup(PartPlacement::kCategoryGrid, grid));
        return page;
    }
    page.headerShown = true;
    page.nameTitle = DataText::TranslateString(TypeTitle);
    page.valueTitle = DataText::TranslateString(CountTitle);
    int grids = 0, singles = 0;
    // A null list is replaced by an empty one, which gives 0 and 0. Three placements of which one
    // is a grid give 2 singles and 1 grid.
    for (PartPlacementPtr const& partPmt : m_pPartPmts ? *m_pPartPmts : PartPlacementList())
        ++(partPmt->IsGrid() ? grids : singles);
    page.summary.push_back({DataText::TranslateString(SinglePartText), std::to_string(singles)});
    page.summary.push_back({DataText::TranslateString(PartGridText), std::to_string(grids)});
    return page;
}

// Relies on BuildPage putting the layout group first, so that position i in the fresh layout items
// is also index i in m_items. Only values are refreshed; the returned rows carry no caption or
// read-only flag.
PatternPropertyGroup PartPmtPropPresenter::UpdatePmtProp()
{
    PatternPropertyGroup group;
    group.category = PartPlacement::kCategoryLayout;
    if (!m_pPartPmts || m_pPartPmts->empty())
        return group;
    std::vector<DataPropItem> layout;
    m_pPartPmts->front()->GetProperty().GetItemsByType(PartPlacement::kCategoryLayout, layout);
    for (size_t i = 0; i < layout.size(); ++i) {
        // After a summary page m_items is empty, so the bound check skips the recording and the
        // rows are still returned.
        if (i < m_items.size())
            m_items[i].SetValue(layout[i].GetValue());
        PatternPropertyRow row;
        row.key = static_cast<int>(i);
        row.kind = KindOf(layout[i]);
        row.item = layout[i];
        group.rows.push_back(std::move(row));
    }
    return group;
}

// Needs a non-empty selection, which OnPropertyChange checks first. Setting 6 rows on a placement
// with 4 columns compares 24 with the limit; a product equal to the limit is accepted, and an
// other count of 0 is taken as 1.
bool PartPmtPropPresenter::TooManyCopies(int itemName, const Variant& value) const
{
    PartPlacement const& partPmt = *m_pPartPmts->front();
    int64_t const other = itemName == PartPlacement::kItemRowCount ? partPmt.GetColCount() : partPmt.GetRowCount();
    return value.ToInt64() * std::max<int64_t>(other, 1) > kMaxGridCopies;
}

PartPmtPropPresenter::ChangeResult PartPmtPropPresenter::OnPropertyChange(int key, const Variant& value)
{
    if (key < 0 || key >= static_cast<int>(m_items.size()) || !m_pPartPmts || m_pPartPmts->empty())
        return ChangeResult::Ignored;
    // This reference points into m_items, which Redisplay clears, so the refusing branches below
    // return without touching it again.
    DataPropItem& recorded = m_items[static_cast<size_t>(key)];
    int const itemName = recorded.GetItemName();
    if (EditPartPlacementPropertyCommand::IsCountItem(itemName)) {
        if (value.ToInt64() < 1) {
            m_view.ShowRefusal(DataText::TranslateString(CountBelowOneText), DataText::TranslateString(ProductTitle));
            Redisplay();
            return ChangeResult::Refused;
        }
        if (TooManyCopies(itemName, value)) {
            Redisplay();
            return ChangeResult::Refused;
        }
    }
    // The old value comes from the recorded item rather than from the placement, so it must be
    // read before SetValue overwrites it at the end.
    auto command = boost::make_shared<EditPartPlacementPropertyCommand>(
        GetEditorData(), m_pPartPmts->front(), m_pPartInsts, DataPropItem(itemName, value),
        DataPropItem(itemName, recorded.GetValue()));
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    m_view.RefreshRelativeView();
    // A further edit of this row records this value as its old one.
    recorded.SetValue(value);
    return ChangeResult::Applied;
}

bool PartPmtPropPresenter::CanSetGridGap() const
{
    return m_pPartPmts && m_pPartPmts->size() == 1 && m_pPartPmts->front()->IsGrid();
}

bool PartPmtPropPresenter::SetGridGap(bool commonCut, double gap)
{
    if (!CanSetGridGap())
        return false;
    bool const done = PartGridBuild::Respace(GetEditorData(), m_pPartPmts->front(), commonCut, gap);
    // Runs even when Respace reports failure, and renews m_items so that the next edit takes its
    // old value from the current state.
    Redisplay();
    return done;
}

EditorData PartPmtPropPresenter::GetEditorData() const
{
    return EditorData(m_view.GetRelativeViewKey(), PartLayoutActionBase::EditorName());
}

} // namespace Quorvant
