/*
 * Shows one material with the thicknesses under it, while MatPropPage does the shared work from
 * the field layout and grid columns passed in here. DisplayMatType shows the property, then fills
 * both dates from the same row, then the grid.
 */
#include "materiallib/ui/MaterialInfoPage.h"

#include "materiallib/MatLibText.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "utility/DateHelper.h"
#include "utility/NumberText.h"

#include <exception>

namespace Quorvant {

namespace {

// Gives an empty text both for a row too short to hold the item and for a value whose conversion
// throws a std::exception, so one bad date does not keep the rest of the page from being filled.
std::string TimeText(const DataProperty& row, int item)
{
    if (item >= row.Count())
        return std::string();
    try {
        return DateHelper::GetStrFromTimeStamp(row.GetItem(item).GetValue().ToInt64());
    } catch (const std::exception&) {
        return std::string();
    }
}

} // namespace

MaterialInfoPage::MaterialInfoPage() : MatPropPage(Fields{NameID, GravityID, CommentID, 1, 2, 3, 0.0}) {}

bool MaterialInfoPage::Create(wxWindow* parent)
{
    return CreatePropPage(TemplateID, parent, GridID,
                          {Column(MatLibText::Num, 40),
                           Column(MatLibText::MaterialThickness, 140),
                           Column(MatLibText::Comment, 300)});
}

bool MaterialInfoPage::OnInitDialog()
{
    MatPropPage::OnInitDialog();
    AddAnchor(4017, TOP_LEFT, TOP_RIGHT);
    AddAnchor(4018, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(GridID, TOP_LEFT, BOTTOM_RIGHT);
    return true;
}

void MaterialInfoPage::DisplayMatType(const DataProperty& material, const std::vector<DataProperty>& thicknesses)
{
    ShowProperty(material);
    SetText(CreateDateID, TimeText(material, 4));
    SetText(ModifyDateID, TimeText(material, 5));
    ShowRows(thicknesses, [this](int item, const DataProperty& row) {
        m_grid->SetItemText(item, 2, wxString::FromUTF8(NumberText::Format("%.4f", RealOf(row, 3))));
        m_grid->SetItemText(item, 3, TextOf(row, 4));
    });
}

} // namespace Quorvant
