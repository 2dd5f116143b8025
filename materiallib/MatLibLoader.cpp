/*
 * Turns rows of the material library tables into data objects, property lists and tree nodes.
 * Loads pass a query and a callback to ForEachRow; apart from the size join, which checks its own
 * rows, the callback has a MatLibRows reader check the row and then uses or drops it. LoadAllMat
 * and the tree functions read the child tables whole, group the rows by parent id in hash maps and
 * join them by lookup, whereas lookups by a single id put that id into the SQL. LoadAllMat clears
 * the modified flags from the sizes upwards, each after its object is filled.
 */
#include "materiallib/MatLibLoader.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/SqlText.h"
#include "geometryfeature/StoredRow.h"
#include "materiallib/MatLibRows.h"
#include "materiallib/MatLibText.h"
#include "materiallib/MaterialLibNode.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"

#include <boost/make_shared.hpp>

#include <unordered_map>

namespace Quorvant {

using namespace MatLibRows;

namespace {

// The pieces of the size join are set apart by five tabs and two blanks.
constexpr const char* kGap = "\t\t\t\t\t  ";

// Only isVisible = 1 passes the filter, so a row holding another non-zero value is left out too.
std::string MaterialQuery(int visibleOnly)
{
    return visibleOnly ? "select * from matLib_matInfo where isVisible = 1;" : "select * from matLib_matInfo;";
}

// Also used for types, flags and counts: an int argument widens to int64_t, so those items are
// built in the same way as the ids.
DataPropItem Id(int64_t value)
{
    return DataPropItem(Variant(value));
}
DataPropItem Real(double value)
{
    return DataPropItem(Variant(value));
}
DataPropItem Text(const std::string& value)
{
    return DataPropItem(Variant(value));
}

// The size of a row, its modified flag cleared: type 1 a rectangle; type 2 (or any other
// type, when anyTypeIsPolygon) a polygon with the geometry of poly; otherwise empty.
IMaterialSizePtr MakeSize(const SizeRow& r, bool anyTypeIsPolygon, const PolyData* poly)
{
    // A rectangle is settled by width and height; geometry rows stored for its id are ignored.
    if (r.type == MAT_SIZE_RECT) {
        auto size = boost::make_shared<RectMaterial>(r.id, r.thickId, r.name, r.remnant, r.width, r.height, r.total,
                                                     r.available, r.comment);
        size->SetModified(0);
        return size;
    }
    // Type 3, for example, gives an empty pointer in LoadAllMat, which passes false, but a polygon
    // in LoadMatSize, which passes true.
    if (r.type != MAT_SIZE_POLYGON && !anyTypeIsPolygon)
        return IMaterialSizePtr();
    auto size = boost::make_shared<PolygonMaterial>(r.id, r.thickId, r.name, r.remnant, r.width, r.height, r.total,
                                                    r.available, r.comment);
    // The outer loop is set even without rows: poly is null when LoadAllMat found no geometry, and
    // poly->outer is null when the size has regions only.
    size->SetOuterLoop(poly && poly->outer ? poly->outer : boost::make_shared<LineArc2DList>());
    if (poly) {
        // The map's key order gives the ascending region index. The index itself is not handed on,
        // so regions 0 and 4 are simply added one after the other.
        for (const auto& [index, region] : poly->regions)
            size->AddUselessRegion(region);
    }
    // Cleared last, so the flag ends at 0 whatever the calls above did to it.
    size->SetModified(0);
    return size;
}

using NodeLists = std::unordered_map<int64_t, MaterialLibNodeListPtr>;

// The nodes of a table's rows of the type, grouped by their parent id, in row order.
NodeLists ReadNodes(const MatLibLoader::DBConnectPtr& conn, const char* table, tagMatLibNodeType type)
{
    NodeLists lists;
    ForEachRow(conn, std::string("select * from ") + table + ";", [&](const DBFieldList& f, int n) {
        // Column 2 is the name in both tables read here. Only id, parent and name are needed, so a
        // size whose width cannot be read still gets a node, although ReadSize would skip it; nor
        // is the size type looked at.
        if (auto row = ReadNode(f, n, table, 2)) {
            // For the first row of a parent, operator[] inserts an empty pointer, which is then
            // replaced by a list. A parent without rows has no entry at all.
            MaterialLibNodeListPtr& list = lists[row->parentId];
            if (!list)
                list = boost::make_shared<MaterialLibNodeList>();
            list->push_back(boost::make_shared<MaterialLibNode>(row->name, type, row->id));
        }
    });
    return lists;
}

// Reads every thickness and size node and hangs them under the material nodes.
void AttachChildNodes(const MatLibLoader::DBConnectPtr& conn, const MaterialLibNodeList& materials)
{
    // Both tables are read in full whatever materials holds, so LoadMatTreeNode reads the child
    // rows of the whole library to build one node.
    const NodeLists thicknesses = ReadNodes(conn, "matLib_matThickInfo", MATLIB_NODE_THICKNESS);
    const NodeLists sizes = ReadNodes(conn, "matLib_matSizeInfo", MATLIB_NODE_SIZE);
    for (const IMaterialLibNodePtr& material : materials) {
        auto found = thicknesses.find(material->GetDataID());
        // A material without thicknesses gets no SetSubNodeList call, nor does a thickness without
        // sizes below; that is what leaves their sub-node pointer empty.
        if (found == thicknesses.end())
            continue;
        material->SetSubNodeList(found->second);
        for (const IMaterialLibNodePtr& thickness : *found->second) {
            auto sizeList = sizes.find(thickness->GetDataID());
            if (sizeList != sizes.end())
                thickness->SetSubNodeList(sizeList->second);
        }
    }
}

IMaterialLibNodePtr MaterialNode(const MatRow& row)
{
    return boost::make_shared<MaterialLibNode>(row.name, MATLIB_NODE_MATERIAL, row.id);
}

// Column 1 of the last usable row of the query, or -1.
int64_t LastParent(const MatLibLoader::DBConnectPtr& conn, const std::string& sql, const char* table, size_t column)
{
    // The -1 stays when no row matches and also when each matching row is unusable. The caller
    // picks the column: 1 for a parent id, 0 for the default size.
    int64_t id = -1;
    ForEachRow(conn, sql, [&](const DBFieldList& f, int n) {
        if (auto value = ReadId(f, n, table, column))
            id = *value;
    });
    return id;
}

} // namespace

MaterialListPtr MatLibLoader::LoadAllMat(const DBConnectPtr& conn, int visibleOnly)
{
    auto result = boost::make_shared<MaterialList>();

    // The child tables are read first, keyed by parent id, so that each material can be completed
    // in the callback of its own row. The vectors keep the table order within a parent; the hash
    // order never shows, because the maps are only searched.
    std::unordered_map<int64_t, std::vector<ThickRow>> thicknesses;
    ForEachRow(conn, "select * from matLib_matThickInfo;", [&](const DBFieldList& f, int n) {
        if (auto row = ReadThick(f, n))
            thicknesses[row->matId].push_back(std::move(*row));
    });
    std::unordered_map<int64_t, std::vector<SizeRow>> sizes;
    ForEachRow(conn, "select * from matLib_matSizeInfo;", [&](const DBFieldList& f, int n) {
        if (auto row = ReadSize(f, n))
            sizes[row->thickId].push_back(std::move(*row));
    });
    std::unordered_map<int64_t, PolyData> polygons;
    // Sorted by the second column because Add appends: the row order becomes the element order of
    // the loop. Rows of different sizes may be mixed, as sizeId picks the PolyData.
    ForEachRow(conn, "select * from matLib_outerLoop order by 2;", [&](const DBFieldList& f, int n) {
        if (auto row = ReadOuterLoop(f, n))
            polygons[row->sizeId].Add(*row);
    });
    // Here the third column sorts. Regions may arrive interleaved, say 0, 1, 0, 1: Add sends each
    // row to the list of its region, where the sorted order is kept.
    ForEachRow(conn, "select * from matLib_uselessRegion order by 3;", [&](const DBFieldList& f, int n) {
        if (auto row = ReadRegion(f, n))
            polygons[row->sizeId].Add(*row);
    });

    ForEachRow(conn, MaterialQuery(visibleOnly), [&](const DBFieldList& f, int n) {
        auto row = ReadMat(f, n);
        // The return leaves only this callback, so one unusable material row does not end the
        // load; its thicknesses are then never looked up.
        if (!row)
            return;
        auto material = boost::make_shared<Material>();
        material->SetID(row->id);
        material->SetName(row->name);
        material->SetGravity(row->gravity);
        material->SetComment(row->comment);
        material->SetCreateTime(row->createDate);
        material->SetModifyTime(row->modifyDate);
        material->IsVisible(row->visible);
        auto ownThicknesses = thicknesses.find(row->id);
        if (ownThicknesses != thicknesses.end()) {
            for (const ThickRow& t : ownThicknesses->second) {
                auto thickness = boost::make_shared<MaterialThickness>(t.id, row->id, t.name, t.thickness, t.comment);
                auto ownSizes = sizes.find(t.id);
                if (ownSizes != sizes.end()) {
                    for (const SizeRow& s : ownSizes->second) {
                        auto poly = polygons.find(s.id);
                        // The pointer into polygons stays valid, since nothing is inserted after
                        // the two geometry queries.
                        IMaterialSizePtr size = MakeSize(s, false, poly == polygons.end() ? nullptr : &poly->second);
                        if (size)
                            thickness->GetMatSizeList()->push_back(size);
                    }
                }
                // Flags are cleared from the inside out: the size list after its last push_back,
                // then the thickness, later the thickness list and the material, and result at the
                // very end. Clearing earlier could be undone by the filling that follows.
                thickness->GetMatSizeList()->SetModified(0);
                thickness->SetModified(0);
                material->GetMatThickList()->push_back(thickness);
            }
        }
        material->GetMatThickList()->SetModified(0);
        material->SetModified(0);
        result->push_back(material);
    });
    result->SetModified(0);
    return result;
}

IMaterialSizePtr MatLibLoader::LoadMatSize(const DBConnectPtr& conn, int64_t id)
{
    // Keeps the last usable row; an unusable one leaves the earlier value in place.
    std::optional<SizeRow> last;
    ForEachRow(conn, "select * from matLib_matSizeInfo where id = " + SqlText::Id(id) + ";",
               [&](const DBFieldList& f, int n) {
                   if (auto row = ReadSize(f, n))
                       last = std::move(row);
               });
    if (!last)
        return IMaterialSizePtr();
    PolyData poly;
    // A rectangle saves both geometry queries, as MakeSize would not look at poly.
    if (last->type != MAT_SIZE_RECT) {
        ForEachRow(conn, "select * from matLib_outerLoop where matSizeID = " + SqlText::Id(id) + " order by 2;",
                   [&](const DBFieldList& f, int n) {
                       if (auto row = ReadOuterLoop(f, n))
                           poly.Add(*row);
                   });
        ForEachRow(conn, "select * from matLib_uselessRegion where matSizeID = " + SqlText::Id(id) + " order by 3;",
                   [&](const DBFieldList& f, int n) {
                       if (auto row = ReadRegion(f, n))
                           poly.Add(*row);
                   });
    }
    return MakeSize(*last, true, &poly);
}

int MatLibLoader::GetMatProp(const DBConnectPtr& conn, int64_t materialId, DataProperty& prop)
{
    int found = 0;
    ForEachRow(conn, "select * from matLib_matInfo where id = " + SqlText::Id(materialId) + ";",
               [&](const DBFieldList& f, int n) {
                   auto row = ReadMat(f, n);
                   // The row is checked as a whole before anything is appended, so a skipped row
                   // leaves prop as it was and found at 0.
                   if (!row)
                       return;
                   prop.AddProperty(Id(row->id));
                   prop.AddProperty(Text(row->name));
                   prop.AddProperty(Real(row->gravity));
                   prop.AddProperty(Text(row->comment));
                   prop.AddProperty(Id(row->createDate));
                   prop.AddProperty(Id(row->modifyDate));
                   found = 1;
               });
    return found;
}

namespace {

// Both GetMatThickProp overloads fill their items here, which keeps the item order the same in
// both.
void AddThickItems(const ThickRow& row, DataProperty& prop)
{
    prop.AddProperty(Id(row.id));
    prop.AddProperty(Id(row.matId));
    prop.AddProperty(Text(row.name));
    prop.AddProperty(Real(row.thickness));
    prop.AddProperty(Text(row.comment));
}

} // namespace

int MatLibLoader::GetMatThickProp(const DBConnectPtr& conn, int64_t thicknessId, DataProperty& prop)
{
    int found = 0;
    ForEachRow(conn, "select * from matLib_matThickInfo where id = " + SqlText::Id(thicknessId) + ";",
               [&](const DBFieldList& f, int n) {
                   if (auto row = ReadThick(f, n)) {
                       AddThickItems(*row, prop);
                       found = 1;
                   }
               });
    return found;
}

// The overloads differ in what the id means: with prop it is a thickness, without it a material.
std::vector<DataProperty> MatLibLoader::GetMatThickProp(const DBConnectPtr& conn, int64_t materialId)
{
    std::vector<DataProperty> props;
    ForEachRow(conn, "select * from matLib_matThickInfo where matID = " + SqlText::Id(materialId) + ";",
               [&](const DBFieldList& f, int n) {
                   if (auto row = ReadThick(f, n)) {
                       // The new property is made only after the row has passed its checks, so
                       // props holds one entry per usable row and no blank ones.
                       props.emplace_back();
                       AddThickItems(*row, props.back());
                   }
               });
    return props;
}

int MatLibLoader::GetMatSizeProp(const DBConnectPtr& conn, int64_t sizeId, DataProperty& prop)
{
    // The inner joins give no row for a size whose thickness or material is missing, so the
    // function returns 0. The columns are read by position below; the select list and those
    // indices must change together.
    const std::string sql = std::string("select t3.name, t2.thichness, t1.width, t1.height, t3.id, t2.id, t1.name, "
                                        "t1.availableNum") +
                            kGap + "from matLib_matSizeInfo as t1" + kGap +
                            "inner join matLib_matThickInfo as t2 on t1.matThickID = t2.id" + kGap +
                            "inner join matLib_matInfo as t3 on t2.matID = t3.id" + kGap +
                            "where t1.id = " + SqlText::Id(sizeId) + ";";
    struct JoinRow {
        double thickness, width, height;
        int64_t matId, thickId, available;
    };
    int found = 0;
    ForEachRow(conn, sql, [&](const DBFieldList& f, int n) {
        if (f.size() < 8)
            return; // the select names eight columns
        StoredRow r(f);
        // Filled by position, so the member order of JoinRow must match: thickness, width and
        // height from columns 1 to 3, then matId from 4, thickId from 5 and available from 7.
        // Column 6 is the size name and is read as text. The numbers are read before the error
        // check and prop is touched only after it.
        JoinRow j{r.Real(1), r.Real(2), r.Real(3), r.Int(4), r.Int(5), r.Int(7)};
        if (!r.Error().empty()) {
            LogMgr::WriteWarning(LogTaskName, "matLib_matSizeInfo row " + std::to_string(n) +
                                                  " of the size join skipped: " + r.Error() + ".");
            return;
        }
        prop.AddProperty(Text(f[0]->AsText()));
        prop.AddProperty(Real(j.thickness));
        prop.AddProperty(Real(j.width));
        prop.AddProperty(Real(j.height));
        prop.AddProperty(Id(j.matId));
        prop.AddProperty(Id(j.thickId));
        prop.AddProperty(Text(f[6]->AsText()));
        prop.AddProperty(Id(j.available));
        found = 1;
    });
    return found;
}

std::vector<DataProperty> MatLibLoader::GetMatSizeProp(const DBConnectPtr& conn, int64_t thicknessId)
{
    std::vector<DataProperty> props;
    ForEachRow(conn, "select * from matLib_matSizeInfo where matThickID = " + SqlText::Id(thicknessId) + ";",
               [&](const DBFieldList& f, int n) {
                   auto row = ReadSize(f, n);
                   if (!row)
                       return;
                   DataProperty prop;
                   // The item order is not the table's: the name, column 2 there, comes last here,
                   // and the thickness id is not among the items.
                   prop.AddProperty(Id(row->id));
                   prop.AddProperty(Id(row->type));
                   prop.AddProperty(Id(row->remnant));
                   prop.AddProperty(Real(row->width));
                   prop.AddProperty(Real(row->height));
                   prop.AddProperty(Id(row->total));
                   prop.AddProperty(Id(row->available));
                   prop.AddProperty(Text(row->comment));
                   prop.AddProperty(Text(row->name));
                   props.push_back(prop);
               });
    return props;
}

int64_t MatLibLoader::GetMatID(const DBConnectPtr& conn, int64_t thicknessId)
{
    // Only the parent column is checked, so a thickness row with another unreadable number still
    // gives its material.
    return LastParent(conn, "select * from matLib_matThickInfo where id = " + SqlText::Id(thicknessId) + ";",
                      "matLib_matThickInfo", 1);
}

int64_t MatLibLoader::GetMatThickID(const DBConnectPtr& conn, int64_t sizeId)
{
    return LastParent(conn, "select * from matLib_matSizeInfo where id = " + SqlText::Id(sizeId) + ";",
                      "matLib_matSizeInfo", 1);
}

int64_t MatLibLoader::GetDflMatSize(const DBConnectPtr& conn)
{
    // There is no where clause: should the table hold several rows, the last usable one counts.
    return LastParent(conn, "select * from matLib_dflMatInfo;", "matLib_dflMatInfo", 0);
}

IMaterialLibNodePtr MatLibLoader::LoadMatLibTree(const DBConnectPtr& conn, int visibleOnly)
{
    // The root stands for no table row, hence the id -1.
    auto root = boost::make_shared<MaterialLibNode>(MatLibText::TranslateString(MatLibText::MaterialLibrary),
                                                    MATLIB_NODE_ROOT, -1);
    auto materials = boost::make_shared<MaterialLibNodeList>();
    ForEachRow(conn, MaterialQuery(visibleOnly), [&](const DBFieldList& f, int n) {
        if (auto row = ReadMat(f, n))
            materials->push_back(MaterialNode(*row));
    });
    root->SetSubNodeList(materials);
    AttachChildNodes(conn, *materials);
    return root;
}

IMaterialLibNodePtr MatLibLoader::LoadMatTreeNode(const DBConnectPtr& conn, int64_t materialId)
{
    MaterialLibNodeList materials;
    // The visibility condition is fixed here, while LoadMatLibTree leaves it to the caller.
    ForEachRow(conn, "select * from matLib_matInfo where id = " + SqlText::Id(materialId) + " and isVisible = 1;",
               [&](const DBFieldList& f, int n) {
                   if (auto row = ReadMat(f, n))
                       materials.push_back(MaterialNode(*row));
               });
    // Returning early spares the reading of both child tables.
    if (materials.empty())
        return IMaterialLibNodePtr();
    AttachChildNodes(conn, materials);
    return materials.back();
}

} // namespace Quorvant
