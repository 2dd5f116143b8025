#pragma once
// The rows of the material library tables as the loader reads them, by column number, each
// checked: a row with too few columns or a number column that cannot be read is skipped with
// an event-log warning of the loader. Used by MatLibLoader only.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBRows.h"
#include "geometrybase/LineArc2DList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Quorvant::MatLibRows {

struct MatRow {
    int64_t id;
    std::string name;
    double gravity;
    std::string comment;
    int64_t createDate;
    int64_t modifyDate;
    int visible;
};

struct ThickRow {
    int64_t id;
    int64_t matId;
    std::string name;
    double thickness;
    std::string comment;
};

struct SizeRow {
    int64_t id;
    int64_t thickId;
    std::string name;
    int type;
    int remnant;
    double width;
    double height;
    int total;
    int available;
    std::string comment;
};

// One element row of an outer loop or of a region.
struct GeomRow {
    int64_t sizeId;
    bool outer;
    int region;
    boost::shared_ptr<ILineArc2D> element;
};

// The geometry of one polygon size: the outer loop and the regions by region index.
struct PolyData {
    boost::shared_ptr<LineArc2DList> outer;
    std::map<int, boost::shared_ptr<LineArc2DList>> regions;

    void Add(const GeomRow& row);
};

// A row with an id and a name column only (the tree nodes): parent in column 1.
struct NodeRow {
    int64_t id;
    int64_t parentId;
    std::string name;
};

std::optional<MatRow> ReadMat(const DBFieldList& fields, int rowNumber);
std::optional<ThickRow> ReadThick(const DBFieldList& fields, int rowNumber);
std::optional<SizeRow> ReadSize(const DBFieldList& fields, int rowNumber);
std::optional<GeomRow> ReadOuterLoop(const DBFieldList& fields, int rowNumber);
std::optional<GeomRow> ReadRegion(const DBFieldList& fields, int rowNumber);
// A row of table whose id is column 0, parent column 1 and name column nameColumn.
std::optional<NodeRow> ReadNode(const DBFieldList& fields, int rowNumber, const char* table, size_t nameColumn);
// Column column of a row as an id.
std::optional<int64_t> ReadId(const DBFieldList& fields, int rowNumber, const char* table, size_t column);

using Quorvant::ForEachRow;

} // namespace Quorvant::MatLibRows
