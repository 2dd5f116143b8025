/*
 * Builds the property page for the kept lists and turns a changed row back into a command. For a
 * single pattern, BuildPage gives each row a key that is its index in m_items, and
 * OnPropertyChange uses that key to find the property name and the old value. Keys hold only until
 * the next BuildPage, so a newly built page has to replace the one on screen. An edit is run,
 * filed and then redisplayed, which renews m_items for the next one.
 */
#include "geometryfeature/editor/PatternPropertyPresenter.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "geometryfeature/editor/PatternPropertyEditCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Quorvant {

namespace {

// Names the rows that OnPropertyChange holds to a minimum of 2; a further count property has to be
// listed here to get the same check.
bool IsCountRow(int itemName)
{
    return itemName == GeometryText::RepeatNum || itemName == GeometryText::ColumnCount ||
           itemName == GeometryText::RowCount;
}

PatternPropertyRow::Kind KindOf(DataPropItem const& item)
{
    // IsOption is asked first, so an item that answers yes to both questions is shown as an
    // option.
    if (item.IsOption())
        return PatternPropertyRow::Kind::Option;
    if (item.IsNumber())
        return PatternPropertyRow::Kind::Number;
    return PatternPropertyRow::Kind::Plain;
}

} // namespace

PatternPropertyPresenter::PatternPropertyPresenter(IPatternPropertyView& view) : m_view(view) {}

void PatternPropertyPresenter::DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns)
{
    m_pPatLoopList = std::move(loops);
    m_pPatList = std::move(patterns);
    Redisplay();
}

void PatternPropertyPresenter::Redisplay()
{
    m_view.ShowPage(BuildPage());
}

PatternPropertyPage PatternPropertyPresenter::BuildPage()
{
    m_items.clear();
    PatternPropertyPage page;
    if (m_pPatList && m_pPatList->size() == 1) {
        DataProperty const props = m_pPatList->front()->GetProperty();
        for (int category : {GeometryText::General, GeometryText::Geometry}) {
            std::vector<DataPropItem> items;
            props.GetItemsByType(category, items);
            PatternPropertyGroup group;
            group.category = category;
            group.caption = GeometryText::TranslateString(category);
            for (DataPropItem const& item : items) {
                PatternPropertyRow row;
                // Taken before the item is stored, the size equals the index the item is about to
                // get. Numbering runs on across the groups: with three General rows holding 0 to
                // 2, the first Geometry row gets 3.
                row.key = static_cast<int>(m_items.size());
                row.caption = GeometryText::TranslateString(item.GetItemName());
                row.kind = KindOf(item);
                row.item = item;
                row.readOnly = item.IsReadOnly() != 0;
                m_items.push_back(item);
                group.rows.push_back(std::move(row));
            }
            // A category without items still gives a group, with no rows.
            page.groups.push_back(std::move(group));
        }
        return page;
    }

    // From here on the list is null, empty or holds several patterns; no items are recorded, so no
    // row of this page can be edited.
    page.headerShown = true;
    page.nameTitle = GeometryText::TranslateString(GeometryText::Type);
    page.valueTitle = GeometryText::TranslateString(GeometryText::Count);
    if (!m_pPatList)
        return page;
    IntegerListPtr const types = m_pPatList->GetPatternTypeList(1);
    for (int64_t type : *types) {
        PatternListPtr const ofType = m_pPatList->GetPatternsByType(static_cast<tagPatternType>(type), 1);
        // Besides leaving out empty types, this guards the front() call below.
        if (!ofType || ofType->empty())
            continue;
        PatternPropertySummaryRow row;
        row.name = ofType->front()->GetProperty().GetItemByName(GeometryText::Type).GetValue().ToText();
        row.count = std::to_string(ofType->size());
        page.summary.push_back(std::move(row));
    }
    return page;
}

PatternPropertyPresenter::ChangeResult PatternPropertyPresenter::OnPropertyChange(int key, const Variant& value)
{
    if (key < 0 || key >= static_cast<int>(m_items.size()) || !m_pPatList || m_pPatList->empty() ||
        !m_pPatLoopList)
        return ChangeResult::Ignored;
    // Held by value so that it stays valid whatever happens to m_items, which Redisplay rebuilds.
    DataPropItem const recorded = m_items[static_cast<size_t>(key)];
    // A count of 1 is refused and 2 passes. The refusal returns before a command exists, so
    // neither the pattern nor the undo history changes, and Redisplay puts the old value back into
    // the row.
    if (IsCountRow(recorded.GetItemName()) && value.ToInt32() < 2) {
        m_view.ShowRefusal(GeometryText::TranslateString(GeometryText::CountBelowTwo),
                           GeometryText::TranslateString(GeometryText::ProductTitle));
        Redisplay();
        return ChangeResult::Refused;
    }

    auto newItem = boost::make_shared<DataPropItem>(recorded.GetItemName(), value);
    auto oldItem = boost::make_shared<DataPropItem>(recorded.GetItemName(), recorded.GetValue());
    auto cmd = boost::make_shared<PatternPropertyEditCommand>(GetEditorData(), m_pPatLoopList, m_pPatList->front(),
                                                              newItem, oldItem);
    // Run before it is filed, so if Do throws, no command is left in the CommandManager for a
    // change that was not completed.
    cmd->Do();
    CommandManager::GetInstance()->AddCommand(cmd);
    m_view.RefreshRelativeView();
    // The recorded items must follow the pattern: a second edit of the same row would
    // otherwise record a stale old value and its undo would skip the first edit.
    Redisplay();
    return ChangeResult::Applied;
}

EditorData PatternPropertyPresenter::GetEditorData() const
{
    return EditorData(m_view.GetRelativeViewKey(), PatternEditSteps::EditorName());
}

} // namespace Quorvant
