#include "machinelib/ui/NCConfTypeEditPage.h"

#include "machinelib/ui/TypeColumns.h"
#include "machinelib/ui/TypeNameDlg.h"

namespace Quorvant {

NCConfTypeEditPage::NCConfTypeEditPage() : TypeGridPage({502, 1168, 31607, 504, 33071, 33070}) {}

NCConfTypeEditPage::NCConfTypeEditPage(const NCConfigTypeListPtr& list) : NCConfTypeEditPage()
{
    m_list = list;
}

void NCConfTypeEditPage::DisplayNCConfigTypeList(const NCConfigTypeListPtr& list)
{
    m_list = list;
    FillGrid();
}

std::vector<GridColumn> NCConfTypeEditPage::Columns() const
{
    return {TypeColumns::Num(), TypeColumns::Name(), TypeColumns::DataType(), TypeColumns::UniqueID(),
            TypeColumns::Comment(260)};
}

bool NCConfTypeEditPage::AskName(std::string& name)
{
    NCConfTypeNameDlg dialog(this);
    if (dialog.ShowModal() != 1)
        return false;
    name = dialog.GetTypeName();
    return true;
}

int64_t NCConfTypeEditPage::AppendType(const std::string& name)
{
    auto type = NCConfigTypePtr(new NCConfigType(name, BDT_INT, std::string()));
    m_list->push_back(type);
    m_list->SetModified(1);
    return type->GetID();
}

void NCConfTypeEditPage::DeleteType(int64_t id)
{
    m_list->DeleteItemByID(id);
    m_list->SetModified(1);
}

std::vector<std::string> NCConfTypeEditPage::RowTexts(int64_t id) const
{
    NCConfigTypePtr type = m_list->GetItemByID(id);
    if (!type)
        return {};
    return {type->GetNCConfigName(), type->GetDataTypeName(), std::to_string(type->GetUniqueID()), type->GetComment()};
}

void NCConfTypeEditPage::ApplyEdit(int64_t id, int column, const std::string& text)
{
    NCConfigTypePtr type = m_list ? m_list->GetItemByID(id) : NCConfigTypePtr();
    if (!type)
        return;
    switch (column) {
    case 2:
        if (type->GetNCConfigName() == text)
            return;
        type->SetNCConfigName(text);
        break;
    case 3:
        if (type->GetDataTypeName() == text)
            return;
        type->SetDataType(text);
        break;
    case 4:
        if (type->GetUniqueID() == TypeColumns::UniqueIDOf(text))
            return;
        type->SetUniqueID(TypeColumns::UniqueIDOf(text));
        break;
    case 5:
        if (type->GetComment() == text)
            return;
        type->SetComment(text);
        break;
    default:
        return;
    }
    m_list->SetModified(1);
}

std::vector<int64_t> NCConfTypeEditPage::ListIds() const
{
    std::vector<int64_t> ids;
    if (m_list) {
        for (const NCConfigTypePtr& type : *m_list)
            ids.push_back(type ? type->GetID() : -1);
    }
    return ids;
}

} // namespace Quorvant
