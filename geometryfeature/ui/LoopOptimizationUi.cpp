/*
 * Asks for the allowed offset, then passes it with the part to LoopOptimizationRun::Run, along
 * with a callback that shows a task's progress in a modal dialog. Cancelling the first dialog
 * returns before Run is reached.
 */
#include "geometryfeature/ui/LoopOptimizationUi.h"

#include "basedata/ui/ProgressDlg.h"
#include "geometryfeature/ui/GeometryOptimizationParamDlg.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

PatternLoopOptimizationTask::Outcome RunLoopOptimization(wxWindow* parent, PartCadDataPtr const& cadData,
                                                         EditorData const& editorData)
{
    double offset = 0;
    std::string title;
    {
        GeometryOptimizationParamDlg dialog(parent);
        dialog.SetdAllowOffset(QVOptionInfo::GetInstance()->GetImpExpConfig()->GetAllowOffset());
        if (dialog.ShowModal() != wxID_OK)
            return PatternLoopOptimizationTask::Outcome::Canceled;
        offset = dialog.GetdAllowOffset();
        // Copied as a string because the dialog is destroyed at the end of this block, before the
        // progress dialog takes over its title.
        title = dialog.GetTitle().utf8_string();
    }
    return LoopOptimizationRun::Run(
        cadData, offset,
        [parent, &title](PatternLoopOptimizationTaskPtr const& task) {
            ProgressDlg progress(parent);
            progress.Init(title, task);
            progress.ShowModal();
        },
        editorData);
}

} // namespace Quorvant
