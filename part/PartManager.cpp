/*
 * Stores parts and derives previews, areas and shape matches from their geometry. A new part goes
 * through WritePartFile, which creates its file and has FillPartFile write the content; only then
 * does it get a data item row in the main database and a place in the folder's list. When a later
 * step fails, the files written before are deleted, so that no file stays without a row.
 * SaveExistPart instead replaces content inside the existing file. A part's id may change while
 * its file is being created, so it must be read after WritePartFile.
 */
#include "part/PartManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemList.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/StoreWrite.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "drawwrapper/GplusViewPort.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "part/PartWriter.h"
#include "part/PreviewBitmap.h"
#include "utility/DateHelper.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Quorvant {

namespace {

using DBConnectPtr = boost::shared_ptr<DBConnect>;

// New ids drawn for a new part whose file exists already, before the save gives up.
constexpr int kIdAttempts = 8;
// Decides through IsOpenPath which loops count as closed, and so which ones enter the area.
constexpr double kStoreOpenPathTolerance = 0.0001;
constexpr double kPolygonTolerance = 5.2e-6;
// Used on the outline that GetPartAreaEx returns, not on the polygons the area is taken from.
constexpr double kSleekRate = 2.8e-5;

void WarnPartStore(std::string const& text)
{
    LogMgr::WriteWarning(PartManager::LogTaskName, text);
}

// Gives, for example, part "Plate" (42). The longest 64-bit id takes 20 characters, so the buffer
// holds it with its end mark.
std::string Named(Part const& part)
{
    char id[32];
    std::snprintf(id, sizeof id, "%" PRId64, part.GetID());
    return "part \"" + part.GetName() + "\" (" + id + ")";
}

// Turns a writer's failure into an exception, which leaves the lambda given to StoreWrite::Run at
// once, so that the writes after it do not run.
void Require(bool done, char const* what)
{
    if (!done)
        throw std::runtime_error(std::string(what) + " could not be written");
}

// The result can be empty; the save methods test it before they store anything.
DBConnectPtr MainDB()
{
    return DataBaseMgr::GetInstance()->GetMainDBConnect();
}

// The part's own file, or empty when it has none or it cannot be opened.
DBConnectPtr OpenPartFile(int64_t id)
{
    try {
        return DataBaseMgr::ConnectPartDB(id);
    } catch (std::exception const& e) {
        WarnPartStore(std::string("A part file cannot be opened: ") + e.what());
        return DBConnectPtr();
    }
}

// Accepts an empty connection, so callers can pass on whatever OpenPartFile returned.
void Close(DBConnectPtr const& conn)
{
    if (conn)
        conn->CloseConnection();
}

// The polygons of the closed loops' lines and arcs.
boost::shared_ptr<Poly2DList> ClosedLoopPolygons(PatternLoopList const& loops)
{
    // The new list only shares the loops; leaving open ones out does not touch the part's own
    // list.
    auto closed = boost::make_shared<PatternLoopList>();
    for (IPatternLoopPtr const& loop : loops) {
        if (!loop->IsOpenPath(kStoreOpenPathTolerance))
            closed->push_back(loop);
    }
    return PolygonBuilder::BuildPolyListFromLineArc(closed->Calculate2DLineArcs(), kPolygonTolerance,
                                                    POLY_FROM_ARC_TANGENT);
}

// The net area of the closed loops and the index of the largest polygon (-1 when none). Each
// polygon counts by the parity of its depth, the number of the others around it: the outline
// adds, a hole subtracts, an island in a hole adds again, a hole in that island subtracts...
std::pair<double, int> NetArea(Poly2DList const& polys)
{
    if (polys.empty())
        return {0.0, -1};
    int const outer = polys.GetMaxAreaPoly();
    // The boxes are taken once up front because the loops below compare each polygon with all the
    // others.
    std::vector<Rect2D> boxes;
    boxes.reserve(polys.size());
    for (auto const& p : polys)
        boxes.push_back(p->GetBoundaryRect());
    double area = 0.0;
    for (size_t i = 0; i < polys.size(); ++i) {
        Polygon2D const& inner = *polys[i];
        int depth = 0;
        // A polygon without points has no vertex to test, so its depth stays 0.
        for (size_t k = 0; k < polys.size() && !inner.empty(); ++k) {
            // A polygon can only lie inside another whose box includes its own, so this spares the
            // costlier point tests.
            if (k == i || !boxes[k].IncludeRect(boxes[i]))
                continue;
            // A vertex of the inner polygon that is not on the other's boundary decides.
            for (Point2D const& v : inner) {
                PtPolygonPos const pos = polys[k]->GetPointPos(v);
                if (pos == PT_POLYGON_ON_BOUNDARY)
                    continue;
                // The first vertex off the boundary settles this pair. If all vertices lie on the
                // other's boundary, the pair adds nothing to the depth.
                depth += pos == PT_POLYGON_INSIDE ? 1 : 0;
                break;
            }
        }
        // The absolute value drops any sign of the area, so that depth alone decides between
        // adding and subtracting. Nested squares with sides 10, 6 and 2 have depths 0, 1 and 2 and
        // give 100 - 36 + 4 = 68.
        double const a = std::fabs(inner.GetArea());
        area += depth % 2 == 0 ? a : -a;
    }
    return {area, outer};
}

} // namespace

