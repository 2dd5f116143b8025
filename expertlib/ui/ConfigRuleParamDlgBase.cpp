#include "expertlib/ui/ConfigRuleParamDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ParamConfigLoader.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <stdexcept>

namespace Quorvant {

ConfigRuleParamDlgBase::ConfigRuleParamDlgBase(int templateId, int questionId, wxWindow* parent)
    : QVResizableDialog(templateId, parent), m_questionId(questionId)
{
    Bind(wxEVT_BUTTON, &ConfigRuleParamDlgBase::OnBnClickedOk, this, 1);
    Bind(wxEVT_BUTTON, &ConfigRuleParamDlgBase::OnBnClickedCancel, this, 2);
    Bind(wxEVT_SIZE, &ConfigRuleParamDlgBase::OnResized, this);
}

bool ConfigRuleParamDlgBase::OnInitDialog()
{
    QVResizableDialog::OnInitDialog();
    AddAnchor(PlaceholderID, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(1, BOTTOM_RIGHT);
    AddAnchor(2, BOTTOM_RIGHT);
    if (!m_page) {
        m_page = CreatePage();
        if (m_page && m_page->GetParent() != this)
            m_page->Reparent(this);
        ArrangeLayout();
        PlaceSubDlg();
        LoadAndShow(DataBaseMgr::GetInstance()->GetExpLibDBConnect());
    }
    return true;
}

void ConfigRuleParamDlgBase::PlaceSubDlg()
{
    wxWindow* placeholder = GetDlgItem(PlaceholderID);
    if (!m_page || !placeholder)
        return;
    m_page->SetSize(placeholder->GetRect());
    m_page->Show();
    m_page->Raise();
}

void ConfigRuleParamDlgBase::OnResized(wxSizeEvent& event)
{
    ArrangeLayout();
    PlaceSubDlg();
    event.Skip();
}

bool ConfigRuleParamDlgBase::SaveParam()
{
    const DBConnectPtr conn = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    const int64_t configID = PageRuleConfigID();
    const bool saved = ExpLibStore::Run(conn, 1, "configuration rule", [&] {
        if (!WritePageRule(conn))
            throw std::runtime_error("the rule was not written");
        const int64_t itemID = ParamConfigLoader::GetExpLibItemID(conn, configID);
        if (!ExpLibItemWriter::UpdateModifyDate(conn, itemID, DateHelper::GetTickCount(), 0))
            throw std::runtime_error("the item's modify date was not written");
    });
    if (!saved) {
        KeepPageRuleModified();
        DebugWarner::Warn(SaveFailedCode, this);
    }
    return saved;
}

void ConfigRuleParamDlgBase::OnBnClickedOk(wxCommandEvent&)
{
    if (IsPageRuleModified() && !SaveParam())
        return;
    EndModal(1);
}

void ConfigRuleParamDlgBase::OnBnClickedCancel(wxCommandEvent&)
{
    if (IsPageRuleModified()) {
        const int answer = QvMessageBox(this, wxString::FromUTF8(ExpLibText::TranslateString(m_questionId)),
                                        wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::ProductTitle)),
                                        MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES && !SaveParam())
            return;
    }
    EndModal(2);
}

} // namespace Quorvant
