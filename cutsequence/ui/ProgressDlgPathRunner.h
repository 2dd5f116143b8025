#pragma once
// The software-offset path behind the modal progress dialog, owned by the frame given (the
// main frame; none when it has gone).
#include "cutsequence/ICutPathTaskRunner.h"

#include <wx/weakref.h>
#include <wx/window.h>

namespace Quorvant {

class ProgressDlgPathRunner : public ICutPathTaskRunner {
public:
    explicit ProgressDlgPathRunner(wxWindow* owner) : m_owner(owner) {}

    int Run(const TaskExPtr& task, const std::string& title) override;

private:
    wxWeakRef<wxWindow> m_owner;
};

} // namespace Quorvant
