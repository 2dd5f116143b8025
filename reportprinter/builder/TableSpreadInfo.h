#pragma once
// How a table spreads over pages: the pages it reaches, the rows of its part on each page
// (first page first; 0 for a first page that holds no row of it) and its bottom on the last
// page in template pixels from the top of the paper.
#include <vector>

namespace Quorvant {

struct TableSpreadInfo {
    int pageCount = 0;
    std::vector<int> rowsPerPage;
    int lastBottom = 0;
};

} // namespace Quorvant
