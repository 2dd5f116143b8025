#pragma once
// What spreading a table needs of it: header and row height in template pixels, data rows.

namespace Quorvant {

struct TableInfo {
    int headerHeight = 0;
    int rowHeight = 0;
    int rowCount = 0;
};

} // namespace Quorvant
