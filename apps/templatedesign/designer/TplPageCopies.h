#pragma once
// The designer's recovery copies of unsaved work (UnsavedCopies): when the program ends by a
// crash or an error, each modified page is written with its entities and groups into a
// report library of its own ("page-<n>.db", made from the library's template, whole or not
// there) under its own id, so that its save goes back over the stored page. The next start
// offers them and removes them once they are opened or declined.
#include "basedata/UnsavedCopies.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <vector>

namespace Quorvant {

class TplPageCopies {
public:
    // Writes a copy of the page; false when it cannot be written.
    static bool Write(const ReportTplPagePtr& page);
    static std::vector<UnsavedCopies::Copy> List();
    // The page of the copy, modified; empty when it cannot be read.
    static ReportTplPagePtr Load(const UnsavedCopies::Copy& copy);
};

} // namespace Quorvant
