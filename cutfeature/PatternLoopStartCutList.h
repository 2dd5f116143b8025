#pragma once
// The start cuts of several loops, for editing and reporting them together. IsModified: the
// list's own flag or any item's. Copies share the items.
#include "cutfeature/LeadInOutList.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "expertlib/TrackedList.h"
#include "geometrybase/Point2DList.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvant {

class PatternLoopStartCutList : public TrackedList<PatternLoopStartCut> {
public:
    PatternLoopStartCutList() = default;
    PatternLoopStartCutList(const PatternLoopStartCutList& other) = default;
    PatternLoopStartCutList& operator=(const PatternLoopStartCutList& other) = default;
    ~PatternLoopStartCutList() override = default;

    // A new list (new id) of clones of every item, in order.
    IDataPtr Clone() const override;

    // GetItemByID (the first item with that id) comes from the base.
    // The first item whose loop has that id; empty when none.
    PatternLoopStartCutPtr GetItemByLoopID(int64_t loopID) const;
    // Removes the first item of that loop: the last item takes its place, so the order of the
    // rest changes. Nothing happens when no item matches.
    void DeleteByLoopID(int64_t loopID);
    // Removes every item whose id is listed, each the same way (the slot that the last item
    // filled is examined again).
    void DeleteByIDList(const IntegerListPtr& ids);

    // The cached start-cut points, in list order.
    boost::shared_ptr<Point2DList> GetAllStartCutPt() const;
    // CalculateEndCutPt(0) of every item, in list order.
    boost::shared_ptr<Point2DList> GetAllEndCutPt() const;
    // Every item with its cached start-cut point.
    std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> GetAllStaEndPtPair() const;
    // A new list sharing the lead-in (0) or the lead-out (1) of every item; empty for any
    // other value.
    LeadInOutListPtr GetLeadList(tagLeadType type) const;

    // 1 when every item's start-cut point is of that kind (an empty list too), else 0.
    int CheckSECutPtType(StartCutPtType kind) const;
    // 1 when the over-cut of every geometry and corner start point lies within 0.0001 of the
    // value (open-loop points are skipped; an empty list gives 1), else 0.
    int HasSameOverCut(double overCut) const;
};

using PatternLoopStartCutListPtr = boost::shared_ptr<PatternLoopStartCutList>;

} // namespace Quorvant
