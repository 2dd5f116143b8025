#pragma once
// The base of the backup and recovery tasks: a step is one status line with its percent,
// unless the user canceled before it, which ends the task with the canceled text.
#include "basedata/TaskEx.h"

#include <functional>

namespace Quorvant {

class BackupStepTask : public TaskEx {
public:
    // Called on the worker before each step with the step's string id (tests cancel there).
    void SetBeforeStep(std::function<void(int stepId)> beforeStep) { m_beforeStep = std::move(beforeStep); }
    bool IsCanceled() const { return m_canceled; }

protected:
    explicit BackupStepTask(int canceledTextId) : m_canceledTextId(canceledTextId) {}

    // Reports the step, or the canceled text with the finished flag; false when canceled.
    bool Step(int stepId, double percent);

private:
    int m_canceledTextId;
    std::function<void(int)> m_beforeStep;
    bool m_canceled = false;
};

} // namespace Quorvant
