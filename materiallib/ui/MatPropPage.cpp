/*
 * Ties three edits and a grid to one property record. ShowProperty loads the record into the
 * edits; leaving an edit, or CommitEdits, writes changed values back into the page's copy and
 * raises m_modified. Nothing is saved here, so the host must look at the flag and the record.
 */
#include "materiallib/ui/MatPropPage.h"

#include "materiallib/MatLibText.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvNumberEditBox.h"


namespace Quorvant {

// m_fields must be filled in before this call, because the number box and the focus handlers are
// set up from its ids.
bool MatPropPage::CreatePropPage(int templateId, wxWindow* parent, int gridID, const std::vector<ListColumn>& columns)
{
    if (!CreatePage(templateId, parent))
        return false;
    m_grid = new QvGroupListCtrl(this, gridID);
    if (!DialogBuilder::ReplaceControl(this, gridID, m_grid))
        m_grid->SetId(gridID);
    TypeColumns::InsertColumns(*m_grid, columns);
    SetKeyOwner(m_grid);
    m_number = NumberBox(m_fields.numberID, 4);
    OnFocusLoss(m_fields.nameID, [this] { CommitText(m_fields.nameID, m_fields.nameItem); });
    OnFocusLoss(m_fields.commentID, [this] { CommitText(m_fields.commentID, m_fields.commentItem); });
    OnFocusLoss(m_fields.numberID, [this] { CommitNumber(); });
    return true;
}

void MatPropPage::ShowProperty(const DataProperty& prop)
{
    m_prop = prop;
    // Loading a record starts a new round of editing, so the mark of earlier changes is dropped.
    m_modified = 0;
    SetText(m_fields.nameID, TextOf(prop, m_fields.nameItem).utf8_string());
    ShowNumber(m_number, RealOf(prop, m_fields.numberItem));
    SetText(m_fields.commentID, TextOf(prop, m_fields.commentItem).utf8_string());
}

// For the moment when the host needs the values while an edit still has the focus, so that its
// focus handler has not run. Repeating a commit is harmless, as an equal value changes nothing.
void MatPropPage::CommitEdits()
{
    CommitText(m_fields.nameID, m_fields.nameItem);
    CommitNumber();
    CommitText(m_fields.commentID, m_fields.commentItem);
}

void MatPropPage::CommitText(int id, int item)
{
    // A record too short for the field, such as the empty one before the first ShowProperty, is
    // never extended by an edit.
    if (item >= m_prop.Count())
        return;
    const std::string text = GetText(id);
    if (m_prop.GetItem(item).GetValue().ToText() == text)
        return;
    m_prop.SetItem(item, DataPropItem(Variant(text)));
    m_modified = 1;
}

void MatPropPage::CommitNumber()
{
    if (!m_number || m_fields.numberItem >= m_prop.Count())
        return;
    const double value = NumberOf(m_number);
    const double stored = m_prop.GetItem(m_fields.numberItem).GetValue().ToDouble();
    // Without a tolerance every change the box can hold counts: a stored value of more
    // decimals than the box shows is not changed by merely leaving the box.
    const bool changed = m_fields.tolerance > 0.0
                             ? DiffersBeyond(value, stored, m_fields.tolerance)
                             : QvNumberEditBox::NumberToText(value, m_number->GetDigits()) !=
                                   QvNumberEditBox::NumberToText(stored, m_number->GetDigits());
    if (!changed)
        return;
    m_prop.SetItem(m_fields.numberItem, DataPropItem(Variant(value)));
    m_modified = 1;
}

void MatPropPage::ClearRows()
{
    if (m_grid)
        m_grid->DeleteAllItems();
}

// Item 0 of the row goes in as its id, or -1 for an empty row. The grid must exist already, so
// CreatePropPage has to have succeeded.
int MatPropPage::AppendRow(int number, const DataProperty& row)
{
    return TypeColumns::AppendRow(*m_grid, number, IntOf(row, 0));
}

ListColumn MatPropPage::Column(int textId, int width)
{
    ListColumn column;
    column.header = wxString::FromUTF8(MatLibText::TranslateString(textId));
    column.width = width;
    return column;
}

wxString MatPropPage::TextOf(const DataProperty& row, int item)
{
    return item < row.Count() ? wxString::FromUTF8(row.GetItem(item).GetValue().ToText()) : wxString();
}

double MatPropPage::RealOf(const DataProperty& row, int item)
{
    return item < row.Count() ? row.GetItem(item).GetValue().ToDouble() : 0.0;
}

// A missing item gives -1, the value the library uses for no id, rather than the 0 that RealOf
// gives.
int64_t MatPropPage::IntOf(const DataProperty& row, int item)
{
    return item < row.Count() ? row.GetItem(item).GetValue().ToInt64() : -1;
}

} // namespace Quorvant
