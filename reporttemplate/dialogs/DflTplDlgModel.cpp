/*
 * Open loads the templates once and splits them by kind into three choices, and Ok turns the
 * selections back into default ids. The three choices and the id arrays share one order, sheet,
 * task, label, and are matched purely by index. Ok changes the shared options object in place, so
 * a failed save has to be undone there.
 */
#include "reporttemplate/dialogs/DflTplDlgModel.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "options/QVOptionInfo.h"
#include "options/QVOptionWriter.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/storage/ReportTplLoader.h"

namespace Quorvant {

namespace {

// The default ids of the options, in combo order.
std::array<int64_t, 3> Defaults(const ImpExpConfig& c)
{
    return {c.GetDftSheetRptTplID(), c.GetDftTaskRptTplID(), c.GetDftLabelTplID()};
}

void SetDefaults(ImpExpConfig& c, const std::array<int64_t, 3>& ids)
{
    c.SetDftSheetRptTplID(ids[0]);
    c.SetDftTaskRptTplID(ids[1]);
    c.SetDftLabelTplID(ids[2]);
}

} // namespace

DflTplDlgModel::DflTplDlgModel(DBConnectPtr conn) : m_conn(std::move(conn))
{
    // This order must match Defaults and SetDefaults, or an id would be stored for the wrong kind.
    m_choices[0].type = REPORT_TPL_SHEET;
    m_choices[1].type = REPORT_TPL_TASK;
    m_choices[2].type = REPORT_TPL_LABEL;
}

void DflTplDlgModel::Open()
{
    const DBConnectPtr conn = m_conn ? m_conn : DataBaseMgr::GetInstance()->GetRptLibDBConnect();
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(conn, 0);
    const std::array<int64_t, 3> defaults = Defaults(*QVOptionInfo::GetInstance()->GetImpExpConfig());
    for (size_t i = 0; i < m_choices.size(); ++i) {
        Choice& choice = m_choices[i];
        choice.entries.clear();
        choice.selection = -1;
        const ReportTplListPtr ofType = all->GetTplByType(choice.type);
        for (const ReportTplPtr& tpl : *ofType) {
            // The entry is not yet appended, so the current size is its index: ids 4, 9, 12 with
            // default 9 give selection 1.
            if (tpl->GetID() == defaults[i])
                choice.selection = static_cast<int>(choice.entries.size());
            choice.entries.emplace_back(tpl->GetID(), tpl->GetName());
        }
        // Reached when the configured default is not among the loaded templates of this kind.
        if (choice.selection < 0 && !choice.entries.empty())
            choice.selection = 0;
    }
}

bool DflTplDlgModel::Ok()
{
    return Ok(QvFolderHelper::GetOptionPath() / "UserOption.xml");
}

bool DflTplDlgModel::Ok(const std::filesystem::path& optionFile)
{
    const QVOptionInfoPtr options = QVOptionInfo::GetInstance();
    ImpExpConfig& config = *options->GetImpExpConfig();
    const std::array<int64_t, 3> before = Defaults(config);
    // Starting from the current ids lets a kind with no valid selection keep its default.
    std::array<int64_t, 3> chosen = before;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        const Choice& choice = m_choices[i];
        if (choice.selection >= 0 && choice.selection < static_cast<int>(choice.entries.size()))
            chosen[i] = choice.entries[choice.selection].first;
    }
    // The writer is handed this same options object, so the choices must be in it before saving.
    SetDefaults(config, chosen);
    if (QVOptionWriter::SaveQVOption(options, optionFile))
        return true;
    SetDefaults(config, before);
    TplDlgSupport::StoreFailed(optionFile.string());
    return false;
}

} // namespace Quorvant
