/*
 * Keeps a record for each sequence row beside the list control's own text. Each item stores an
 * index into m_records, so a row finds its record wherever it is shown.
 */
#include "cutsequence/ui/CutSeqGrid.h"

#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

namespace {

wxString GridTranslated(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

} // namespace

void CutSeqGrid::OnCreate()
{
    InsertColumn(0, GridTranslated(10530), LVCFMT_LEFT, 40);
    InsertColumn(1, GridTranslated(15600), LVCFMT_LEFT, 180);
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

// Items and records go together, so the stored indexes start again from 0.
void CutSeqGrid::DeleteAllRows()
{
    DeleteAllItems();
    m_records.clear();
}

void CutSeqGrid::InsertRow(int index, const std::string& number, const std::string& kind,
                           const SeqUnitItemData& record)
{
    const int item = InsertItem(index, wxString::FromUTF8(number));
    SetItemText(item, 1, wxString::FromUTF8(kind));
    // The size before the push is the new record's index: with three records stored, the item gets
    // 3, whatever its row position.
    SetItemData(item, static_cast<wxUIntPtr>(m_records.size()));
    m_records.push_back(record);
}

int CutSeqGrid::GetRowCount() const
{
    return GetItemCount();
}

bool CutSeqGrid::IsRowSelected(int row) const
{
    // Qualified because the unqualified name would call this override again.
    return QvListCtrl::IsRowSelected(ItemOfRow(row));
}

SeqUnitItemData CutSeqGrid::GetRowRecord(int row) const
{
    const auto index = static_cast<size_t>(GetItemData(ItemOfRow(row)));
    // An index beyond the records gives a default record.
    return index < m_records.size() ? m_records[index] : SeqUnitItemData{};
}

} // namespace Quorvant
