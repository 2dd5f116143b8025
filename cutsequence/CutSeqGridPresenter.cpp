/*
 * Fills the grid with rows that carry sequence ids, and turns selected rows back into sequences by
 * looking those ids up in the list kept from the last fill.
 */
#include "cutsequence/CutSeqGridPresenter.h"

#include "cutsequence/SeqUnitKinds.h"
#include "cutsequence/SeqUnitLookup.h"

#include <map>

namespace Quorvant {

void CutSeqGridPresenter::InitSeqUnitGrid(CutSequenceListPtr list)
{
    m_list = std::move(list);
    m_view.BeginFill();
    m_view.DeleteAllRows();
    if (m_list)
        Fill();
    m_view.EndFill();
}

void CutSeqGridPresenter::Fill()
{
    // The kinds' texts once per fill, not once per row.
    std::map<int, std::string> texts;
    int row = 0;
    for (const auto& seq : *m_list) {
        // A null entry still gets a row, with kind -1 and id -1, so row numbers keep matching list
        // positions: a null in second place is row 2 and the next sequence row 3.
        int const type = seq ? static_cast<int>(seq->GetCutSequenceType()) : -1;
        auto text = texts.find(type);
        if (text == texts.end())
            text = texts.emplace(type, SeqUnitKinds::Text(type)).first;
        m_view.InsertRow(row, std::to_string(row + 1), text->second,
                         {SeqUnitItemData::Sequence, seq ? seq->GetID() : -1});
        ++row;
    }
}

CutSequenceListPtr CutSeqGridPresenter::GetSelectedSeqUnits() const
{
    std::vector<int64_t> ids;
    int const rows = m_view.GetRowCount();
    for (int row = 0; row < rows; ++row)
        if (m_view.IsRowSelected(row))
            ids.push_back(m_view.GetRowRecord(row).id);
    return SeqUnitLookup(m_list.get()).Collect(ids);
}

} // namespace Quorvant
