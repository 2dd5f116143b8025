#pragma once
// The page of a machine's NC configuration types (template 502, grid on 31607; menu 504:
// 33071 new, 33070 delete). Columns: "Num", "Name" (text), "Data Type" (one of the four
// types), "Unique ID" (whole numbers), "Comment". A new type holds integers, unique id 1000.
#include "machinelib/NCConfigTypeList.h"
#include "machinelib/ui/TypeListPage.h"

namespace Quorvant {

class NCConfTypeEditPage : public TypeListPage<NCConfigTypeList> {
public:
    NCConfTypeEditPage();
    // Keeps the list; it is shown by DisplayNCConfigTypeList.
    explicit NCConfTypeEditPage(const NCConfigTypeListPtr& list);

    void DisplayNCConfigTypeList(const NCConfigTypeListPtr& list);
    NCConfigTypeListPtr GetNCConfigTypeList() const { return m_list; }

protected:
    std::vector<ListColumn> Columns() const override;
    bool AskName(std::string& name) override;
    int64_t AppendType(const std::string& name) override;
    std::vector<std::string> RowTexts(int64_t id) const override;
    void ApplyEdit(int64_t id, int column, const std::string& text) override;
};

} // namespace Quorvant
