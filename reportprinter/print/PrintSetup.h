#pragma once
// The print dialog of a print run and the device it chooses: a printer dialog, or a fixed
// choice for a direct print or a PDF file.
#include "reportprinter/print/PrintDevice.h"
#include "reportprinter/print/PrintInfo.h"

#include <string>

namespace Quorvant {

class PrintSetup {
public:
    virtual ~PrintSetup() = default;

    // Shows the dialog with the range of info and writes the chosen pages into fromPage and
    // toPage; false when it was cancelled.
    virtual bool Choose(PrintInfo& info) = 0;
    // The device chosen; null when it cannot be made (a named printer that is not there).
    virtual PrintDevice* GetDevice() = 0;
    // The file to print into when the dialog asked for one, else empty.
    virtual std::string GetOutputFile() const { return std::string(); }
};

} // namespace Quorvant
