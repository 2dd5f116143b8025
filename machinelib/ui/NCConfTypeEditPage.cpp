/*
 * Answers the questions the shared grid page asks about NC configuration types: which columns
 * there are, what a new type is called, which texts a row shows and what an edit changes. The base
 * page runs the grid and the menu and hands over ids, so a type is looked up again in m_list
 * before it is read or changed. Columns, RowTexts and the case numbers in ApplyEdit must stay in
 * the same order.
 */
#include "machinelib/ui/NCConfTypeEditPage.h"

#include "machinelib/ui/TypeColumns.h"
#include "machinelib/ui/TypeNameDlg.h"

namespace Quorvant {

NCConfTypeEditPage::NCConfTypeEditPage() : TypeListPage({502, 1168, 31607, 504, 33071, 33070}) {}

NCConfTypeEditPage::NCConfTypeEditPage(const NCConfigTypeListPtr& list) : NCConfTypeEditPage()
{
    m_list = list;
}

void NCConfTypeEditPage::DisplayNCConfigTypeList(const NCConfigTypeListPtr& list)
{
    // Create must have run before this, because showing the list fills the grid that Create
    // builds.
    ShowList(list);
}

std::vector<ListColumn> NCConfTypeEditPage::Columns() const
{
    return {TypeColumns::Num(), TypeColumns::Name(), TypeColumns::DataType(), TypeColumns::UniqueID(),
            TypeColumns::Comment(260)};
}

bool NCConfTypeEditPage::AskName(std::string& name)
{
    NCConfTypeNameDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetTypeName();
    return true;
}

int64_t NCConfTypeEditPage::AppendType(const std::string& name)
{
    return AppendToList(NCConfigTypePtr(new NCConfigType(name, BDT_INT, std::string())));
}

std::vector<std::string> NCConfTypeEditPage::RowTexts(int64_t id) const
{
    NCConfigTypePtr type = TypeOf(id);
    if (!type)
        return {};
    return {type->GetNCConfigName(), type->GetDataTypeName(), std::to_string(type->GetUniqueID()), type->GetComment()};
}

void NCConfTypeEditPage::ApplyEdit(int64_t id, int column, const std::string& text)
{
    NCConfigTypePtr type = TypeOf(id);
    if (!type)
        return;
    switch (column) {
    case 2: ChangeIfDifferent(type->GetNCConfigName(), text, [&] { type->SetNCConfigName(text); }); break;
    case 3: ChangeIfDifferent(type->GetDataTypeName(), text, [&] { type->SetDataType(text); }); break;
    case 4: {
        // The text becomes a number before the comparison, so "0012" typed over 12 counts as no
        // change and leaves the list's flag alone.
        const int uniqueID = TypeColumns::UniqueIDOf(text);
        ChangeIfDifferent(type->GetUniqueID(), uniqueID, [&] { type->SetUniqueID(uniqueID); });
        break;
    }
    case 5: ChangeIfDifferent(type->GetComment(), text, [&] { type->SetComment(text); }); break;
    default: break;
    }
}

} // namespace Quorvant
