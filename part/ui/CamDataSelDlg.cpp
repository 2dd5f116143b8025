/*
 * Offers a part's CAM data sets in a choice box and keeps the id of the one confirmed. The part id
 * must be set before OnInitDialog, because Init opens that part's database there. Entry i of the
 * box stands for m_ids[i], which is how OnBnClickedOk gets from a selection to an id.
 */
#include "part/ui/CamDataSelDlg.h"

#include "basedata/DataBaseMgr.h"
#include "part/PartLoader.h"
#include "part/ui/DialogRows.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

CamDataSelDlg::CamDataSelDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_list = SubclassDlgItem<QvChoice>(this, ListID);
    if (m_list)
        m_list->SetMinSize(wxSize(m_list->FromDIP(180), -1));
    DialogRows::Arrange(this, {{GetDlgItem(1203), m_list}, {GetDlgItem(1), GetDlgItem(2)}});
    Bind(wxEVT_BUTTON, &CamDataSelDlg::OnBnClickedOk, this, 1);
}

bool CamDataSelDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    Init();
    return true;
}

void CamDataSelDlg::Init()
{
    m_ids.clear();
    if (!m_list)
        return;
    m_list->Clear();
    // A part without its file has no sets to offer.
    const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectPartDB(m_partID);
    if (!conn)
        return;
    for (const DataProperty& set : PartLoader::GetPartCamDataProp(conn)) {
        // Item 2 is read below, so a shorter property is left out of both the box and m_ids.
        if (set.Count() < 3)
            continue;
        m_list->Append(wxString::FromUTF8(set.GetItem(2).GetValue().ToText()));
        m_ids.push_back(set.GetItem(0).GetValue().ToInt64());
    }
    if (!m_ids.empty())
        m_list->SetSelection(0);
}

void CamDataSelDlg::OnBnClickedOk(wxCommandEvent&)
{
    const int entry = m_list ? m_list->GetSelection() : wxNOT_FOUND;
    // A missing box or no selection gives wxNOT_FOUND (-1) and ends here.
    if (entry < 0 || entry >= static_cast<int>(m_ids.size()))
        return;
    m_camDataID = m_ids[static_cast<size_t>(entry)];
    if (IsModal())
        EndModal(1);
    else
        Hide();
}

} // namespace Quorvant