// The geometry and the template are checked before a file is created, so these refusals leave
// nothing behind. If filling the file fails, the file is deleted again.
bool PartManager::WritePartFile(Part& part, int checkFeatures)
{
    PartCadDataPtr const cadData = part.GetCadData();
    if (!cadData) {
        WarnPartStore("The " + Named(part) + " has no geometry: it is not stored.");
        return false;
    }
    std::error_code ec;
    std::filesystem::path const tpl = QvFileHelper::GetPartTplDBPath();
    if (!std::filesystem::is_regular_file(tpl, ec)) {
        WarnPartStore("The part template \"" + tpl.string() + "\" is missing: the " + Named(part) + " is not stored.");
        return false;
    }
    // Creation is tried at most eight times: once with the part's own id and up to seven times
    // with new ones. A failure with no file at the path has another cause than a taken id, so it
    // ends the loop at once.
    for (int attempt = 0; !QvFileHelper::CreateEmptyPrtDB(part.GetID()); ++attempt) {
        // An existing file is never overwritten: the part takes a new id instead.
        if (attempt + 1 >= kIdAttempts || !std::filesystem::exists(QvFileHelper::GetPartDBPath(part.GetID()), ec)) {
            WarnPartStore("The part file of the " + Named(part) + " cannot be created.");
            return false;
        }
        part.SetID(static_cast<int64_t>(RandomGen::genrand64_int63()));
    }
    // Read only after the loop, which may have given the part another id.
    int64_t const id = part.GetID();
    DBConnectPtr const conn = OpenPartFile(id);
    bool const done = FillPartFile(conn, part, checkFeatures);
    // Closed before a possible delete, since an open database file can be locked by the system.
    Close(conn);
    if (!done) {
        QvFileHelper::DeletePrtDB(id);
        return false;
    }
    return true;
}

// All pieces are written within one StoreWrite::Run, and the writers inside get 0 as their last
// argument, unlike CreateDataCenterItem when it is called on its own with 1. Keep to this when
// adding a piece.
bool PartManager::FillPartFile(DBConnectPtr const& conn, Part& part, int checkFeatures)
{
    PartCadDataPtr const cadData = part.GetCadData();
    return StoreWrite::Run(conn, 1, LogTaskName, "The part", "part file", [&] {
        // The preview is drawn anew from the geometry and also put into the part, so that memory
        // and file hold the same picture.
        part.SetPreviewData(CalcPreviewData(cadData.get()));
        Require(PartWriter::SavePreviewData(conn, part.GetPreviewData(), 0), "the preview");
        Require(PartWriter::SaveExtProp(conn, part.GetExtPropValList(), 0), "the extended properties");
        Require(PartWriter::SaveCadData(conn, cadData, 0), "the geometry");
        // A part without a set list is stored without CAM data.
        if (PartCamDataListPtr const sets = part.GetCamDataList()) {
            for (PartCamDataPtr const& set : *sets) {
                // The check comes before the write, so that the set is stored in the state the
                // check leaves it in.
                if (checkFeatures)
                    CheckFeatures(*cadData, *set);
                Require(PartWriter::SaveCamData(conn, set, 0), "a CAM data set");
            }
        }
    });
}


// The row carries the part's id, which also names the part file, so this must run after
// WritePartFile has settled the id.
DataItemPtr PartManager::MakeDataItem(Part const& part, FolderNode const& folder)
{
    auto item = boost::make_shared<DataItem>(part.GetID(), folder.GetID(), DATANODE_PART, part.GetName(),
                                             part.GetCreateTime(), part.GetModifyTime());
    item->SetComment(part.GetComment());
    item->SetItemPath(folder.GetFullPath());
    return item;
}

