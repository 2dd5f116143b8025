/*
 * Keeps a configuration id with its library item id and shows the matching text in an edit.
 * TakeDefault gets the ids from the expert library, Choose from a chooser callback, and both rely
 * on Lookup for the details that ShowText prints.
 */
#include "part/ui/CamParamChoice.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/CamConfigSelectDlg.h"
#include "utility/DebugWarner.h"
#include "utility/StringUtil.h"

#include <wx/textctrl.h>

namespace Quorvant {

namespace {

boost::shared_ptr<DBConnect> ExpertLibrary()
{
    return DataBaseMgr::GetInstance()->GetExpLibDBConnect();
}

} // namespace

std::string CamParamChoice::ConfigText(const DataProperty& info)
{
    if (info.Count() < 4)
        return std::string();
    return StringUtil::ConnectStrings(info.GetItem(2).GetValue().ToText(), "(", info.GetItem(3).GetValue().ToText(),
                                      ")");
}

bool CamParamChoice::Lookup(int64_t configID, DataProperty& info)
{
    const boost::shared_ptr<DBConnect> conn = ExpertLibrary();
    // The count guarantees items 0 to 3; Choose reads the ids in items 0 and 1 without a check of
    // its own.
    return conn && ParamConfigLoader::GetParamConfigInfo(conn, configID, info) && info.Count() >= 4;
}

bool CamParamChoice::RunConfigSelectDlg(wxWindow* parent, int64_t current, int64_t& chosen)
{
    CamConfigSelectDlg dialog(parent);
    dialog.InitParamConfigID(current);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.GetParamConfigID();
    return true;
}

void CamParamChoice::TakeDefault(const std::string& missingCode)
{
    if (const boost::shared_ptr<DBConnect> conn = ExpertLibrary()) {
        const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(conn);
        m_itemID = dfl->GetExpLibItemID();
        m_configID = dfl->GetParamConfigID();
    }
    // Without a library the ids keep their values, and the lookup fails as well, so the warning
    // covers that case too.
    DataProperty info;
    if (Lookup(m_configID, info))
        ShowText(info);
    else
        DebugWarner::Warn(missingCode);
}

bool CamParamChoice::Choose(wxWindow* parent, const std::string& missingCode)
{
    int64_t chosen = -1;
    if (!m_chooser || !m_chooser(parent, m_configID, chosen))
        return false;
    DataProperty info;
    if (!Lookup(chosen, info)) {
        DebugWarner::Warn(missingCode);
        return false;
    }
    // Reached only after a successful lookup, so a cancelled chooser or an unknown id leaves text
    // and ids as they were.
    ShowText(info);
    m_configID = info.GetItem(0).GetValue().ToInt64();
    m_itemID = info.GetItem(1).GetValue().ToInt64();
    return true;
}

void CamParamChoice::ShowText(const DataProperty& info)
{
    // ChangeValue, unlike SetValue, sends no text event.
    if (m_edit)
        m_edit->ChangeValue(wxString::FromUTF8(ConfigText(info)));
}

} // namespace Quorvant
