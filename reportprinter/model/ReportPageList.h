#pragma once
// The pages of a report in page order.
#include "reportprinter/model/ReportPage.h"

#include <vector>

namespace Quorvant {

class ReportPageList : public std::vector<ReportPagePtr> {};

using ReportPageListPtr = boost::shared_ptr<ReportPageList>;

} // namespace Quorvant
