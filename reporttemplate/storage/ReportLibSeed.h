#pragma once
// The report library of a fresh installation, so that its sheet report and part labels have
// something to print: the template "Sheet Report" with one sheet page (title, sheet name,
// material and thickness, the sheet picture and the table of the parts placed), and the
// template "Part Labels" with one label page (a 2 x 5 label frame holding the part name, the
// part size and a bar code of the part name), and the template "Task Report", which lists the
// same sheet page (a task report may hold sheet pages; one page may belong to several
// templates), so that every kind the default-template choice offers has one. Lengths at the
// report resolution (96 per inch) on A4 portrait.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ReportLibSeed {
public:
    // Writes the three templates with their pages in one transaction. A library that holds a
    // template already is left as it is (true). False when a write fails.
    static bool Seed(const boost::shared_ptr<DBConnect>& rptLib);
};

} // namespace Quorvant
