#pragma once
// One print run of an IPrintWnd: the page range, the print dialog, the job title, then each
// chosen page on the device (backwards when the from-page is the larger), and the job ended
// or aborted. The main window is disabled while pages are sent.
#include "reportprinter/print/IPrintWnd.h"
#include "reportprinter/print/PrintSetup.h"

#include <functional>
#include <string>

namespace Quorvant {

class PrintProcedure {
public:
    // Called with false before the job starts and with true after it.
    using EnableMainWindow = std::function<void(bool enable)>;

    static constexpr int MaxTitleChars = 31;
    static constexpr const char* FailedToStart = "FAILED_TO_START_PRINT";

    explicit PrintProcedure(EnableMainWindow enableMainWindow = EnableMainWindow());

    // False when nothing was printed: cancelled, no device, the job did not start, or a page
    // failed (the job is then aborted).
    bool Run(IPrintWnd& wnd, PrintSetup& setup);

    // Cut to its first 31 characters (not bytes) when it has 32 or more.
    static std::string JobTitle(const std::string& title);

private:
    void Enable(bool enable) const;
    static void ShowFailure();

    EnableMainWindow m_enableMainWindow;
};

} // namespace Quorvant
