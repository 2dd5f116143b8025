#pragma once
// The sequence pane's grid: a QvListCtrl with the columns "Num" (40 px) and "Sequence"
// (180 px), full-row selection and grid lines, one row per sequence in cutting order. The
// rows' records are the control's own, freed when the rows are deleted and when the control
// goes. The fill and the selection rules are those of CutSeqGridPresenter, which the pane runs
// over this control; rows count in the order shown (a heading click sorts them).
#include "cutsequence/ICutSeqGridView.h"
#include "uilib/ui/QvListCtrl.h"

#include <vector>

namespace Quorvant {

class CutSeqGrid : public QvListCtrl, public ICutSeqGridView {
public:
    CutSeqGrid() = default;

    // ICutSeqGridView.
    void BeginFill() override { BeginBatch(); }
    void EndFill() override { EndBatch(); }
    void DeleteAllRows() override;
    void InsertRow(int index, const std::string& number, const std::string& kind,
                   const SeqUnitItemData& record) override;
    int GetRowCount() const override;
    bool IsRowSelected(int row) const override;
    SeqUnitItemData GetRowRecord(int row) const override;

protected:
    void OnCreate() override;

private:
    std::vector<SeqUnitItemData> m_records;
};

} // namespace Quorvant
