/*
 * Converts raw field lists into typed rows. Each reader hands Checked its table name, the least
 * number of columns and a lambda holding the column numbers; Checked counts the columns, runs the
 * lambda on a StoredRow and keeps the result only if that reports no error. Outer loop and region
 * rows also pass through Element, which builds the line or arc, and PolyData::Add collects such
 * elements in order of arrival.
 */
#include "materiallib/MatLibRows.h"

#include "basedata/LogMgr.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/StoredRow.h"
#include "materiallib/MatLibLoader.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant::MatLibRows {

namespace {

// The value read(row) gives, or nothing with a warning when the row is short or a number
// column cannot be read.
template <class T, class Read>
std::optional<T> Checked(const DBFieldList& fields, int rowNumber, const char* table, size_t columns, Read&& read)
{
    const std::string where = std::string(table) + " row " + std::to_string(rowNumber) + " skipped: ";
    // Must come before read, because the lambdas index the fields directly through FieldText.
    // Extra columns are accepted.
    if (fields.size() < columns) {
        LogMgr::WriteWarning(MatLibLoader::LogTaskName, where + "holds " + std::to_string(fields.size()) +
                                                            " columns, not " + std::to_string(columns) + ".");
        return std::nullopt;
    }
    StoredRow row(fields);
    T value = read(row);
    // One test after read covers the numbers of the whole row; a value built from a failed read is
    // thrown away here.
    if (!row.Error().empty()) {
        LogMgr::WriteWarning(MatLibLoader::LogTaskName, where + row.Error() + ".");
        return std::nullopt;
    }
    return value;
}

// Does no bounds check of its own: column must lie below the count given to Checked, as 9 lies
// below 10 in ReadSize.
std::string FieldText(const DBFieldList& fields, size_t column)
{
    return fields[column]->AsText();
}

// The element of the five values from column first on: an arc when kind is non-zero (centre,
// radius, start angle, sweep), a line otherwise (start, end; the fifth value is not read).
boost::shared_ptr<ILineArc2D> Element(StoredRow& row, int64_t kind, size_t first)
{
    if (kind != 0) {
        // The locals fix the reading order, which C++ leaves open for function arguments. With
        // first = 3 the centre takes columns 3 and 4, the radius 5, the start angle 6 and the
        // sweep 7.
        const Point2D centre = row.Point(first);
        const double radius = row.Real(first + 2);
        const double start = row.Real(first + 3);
        const double sweep = row.Real(first + 4);
        return boost::make_shared<Arc2D>(centre, radius, start, sweep);
    }
    const Point2D start = row.Point(first);
    const Point2D end = row.Point(first + 2);
    return boost::make_shared<Line2D>(start, end);
}

} // namespace

void PolyData::Add(const GeomRow& row)
{
    // Points at the slot itself, so the list made below lands in outer or in the map. A new region
    // index gets its list at once, so Add leaves no null list in regions.
    boost::shared_ptr<LineArc2DList>* list = &outer;
    if (!row.outer)
        list = &regions[row.region];
    if (!*list)
        *list = boost::make_shared<LineArc2DList>();
    (*list)->push_back(row.element);
}

std::optional<MatRow> ReadMat(const DBFieldList& f, int rowNumber)
{
    return Checked<MatRow>(f, rowNumber, "matLib_matInfo", 7, [&](StoredRow& r) {
        MatRow m;
        m.id = r.Int(0);
        m.name = FieldText(f, 1);
        m.gravity = r.Real(2);
        m.comment = FieldText(f, 3);
        m.createDate = r.Int(4);
        m.modifyDate = r.Int(5);
        m.visible = static_cast<int32_t>(r.Int(6));
        return m;
    });
}

std::optional<ThickRow> ReadThick(const DBFieldList& f, int rowNumber)
{
    return Checked<ThickRow>(f, rowNumber, "matLib_matThickInfo", 5, [&](StoredRow& r) {
        ThickRow t;
        t.id = r.Int(0);
        t.matId = r.Int(1);
        t.name = FieldText(f, 2);
        t.thickness = r.Real(3);
        t.comment = FieldText(f, 4);
        return t;
    });
}

std::optional<SizeRow> ReadSize(const DBFieldList& f, int rowNumber)
{
    return Checked<SizeRow>(f, rowNumber, "matLib_matSizeInfo", 10, [&](StoredRow& r) {
        SizeRow s;
        s.id = r.Int(0);
        s.thickId = r.Int(1);
        s.name = FieldText(f, 2);
        s.type = static_cast<int32_t>(r.Int(3));
        s.remnant = static_cast<int32_t>(r.Int(4));
        s.width = r.Real(5);
        s.height = r.Real(6);
        s.total = static_cast<int32_t>(r.Int(7));
        s.available = static_cast<int32_t>(r.Int(8));
        s.comment = FieldText(f, 9);
        return s;
    });
}

std::optional<GeomRow> ReadOuterLoop(const DBFieldList& f, int rowNumber)
{
    return Checked<GeomRow>(f, rowNumber, "matLib_outerLoop", 8, [&](StoredRow& r) {
        GeomRow g;
        g.sizeId = r.Int(0);
        g.outer = true;
        g.region = 0;
        // The kind is in column 2 and the five values are in 3 to 7, hence eight columns, even for
        // a line.
        g.element = Element(r, r.Int(2), 3);
        return g;
    });
}

std::optional<GeomRow> ReadRegion(const DBFieldList& f, int rowNumber)
{
    return Checked<GeomRow>(f, rowNumber, "matLib_uselessRegion", 9, [&](StoredRow& r) {
        GeomRow g;
        g.sizeId = r.Int(0);
        g.outer = false;
        g.region = static_cast<int32_t>(r.Int(1));
        // One column further on than in an outer loop, because column 1 holds the region.
        g.element = Element(r, r.Int(3), 4);
        return g;
    });
}

std::optional<NodeRow> ReadNode(const DBFieldList& f, int rowNumber, const char* table, size_t nameColumn)
{
    // Name column 2 needs three columns; name column 0 would still need two, because the parent id
    // is read from column 1.
    return Checked<NodeRow>(f, rowNumber, table, std::max<size_t>(nameColumn + 1, 2), [&](StoredRow& r) {
        NodeRow n;
        n.id = r.Int(0);
        n.parentId = r.Int(1);
        n.name = FieldText(f, nameColumn);
        return n;
    });
}

std::optional<int64_t> ReadId(const DBFieldList& f, int rowNumber, const char* table, size_t column)
{
    return Checked<int64_t>(f, rowNumber, table, column + 1, [&](StoredRow& r) { return r.Int(column); });
}

} // namespace Quorvant::MatLibRows
