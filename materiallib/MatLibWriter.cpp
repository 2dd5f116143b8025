/*
 * Turns materials, thicknesses and sheet sizes into SQL text and runs it statement by statement on
 * the library connection. The public functions hand their work as a lambda to StoreWrite::Run,
 * through Write or One, so the SQL is both composed and executed inside that call. Saving walks
 * down from material to thickness to size to loop elements, with each parent row written before
 * its child rows. Modified flags are cleared in a separate pass after the whole write has returned
 * true. The inserts name no columns, so their values must stay in the column order of the tables.
 */
#include "materiallib/MatLibWriter.h"

#include "basedata/StoreWrite.h"
#include "dbwrapper/SqlText.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "materiallib/PolygonMaterial.h"

#include <cmath>
#include <string>

namespace Quorvant {

namespace {

using DBConnectPtr = MatLibWriter::DBConnectPtr;

// All SQL of the writer goes through here. Nothing is returned, so a sequence of statements stops
// early only when an exception leaves this call and unwinds the lambda given to StoreWrite::Run.
void Run(const DBConnectPtr& conn, const std::string& sql)
{
    conn->ExecuteModify(sql, 0);
}

std::string Int(int value)
{
    return std::to_string(value);
}

// The table name is pasted in as it stands, so pass a literal table name, not a text that would
// need quoting.
std::string DeleteById(const char* table, int64_t id)
{
    return std::string("delete from ") + table + " where id = " + SqlText::Id(id) + ";";
}

// Rewrites the row of an existing id in place, so that its dependent rows stay, and inserts
// a missing one. insert is the row's "insert into <table> values (...);".
void Rewrite(const DBConnectPtr& conn, const char* table, int64_t id, const std::string& assignments,
             const std::string& insert)
{
    Run(conn, std::string("update ") + table + " set " + assignments + " where id = " + SqlText::Id(id) + ";");
    // Cutting the six letters of "insert" turns "insert into t values (1);" into "insert or ignore
    // into t values (1);". If the update above found the row, the id conflict makes this a no-op;
    // if not, the row is added. This relies on id being a unique key.
    Run(conn, "insert or ignore" + insert.substr(std::string("insert").size()));
}

// The values are id, name, gravity, comment, create time, modify time and visibility.
// WriteMaterial's in-place update lists the same columns by name, so a column added here has to be
// added there too. The times go through SqlText::Id because they are 64-bit, while Int takes only
// an int.
std::string MaterialInsert(const Material& m)
{
    return "insert into matLib_matInfo values (" + SqlText::Id(m.GetID()) + ", " + SqlText::Text(m.GetName()) + ", " +
           SqlText::Real(m.GetGravity()) + ", " + SqlText::Text(m.GetComment()) + ", " +
           SqlText::Id(m.GetCreateTime()) + ", " + SqlText::Id(m.GetModifyTime()) + ", " + Int(m.IsVisible()) + ");";
}

// The second value is the id of the owning material, the column that WriteThickness updates as
// matID.
std::string ThicknessInsert(const MaterialThickness& t)
{
    return "insert into matLib_matThickInfo values (" + SqlText::Id(t.GetID()) + ", " + SqlText::Id(t.GetParentID()) +
           ", " + SqlText::Text(t.GetName()) + ", " + SqlText::Real(t.GetThickness()) + ", " +
           SqlText::Text(t.GetComment()) + ");";
}

// The five values of an element, or empty for an element of another kind.
std::string ElementValues(const ILineArc2D& element)
{
    const Point2D& s = element.GetStartPoint();
    switch (element.GetType()) {
    // An arc is stored as kind 1, centre, radius, start angle in radians and sweep; radius and
    // start angle are derived from the start point. With centre (0,0) and start (0,5), dx = 0 and
    // dy = 5 give radius 5 and angle pi/2. The end point is not stored, since centre, start and
    // sweep determine it.
    case ARC_2D: {
        const auto& arc = dynamic_cast<const Arc2D&>(element);
        const Point2D& c = arc.GetCenterPoint();
        const double dx = s.X() - c.X();
        const double dy = s.Y() - c.Y();
        return "1, " + SqlText::Real(c.X()) + ", " + SqlText::Real(c.Y()) + ", " + SqlText::Real(std::hypot(dx, dy)) +
               ", " + SqlText::Real(std::atan2(dy, dx)) + ", " + SqlText::Real(arc.GetSweepAngle());
    }
    // A line is kind 0 with its start and end points. The closing 0.0 fills the place of the arc's
    // sweep, so both kinds supply the same number of values to one table.
    case LINE_2D: {
        const Point2D& e = element.GetEndPoint();
        return "0, " + SqlText::Real(s.X()) + ", " + SqlText::Real(s.Y()) + ", " + SqlText::Real(e.X()) + ", " +
               SqlText::Real(e.Y()) + ", " + SqlText::Real(0.0);
    }
    // WriteElements takes the empty text as a sign to write no row for this element.
    default:
        return std::string();
    }
}

// One row per line or arc of the list; prefix holds the values before the element index.
void WriteElements(const DBConnectPtr& conn, const char* table, const std::string& prefix, const LineArc2DList& list)
{
    // The stored index is the position in the list, not a running row count: if element 1 of three
    // is null, the rows carry indexes 0 and 2.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string values = list[i] ? ElementValues(*list[i]) : std::string();
        if (!values.empty())
            Run(conn, std::string("insert into ") + table + " values (" + prefix + Int(static_cast<int>(i)) + ", " +
                          values + ");");
    }
}

void WriteSize(const DBConnectPtr& conn, const IMaterialSize& size, int isNew)
{
    // The old row has to go first, because the insert below uses the same id. Its geometry rows go
    // with it, so the loops can be inserted afresh without meeting old elements.
    if (!isNew)
        Run(conn, DeleteById("matLib_matSizeInfo", size.GetID()));
    Run(conn, "insert into matLib_matSizeInfo values (" + SqlText::Id(size.GetID()) + ", " +
                  SqlText::Id(size.GetParentID()) + ", " + SqlText::Text(size.GetName()) + ", " +
                  Int(size.GetType()) + ", " + Int(size.IsRemnant()) + ", " + SqlText::Real(size.GetWidth()) + ", " +
                  SqlText::Real(size.GetHeight()) + ", " + Int(size.GetTotalNum()) + ", " +
                  Int(size.GetAvailableNum()) + ", " + SqlText::Text(size.GetComment()) + ");");
    // A rectangle is fully described by the width and height in its row; only polygons have
    // geometry rows.
    if (size.GetType() != MAT_SIZE_POLYGON)
        return;
    auto polygon = dynamic_cast<const PolygonMaterial*>(&size);
    if (!polygon)
        return;
    // This is the leading part of each geometry row. For size 7, outer loop rows begin "7, " and
    // rows of region 2 begin "7, 2, ", each followed by the element index.
    const std::string id = SqlText::Id(size.GetID()) + ", ";
    if (polygon->GetOuterLoop())
        WriteElements(conn, "matLib_outerLoop", id, *polygon->GetOuterLoop());
    const LineArc2DListVector& regions = polygon->GetUselessRegion();
    // The region number is the position in the vector, so a null region leaves a gap and later
    // regions keep their numbers.
    for (size_t r = 0; r < regions.size(); ++r) {
        if (regions[r])
            WriteElements(conn, "matLib_uselessRegion", id + Int(static_cast<int>(r)) + ", ", *regions[r]);
    }
}

// Three cases: a new thickness is inserted, an existing one without children is rewritten in
// place, and an existing one with children is deleted and inserted again. The delete is only used
// when the children are written too, because it takes their stored rows along.
void WriteThickness(const DBConnectPtr& conn, const MaterialThickness& thickness, int isNew, int withChildren)
{
    if (isNew) {
        Run(conn, ThicknessInsert(thickness));
    } else if (!withChildren) {
        Rewrite(conn, "matLib_matThickInfo", thickness.GetID(),
                "matID = " + SqlText::Id(thickness.GetParentID()) + ", name = " + SqlText::Text(thickness.GetName()) +
                    ", thichness = " + SqlText::Real(thickness.GetThickness()) +
                    ", comment = " + SqlText::Text(thickness.GetComment()),
                ThicknessInsert(thickness));
    } else {
        Run(conn, DeleteById("matLib_matThickInfo", thickness.GetID()));
        Run(conn, ThicknessInsert(thickness));
    }
    if (withChildren && thickness.GetMatSizeList()) {
        // The sizes get the same isNew. When it is zero, WriteSize issues its own delete first,
        // which also catches a size whose row was stored under a different thickness.
        for (const IMaterialSizePtr& size : *thickness.GetMatSizeList()) {
            if (size)
                WriteSize(conn, *size, isNew);
        }
    }
}

// Follows the same three cases as WriteThickness, one level higher. The material row is in place
// before its thicknesses are written.
void WriteMaterial(const DBConnectPtr& conn, const Material& material, int isNew, int withChildren)
{
    if (isNew) {
        Run(conn, MaterialInsert(material));
    } else if (!withChildren) {
        Rewrite(conn, "matLib_matInfo", material.GetID(),
                "name = " + SqlText::Text(material.GetName()) + ", gravity = " + SqlText::Real(material.GetGravity()) +
                    ", comment = " + SqlText::Text(material.GetComment()) +
                    ", createDate = " + SqlText::Id(material.GetCreateTime()) +
                    ", modifyDate = " + SqlText::Id(material.GetModifyTime()) +
                    ", isVisible = " + Int(material.IsVisible()),
                MaterialInsert(material));
    } else {
        Run(conn, DeleteById("matLib_matInfo", material.GetID()));
        Run(conn, MaterialInsert(material));
    }
    if (withChildren && material.GetMatThickList()) {
        for (const MaterialThicknessPtr& thickness : *material.GetMatThickList()) {
            // Passing 1 carries the write on to the sizes, so a material saved with children is
            // stored to its full depth.
            if (thickness)
                WriteThickness(conn, *thickness, isNew, 1);
        }
    }
}

// Touches only the objects in memory. Sizes keep their modified flags when withChildren is zero,
// because their rows were not written and their changes are still unsaved.
void ClearThickness(MaterialThickness& thickness, int withChildren)
{
    if (withChildren && thickness.GetMatSizeList()) {
        for (const IMaterialSizePtr& size : *thickness.GetMatSizeList()) {
            if (size)
                size->SetModified(0);
        }
        thickness.GetMatSizeList()->SetModified(0);
    }
    thickness.SetModified(0);
}

// Supplies the log task name shared by all writes; subject and what describe the operation to
// StoreWrite::Run.
template <class Work>
bool Write(const DBConnectPtr& conn, int transaction, const char* subject, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, transaction, MatLibWriter::LogTaskName, subject, what, work);
}