// Loads the configuration from the expert library on each call, so a part with three sets loads
// three configurations.
void PartManager::CheckFeatures(PartCadData const& cadData, PartCamData const& camData)
{
    DBConnectPtr const expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    ParamConfigPtr const config = expLib ? ParamConfigLoader::LoadParamConfig(expLib, camData.GetParamConfigID())
                                         : ParamConfigPtr();
    // A set whose configuration is gone is stored as it is.
    if (config)
        PatternLoopCutFeatureManager::CheckIntegrity(cadData.GetPatternLoopList().get(), camData.GetLoopFeatureList(),
                                                     config.get(), 1, 0, 0, Matrix2D());
}

// On success the returned item is also the last one in the folder's list; on failure that list is
// unchanged.
DataItemPtr PartManager::SaveNewPart(PartPtr const& part, FolderNodePtr const& folder, int checkFeatures)
{
    if (!part || !folder || !folder->GetSubItemList() || !MainDB())
        return DataItemPtr();
    if (!WritePartFile(*part, checkFeatures))
        return DataItemPtr();
    part->SetModified(0);
    DataItemPtr const item = MakeDataItem(*part, *folder);
    if (!DataCenterItemWriter::CreateDataCenterItem(MainDB(), item, 1)) {
        // No row names the file: it goes too.
        QvFileHelper::DeletePrtDB(part->GetID());
        WarnPartStore("The data item of the " + Named(*part) + " cannot be written: the part is not stored.");
        return DataItemPtr();
    }
    // Done last, so that the folder shows only parts that have both file and row.
    folder->GetSubItemList()->push_back(item);
    return item;
}

// Stores all the parts or none: if the third of five cannot be written, the files of the first two
// are deleted and no row is made. The rows are written together once every file exists.
bool PartManager::SaveNewPartList(std::vector<PartPtr> const& parts, FolderNodePtr const& folder)
{
    DBConnectPtr const main = MainDB();
    if (!folder || !folder->GetSubItemList() || !main)
        return false;
    std::vector<int64_t> written;
    auto removeWritten = [&] {
        for (int64_t id : written)
            QvFileHelper::DeletePrtDB(id);
    };
    for (PartPtr const& part : parts) {
        if (!part || !WritePartFile(*part, 0)) {
            removeWritten();
            return false;
        }
        // Recorded after the write, because the id may have changed in it. A part that fails is
        // not recorded, since WritePartFile removes its file itself.
        written.push_back(part->GetID());
    }
    std::vector<DataItemPtr> items;
    bool const done = StoreWrite::Run(main, 1, LogTaskName, "The parts", "data items", [&] {
        for (PartPtr const& part : parts) {
            DataItemPtr const item = MakeDataItem(*part, *folder);
            Require(DataCenterItemWriter::CreateDataCenterItem(main, item, 0), "a data item");
            // Only collected here; the folder gets the items after the whole run has succeeded.
            items.push_back(item);
        }
    });
    if (!done) {
        removeWritten();
        return false;
    }
    for (DataItemPtr const& item : items)
        folder->GetSubItemList()->push_back(item);
    return true;
}

DataItemPtr PartManager::SavePart(PartPtr const& part, FolderNodePtr const& folder)
{
    if (!part || !MainDB())
        return DataItemPtr();
    DataProperty row;
    // An id that already has a row belongs to a stored part, so a clone is stored and the caller's
    // part is not passed on. The returned item tells which id was used.
    PartPtr const toStore =
        DataCenterItemLoader::GetDataProp(MainDB(), part->GetID(), row) ? PartBuilder::ClonePart(part.get()) : part;
    return SaveNewPart(toStore, folder, 0);
}

// Replaces the preview, the geometry and the item's own CAM data set. The extended properties, the
// name and the comment are not written here.
bool PartManager::SaveExistPart(PartItemPtr const& partItem, int checkFeatures)
{
    PartPtr const part = partItem ? partItem->GetPart() : PartPtr();
    PartCamDataPtr const set = partItem ? partItem->GetCamData() : PartCamDataPtr();
    if (!part || !part->GetCadData() || !set) {
        WarnPartStore("A part item without its part, geometry or CAM data set cannot be saved.");
        return false;
    }
    DBConnectPtr const conn = OpenPartFile(part->GetID());
    if (!conn) {
        WarnPartStore("The " + Named(*part) + " has no part file: it is not saved.");
        return false;
    }
    PartCadDataPtr const cadData = part->GetCadData();
    bool const done = StoreWrite::Run(conn, 1, LogTaskName, "The part", "part file", [&] {
        // Each delete stands before its save, so that the new rows replace the old ones instead of
        // joining them.
        Require(PartWriter::DeletePreviewData(conn, 0), "the preview");
        Require(PartWriter::SavePreviewData(conn, CalcPreviewData(cadData.get()), 0), "the preview");
        Require(PartWriter::DeleteCadData(conn, 0), "the geometry");
        Require(PartWriter::SaveCadData(conn, cadData, 0), "the geometry");
        if (checkFeatures)
            CheckFeatures(*cadData, *set);
        // Deletes by the set's id, so the other sets in the file are kept.
        Require(PartWriter::DeleteCamData(conn, set->GetID(), 0), "the CAM data set");
        Require(PartWriter::SaveCamData(conn, set, 0), "the CAM data set");
    });
    Close(conn);
    if (!done)
        return false;
    // The date follows only after the file was written. A false result from this line means that
    // the date was not updated, while the file already holds the new content.
    return MainDB() && DataCenterItemWriter::UpdateModifyDate(MainDB(), part->GetID(), DateHelper::GetTickCount(), 1);
}

