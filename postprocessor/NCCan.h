#pragma once
// One of the cans into which the rows of an NC generation are sorted: its own rows in the
// order in which they came, each with the place of what keeps it among its container's
// owners (a row alone, or a block of a generation's rows), so that sorting a row in shares
// nothing.
#include "postprocessor/NCRow.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvant {

class NCCan {
public:
    using Entry = std::pair<NCRow*, uint32_t>;

    std::vector<Entry>& Rows() { return m_rows; }
    const std::vector<Entry>& Rows() const { return m_rows; }

private:
    std::vector<Entry> m_rows;
};

} // namespace Quorvant