// One statement, built inside the write so that a value refused while formatting fails it.
template <class Sql>
bool One(const DBConnectPtr& conn, int transaction, const char* subject, const char* what, Sql&& sql)
{
    // sql() is called inside the lambda, not before it, so an exception from SqlText is raised
    // within StoreWrite::Run like one from the statement itself.
    return Write(conn, transaction, subject, what, [&] { Run(conn, sql()); });
}

} // namespace

bool MatLibWriter::SaveMat(const DBConnectPtr& conn, const MaterialPtr& material, int isNew, int withChildren,
                           int transaction)
{
    if (!material)
        return false;
    if (!Write(conn, transaction, "The material", "save",
               [&] { WriteMaterial(conn, *material, isNew, withChildren); }))
        return false;
    // Repeats the walk of WriteMaterial, null entries skipped, so the flags cleared are those of
    // the objects just stored. Clearing them during the write would lose track of changes if a
    // later statement failed and the rows were rolled back.
    if (withChildren && material->GetMatThickList()) {
        for (const MaterialThicknessPtr& thickness : *material->GetMatThickList()) {
            if (thickness)
                ClearThickness(*thickness, 1);
        }
        material->GetMatThickList()->SetModified(0);
    }
    material->SetModified(0);
    return true;
}

// Leaves createDate and isVisible alone, and does nothing to any Material object in memory. The
// tabs inside the literal are plain whitespace to SQL. An id without a row matches nothing and
// adds no row, unlike SaveMat.
bool MatLibWriter::UpdateMat(const DBConnectPtr& conn, int64_t id, const std::string& name,
                             const std::string& comment, double gravity, int64_t modifyTime, int transaction)
{
    return Write(conn, transaction, "The material", "update", [&] {
        Run(conn, "update matLib_matInfo set name = " + SqlText::Text(name) + ", gravity = " + SqlText::Real(gravity) +
                      ", comment = " + SqlText::Text(comment) + ",\t\t\t\t\t  modifyDate = " +
                      SqlText::Id(modifyTime) + " where id = " + SqlText::Id(id) + ";");
    });
}

