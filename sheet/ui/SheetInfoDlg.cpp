/*
 * Collects what a new sheet is made from: a name, a material size id and a parameter configuration
 * id. OnInitDialog starts with the defaults of the two libraries, and the select handlers replace
 * an id through chooser functions that can be exchanged. OnOK closes with 1 only if the chosen
 * size can be loaded and has stock. GetSheet builds the sheet from the members, so it belongs
 * after that.
 */
#include "sheet/ui/SheetInfoDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataProperty.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/CamConfigSelectDlg.h"
#include "expertlib/ui/RulePageSupport.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/ui/MatSizeSelDlg.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetTaskText.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DebugWarner.h"
#include "utility/StringUtil.h"
#include "uilib/ui/DialogLook.h"

#include <wx/textctrl.h>

#include <cstdio>

namespace Quorvant {

namespace {

// An empty optional means cancelled, which keeps that case apart from any id the dialog may
// return.
std::optional<int64_t> ChooseConfigByDialog(wxWindow* parent, int64_t current)
{
    CamConfigSelectDlg dialog(parent);
    dialog.InitParamConfigID(current);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetParamConfigID();
}

IMaterialSizePtr ChooseSizeByDialog(wxWindow* parent)
{
    MatSizeSelDlg dialog(parent);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelMatSize() : IMaterialSizePtr();
}

// Fixed to four decimals: 1.5 becomes "1.5000". snprintf cuts off a text longer than the buffer
// instead of writing past it.
std::string Thickness(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value); // the "C" locale of the process
    return text;
}

} // namespace

SheetInfoDlg::SheetInfoDlg(wxWindow* parent)
    : QVDialog(TemplateID, parent), m_name(SheetTaskText::TranslateString(SheetTaskText::NewSheet)),
      m_chooseConfig(&ChooseConfigByDialog), m_chooseSize(&ChooseSizeByDialog)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2, SelectConfigID, SelectSizeID});
    Bind(wxEVT_BUTTON, &SheetInfoDlg::OnOK, this, 1);
    Bind(wxEVT_BUTTON, &SheetInfoDlg::OnSelectCamParam, this, SelectConfigID);
    Bind(wxEVT_BUTTON, &SheetInfoDlg::OnSelectMat, this, SelectSizeID);
}

// An empty function keeps the present chooser, so the select handlers can call both without a
// check.
void SheetInfoDlg::SetChoosers(ConfigChooser config, SizeChooser size)
{
    if (config)
        m_chooseConfig = std::move(config);
    if (size)
        m_chooseSize = std::move(size);
}

bool SheetInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    // Without a material library the size id keeps its earlier value and the size fields are not
    // filled.
    if (const auto matLib = mgr->GetMatLibDBConnect()) {
        m_matSizeID = MatLibLoader::GetDflMatSize(matLib);
        ShowSize(m_matSizeID);
    }
    if (const auto expLib = mgr->GetExpLibDBConnect()) {
        if (const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(expLib))
            m_configID = dfl->GetParamConfigID();
    }
    // A missing default configuration only brings a warning: the dialog stays open and the user
    // can still select one.
    if (const std::optional<std::string> text = ConfigText(m_configID))
        SetText(ConfigID, *text);
    else
        DebugWarner::Warn(WarnNoDefaultConfig, this);
    SetText(NameID, m_name);
    DialogLook::Colour(this);
    return true;
}

void SheetInfoDlg::SetText(int id, const std::string& text)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->ChangeValue(wxString::FromUTF8(text));
}

bool SheetInfoDlg::ShowSize(int64_t sizeID)
{
    const auto matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    DataProperty prop;
    // Everything is checked before the first field is written, so a failure leaves the old texts
    // in place. Item 6 is the highest one read, hence at least 7 items.
    if (!matLib || MatLibLoader::GetMatSizeProp(matLib, sizeID, prop) != 1 || prop.Count() < 7)
        return false;
    SetText(MaterialID, prop.GetItem(0).GetValue().ToText());
    SetText(ThicknessID, Thickness(prop.GetItem(1).GetValue().ToDouble()));
    SetText(SizeID, prop.GetItem(6).GetValue().ToText());
    return true;
}

std::optional<std::string> SheetInfoDlg::ConfigText(int64_t configID)
{
    const auto expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    DataProperty info;
    if (!expLib || ParamConfigLoader::GetParamConfigInfo(expLib, configID, info) != 1 || info.Count() < 4)
        return std::nullopt;
    // Items "A" and "B" are shown as "A(B)".
    return StringUtil::ConnectStrings(info.GetItem(2).GetValue().ToText(), "(", info.GetItem(3).GetValue().ToText(), ")");
}

void SheetInfoDlg::OnSelectCamParam(wxCommandEvent&)
{
    const std::optional<int64_t> chosen = m_chooseConfig(this, m_configID);
    if (!chosen)
        return;
    // The text is fetched before the id is taken over; if the lookup fails, the id and the field
    // both keep the old configuration.
    const std::optional<std::string> text = ConfigText(*chosen);
    if (!text) {
        DebugWarner::Warn(WarnConfigNotFound, this);
        return;
    }
    m_configID = *chosen;
    SetText(ConfigID, *text);
}

void SheetInfoDlg::OnSelectMat(wxCommandEvent&)
{
    const IMaterialSizePtr size = m_chooseSize(this);
    if (!size)
        return;
    m_matSizeID = size->GetID();
    ShowSize(m_matSizeID);
    // Written after ShowSize, so the name of the chosen size replaces the text from the library
    // and appears even when ShowSize finds nothing.
    SetText(SizeID, size->GetName());
}

void SheetInfoDlg::OnOK(wxCommandEvent&)
{
    // The name is taken over first and so is kept even if OK is refused below.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameID)))
        m_name = edit->GetValue().utf8_string();
    const auto matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    // Loaded anew on OK, so the available number is the one in the library now and not the one
    // from when the size was chosen.
    const IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, m_matSizeID) : IMaterialSizePtr();
    if (!size) {
        DebugWarner::Warn(WarnNoSize, this);
        return;
    }
    // One piece is enough. With 0 the message is shown and the dialog stays open for another
    // choice.
    if (size->GetAvailableNum() >= 1) {
        EndModal(1);
        return;
    }
    QvMessageBox(this, wxString::FromUTF8(SheetTaskText::TranslateString(SheetTaskText::MaterialUsedUp)),
                 wxString::FromUTF8(SheetTaskText::TranslateString(SheetTaskText::ProductTitle)), MB_OK | MB_ICONINFORMATION);
}

// Nothing is cached: each call asks for a sheet from the current members.
SheetPtr SheetInfoDlg::GetSheet() const
{
    return SheetManager::CreateSheet(m_name, m_matSizeID, m_configID);
}

} // namespace Quorvant
