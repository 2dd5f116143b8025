#pragma once
// The page of a machine's condition types (template 30093, grid on 1004; menu 8464: 33072
// new, 33073 delete). Columns: "Num", "Name" (text), "Condition Category" (one of the three
// categories), "Data Type" (one of the four types), "Unique ID" (whole numbers), "Comment".
// A new type is a cut condition of integers with unique id 1000, appended at the end.
#include "machinelib/ConditionTypeList.h"
#include "machinelib/ui/TypeListPage.h"

namespace Quorvant {

class CondEditPage : public TypeListPage<ConditionTypeList> {
public:
    CondEditPage();

    // Keeps the list and fills the grid from it.
    void DisplayMacConds(const ConditionTypeListPtr& list);
    ConditionTypeListPtr GetMacConds() const { return m_list; }

protected:
    std::vector<ListColumn> Columns() const override;
    bool AskName(std::string& name) override;
    int64_t AppendType(const std::string& name) override;
    std::vector<std::string> RowTexts(int64_t id) const override;
    void ApplyEdit(int64_t id, int column, const std::string& text) override;
};

} // namespace Quorvant
