#pragma once
// A set of loop instances, in the order they were added except where a delete moves the last
// one. Copies share the elements. Matching is by (part-instance id, loop id) unless a lookup
// says otherwise; the point lists join the elements' lists in list order.
#include "partlayout/model/LoopInstance.h"

#include <vector>

namespace Quorvant {

class LoopInstanceList;
using LoopInstanceListPtr = boost::shared_ptr<LoopInstanceList>;

class LoopInstanceList : public std::vector<LoopInstancePtr> {
public:
    using std::vector<LoopInstancePtr>::vector;

    // The first element whose cached loop has the id; elements with an empty cache are
    // passed over.
    LoopInstancePtr GetLoopInst(int64_t loopID);
    // The first element with its own id.
    LoopInstancePtr GetLoopInstByID(int64_t id);
    // A list of at most one: the first element of the part instance.
    LoopInstanceListPtr GetLoopInstance_ByPartInstance(int64_t partInstanceID) const;
    LoopInstancePtr GetLoopInstance_ByPartInstanceAndPatternLoop(int64_t partInstanceID, int64_t loopID) const;
    LoopInstanceListPtr GetLoopInstances_ByPatternLoop(int64_t loopID) const;
    // 1 and the matching position, or 0 and the list size.
    int IncludeLoopInst(const LoopInstance* loopInst, int& index) const;
    int IncludeLoopInst(const LoopInstance* loopInst) const;
    // The first element with a micro-joint within 1e-4 (|dx| + |dy|) of the point.
    LoopInstancePtr GetInstByMJPt(Point2D pt);

    boost::shared_ptr<Point2DList> GetAllStartCutPt();
    std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> GetAllStaEndPtPair();
    boost::shared_ptr<Point2DList> GetAllEndCutPt(int lastInstance);
    boost::shared_ptr<Point2DList> GetAllMJPt();
    std::vector<std::pair<MicroJointPtr, Point2D>> GetAllMJPtPair();
    boost::shared_ptr<Point2DList> GetAllCornerPt();
    std::vector<std::pair<ICornerPtr, Point2D>> GetAllCornerPtPair();

    // Removes the first element matching the argument, the last taking its place; its
    // position, or the list size when none matched.
    int DeleteLoopInst(LoopInstancePtr loopInst);
    // Removes every element matching one of the list's.
    void DeleteLoopInsts(LoopInstanceListPtr loopInsts);
};

} // namespace Quorvant
