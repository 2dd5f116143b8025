/*
 * Lets the user pick a configuration from the expert library tree and returns its data id.
 * OnInitDialog fills the tree from the database, and OK copies the selected id into m_configID.
 * That member is both preselection and result, so InitParamConfigID has to be called before the
 * dialog opens.
 */
#include "expertlib/ui/CamConfigSelectDlg.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ProductSwitch.h"
#include "expertlib/ui/ExpertLibTree.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

CamConfigSelectDlg::CamConfigSelectDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_tree = new ExpertLibTree(this, TreeID);
    if (!DialogBuilder::ReplaceControl(this, TreeID, m_tree))
        m_tree->SetId(TreeID);
    Bind(wxEVT_BUTTON, &CamConfigSelectDlg::OnBnClickedOk, this, 1);
}

bool CamConfigSelectDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    const int filter = ProductSwitch::ShowAllLibItems() ? 0 : 1;
    const IExpertLibNodePtr root =
        ExpLibItemLoader::LoadExpLibTree(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), filter, filter);
    m_tree->Init(root, m_configID);
    return true;
}

void CamConfigSelectDlg::OnBnClickedOk(wxCommandEvent&)
{
    const ExpertLibNode* node = m_tree->GetSelectedNode();
    // Both refusals return before m_configID is written, so the id given at the start survives a
    // rejected OK.
    if (!node || node->GetNodeType() == EXPLIB_NODE_ITEM) {
        QvMessageBox(this, wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::SelectConfigNode)),
                     wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::ProductTitle)), MB_OK | MB_ICONWARNING);
        return;
    }
    if (node->GetNodeType() != EXPLIB_NODE_CONFIG) {
        DebugWarner::Warn(NotAConfigurationCode, this);
        return;
    }
    m_configID = node->GetDataID();
    EndModal(1);
}

} // namespace Quorvant
