/*
 * Supplies the parts of TypeListPage that are particular to condition types: the columns, the name
 * prompt, a new entry, the texts of a row and the storing of an edited cell. Rows are tied to
 * their objects by id, and RowTexts and ApplyEdit look the object up through TypeOf each time.
 * Columns, RowTexts and the case numbers in ApplyEdit describe the same order and have to be
 * changed together.
 */
#include "machinelib/ui/CondEditPage.h"

#include "machinelib/BasicTypeText.h"
#include "machinelib/MacLibText.h"
#include "machinelib/ui/TypeColumns.h"
#include "machinelib/ui/TypeNameDlg.h"

namespace Quorvant {

CondEditPage::CondEditPage() : TypeListPage({30093, 1169, 1004, 8464, 33072, 33073}) {}

void CondEditPage::DisplayMacConds(const ConditionTypeListPtr& list)
{
    ShowList(list);
}

std::vector<ListColumn> CondEditPage::Columns() const
{
    return {TypeColumns::Num(), TypeColumns::Name(),
            TypeColumns::Column(MacLibText::ConditionCategory, nullptr, 120, CellKind::Choice,
                                BasicTypeText::AllCategories()),
            TypeColumns::DataType(), TypeColumns::UniqueID(), TypeColumns::Comment(120)};
}

// Cancelling returns false and leaves name as the caller passed it.
bool CondEditPage::AskName(std::string& name)
{
    CondNameDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetTypeName();
    return true;
}

int64_t CondEditPage::AppendType(const std::string& name)
{
    return AppendToList(ConditionTypePtr(new ConditionType(name, COND_CATEGORY_CUT, BDT_INT, std::string())));
}

std::vector<std::string> CondEditPage::RowTexts(int64_t id) const
{
    ConditionTypePtr type = TypeOf(id);
    if (!type)
        return {};
    // Five texts for six columns: "Num" is left out, so the first text belongs to column 2.
    return {type->GetCondName(), type->GetCateName(), type->GetDataTypeName(), std::to_string(type->GetUniqueID()),
            type->GetCondComment()};
}

void CondEditPage::ApplyEdit(int64_t id, int column, const std::string& text)
{
    ConditionTypePtr type = TypeOf(id);
    if (!type)
        return;
    // Columns count from 1 and "Num" is 1, so it falls to default and changes nothing.
    switch (column) {
    case 2: ChangeIfDifferent(type->GetCondName(), text, [&] { type->SetCondName(text); }); break;
    case 3: ChangeIfDifferent(type->GetCateName(), text, [&] { type->SetCondCategory(text); }); break;
    case 4: ChangeIfDifferent(type->GetDataTypeName(), text, [&] { type->SetCondDataType(text); }); break;
    case 5: {
        // The text becomes a number first, so the stored id is compared as a number and not by its
        // spelling.
        const int uniqueID = TypeColumns::UniqueIDOf(text);
        ChangeIfDifferent(type->GetUniqueID(), uniqueID, [&] { type->SetUniqueID(uniqueID); });
        break;
    }
    case 6: ChangeIfDifferent(type->GetCondComment(), text, [&] { type->SetCondComment(text); }); break;
    default: break;
    }
}

} // namespace Quorvant
