/*
 * Edits one grid column: Open turns its values into form state and Confirm writes back those that
 * differ. The width is shown in the display unit but stored in pixels, so both directions must use
 * the unit given to Init. The two fonts are held outside the form and report their own changes.
 */
#include "reporttemplate/dialogs/GridColumnPresenter.h"

#include "reporttemplate/dialogs/BindItemChoice.h"
#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"

namespace Quorvant {

void GridColumnPresenter::Init(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items)
{
    m_column = column;
    m_unit = displayUnit;
    m_items = items;
}

void GridColumnPresenter::Open()
{
    if (!m_column)
        return;
    const GridColumn& column = *m_column;
    m_form.name = column.GetName();
    m_form.headerText = column.GetHeaderText();
    m_form.width = TplDlgSupport::ToDisplay(column.GetColumnWidth(), m_unit);
    const int justification = column.GetJustification();
    // Anything outside 0 to 2 becomes -1, which stands for no choice.
    m_form.justification = justification >= 0 && justification <= 2 ? justification : -1;
    m_form.binding = BindItemChoice::Build(m_items, column.GetBindItemType());
    m_headerFont.Load(column.GetHeaderFont());
    m_contentFont.Load(column.GetFontParam());
}

bool GridColumnPresenter::Confirm()
{
    if (!m_column)
        return true;
    GridColumn& column = *m_column;
    EntityValueWriter writer(column, EntityValueWriter::WriteChanged);
    writer.Put(column.GetName(), m_form.name, [&](const std::string& v) { column.SetName(v); });
    writer.Put(column.GetHeaderText(), m_form.headerText, [&](const std::string& v) { column.SetHeaderText(v); });
    // The comparison is made in pixels, so a new display value that converts to the stored pixel
    // count changes nothing.
    writer.Put(column.GetColumnWidth(), TplDlgSupport::ToPixels(m_form.width, m_unit),
               [&](int v) { column.SetColumnWidth(v); });
    // With no choice made, the column keeps its stored justification, even one out of range.
    if (m_form.justification >= 0)
        writer.Put(column.GetJustification(), m_form.justification, [&](int v) { column.SetJustification(v); });
    writer.Put(static_cast<int>(column.GetBindItemType()), m_form.binding.GetSelectedData(),
               [&](int v) { column.SetBindItemType(static_cast<tagBindItemType>(v)); });
    // WriteTo calls the setter itself, so the writer is only told to mark the column.
    if (m_headerFont.WriteTo(column.GetHeaderFont(), [&](const FontParamPtr& f) { column.SetHeaderFont(f); }))
        writer.MarkChanged();
    if (m_contentFont.WriteTo(column.GetFontParam(), [&](const FontParamPtr& f) { column.SetFontParam(f); }))
        writer.MarkChanged();
    return true;
}

} // namespace Quorvant