bool MatLibWriter::UpdateMatModData(const DBConnectPtr& conn, int64_t id, int64_t modifyTime, int transaction)
{
    return One(conn, transaction, "The material", "update", [&] {
        return "update matLib_matInfo set modifyDate = " + SqlText::Id(modifyTime) + " where id = " + SqlText::Id(id) +
               ";";
    });
}

bool MatLibWriter::DeleteMat(const DBConnectPtr& conn, int64_t materialId, int transaction)
{
    return One(conn, transaction, "The material", "delete", [&] { return DeleteById("matLib_matInfo", materialId); });
}

bool MatLibWriter::SetVisibleMat(const DBConnectPtr& conn, const IntegerListPtr& materialIds)
{
    return Write(conn, 1, "The visible materials", "save", [&] {
        // Hiding everything first means the loop only has to name the visible ones. The fixed
        // transaction flag keeps the two steps together; without it a failure in the loop could
        // leave materials hidden that should show.
        Run(conn, "update matLib_matInfo set isVisible = 0;");
        if (!materialIds)
            return;
        for (int64_t id : *materialIds)
            Run(conn, "update matLib_matInfo set isVisible = 1 where id = " + SqlText::Id(id) + ";");
    });
}

bool MatLibWriter::SaveMatThick(const DBConnectPtr& conn, const MaterialThicknessPtr& thickness, int isNew,
                                int withChildren, int transaction)
{
    if (!thickness)
        return false;
    if (!Write(conn, transaction, "The material thickness", "save",
               [&] { WriteThickness(conn, *thickness, isNew, withChildren); }))
        return false;
    // Hands on withChildren unchanged, so the sizes are marked as saved only if they were written.
    ClearThickness(*thickness, withChildren);
    return true;
}

