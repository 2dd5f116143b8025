/*
 * Shows the material, thickness and name of one stored sheet size and lets the user pick another.
 * The size's id is the only state: the caller sets it, the choice replaces it, and ShowSize reads
 * the texts anew from the database each time. Storing the chosen id is left to the caller.
 */
#include "materiallib/ui/DflMatSelectDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataProperty.h"
#include "dbwrapper/DBException.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/ui/DialogFields.h"
#include "materiallib/ui/MatSizeSelDlg.h"
#include "utility/MessageSink.h"
#include "utility/NumberText.h"

namespace Quorvant {

DflMatSelectDlg::DflMatSelectDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    Bind(wxEVT_BUTTON, &DflMatSelectDlg::OnSelect, this, SelectID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(1); }, 1);
}

bool DflMatSelectDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    ShowSize();
    return true;
}

void DflMatSelectDlg::ShowSize()
{
    DataProperty prop;
    int found = 0;
    try {
        if (const auto conn = DataBaseMgr::GetInstance()->GetMatLibDBConnect())
            found = MatLibLoader::GetMatSizeProp(conn, m_sizeId, prop);
    } catch (const DBException& e) {
        // A failed read is only logged. The count found stays 0, so the texts are blanked and the
        // dialog remains usable for choosing a size.
        MessageSink::WriteEventLog(std::string("The default material size could not be read: ") + e.what());
    }
    // Item 6 is the highest one read below, so a shorter property counts as nothing found.
    const bool shown = found != 0 && prop.Count() > 6;
    DialogFields::SetText(this, MaterialID, shown ? prop.GetItem(0).GetValue().ToText() : std::string());
    DialogFields::SetText(this, ThicknessID,
        shown ? NumberText::Format("%.4f", prop.GetItem(1).GetValue().ToDouble()) : std::string());
    DialogFields::SetText(this, SizeID, shown ? prop.GetItem(6).GetValue().ToText() : std::string());
}

void DflMatSelectDlg::OnSelect(wxCommandEvent&)
{
    MatSizeSelDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetSelMatSize())
        return;
    m_sizeId = dialog.GetSelMatSize()->GetID();
    ShowSize();
}

} // namespace Quorvant