// The steps on the viewport are ordered: Begin with the box of all elements, then drawing, then
// the buffer swap, and only then the image. Open loops are drawn too, although they do not count
// for the area.
ImgDataPtr PartManager::CalcPreviewData(PartCadData const* cadData)
{
    if (!cadData || !cadData->GetPatternLoopList())
        return ImgDataPtr();
    boost::shared_ptr<LineArc2DList> const elements = cadData->GetPatternLoopList()->Calculate2DLineArcs();
    if (!elements || elements->empty())
        return ImgDataPtr();
    GplusViewPort view;
    if (!PreviewBitmap::Begin(view, elements->GetRectBox()))
        return ImgDataPtr();
    PreviewBitmap::Draw(view, *elements);
    view.SwapBuffers();
    return PreviewBitmap::ToImage(view);
}

double PartManager::GetPartArea(PartCadData const* cadData)
{
    // Geometry without a boundary loop has area 0, even if it holds closed loops.
    if (!cadData || !cadData->GetPatternLoopList() || cadData->GetPatternLoopList()->GetBoundaryLoop() == -1)
        return 0.0;
    return NetArea(*ClosedLoopPolygons(*cadData->GetPatternLoopList())).first;
}

std::pair<double, boost::shared_ptr<Polygon2D>> PartManager::GetPartAreaEx(PartCadDataPtr const& cadData)
{
    if (!cadData || !cadData->GetPatternLoopList())
        return {0.0, boost::shared_ptr<Polygon2D>()};
    boost::shared_ptr<Poly2DList> const polys = ClosedLoopPolygons(*cadData->GetPatternLoopList());
    auto const [area, outer] = NetArea(*polys);
    // An index of -1 means that no closed loop gave a polygon; it must not reach the subscript
    // below.
    if (outer < 0)
        return {0.0, boost::shared_ptr<Polygon2D>()};
    boost::shared_ptr<Polygon2D> const polygon = (*polys)[outer];
    // The area was taken before this call, so changing the outline here does not affect it. The
    // polygon belongs to a list built for this call, not to the part's loops.
    PolygonProcessor::SleekPolygon(polygon, kSleekRate, 1);
    return {area, polygon};
}

// Both outputs are set only when the result is 1. A set whose configuration is gone from the
// expert library is not among the summaries, so it is not found here.
int PartManager::HasCamDatasetA(int64_t partID, int64_t configID, int64_t& camDataID, int64_t& expLibItemID)
{
    DBConnectPtr const conn = OpenPartFile(partID);
    if (!conn)
        return 0;
    std::vector<DataProperty> summaries;
    try {
        summaries = PartLoader::GetPartCamDataProp(conn);
    } catch (std::exception const& e) {
        // After a failed read the summaries stay empty, so the method still closes the connection
        // and returns 0.
        WarnPartStore(std::string("The CAM data sets of a part cannot be read: ") + e.what());
    }
    Close(conn);
    for (DataProperty const& summary : summaries) {
        // The first set with the configuration wins when the part has several.
        if (summary.GetItem(4).GetValue().ToInt64() == configID) {
            camDataID = summary.GetItem(0).GetValue().ToInt64();
            expLibItemID = summary.GetItem(3).GetValue().ToInt64();
            return 1;
        }
    }
    return 0;
}

// Missing geometry on either side counts as a different shape, and out is then left as it was.
bool PartManager::TwoParts_sameShape(PartCadData const* a, PartCadData const* b, Matrix2D& out)
{
    if (!a || !b)
        return false;
    return SameShapeMatcher::SameShape(PartShape(a), PartShape(b), out);
}

PartListPtr PartManager::MergeCadData_of_sameShapePart(PartList const* parts,
                                                       std::map<int64_t, std::vector<Matrix2D>>& matrices)
{
    return SameShapeMatcher::Merge(parts, matrices);
}

} // namespace Quorvant
