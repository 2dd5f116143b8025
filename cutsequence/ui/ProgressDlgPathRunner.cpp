/*
 * Runs a task behind a modal dialog and returns ShowModal's result once it closes.
 */
#include "cutsequence/ui/ProgressDlgPathRunner.h"

#include "basedata/ui/ProgressDlg.h"

namespace Quorvant {

int ProgressDlgPathRunner::Run(const TaskExPtr& task, const std::string& title)
{
    ProgressDlg dlg(m_owner.get());
    dlg.Init(title, task);
    return dlg.ShowModal();
}

} // namespace Quorvant
