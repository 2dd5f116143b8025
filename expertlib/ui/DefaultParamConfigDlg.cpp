/*
 * Shows which item and configuration a default-configuration record points to and lets the user
 * choose another. The record has to be set before OnInitDialog runs, because the names are loaded
 * there. OnSelectConfig lets the chooser work on a local id, looks the choice up in the database
 * and only then writes to the record.
 */
#include "expertlib/ui/DefaultParamConfigDlg.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/CamConfigSelectDlg.h"
#include "utility/DebugWarner.h"

#include <wx/textctrl.h>

namespace Quorvant {

namespace {

bool RunChooser(wxWindow* parent, int64_t& configID)
{
    CamConfigSelectDlg chooser(parent);
    chooser.InitParamConfigID(configID);
    // On any other result configID keeps the value it came in with.
    if (chooser.ShowModal() != wxID_OK)
        return false;
    configID = chooser.GetParamConfigID();
    return true;
}

} // namespace

DefaultParamConfigDlg::DefaultParamConfigDlg(wxWindow* parent, ConfigChooser chooser)
    : QVDialog(TemplateID, parent), m_chooser(chooser ? std::move(chooser) : ConfigChooser(RunChooser))
{
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectConfig(); }, 764);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(1); }, 1);
}

bool DefaultParamConfigDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DisplayDflParamConfig();
    return true;
}

void DefaultParamConfigDlg::DisplayDflParamConfig()
{
    if (!m_config)
        return;
    const auto conn = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    ShowNames(ExpLibItemLoader::GetExpLibItemName(conn, m_config->GetExpLibItemID()),
              ParamConfigLoader::GetConfigName(conn, m_config->GetParamConfigID()));
}

void DefaultParamConfigDlg::ShowNames(const std::string& itemName, const std::string& configName)
{
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    if (auto* item = dynamic_cast<wxTextCtrl*>(GetDlgItem(1296)))
        item->ChangeValue(wxString::FromUTF8(itemName));
    if (auto* config = dynamic_cast<wxTextCtrl*>(GetDlgItem(1050)))
        config->ChangeValue(wxString::FromUTF8(configName));
}

void DefaultParamConfigDlg::OnSelectConfig()
{
    if (!m_config)
        return;
    int64_t chosen = m_config->GetParamConfigID();
    if (!m_chooser(this, chosen))
        return;
    DataProperty info;
    // The columns are used by position: 0 configuration id, 1 item id, 2 configuration name, 3
    // item name. With fewer than four the row is not read.
    if (!ParamConfigLoader::GetParamConfigInfo(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), chosen, info) ||
        info.Count() < 4) {
        DebugWarner::Warn(UnknownConfigurationCode, this);
        return;
    }
    const int64_t configID = info.GetItem(0).GetValue().ToInt64();
    const int64_t itemID = info.GetItem(1).GetValue().ToInt64();
    // Choosing the same configuration again leaves the record unmarked, though the names are still
    // refreshed.
    if (configID != m_config->GetParamConfigID() || itemID != m_config->GetExpLibItemID()) {
        m_config->SetParamConfigID(configID);
        m_config->SetExpLibItemID(itemID);
        m_config->SetModified(1);
    }
    ShowNames(info.GetItem(3).GetValue().ToText(), info.GetItem(2).GetValue().ToText());
}

} // namespace Quorvant
