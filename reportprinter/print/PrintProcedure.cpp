/*
 * Takes one print job from the page range to its end. The window sets the range, the setup picks
 * pages and a device, and the pages then go out between StartDoc and EndDoc or AbortDoc. PrintInfo
 * carries the state between these calls, and the window may change it on the way. Once
 * BeginPrinting has been called, each return comes after Enable(true) and EndPrinting.
 */
#include "reportprinter/print/PrintProcedure.h"

#include "utility/MessageSink.h"

#include <algorithm>

namespace Quorvant {

PrintProcedure::PrintProcedure(EnableMainWindow enableMainWindow) : m_enableMainWindow(std::move(enableMainWindow)) {}

void PrintProcedure::Enable(bool enable) const
{
    if (m_enableMainWindow)
        m_enableMainWindow(enable);
}

void PrintProcedure::ShowFailure()
{
    MessageRequest request;
    request.text = FailedToStart;
    request.caption = "Quorvant";
    request.icon = MessageIcon::Warning;
    request.buttons = MessageButtons::Ok;
    MessageSink::Post(request);
}

std::string PrintProcedure::JobTitle(const std::string& title)
{
    size_t chars = 0;
    for (size_t i = 0; i < title.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(title[i]) & 0xC0) == 0x80)
            continue;
        // Tested where character 32 begins, so the cut never splits a character: 40 two-byte
        // letters are cut at byte 62.
        if (chars == MaxTitleChars)
            return title.substr(0, i);
        ++chars;
    }
    return title;
}

bool PrintProcedure::Run(IPrintWnd& wnd, PrintSetup& setup)
{
    PrintInfo info;
    wnd.PreparePrinting(info);
    if (!setup.Choose(info))
        return false;
    // A document without pages prints nothing (and makes no empty job).
    if (info.maxPage < info.minPage)
        return false;
    PrintDevice* device = setup.GetDevice();
    if (!device) {
        ShowFailure();
        return false;
    }
    const std::string title = JobTitle(wnd.GetPrintTitle());

    wnd.BeginPrinting(*device, info);
    Enable(false);
    if (!device->StartDoc(title, setup.GetOutputFile())) {
        Enable(true);
        wnd.EndPrinting(*device, info);
        ShowFailure();
        return false;
    }

    const int from = std::clamp(info.fromPage, info.minPage, std::max(info.minPage, info.maxPage));
    const int to = std::clamp(info.toPage, info.minPage, std::max(info.minPage, info.maxPage));
    const int step = from <= to ? 1 : -1;
    bool failed = false;
    for (int page = from;; page += step) {
        info.currentPage = page;
        // Comes before the area is read, because the paper set here can change it. A window that
        // clears continuePrinting ends the job through EndDoc, not as a failure.
        wnd.PrepareDC(*device, info);
        if (!info.continuePrinting)
            break;
        const QvSize area = device->GetPrintableArea();
        info.drawRect = QvRect{0, 0, area.cx, area.cy};
        if (!device->StartPage()) {
            failed = true;
            break;
        }
        wnd.PrepareDC(*device, info);
        wnd.Print(*device, info);
        if (!device->EndPage()) {
            failed = true;
            break;
        }
        if (page == to)
            break;
    }
    // After a failed page the short circuit skips EndDoc and the job is aborted.
    if (failed || !device->EndDoc()) {
        device->AbortDoc();
        failed = true;
    }
    Enable(true);
    wnd.EndPrinting(*device, info);
    return !failed;
}

} // namespace Quorvant
