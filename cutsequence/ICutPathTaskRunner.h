#pragma once
// How the sequence editor runs the software-offset path of a sheet: the task behind a modal
// progress dialog with the title given, on the UI thread, until the task has finished. The
// wx layer installs the progress dialog's runner with the cutting simulation; tests install
// one on the headless progress sink. Install one with CutPathTaskRunner::Install.
#include "basedata/TaskEx.h"
#include "partlayout/editor/InstalledSeam.h"

#include <string>

namespace Quorvant {

class ICutPathTaskRunner {
public:
    virtual ~ICutPathTaskRunner() = default;

    // 0 when the task ran to its end; anything else when it was canceled or failed.
    virtual int Run(const TaskExPtr& task, const std::string& title) = 0;
};

using CutPathTaskRunner = InstalledSeam<ICutPathTaskRunner>;

} // namespace Quorvant
