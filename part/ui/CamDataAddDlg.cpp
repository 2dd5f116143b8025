/*
 * Runs a dialog in which the choice of a library item decides which parameter configurations can
 * be chosen. The constructor swaps the two template boxes for multi-column ones and connects the
 * events, OnInitDialog fills the item box, and each item choice refills the configuration box.
 * Beside each box runs a list of ids with one id per entry, which turns a selected position back
 * into a database id. The part id and the held configurations must be set before an item is
 * chosen, since they decide the colour of the entries as these are added.
 */
#include "part/ui/CamDataAddDlg.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "part/PartManager.h"
#include "part/ui/DialogRows.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/MulColComboBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace Quorvant {

namespace {

constexpr int kProductTitleText = 11501;

wxString Text(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

MulColComboBox* ReplaceBox(wxWindow* dialog, int id)
{
    auto* box = new MulColComboBox(dialog, id, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
    if (!DialogBuilder::ReplaceControl(dialog, id, box))
        box->SetId(id);
    return box;
}

// Gives -1 for no selection or a position past the end: with ids {7, 9}, entry 1 gives 9 and entry
// 2 gives -1.
int64_t IdAt(const std::vector<int64_t>& ids, int entry)
{
    return entry >= 0 && entry < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(entry)] : -1;
}

} // namespace

CamDataAddDlg::CamDataAddDlg(wxWindow* parent) : QVDialog(TemplateID, parent), m_message(Text(MessageText))
{
    m_itemBox = ReplaceBox(this, ItemBoxID);
    m_configBox = ReplaceBox(this, ConfigBoxID);
    SubclassDlgItem<QvMFCButton>(this, 1);
    // Needs both boxes in place, as it sizes and arranges them without a null check.
    LayOut();
    m_itemBox->Bind(wxEVT_COMBOBOX, &CamDataAddDlg::OnSelchangeExpLibItem, this);
    Bind(wxEVT_BUTTON, &CamDataAddDlg::OnBnClickedOk, this, 1);
}

bool CamDataAddDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    if (auto* message = dynamic_cast<wxTextCtrl*>(GetDlgItem(MessageID)))
        message->ChangeValue(m_message);
    m_itemBox->SetColumnCount(1);
    m_configBox->SetColumnCount(1);
    Init();
    ColourChildren();
    return true;
}

void CamDataAddDlg::Init()
{
    m_itemBox->Clear();
    m_itemIDs.clear();
    const DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    const auto expLib = mgr->GetExpLibDBConnect();
    const auto macLib = mgr->GetMacLibDBConnect();
    // Items come from one library and machine visibility from the other, so without either
    // connection the box stays empty.
    if (!expLib || !macLib)
        return;
    m_items = ExpLibItemLoader::GetExpLibItemInfoList(expLib, 1);
    const IntegerListPtr visible = MacItemLoader::GetVisibleMacList(macLib);
    for (const DataProperty& item : m_items) {
        // Field 3 holds the machine id, so a shorter record is passed over before it is read.
        // Without a list of visible machines no item is offered.
        if (item.Count() < 4 || !visible || !visible->Include(item.GetItem(3).GetValue().ToInt64()))
            continue;
        m_itemBox->Append(wxString::FromUTF8(item.GetItem(1).GetValue().ToText()));
        // Added together with the entry. Skipped records make positions in m_items differ from
        // those in the box: if the first record is skipped, the second becomes entry 0.
        m_itemIDs.push_back(item.GetItem(0).GetValue().ToInt64());
    }
}

void CamDataAddDlg::InitParamConfigCBX()
{
    // Emptied before the checks below, so configurations of the former item cannot remain on
    // offer.
    m_configBox->Clear();
    m_configIDs.clear();
    m_configs.clear();
    const int64_t itemID = IdAt(m_itemIDs, m_itemBox->GetSelection());
    const auto expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    if (itemID == -1 || !expLib)
        return;
    m_configs = ParamConfigLoader::GetParamConfigList(expLib, itemID);
    for (const DataProperty& config : m_configs) {
        if (config.Count() < 3)
            continue;
        const int64_t configID = config.GetItem(0).GetValue().ToInt64();
        const int entry = m_configBox->Append(wxString::FromUTF8(config.GetItem(2).GetValue().ToText()));
        m_configIDs.push_back(configID);
        // The colour only marks the entry; it can still be selected, which is why OK tests it
        // again.
        if (IsUsed(configID))
            m_configBox->SetItemColor(entry, UsedColour);
    }
}

bool CamDataAddDlg::IsUsed(int64_t configID) const
{
    if (std::find(m_heldConfigs.begin(), m_heldConfigs.end(), configID) != m_heldConfigs.end())
        return true;
    // The call requires these two outputs; only its return value matters here.
    int64_t camDataID = -1;
    int64_t itemID = -1;
    return PartManager::HasCamDatasetA(m_partID, configID, camDataID, itemID) != 0;
}

// The icon beside the explanation, each box after its label, the buttons at the right; the
// frame of the template's group box has no place in rows and is hidden.
void CamDataAddDlg::LayOut()
{
    wxWindow* icon = nullptr;
    // The icon is found by its type; with several bitmaps the last one would be taken.
    for (wxWindow* child : GetChildren())
        if (dynamic_cast<wxStaticBitmap*>(child))
            icon = child;
    if (wxWindow* frame = GetDlgItem(1203))
        frame->Hide();
    for (MulColComboBox* box : {m_itemBox, m_configBox})
        box->SetMinSize(wxSize(box->FromDIP(200), -1));
    if (wxWindow* message = GetDlgItem(MessageID))
        message->SetMinSize(message->FromDIP(wxSize(260, 50)));
    DialogRows::Arrange(this, {{icon, GetDlgItem(MessageID)}, {GetDlgItem(1403), m_itemBox},
                               {GetDlgItem(1404), m_configBox}, {GetDlgItem(1), GetDlgItem(2)}});
}

// The light blue on the dialog, its statics and the message that reads as one.
void CamDataAddDlg::ColourChildren()
{
    DialogLook::Colour(this, {MessageID});
}

void CamDataAddDlg::Warn(int textId)
{
    QvMessageBox(this, Text(textId), Text(kProductTitleText), MB_ICONWARNING | MB_OK);
}

void CamDataAddDlg::OnSelchangeExpLibItem(wxCommandEvent& event)
{
    // Lets further handlers see the event too.
    event.Skip();
    if (m_itemBox->GetSelection() != wxNOT_FOUND)
        InitParamConfigCBX();
}

void CamDataAddDlg::OnBnClickedOk(wxCommandEvent&)
{
    const int item = m_itemBox->GetSelection();
    if (item == wxNOT_FOUND) {
        Warn(SelectItemText);
        return;
    }
    // Stored before the configuration is checked, so callers should read the ids only after the
    // dialog has ended with 1.
    m_itemID = IdAt(m_itemIDs, item);
    const int config = m_configBox->GetSelection();
    if (config == wxNOT_FOUND) {
        Warn(SelectConfigText);
        return;
    }
    m_configID = IdAt(m_configIDs, config);
    if (IsUsed(m_configID)) {
        Warn(ConfigUsedText);
        return;
    }
    // EndModal is valid only for a dialog shown modally; otherwise it is just hidden.
    if (IsModal())
        EndModal(1);
    else
        Hide();
}

} // namespace Quorvant
