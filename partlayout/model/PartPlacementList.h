#pragma once
// The placements of a sheet in layout order: the order in which they are drawn, saved and
// searched and in which ties are broken. Copies share the placements and keep the id. No
// operation marks the list modified or notifies; returned lists are new objects that share
// the placements.
//
// Removals move the last placement into the freed slot, so they do not keep the order.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "geometryfeature/PartCadData.h"
#include "part/PartList.h"
#include "partlayout/model/PartPlacement.h"
#include "utility/IntegerList.h"

#include <map>
#include <vector>

namespace Quorvant {

class PartPlacementList;
using PartPlacementListPtr = boost::shared_ptr<PartPlacementList>;

class PartPlacementList : public std::vector<PartPlacementPtr>, public QvData, public SubjectBase {
public:
    PartPlacementList() = default;
    PartPlacementList(const PartPlacementList& other) = default;
    PartPlacementList& operator=(const PartPlacementList& other) = default;
    ~PartPlacementList() override;

    // The own flag or any placement's.
    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of every placement's clone, in order.
    IDataPtr Clone() const override;

    void AppendPartPmts(const PartPlacementList* other);
    PartPlacementPtr GetPartPlacementByID(int64_t id) const;
    // -1 when no placement has the id of the given one.
    int GetPartPlacementIndex(const PartPlacementPtr& placement) const;

    // The nearest placement, measured exactly; of equally near ones the later. Empty for an
    // empty list.
    PartPlacementPtr GetPartPlacementClosestTo(const Point2D& pt) const;
    // The same answer, skipping the placements whose box (from the caller's map of
    // placement id to GetRectBox) shows they cannot be nearer. A placement missing from the
    // map is measured; the map is never changed.
    PartPlacementPtr GetPartPlacementClosestTo(const Point2D& pt, std::map<int64_t, Rect2D>& rects) const;

    // The placements whose box lies inside the rectangle (1e-4).
    PartPlacementListPtr GetPartPlacementInRect(const Rect2D& rect) const;
    PartPlacementListPtr GetPartPlacementByPartID(int64_t partID) const;
    // The distinct part ids, in order of first appearance.
    IntegerListPtr GetPartIDList() const;
    // Copies of the part: rows x columns for a grid (none without rows or columns), 1 for a
    // single placement.
    int GetPartCount(int64_t partID) const;
    int GetPartCount() const;

    // The first placement with the id of the given one; nothing when none.
    void RemovePartPmt(const PartPlacementPtr& placement);
    void DeletePartPmtByPartID(int64_t partID);
    // Every placement with the id of a placement of other.
    void DelPartPmtList(const PartPlacementListPtr& other);

    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;
    // Part id to the part's geometry, one entry per distinct part.
    std::map<int64_t, PartCadDataPtr> GetAllPartCadData() const;
    // The distinct parts, in order of first appearance.
    PartListPtr GetPartList() const;
    // The micro-joint (corner) sets of every placement's CAM data set, in list order: a set
    // shared by k placements comes k times.
    PatternLoopMicroJointListPtr GetAllLoopMJList() const;
    PatternLoopCornerListPtr GetAllLoopCornerList() const;
    // The union of the placements' boxes; all zeros for an empty list.
    Rect2D GetRectBox() const;
};

} // namespace Quorvant
