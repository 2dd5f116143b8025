#pragma once
// The grid control of the sequence pane as its presenter sees it: rows of a number and a kind
// text with a record each. The control owns the records: deleting the rows frees them, and so
// does the control's destruction.
#include "cutsequence/SeqUnitItemData.h"

#include <string>

namespace Quorvant {

class ICutSeqGridView {
public:
    virtual ~ICutSeqGridView() = default;

    // Around a whole fill (a control may hold its repaints meanwhile).
    virtual void BeginFill() {}
    virtual void EndFill() {}
    virtual void DeleteAllRows() = 0;
    virtual void InsertRow(int index, const std::string& number, const std::string& kind,
                           const SeqUnitItemData& record) = 0;
    virtual int GetRowCount() const = 0;
    virtual bool IsRowSelected(int row) const = 0;
    virtual SeqUnitItemData GetRowRecord(int row) const = 0;
};

} // namespace Quorvant
