#pragma once
// One row of report_tplEntity in its 32 columns, and the mapping between an entity and its
// row: which columns each kind of entity fills. Columns a kind does not use hold 0 and the
// empty text. Used by the page loader and writer only.
#include "dbwrapper/DBFieldList.h"
#include "reporttemplate/model/GridColumn.h"
#include "reporttemplate/model/ITplEntity.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Quorvant {

struct TplEntityRow {
    static constexpr size_t kColumns = 32;

    int64_t id = 0;
    int64_t groupId = -1;
    int64_t pageId = 0;
    std::string name;
    int type = 0;
    // Stored in the column order left, right, top, bottom.
    QvRect rect;
    // Columns 10 to 27 (intData1 to intData18).
    std::array<int32_t, 18> ints{};
    int64_t int19 = 0;
    // The table of a column row; 0 otherwise.
    int64_t int20 = 0;
    std::string str1;
    std::string str2;
    std::string str3;

    // Column 10 to 27 by its column number.
    int32_t& Col(int column) { return ints.at(static_cast<size_t>(column - 10)); }
    int32_t Col(int column) const { return ints.at(static_cast<size_t>(column - 10)); }

    // The row of a page entity (not a column) in its page and group.
    static TplEntityRow FromEntity(const ITplEntity& entity, int64_t pageId, int64_t groupId);
    // The row of a table's column.
    static TplEntityRow FromColumn(const GridColumn& column, int64_t pageId, int64_t groupId, int64_t tableId);
    // The row as read; empty when it has fewer than 32 columns.
    static std::optional<TplEntityRow> Read(const DBFieldList& fields);

    // The insert statement; gap is the run of blanks between its parts.
    std::string InsertSql(const std::string& gap) const;

    // The entity of a page row with every stored field (a table without its columns); empty
    // for a column row and for a type that is no kind.
    ITplEntityPtr ToEntity() const;
    // The column of a column row.
    GridColumnPtr ToColumn() const;
};

} // namespace Quorvant
