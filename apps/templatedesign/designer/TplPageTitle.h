#pragma once
// The title of a template page's tab: the names of the report templates that print the page,
// in the order they were made, then the page's own name ("Sheet report / Cover - Plate label");
// the page's name alone when no template prints it (a new page, say). Without a connection,
// or when the library cannot be read, the page's name alone.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class TplPageTitle {
public:
    static std::string Of(const boost::shared_ptr<DBConnect>& conn, const ReportTplPage& page);
};

} // namespace Quorvant
