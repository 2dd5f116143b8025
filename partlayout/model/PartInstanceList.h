#pragma once
// The part instances of a sheet, kept in step with its placements by the editor's commands
// and the layout calculations. Copies share the instances and keep the id. No operation
// marks the list modified; returned lists are new objects that share the instances.
//
// Removals move the last instance into the freed slot, except DeletePartInstanceByPartPlacement,
// which keeps the order of the others.
#include "basedata/QvData.h"
#include "partlayout/model/PartInstance.h"

#include <map>
#include <vector>

namespace Quorvant {

class PartInstanceList;
using PartInstanceListPtr = boost::shared_ptr<PartInstanceList>;

// Instance id to the instance's outline box and loop boxes (GetAllLoopInstanceRect).
using PartInstanceRectMap = std::map<int64_t, LoopInstanceRects>;

class PartInstanceList : public std::vector<PartInstancePtr>, public QvData {
public:
    // The debug-warning code of a grid beyond kMaxGridCopies reaching the instance builder.
    static constexpr int kWarnGridTooLarge = 72310;

    PartInstanceList() = default;
    PartInstanceList(const PartInstanceList& other) = default;
    PartInstanceList& operator=(const PartInstanceList& other) = default;
    ~PartInstanceList() override;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of every instance's clone, in order.
    IDataPtr Clone() const override;

    void AppendPartInstances(const PartInstanceList* other);
    // Appends the placement's instances: one (row 0, column 0) for a single placement,
    // rows x columns for a grid, rows outer and columns inner. A grid without copies adds
    // none; a grid beyond kMaxGridCopies adds none and raises a debug warning.
    void AddPartInstanceByPartPlacement(const PartPlacementPtr& placement);
    // Every instance of the placement (by id); the others keep their order.
    void DeletePartInstanceByPartPlacement(const PartPlacementPtr& placement);
    // The first instance with the id.
    void DeletePartInstanceByID(int64_t id);
    void DeletePartInstanceByPartID(int64_t partID);
    // Every instance with the id of an instance of other.
    void DeletePartInstances(const PartInstanceListPtr& other);

    PartInstancePtr GetPartInstanceByID(int64_t id) const;
    // -1 when no instance has the id of the given one.
    int GetPartInstanceIndex(const PartInstancePtr& instance) const;
    PartInstanceListPtr GetPartInstanceByPartPlacement(const PartPlacementPtr& placement) const;
    PartInstanceListPtr GetPartInsts(int64_t partID) const;
    // The other instances of the instance's part.
    PartInstanceListPtr GetPartInsts_brother(const PartInstancePtr& instance) const;
    PartInstanceListPtr GetPartsHasOutLoop() const;
    bool IsPatternLoopExist(int64_t loopID) const;

    // The instance whose outline is nearest; of equally near ones the earlier. The caller's
    // map (GetAllLoopInstanceRect of this list) lets it skip instances that cannot be nearer;
    // an instance missing from it is measured.
    PartInstancePtr GetClosestPartInstance(const Point2D& pt, const PartInstanceRectMap& rects) const;
    PartInstanceRectMap GetAllLoopInstanceRect() const;
};

} // namespace Quorvant
