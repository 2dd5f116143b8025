#pragma once
// A print run without a dialog: every page of the document on the given device.
#include "reportprinter/print/PrintSetup.h"

namespace Quorvant {

class DirectPrintSetup : public PrintSetup {
public:
    explicit DirectPrintSetup(PrintDevice& device) : m_device(device) {}

    bool Choose(PrintInfo& info) override
    {
        info.fromPage = info.minPage;
        info.toPage = info.maxPage;
        return true;
    }
    PrintDevice* GetDevice() override { return &m_device; }

private:
    PrintDevice& m_device;
};

} // namespace Quorvant
