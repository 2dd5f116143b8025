#pragma once
// Stores parts (a new part, several new parts, a part that may be stored already, a changed
// part) in their part databases and their data-center rows; computes a part's preview
// image, its net area and whether it has a CAM data set for a configuration. Keeps nothing
// between calls.
//
// A part database is written in one transaction; the data-center row is written after it
// has been committed. A save that fails returns an empty item or false, rolls its part
// database back and removes a file it created, so that no data-center row names a missing
// or half-written file. The failure is written to the event log.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "basedata/ImgData.h"
#include "geometrybase/Polygon2D.h"
#include "geometryfeature/PartCadData.h"
#include "part/Part.h"
#include "part/PartItem.h"
#include "part/PartList.h"
#include "part/SameShapeMatcher.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

class DBConnect;

class PartManager {
public:
    PartManager() = delete;

    // The task name of the manager's warnings.
    static constexpr char const* LogTaskName = "Part manager";
    // The size of a preview, in pixels.
    static constexpr int PreviewSize = 180;

    // Writes the part's file (a fresh preview, extended properties, geometry, every CAM data
    // set, checked against its configuration with checkFeatures) and its data item in the
    // folder, which also gets the item. An id whose file exists already is replaced by a new
    // one. Empty on failure.
    static DataItemPtr SaveNewPart(PartPtr const& part, FolderNodePtr const& folder, int checkFeatures);
    // Every file first (unchecked), then all data items in one transaction. False on failure,
    // after removing the files written.
    static bool SaveNewPartList(std::vector<PartPtr> const& parts, FolderNodePtr const& folder);
    // Stores a copy with ids of its own when the part's id is stored already.
    static DataItemPtr SavePart(PartPtr const& part, FolderNodePtr const& folder);
    // Rewrites the preview, the geometry and the item's CAM data set of a stored part, then
    // its modify date. False when the part has no file or a statement fails.
    static bool SaveExistPart(PartItemPtr const& partItem, int checkFeatures);

    // A 180 x 180 BMP of the part's loops, centred with a margin of 5 % of the larger extent;
    // empty without lines and arcs or without extent.
    static ImgDataPtr CalcPreviewData(PartCadData const* cadData);
    // The net area of the closed loops, each counted by the parity of its nesting depth (the
    // outline adds, a hole subtracts, an island in a hole adds again, ...); 0 without a
    // boundary loop.
    static double GetPartArea(PartCadData const* cadData);
    // The same area without the boundary test, and the simplified outer polygon.
    static std::pair<double, boost::shared_ptr<Polygon2D>> GetPartAreaEx(PartCadDataPtr const& cadData);
    // 1 and the first set of the configuration (with its library item) when there is one.
    static int HasCamDatasetA(int64_t partID, int64_t configID, int64_t& camDataID, int64_t& expLibItemID);

    // Whether the parts have the same shape (SameShapeMatcher); out then gets the matrix that
    // carries a onto b, and stays as it is otherwise.
    static bool TwoParts_sameShape(PartCadData const* a, PartCadData const* b, Matrix2D& out);
    // One part per shape, the first of each, in input order; the matrices of the later parts
    // of a shape are appended under the kept part's id. The result shares the input's parts.
    static PartListPtr MergeCadData_of_sameShapePart(PartList const* parts,
                                                     std::map<int64_t, std::vector<Matrix2D>>& matrices);

    // Fills an open, empty part file (made from the part template) with the part: a fresh
    // preview, extended properties, geometry and every CAM data set, checked against its
    // configuration with checkFeatures, in one transaction. PartLoader::LoadPart_onlyFromPartDbFile
    // reads it back. False (the reason in the event log) on failure.
    static bool FillPartFile(boost::shared_ptr<DBConnect> const& conn, Part& part, int checkFeatures);

private:
    // Creates, fills and commits the part's file; false (and no file) on failure.
    static bool WritePartFile(Part& part, int checkFeatures);
    static DataItemPtr MakeDataItem(Part const& part, FolderNode const& folder);
    // Brings the set's features in line with the loops when its configuration exists.
    static void CheckFeatures(PartCadData const& cadData, PartCamData const& camData);
};

} // namespace Quorvant
