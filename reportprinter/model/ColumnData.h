#pragma once
// The cell texts of one table column, top row first, with the column's position in its table.
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

using StringVector = std::vector<std::string>;
using StringVectorPtr = boost::shared_ptr<StringVector>;

class ColumnData {
public:
    // No index set (-1) and no texts (null).
    ColumnData() = default;
    ColumnData(int columnIndex, const StringVectorPtr& values) : m_columnIndex(columnIndex), m_values(values) {}

    int GetColumnIndex() const { return m_columnIndex; }
    void SetColumnIndex(int columnIndex) { m_columnIndex = columnIndex; }
    StringVectorPtr GetColumnValue() const { return m_values; }
    void SetColumnValue(const StringVectorPtr& values) { m_values = values; }

private:
    int m_columnIndex = -1;
    StringVectorPtr m_values;
};

using ColumnDataPtr = boost::shared_ptr<ColumnData>;

} // namespace Quorvant
