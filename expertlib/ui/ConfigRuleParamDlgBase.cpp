#include "expertlib/ui/ConfigRuleParamDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/RuleItemStore.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DebugWarner.h"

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
        // The page is made after the dialog's own start, which a child is not sent: its texts
        // are translated, fitted and coloured here, before it is placed.
        if (m_page)
            m_page->InitDialog();
        ArrangeLayout();
        PlaceSubDlg();
        LoadAndShow(DataBaseMgr::GetInstance()->GetExpLibDBConnect());
    }
    return true;
}

void ConfigRuleParamDlgBase::PlaceSubDlg()
{
    RulePageSupport::PlaceOver(m_page, GetDlgItem(PlaceholderID));
}

void ConfigRuleParamDlgBase::OnResized(wxSizeEvent& event)
{
    ArrangeLayout();
    PlaceSubDlg();
    event.Skip();
}

bool ConfigRuleParamDlgBase::IsPageRuleModified()
{
    const boost::shared_ptr<IData> rule = PageRule();
    return rule && rule->IsModified();
}

bool ConfigRuleParamDlgBase::SaveParam()
{
    const boost::shared_ptr<IData> rule = PageRule();
    if (!rule)
        return false;
    const bool saved = RuleItemStore::Save(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), *rule,
                                           [this](const DBConnectPtr& conn) { return WritePageRule(conn); });
    if (!saved)
        DebugWarner::Warn(SaveFailedCode, this);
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
