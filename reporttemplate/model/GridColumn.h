#pragma once
// One column of a table: its header and width; the text settings and the binding apply to
// the column's cells. A column lives in a table's column list, never on a page.
#include "reporttemplate/model/BindableEntityBase.h"
#include "reporttemplate/model/TextTplEntityBase.h"

namespace Quorvant {

class GridColumn : public virtual TextTplEntityBase, public virtual BindableEntityBase {
public:
    GridColumn();
    // Copied and assigned as a whole; with its virtual bases it has no move of its own.
    GridColumn(const GridColumn&) = default;
    GridColumn& operator=(const GridColumn&) = default;
    tagEntityType GetType() const override { return ENTITY_GRID_COLUMN; }
    IDataPtr Clone() const override;

    std::string GetHeaderText() const { return m_headerText; }
    void SetHeaderText(const std::string& text) { m_headerText = text; }
    int GetColumnWidth() const { return m_width; }
    void SetColumnWidth(int width) { m_width = width; }
    virtual FontParamPtr GetHeaderFont() const { return m_headerFont; }
    virtual void SetHeaderFont(const FontParamPtr& font) { m_headerFont = font; }

private:
    std::string m_headerText = "Column Title";
    int m_width = 20;
    FontParamPtr m_headerFont;
};

using GridColumnPtr = boost::shared_ptr<GridColumn>;

} // namespace Quorvant
