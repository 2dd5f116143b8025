#include "machinelib/ui/TypeColumns.h"

#include "machinelib/BasicTypeText.h"
#include "machinelib/MacLibText.h"
#include "utility/NumberText.h"

namespace Quorvant {

GridColumn TypeColumns::Column(int textId, const char* literal, int width, GridCellKind kind,
                               const boost::shared_ptr<std::vector<std::string>>& choices)
{
    GridColumn column;
    column.header = wxString::FromUTF8(textId ? MacLibText::TranslateString(textId) : std::string(literal));
    column.width = width;
    column.kind = kind;
    if (choices) {
        for (const std::string& text : *choices)
            column.choices.push_back(wxString::FromUTF8(text));
    }
    return column;
}

GridColumn TypeColumns::Num()
{
    return Column(MacLibText::Num, nullptr, 40, GridCellKind::ReadOnly);
}

GridColumn TypeColumns::Name()
{
    return Column(MacLibText::Name, nullptr, 90, GridCellKind::Text);
}

GridColumn TypeColumns::DataType()
{
    return Column(MacLibText::DataType, nullptr, 130, GridCellKind::Choice, BasicTypeText::AllDataTypes());
}

GridColumn TypeColumns::UniqueID()
{
    // Not a text of the string table: shown as it is in every language.
    return Column(0, "Unique ID", 70, GridCellKind::WholeNumber);
}

GridColumn TypeColumns::Comment(int width)
{
    return Column(MacLibText::Comment, nullptr, width, GridCellKind::Text);
}

int TypeColumns::UniqueIDOf(const std::string& text)
{
    return NumberText::Atoi(text);
}

} // namespace Quorvant
