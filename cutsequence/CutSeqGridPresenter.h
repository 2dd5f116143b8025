#pragma once
// The sequence pane's grid, without its window: one row per sequence in cutting order, its
// number from 1 and its kind's text; the selection is every selected row in row order, each
// sequence once and none that the list no longer holds.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/ICutSeqGridView.h"

namespace Quorvant {

class CutSeqGridPresenter {
public:
    explicit CutSeqGridPresenter(ICutSeqGridView& view) : m_view(view) {}

    void InitSeqUnitGrid(CutSequenceListPtr list);
    CutSequenceListPtr GetSelectedSeqUnits() const;
    const CutSequenceListPtr& GetSeqUnits() const { return m_list; }

private:
    void Fill();

    ICutSeqGridView& m_view;
    CutSequenceListPtr m_list;
};

} // namespace Quorvant
