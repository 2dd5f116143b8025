#pragma once
// The columns of a report table, left to right.
#include "reportprinter/model/TableColumn.h"

#include <vector>

namespace Quorvant {

class TableColumnList : public std::vector<TableColumnPtr> {};

using TableColumnListPtr = boost::shared_ptr<TableColumnList>;

} // namespace Quorvant
