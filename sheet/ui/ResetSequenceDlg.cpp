/*
 * Lets the user edit the sequencing rule of a sheet and then sequences the sheet with a task.
 * LoadPage fills the rule page through the configuration id of the sheet. OnOk goes from checking
 * to storing to clearing, and each failure returns before the clearing, so the old sequences
 * survive it. The rule's modified flag links the steps: it decides whether SaveParam runs and is
 * set again when storing fails.
 */
#include "sheet/ui/ResetSequenceDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "basedata/LogMgr.h"
#include "basedata/ui/ProgressDlg.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/CutSequenceGenerationRulePage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/SheetTaskText.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace Quorvant {

ResetSequenceDlg::ResetSequenceDlg(wxWindow* parent) : RulePageDlgBase(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    // Created here and not in CreatePage, so that GetPage gives the page as soon as the dialog is
    // constructed.
    m_page = new CutSequenceGenerationRulePage(this);
}

wxWindow* ResetSequenceDlg::CreatePage()
{
    return m_page;
}

void ResetSequenceDlg::LoadPage()
{
    const boost::shared_ptr<DBConnect> expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    // Without a sheet or an expert library the page is left as it was constructed.
    if (m_sheet && expLib)
        m_page->DisplaySeqConfigItem(ConfigItemLoader::LoadCutSequenceGenerationRule(expLib, m_sheet->GetParamConfigID()));
    DialogLook::Colour(this);
}

bool ResetSequenceDlg::SaveParam(const CutSequenceGenerationRulePtr& rule)
{
    const boost::shared_ptr<DBConnect> conn = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    if (!conn)
        return false;
    // Tells the handler below whether a transaction is open: if BeginTransaction itself throws,
    // there is nothing to roll back.
    bool begun = false;
    try {
        conn->BeginTransaction();
        begun = true;
        bool ok = ConfigItemWriter::SaveSeqConfigItem(conn, rule, 0);
        if (ok) {
            // The rule's parent id leads to the library item whose date must change together with
            // the rule.
            const int64_t itemID = ParamConfigLoader::GetExpLibItemID(conn, rule->GetParentID());
            ok = ExpLibItemWriter::UpdateModifyDate(conn, itemID, DataClock::Now_Second(), 0);
        }
        if (!ok) {
            conn->RollbackTransaction();
            rule->SetModified(1); // the edits are still not stored
            return false;
        }
        conn->CommitTransaction();
        return true;
    } catch (const std::exception& e) {
        if (begun)
            conn->RollbackTransaction();
        // With the flag set, the next OK tries to store the rule again instead of skipping it as
        // unchanged.
        rule->SetModified(1);
        LogMgr::WriteWarning(AutoSeqTask::LogTaskName, std::string("The sequencing rule cannot be stored: ") + e.what());
        return false;
    }
}

void ResetSequenceDlg::OnOk()
{
    if (!m_sheet)
        return;
    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    // Everything the task needs is checked before anything is stored or cleared.
    const AutoSeqTask::Inputs in = AutoSeqTask::LoadInputs(*m_sheet, mgr->GetExpLibDBConnect(), mgr->GetMatLibDBConnect());
    if (!in.missing.empty()) {
        AutoSeqTask::ReportMissing(in.missing);
        return;
    }
    const CutSequenceGenerationRulePtr rule = m_page->GetSeqConfigItem();
    // A null or unchanged rule skips the storing and goes straight on to sequencing.
    if (rule && rule->IsModified() && !SaveParam(rule))
        return; // the edits stay on the page

    // Emptied before the task starts, so that old sequences do not mix with the new ones.
    m_sheet->GetCutSeqs()->clear();
    const AutoSeqTaskPtr task = boost::make_shared<AutoSeqTask>(m_sheet);
    ProgressDlg progress(this);
    progress.Init(SheetTaskText::TranslateString(SheetTaskText::AutoSeqTitle), task);
    progress.ShowModal();
    // The task does not mark what it changed; an emptied and refilled list must still be saved.
    m_sheet->GetCutSeqs()->SetModified(1);
    EndModal(1);
}

void ResetSequenceDlg::OnCancel()
{
    EndModal(2);
}

} // namespace Quorvant
