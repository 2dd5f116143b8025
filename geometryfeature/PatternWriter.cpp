/*
 * Turns a pattern into one insert for geometry_patternData plus one for each relation that still
 * has a target. A Visit overload picks the values of its pattern type and lays them out in a Row
 * through PointAnd, PointVectorAnd and WithInts; SavePattern then writes the row and the relations
 * and clears the modified mark. The rows share one layout: id in column 0, type code in column 1,
 * the reals from column 2, then two integers. What a column means depends on the type code, so
 * reordering the values in a Visit changes the stored format.
 */
#include "geometryfeature/PatternWriter.h"

#include "dbwrapper/DBException.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"

#include <charconv>
#include <cinttypes>
#include <cmath>

namespace Quorvant {

namespace {

// The longest int64_t text, -9223372036854775808, takes 20 characters, so buf has room and the
// result needs no error check. to_chars adds no terminating zero, hence the append up to
// result.ptr.
void AppendInt(std::string& out, int64_t value)
{
    char buf[24];
    auto const result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// "%.16f" in any locale. The longest finite double takes 309 digits before the point.
void AppendReal(std::string& out, double value)
{
    // Sign, 309 digits, point and 16 decimals make 327 characters, which fit.
    char buf[340];
    auto const result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 16);
    out.append(buf, result.ptr);
}

// The base point in columns 2 and 3, then the given values from column 4 on.
PatternWriter::Row PointAnd(IPattern const& pattern, std::initializer_list<double> values)
{
    PatternWriter::Row row;
    Point2D const p = pattern.GetBasePoint();
    row.reals[0] = p.X();
    row.reals[1] = p.Y();
    size_t i = 2;
    for (double v : values)
        row.reals[i++] = v;
    return row;
}

// Puts the base vector in columns 4 and 5, so the extra values start at reals[4], which is column
// 6: the ratio of an OBroundPattern lands there.
PatternWriter::Row PointVectorAnd(IPattern const& pattern, std::initializer_list<double> values)
{
    Vector2D const v = pattern.GetBaseVector();
    PatternWriter::Row row = PointAnd(pattern, {v.X(), v.Y()});
    size_t i = 4;
    for (double value : values)
        row.reals[i++] = value;
    return row;
}

// int2 stays 0 for types with a single count; only GridArrayPattern gives both.
PatternWriter::Row WithInts(PatternWriter::Row row, int int1, int int2 = 0)
{
    row.int1 = int1;
    row.int2 = int2;
    return row;
}

} // namespace

PatternWriter::PatternWriter(boost::shared_ptr<DBConnect> connection) : m_connection(std::move(connection)) {}

PatternWriter::~PatternWriter() = default;

std::string PatternWriter::PatternStatement(int64_t id, int type, Row const& row)
{
    // to_chars would write inf or nan into the SQL text, so such a value stops the save before the
    // statement exists. Index 0 is column 2: a bad reals[4] is reported as column 6.
    for (size_t i = 0; i < row.reals.size(); ++i) {
        if (!std::isfinite(row.reals[i]))
            throw DBException::BadValue("pattern " + std::to_string(id) + " is not saved: column " +
                                        std::to_string(i + 2) + " holds a value that is not finite");
    }
    std::string sql;
    sql.reserve(256);
    sql += "insert into geometry_patternData values (";
    AppendInt(sql, id);
    sql += ", ";
    AppendInt(sql, type);
    for (double v : row.reals) {
        sql += ", ";
        AppendReal(sql, v);
    }
    sql += ", ";
    AppendInt(sql, row.int1);
    sql += ", ";
    AppendInt(sql, row.int2);
    sql += ");";
    return sql;
}

// The statement is built before anything is executed, so a value that is not finite leaves the
// database and the modified mark untouched. The mark is cleared last, so an exception from either
// write leaves it as it was.
int PatternWriter::SavePattern(IPattern& pattern, Row const& row)
{
    m_connection->ExecuteModify(PatternStatement(pattern.GetID(), pattern.GetPatternType(), row), 0);
    SavePatRelation(pattern);
    pattern.SetModified(0);
    return 1;
}

void PatternWriter::SavePatRelation(IPattern const& pattern)
{
    PatternRelationListPtr const relations = pattern.GetPatRelationList();
    for (int i = 0; i < relations->GetCount(); ++i) {
        PatternRelationPtr const relation = relations->GetPatRelationByIndex(i);
        // A row needs the target's id, so a relation without a target is skipped. The target
        // itself is not saved here.
        if (!relation || !relation->GetTargetPat())
            continue;
        // The holder is the pattern whose list holds the relation: a cloned array shares the
        // relation objects of its source, whose owner id is the source's.
        std::string sql = "insert into geometry_patrelation values (";
        AppendInt(sql, relation->GetID());
        sql += ", ";
        AppendInt(sql, pattern.GetID());
        sql += ", ";
        AppendInt(sql, relation->GetTargetPat()->GetID());
        sql += ", ";
        AppendInt(sql, relation->GetRelationType());
        sql += ");";
        m_connection->ExecuteModify(sql, 0);
    }
}

int PatternWriter::Visit(boost::shared_ptr<RadSlotPattern> p)
{
    return SavePattern(*p, PointAnd(*p, {p->GetRadius(), p->GetStartAngle(), p->GetMoveAngle(), p->GetWidth()}));
}

int PatternWriter::Visit(boost::shared_ptr<OBroundPattern> p)
{
    return SavePattern(*p, PointVectorAnd(*p, {p->GetOrthoRatio()}));
}

int PatternWriter::Visit(boost::shared_ptr<TrianglePattern> p)
{
    return SavePattern(*p, PointVectorAnd(*p, {p->GetOrthoRatio()}));
}

int PatternWriter::Visit(boost::shared_ptr<GridArrayPattern> p)
{
    // With 3 rows and 4 columns, int1 is 3 and int2 is 4; the spacings go before them, in columns
    // 4 and 5.
    return SavePattern(
        *p, WithInts(PointAnd(*p, {p->GetRowSpace(), p->GetColumnSpace()}), p->GetRowCount(), p->GetColumnCount()));
}

int PatternWriter::Visit(boost::shared_ptr<CircleArrayPattern> p)
{
    return SavePattern(*p, WithInts(PointAnd(*p, {p->GetRadius(), p->GetStartAngle()}), p->GetRepeatNum()));
}

int PatternWriter::Visit(boost::shared_ptr<ArcArrayPattern> p)
{
    return SavePattern(
        *p, WithInts(PointAnd(*p, {p->GetRadius(), p->GetStartAngle(), p->GetRepeatAngle()}), p->GetRepeatNum()));
}

int PatternWriter::Visit(boost::shared_ptr<LineArrayPattern> p)
{
    return SavePattern(*p, WithInts(PointAnd(*p, {p->GetSpace(), p->GetAngle()}), p->GetRepeatNum()));
}

int PatternWriter::Visit(boost::shared_ptr<DoubleDPattern> p)
{
    return SavePattern(*p, PointAnd(*p, {p->GetRadius(), p->GetToChord(), p->GetAngle()}));
}

int PatternWriter::Visit(boost::shared_ptr<SingleDPattern> p)
{
    // Same columns as for DoubleDPattern; the type code tells the rows apart.
    return SavePattern(*p, PointAnd(*p, {p->GetRadius(), p->GetToChord(), p->GetAngle()}));
}

int PatternWriter::Visit(boost::shared_ptr<RoundCornerPattern> p)
{
    return SavePattern(*p,
                       PointAnd(*p, {p->GetLength(), p->GetWidth(), p->GetArcRadius(), p->GetAngle()}));
}

int PatternWriter::Visit(boost::shared_ptr<RectPattern> p)
{
    return SavePattern(*p, PointVectorAnd(*p, {p->GetOrthoRadio()}));
}

int PatternWriter::Visit(boost::shared_ptr<CirclePattern> p)
{
    return SavePattern(*p, PointAnd(*p, {p->GetRadius()}));
}

int PatternWriter::Visit(boost::shared_ptr<EllipsePattern> p)
{
    return SavePattern(*p, WithInts(PointVectorAnd(*p, {p->GetOrthoRatio()}), p->GetSegCount()));
}

int PatternWriter::Visit(boost::shared_ptr<PolygonPattern>)
{
    // Nothing is written and the modified mark stays, yet the caller gets the same 1 as after a
    // save.
    return 1;
}

int PatternWriter::Visit(boost::shared_ptr<ArcPattern> p)
{
    return SavePattern(*p, PointAnd(*p, {p->GetRadius(), p->GetStartAngle(), p->GetMoveAngle()}));
}

int PatternWriter::Visit(boost::shared_ptr<LinePattern> p)
{
    // A line is stored as its base point and base vector, columns 2 to 5; no further value is set.
    return SavePattern(*p, PointVectorAnd(*p, {}));
}

} // namespace Quorvant
