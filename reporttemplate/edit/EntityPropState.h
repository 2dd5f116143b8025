#pragma once
// What a property dialog can change of one entity, kept so that the change can be put back:
// a copy of the entity's values (its fonts copies of their own), for a table also its columns
// in their order with a copy of each column's values, for a label also the page's paper size
// and margins. Putting a state back keeps every object the designer holds: the entity, its
// fonts, its column list and the column objects get the kept values.
#include "reporttemplate/model/GridColumn.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <array>
#include <optional>
#include <vector>

namespace Quorvant {

class EntityPropState {
public:
    static EntityPropState Take(const ReportTplPagePtr& page, const ITplEntityPtr& entity);

    // The same values (fonts, columns and their order, picture and page values included).
    bool SameAs(const EntityPropState& other) const;

    // The kept values into the entity (and its columns, and the page), marking the entity,
    // its column list and the page's entity list modified, and the page when its values were
    // kept and differ.
    void PutBack(const ReportTplPagePtr& page, const ITplEntityPtr& entity) const;

private:
    using PageValues = std::array<int, 6>;
    static PageValues PageOf(const ReportTplPage& page);

    ITplEntityPtr m_values;
    // For a table: the column objects in order and a copy of each one's values.
    std::vector<GridColumnPtr> m_columns;
    std::vector<ITplEntityPtr> m_columnValues;
    std::optional<PageValues> m_page;
};

} // namespace Quorvant
