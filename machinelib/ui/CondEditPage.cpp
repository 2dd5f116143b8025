#include "machinelib/ui/CondEditPage.h"

#include "machinelib/BasicTypeText.h"
#include "machinelib/MacLibText.h"
#include "machinelib/ui/TypeColumns.h"
#include "machinelib/ui/TypeNameDlg.h"

namespace Quorvant {

CondEditPage::CondEditPage() : TypeGridPage({30093, 1169, 1004, 8464, 33072, 33073}) {}

void CondEditPage::DisplayMacConds(const ConditionTypeListPtr& list)
{
    m_list = list;
    FillGrid();
}

std::vector<GridColumn> CondEditPage::Columns() const
{
    return {TypeColumns::Num(), TypeColumns::Name(),
            TypeColumns::Column(MacLibText::ConditionCategory, nullptr, 120, GridCellKind::Choice,
                                BasicTypeText::AllCategories()),
            TypeColumns::DataType(), TypeColumns::UniqueID(), TypeColumns::Comment(120)};
}

bool CondEditPage::AskName(std::string& name)
{
    CondNameDlg dialog(this);
    if (dialog.ShowModal() != 1)
        return false;
    name = dialog.GetTypeName();
    return true;
}

int64_t CondEditPage::AppendType(const std::string& name)
{
    auto type = ConditionTypePtr(new ConditionType(name, COND_CATEGORY_CUT, BDT_INT, std::string()));
    m_list->push_back(type);
    m_list->SetModified(1);
    return type->GetID();
}

void CondEditPage::DeleteType(int64_t id)
{
    m_list->DeleteItemByID(id);
    m_list->SetModified(1);
}

std::vector<std::string> CondEditPage::RowTexts(int64_t id) const
{
    ConditionTypePtr type = m_list->GetItemByID(id);
    if (!type)
        return {};
    return {type->GetCondName(), type->GetCateName(), type->GetDataTypeName(), std::to_string(type->GetUniqueID()),
            type->GetCondComment()};
}

void CondEditPage::ApplyEdit(int64_t id, int column, const std::string& text)
{
    ConditionTypePtr type = m_list ? m_list->GetItemByID(id) : ConditionTypePtr();
    if (!type)
        return;
    switch (column) {
    case 2:
        if (type->GetCondName() == text)
            return;
        type->SetCondName(text);
        break;
    case 3:
        if (type->GetCateName() == text)
            return;
        type->SetCondCategory(text);
        break;
    case 4:
        if (type->GetDataTypeName() == text)
            return;
        type->SetCondDataType(text);
        break;
    case 5:
        if (type->GetUniqueID() == TypeColumns::UniqueIDOf(text))
            return;
        type->SetUniqueID(TypeColumns::UniqueIDOf(text));
        break;
    case 6:
        if (type->GetCondComment() == text)
            return;
        type->SetCondComment(text);
        break;
    default:
        return;
    }
    m_list->SetModified(1);
}

std::vector<int64_t> CondEditPage::ListIds() const
{
    std::vector<int64_t> ids;
    if (m_list) {
        for (const ConditionTypePtr& type : *m_list)
            ids.push_back(type ? type->GetID() : -1);
    }
    return ids;
}

} // namespace Quorvant