// The owning material is not touched; moving a thickness to another material takes SaveMatThick.
// The column is spelled thichness here and in WriteThickness, and both must match the table.
bool MatLibWriter::UpdateMatThick(const DBConnectPtr& conn, int64_t id, const std::string& name, double thickness,
                                  const std::string& comment, int transaction)
{
    return One(conn, transaction, "The material thickness", "update", [&] {
        return "update matLib_matThickInfo set name = " + SqlText::Text(name) + ", thichness = " +
               SqlText::Real(thickness) + ", comment = " + SqlText::Text(comment) + " where id = " + SqlText::Id(id) +
               ";";
    });
}

// The row removed is a thickness, from matLib_matThickInfo.
bool MatLibWriter::DeleteMatName(const DBConnectPtr& conn, int64_t thicknessId, int transaction)
{
    return One(conn, transaction, "The material thickness", "delete",
               [&] { return DeleteById("matLib_matThickInfo", thicknessId); });
}

// There is no children flag, since WriteSize stores the loops and regions of a polygon along with
// its row.
bool MatLibWriter::SaveMatSize(const DBConnectPtr& conn, const IMaterialSizePtr& size, int isNew, int transaction)
{
    if (!size)
        return false;
    if (!Write(conn, transaction, "The sheet size", "save", [&] { WriteSize(conn, *size, isNew); }))
        return false;
    size->SetModified(0);
    return true;
}

bool MatLibWriter::DeleteMatSize(const DBConnectPtr& conn, int64_t sizeId, int transaction)
{
    return One(conn, transaction, "The sheet size", "delete",
               [&] { return DeleteById("matLib_matSizeInfo", sizeId); });
}

bool MatLibWriter::SaveDflMatSize(const DBConnectPtr& conn, int64_t sizeId)
{
    // Emptying the table before the insert is what keeps it at one row. The transaction makes sure
    // a failed insert does not lose the previous default.
    return Write(conn, 1, "The default sheet size", "save", [&] {
        Run(conn, "delete from matLib_dflMatInfo;");
        Run(conn, "insert into matLib_dflMatInfo values (" + SqlText::Id(sizeId) + ");");
    });
}

bool MatLibWriter::ReturnMatSize(const DBConnectPtr& conn, const IMaterialSizePtr& size, int count, int transaction)
{
    if (!size)
        return false;
    return One(conn, transaction, "The sheet size", "update", [&] {
        // Writes an absolute number, not an increment in SQL: with 3 available in the object and
        // count 2, the row becomes 5, and a second call with the same object writes 5 again. A
        // stale object would therefore overwrite a newer stored count.
        return "update matLib_matSizeInfo set availableNum = " + Int(size->GetAvailableNum() + count) +
               " where id = " + SqlText::Id(size->GetID()) + ";";
    });
}

} // namespace Quorvant
