/*
 * Holds how one table column looks, apart from its cell texts, which are kept in ColumnData. A new
 * column is left-justified, has no width and no fonts. Copying a column duplicates its title,
 * justification and width, but the copy points to the same two font objects.
 */
#pragma once
// One column of a report table: header text, justification (header and cells), width in
// inches, header font and cell font (both shared).
#include "reporttemplate/model/EntityTypes.h"
#include "utility/FontParam.h"

#include <string>

namespace Quorvant {

class TableColumn {
public:
    TableColumn() = default;
    virtual ~TableColumn() = default;
    TableColumn(const TableColumn&) = default;
    TableColumn& operator=(const TableColumn&) = default;

    // Justification and fonts are virtual, so a derived column can supply them differently; title
    // and width are not.
    virtual tagTextJustType GetTextJustType() const { return m_justification; }
    virtual void SetTextJustType(tagTextJustType justification) { m_justification = justification; }
    virtual FontParamPtr GetTitleFont() const { return m_titleFont; }
    virtual void SetTitleFont(const FontParamPtr& font) { m_titleFont = font; }
    virtual FontParamPtr GetContentFont() const { return m_contentFont; }
    virtual void SetContentFont(const FontParamPtr& font) { m_contentFont = font; }

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }

private:
    std::string m_title;
    tagTextJustType m_justification = TEXT_JUST_LEFT;
    double m_width = 0;
    // Both fonts are null until set. A change made inside a font object shows in every column that
    // points to it.
    FontParamPtr m_titleFont;
    FontParamPtr m_contentFont;
};

using TableColumnPtr = boost::shared_ptr<TableColumn>;

} // namespace Quorvant
