/*
 * Turns one step of a task into a progress report and passes a cancel on. The hook runs before the
 * cancel flag is read, so a cancel made there already stops this step; on false the caller must
 * return.
 */
#include "importexport/BackupStepTask.h"

#include "importexport/BackupText.h"

namespace Quorvant {

bool BackupStepTask::Step(int stepId, double percent)
{
    if (m_beforeStep)
        m_beforeStep(stepId);
    const std::string stepText = BackupText::Get(stepId);
    const std::string canceledText = BackupText::Get(m_canceledTextId);
    Report([&](ProgressData& data) {
        m_canceled = data.IsCanceled() != 0;
        if (m_canceled) {
            data.IsFinished(1);
            data.SetSubTask(canceledText);
        } else {
            data.SetTaskPercent(percent);
            data.SetSubTask(stepText);
        }
    });
    return !m_canceled;
}

} // namespace Quorvant
