/*
 * Lays out and fills the page of one material thickness on top of MatPropPage, which is handed the
 * control ids, row indexes and tolerance to work with. Create sets up the seven grid columns,
 * OnInitDialog anchors the controls, and DisplayMatThick shows the property first and its size
 * rows after it. Two small helpers turn library texts from UTF-8 into wxString.
 */
#include "materiallib/ui/MatThickInfoPage.h"

#include "materiallib/MatLibText.h"
#include "materiallib/MatSizeType.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "utility/NumberText.h"

namespace Quorvant {

namespace {

wxString ThickInfoText(int id)
{
    return wxString::FromUTF8(MatLibText::TranslateString(id));
}

wxString TypeText(int64_t type)
{
    return wxString::FromUTF8(MatLibText::SizeTypeText(static_cast<int>(type)));
}

} // namespace

MatThickInfoPage::MatThickInfoPage() : MatPropPage(Fields{NameID, ThicknessID, CommentID, 2, 3, 4, 1e-4}) {}

bool MatThickInfoPage::Create(wxWindow* parent)
{
    return CreatePropPage(TemplateID, parent, GridID,
                          {Column(MatLibText::Num, 40),
                           Column(MatLibText::Type, 90),
                           Column(MatLibText::Remnant, 90),
                           Column(MatLibText::Width, 80),
                           Column(MatLibText::Height, 80),
                           Column(MatLibText::Total, 80),
                           Column(MatLibText::Available, 80)});
}

bool MatThickInfoPage::OnInitDialog()
{
    MatPropPage::OnInitDialog();
    AddAnchor(4017, TOP_LEFT, TOP_RIGHT);
    AddAnchor(1175, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(GridID, TOP_LEFT, BOTTOM_RIGHT);
    return true;
}

void MatThickInfoPage::DisplayMatThick(const DataProperty& thickness, const std::vector<DataProperty>& sizes)
{
    ShowProperty(thickness);
    // Row items 1 to 6 land in grid columns 2 to 7, and Num in column 1 is not written here. A
    // column inserted in Create shifts these numbers too.
    ShowRows(sizes, [this](int item, const DataProperty& row) {
        m_grid->SetItemText(item, 2, TypeText(IntOf(row, 1)));
        // Any nonzero remnant flag reads as Yes.
        m_grid->SetItemText(item, 3, ThickInfoText(IntOf(row, 2) != 0 ? MatLibText::Yes : MatLibText::No));
        m_grid->SetItemText(item, 4, wxString::FromUTF8(NumberText::Format("%.4f", RealOf(row, 3))));
        m_grid->SetItemText(item, 5, wxString::FromUTF8(NumberText::Format("%.4f", RealOf(row, 4))));
        m_grid->SetItemText(item, 6, wxString::Format("%d", static_cast<int>(IntOf(row, 5))));
        m_grid->SetItemText(item, 7, wxString::Format("%d", static_cast<int>(IntOf(row, 6))));
    });
}

} // namespace Quorvant
